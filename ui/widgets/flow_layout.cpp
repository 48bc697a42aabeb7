// A row of controls that wraps onto more rows where the window is too narrow for it.

#include "flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace ui {

FlowLayout::FlowLayout(int spacing) {
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

int FlowLayout::heightForWidth(int width) const {
    return Arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    // As narrow as the widest control; as high as the rows at that width.
    QSize size;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
    // Everything in one row.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        width += item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
        ++shown;
    }
    const QMargins margins = contentsMargins();
    return {width + std::max(0, shown - 1) * spacing() + margins.left() + margins.right(),
            height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int FlowLayout::Arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = spacing();
    // The rows: the items of each, laid from the left, each row as high as its highest item and
    // its items centred in it, as a box layout does.
    struct Row {
        qsizetype first = 0;
        qsizetype end = 0;
        int height = 0;
    };
    QList<Row> rows;
    Row row;
    int x = 0;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const QLayoutItem* item = items_[i];
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        if (row.end > row.first && x + gap + hint.width() > area.width()) {
            rows.append(row);
            row = Row{i, i, 0};
            x = 0;
        }
        if (row.end == row.first) row.first = i;
        x += (row.end > row.first ? gap : 0) + hint.width();
        row.end = i + 1;
        row.height = std::max(row.height, hint.height());
    }
    if (row.end > row.first) rows.append(row);
    int y = area.top();
    for (const Row& r : rows) {
        if (apply) {
            int left = area.left();
            for (qsizetype i = r.first; i < r.end; ++i) {
                QLayoutItem* item = items_[i];
                if (item->isEmpty()) continue;
                const QSize hint = item->sizeHint();
                const int width = std::min(hint.width(), area.right() + 1 - left);
                // The last of the row at its right end when it is aligned right.
                if (i + 1 == r.end && (item->alignment() & Qt::AlignRight))
                    left = std::max(left, area.right() + 1 - width);
                const int height =
                    std::min(r.height, std::max(hint.height(), item->minimumSize().height()));
                item->setGeometry(QRect(left, y + (r.height - height) / 2, width, height));
                left += width + gap;
            }
        }
        y += r.height + gap;
    }
    const QMargins margins = contentsMargins();
    return (rows.isEmpty() ? 0 : y - gap - area.top()) + margins.top() + margins.bottom();
}

} // namespace ui
