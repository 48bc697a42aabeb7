#pragma once
// What the files of the dialog "Новая станция" share: numbers as the user types and reads them,
// texts from the reader's UTF-8, a message as the dialog shows it.

#include "message.h"

#include <QString>

#include <atomic>
#include <optional>
#include <string>

class QLineEdit;
class QWidget;

namespace ui {

inline QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// A number the user typed: "." as decimal point whatever the locale, as in the window's fields.
std::optional<double> ReadNumber(const QString& text);

// A number as a field shows it: "." as decimal point, up to ten significant digits.
QString NumberText(double value);

// A problem of the record as the dialog tells it.
QString ProblemText(const model::Message& message);

// A line edit named `name` for the tests.
QLineEdit* MakeEdit(QWidget* parent, const char* name);

} // namespace ui
