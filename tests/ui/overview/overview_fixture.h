#pragma once
// The main window started up and its overview opened as the user opens it (Ctrl+T), with the
// file choices answered without a dialog.

#include "overview_window.h"
#include "table_columns.h"
#include "window_fixture.h"

#include <QStandardItemModel>
#include <QTableView>

#include <optional>

inline const QString kStationData = QStringLiteral(DIURNAL_TEST_DATA) + "/station/";
// January, April and July with bins every 3 hours beside a March of two bins: months with data,
// and months without.
inline const QString kSeasons = kStationData + "months_station.json";
// January alone, bins at 0, 6 and 12 h.
inline const QString kOneMonth = kStationData + "fixture_station.json";

// Ctrl+T in the main window; the overview it opened, or null.
inline ui::overview::OverviewWindow* OpenOverview(TForm1& form) {
    // A shortcut reaches the window that is active.
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) return nullptr;
    QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier);
    return form.Overview;
}

// The exact number the table holds in `column` (by its key) for `month`, or nothing.
inline std::optional<double> TableValue(ui::overview::OverviewWindow& overview, const char* key,
                                        int month) {
    const QStandardItemModel& table = *overview.Table;
    const auto& columns = ui::overview::Columns();
    int column = -1;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (std::string_view(columns[c].key) == key) column = static_cast<int>(c);
    for (int row = 0; row < table.rowCount(); ++row) {
        const QStandardItem* item = table.item(row, column);
        if (item->data(ui::overview::OverviewWindow::kMonthRole).toInt() != month) continue;
        const QVariant value = item->data(ui::overview::OverviewWindow::kValueRole);
        if (!value.isValid()) return std::nullopt;
        return value.toDouble();
    }
    return std::nullopt;
}

// The months of the table in the order shown, top to bottom.
inline QList<int> ShownMonths(ui::overview::OverviewWindow& overview) {
    QList<int> months;
    for (int row = 0; row < overview.Table->rowCount(); ++row)
        months
            << overview.Table->item(row, 0)->data(ui::overview::OverviewWindow::kMonthRole).toInt();
    return months;
}
