// The model's and the stations' messages in the user's language, for the programs without a window
// (the command line, the Python module).
#include "user_language.h"

#include "float_error.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <mutex>
#include <shared_mutex>

namespace messages {

namespace {

// Where the build puts the compiled translations among the program's resources.
constexpr auto kDirectory = ":/i18n";
constexpr auto kName = "diurnal-temp_";

bool IsWrittenLanguage(const QString& language) {
    return language == u"C" || language == u"POSIX" ||
           QLocale(language).language() == QLocale::Russian;
}

// The chosen translation; null while the messages stay as written. Read by any thread, replaced
// only by InstallLanguage.
struct Chosen {
    std::shared_mutex mutex;
    std::unique_ptr<QTranslator> translator;
};

Chosen& TheChosen() {
    static Chosen chosen;
    return chosen;
}

} // namespace

std::string InstallLanguage(const std::vector<std::string>& languages) {
    std::unique_ptr<QTranslator> found;
    for (const std::string& each : languages) {
        QString language = QString::fromStdString(each);
        if (IsWrittenLanguage(language)) break;
        auto translator = std::make_unique<QTranslator>();
        // "en_US" falls back to "en" by QTranslator's own search.
        if (translator->load(kName + language.replace(u'-', u'_'), kDirectory)) {
            found = std::move(translator);
            break;
        }
    }
    std::string name;
    if (found) name = QLocale(found->language()).name().section(u'_', 0, 0).toStdString();
    Chosen& chosen = TheChosen();
    const std::unique_lock lock(chosen.mutex);
    chosen.translator = std::move(found);
    return name;
}

std::vector<std::string> UserLanguages() {
    std::vector<std::string> languages;
    for (const QString& language : QLocale::system().uiLanguages())
        languages.push_back(language.toStdString());
    return languages;
}

std::string InstallUserLanguage() {
    return InstallLanguage(UserLanguages());
}

std::string Translate(const char* context, const char* text) {
    Chosen& chosen = TheChosen();
    const std::shared_lock lock(chosen.mutex);
    if (!chosen.translator) return text;
    const QString translated = chosen.translator->translate(context, text);
    return translated.isEmpty() ? std::string(text) : translated.toStdString();
}

std::string UserText(const model::Message& message) {
    std::vector<std::string> args = message.args;
    for (std::size_t i = 0; i < message.nested.size(); ++i)
        args[message.nestedAt[i]] = UserText(message.nested[i]);
    return model::Substitute(Translate(message.context, message.format), args);
}

std::string UserText(const std::exception& error) {
    const auto* userError = dynamic_cast<const model::UserError*>(&error);
    const model::Message* message = userError ? userError->Format() : nullptr;
    return message ? UserText(*message) : std::string(error.what());
}

} // namespace messages
