#pragma once
// A label that sizes itself to its text, so that a longer result never gets cut off.

#include <QLabel>

namespace ui {

class AutoSizeLabel : public QLabel {
    Q_OBJECT
public:
    AutoSizeLabel(const QString& text, QWidget* parent);

    // Sets the text and resizes the label to it, keeping its top left corner. Use this rather
    // than QLabel::setText, which keeps the old size.
    void SetCaption(const QString& text);
};

} // namespace ui
