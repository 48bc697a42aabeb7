/*
 * Turns messages and caught exceptions into display text, with the exception overload handing any
 * message it finds to the message overload.
 */
#include "python_messages.h"

#include "escape.h"
#include "float_error.h"

namespace diurnal {

void InstallUserLanguage() {}

std::string UserText(const model::Message& message) {
    return model::Text(message);
}

std::string UserText(const std::exception& error) {
    if (const auto* user = dynamic_cast<const model::UserError*>(&error))
        if (const model::Message* message = user->Format()) return UserText(*message);
    // Reached when the error is not a model::UserError or its Format() returns null.
    return error.what();
}

model::Message MonthWithoutData(int month, const std::string& station) {
    // The context here repeats the one in QT_TRANSLATE_NOOP, which only marks the literal for
    // extraction; month 2 fills %1 as "2".
    return model::Message("StationSetup",
                          QT_TRANSLATE_NOOP("StationSetup",
                                            "Месяц %1: в наблюдениях станции \"%2\" за этот месяц "
                                            "меньше трёх интервалов с данными; его нельзя "
                                            "выбрать."),
                          std::to_string(month), model::EscapeForMessage(station));
}

} // namespace diurnal
