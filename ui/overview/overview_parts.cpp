// What the overview window's files share: labels for its controls, the step and file names as
// texts, a file written whole.

#include "overview_parts.h"

#include "overview_window.h"
#include "save_file.h"

#include <QLabel>

namespace ui::overview {

QLabel* LabelFor(const QString& text, QWidget* control) {
    auto* label = new QLabel(text);
    label->setBuddy(control);
    // The name is built on a copy, without the mnemonic's ampersand and the colon: "&Шаг, мин:" is
    // read as "Шаг, мин".
    control->setAccessibleName(QString(text).remove(u'&').remove(u':'));
    return label;
}

QString StepText(const std::string& step) {
    return OverviewWindow::tr("шаг %1 мин").arg(QString::fromStdString(step));
}

QString FileNameText(QString text) {
    // Replaced one for one, before simplified(), so a tab or line break becomes an underscore, not
    // a space.
    for (QChar& c : text)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = u'_';
    // The cut comes before the trimming below, since it can itself leave a space or dot at the
    // end.
    text = text.simplified().left(kStemChars);
    while (text.endsWith(u'.') || text.endsWith(u' '))
        text.chop(1);
    while (text.startsWith(u'.') || text.startsWith(u' '))
        text.remove(0, 1);
    // A text of dots and spaces alone is empty by now; "a/b: c." gives "a_b_ c".
    return text.isEmpty() ? QStringLiteral("_") : text;
}

const char* QuantityKey(Quantity quantity) {
    switch (quantity) {
    case Quantity::kDay:
        return "kDay";
    case Quantity::kNight:
        return "kNight";
    case Quantity::TGround:
        return "TGround";
    case Quantity::Rms:
        return "Rms";
    }
    // Reached only by a value without a case above.
    return "";
}

void Write(const QString& path, const QByteArray& data, const std::vector<std::string>& inputs) {
    // The callback holds `data` by reference, without a copy, so it is valid only during this
    // call.
    SaveFile(
        path, [&](QIODevice& file) { WriteAll(file, data.constData(), data.size()); }, inputs);
}

} // namespace ui::overview
