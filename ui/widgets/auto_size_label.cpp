// A label that sizes itself to its text, so that a longer result never gets cut off.
#include "auto_size_label.h"

namespace ui {

AutoSizeLabel::AutoSizeLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    adjustSize();
}

void AutoSizeLabel::SetCaption(const QString& text) {
    setText(text);
    adjustSize();
}

} // namespace ui
