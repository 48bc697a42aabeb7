#pragma once
// The month list. A click on an item, the item already selected included, and a change of the
// selection from the keyboard are the user's choice of a month and raise Click; a selection
// the program makes itself raises nothing, so that start-up can select January quietly and
// run the selection once, on its own terms.
//
// One month is always selected once there is one: a click outside the items and a Ctrl+click
// (or Ctrl+Space) on the selected item leave the selection as it is, where Qt's single
// selection would empty it. Only the left button selects: a right click opens the context menu
// and leaves the selection and the current item where they were.

#include <QListWidget>

namespace ui {

class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);

    // The row of the selected item, or −1 when none is selected.
    int SelectedRow() const;

signals:
    void Click();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool EnabledItemAt(QPoint point) const;

    // Set by a press of the left button, answered by its release.
    bool pressed_ = false;
    bool pressedOnItem_ = false;
    int selectedAtPress_ = -1;
};

} // namespace ui
