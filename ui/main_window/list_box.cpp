// The month list.
#include "list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {}

// A month without data is shown disabled; a click on it is no choice of a month.
bool ListBox::EnabledItemAt(QPoint point) const {
    const QListWidgetItem* item = itemAt(point);
    return item && item->flags().testFlag(Qt::ItemIsEnabled);
}

int ListBox::SelectedRow() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.front());
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index,
                                                              const QEvent* event) const {
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // Ctrl on the selected item would deselect it: it selects it again, as a plain click does.
    if (command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

// Only the left button chooses: a right click opens the context menu over the month shown and a
// middle click does nothing, so that the selection always names the month whose fields and sun
// are loaded.
void ListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->accept();
    pressed_ = true;
    pressedOnItem_ = EnabledItemAt(event->position().toPoint());
    selectedAtPress_ = SelectedRow();
    QListWidget::mousePressEvent(event);
}

// The second press of a double click is a click of its own, as the first one was.
void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->accept();
    pressed_ = true;
    pressedOnItem_ = EnabledItemAt(event->position().toPoint());
    selectedAtPress_ = SelectedRow();
    QListWidget::mouseDoubleClickEvent(event);
}

// The click is raised once the button is up, so that an error dialog it opens does not leave
// the list in the middle of a press.
void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->accept();
    QListWidget::mouseReleaseEvent(event);
    if (!pressed_) return;
    pressed_ = false;
    if (pressedOnItem_ || SelectedRow() != selectedAtPress_) emit Click();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    const int before = SelectedRow();
    QListWidget::keyPressEvent(event);
    if (SelectedRow() != before) emit Click();
}

} // namespace ui
