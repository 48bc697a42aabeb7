#pragma once
// What the overview window's files share: the lengths of the names and numbers it shows, the
// labels of its controls, the step and file names as texts, and a file written whole.

#include "plots.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace ui::overview {

// The station's name in lists and captions: the user's text, escaped and cut like the main
// window's heading.
constexpr std::size_t kNameChars = 200;
// On screen the table shows what the fields show: three decimals. The files hold every digit.
constexpr int kShownDecimals = 3;
// A file name proposed: the station, the plot and the month, cut to this many characters.
constexpr int kStemChars = 120;

// A label for a control: its mnemonic reaches the control, and a screen reader names the control
// by the label, not by its value.
QLabel* LabelFor(const QString& text, QWidget* control);

// "шаг 5 мин": the step as the captions and the table's label give it.
QString StepText(const std::string& step);

// A text fit for a file name on any system: no separators of folders, no characters a system
// refuses, no dots or spaces at the ends.
QString FileNameText(QString text);

// The quantity's key in file names: "kDay", "kNight", "TGround", "Rms".
const char* QuantityKey(Quantity quantity);

// `data` written whole to the file at `path`, or an error thrown; the files in `inputs` (the
// station's own, its record) are never replaced.
void Write(const QString& path, const QByteArray& data, const std::vector<std::string>& inputs);

} // namespace ui::overview
