#pragma once
// A row of controls that wraps onto more rows where the window is too narrow for it, as text
// wraps: the overview's commands on a projector's 1024 pixels.

#include <QLayout>
#include <QList>

namespace ui {

class FlowLayout : public QLayout {
public:
    // `spacing` between the controls in a row and between the rows.
    explicit FlowLayout(int spacing);
    ~FlowLayout() override;

    // An item aligned right (setAlignment) stands at the right end of its row when it is the last
    // of the row, as after a stretch in a box layout.
    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in `rect` (only measures when `apply` is false); returns the height used.
    int Arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
};

} // namespace ui
