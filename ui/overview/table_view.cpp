// The overview's table of months on screen: made, filled from the months computed, and a row
// chosen there (a click or Enter) or by the main window.

#include "overview_window.h"

#include "error_dialog.h"
#include "form1.h"
#include "list_box.h"
#include "long_work.h"
#include "message_text.h"
#include "overview_parts.h"
#include "table_columns.h"
#include "table_text.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

#include <string_view>

namespace ui::overview {

// Builds the view, its model and the connections, but no rows: FillTable replaces the model's
// contents for each new set of months, while the model and the connections made here stay.
void OverviewWindow::MakeMonthTable() {
    tblMonths = new QTableView(this);
    tblMonths->setObjectName("tblMonths");
    Table = new QStandardItemModel(this);
    // Sorting by the stored value puts 9 before 10 and months in calendar order; sorting by the
    // shown text would do neither.
    Table->setSortRole(kValueRole);
    tblMonths->setModel(Table);
    // The user can reorder the rows, so a row's position says nothing about its month. Code that
    // needs the month reads kMonthRole from the row.
    tblMonths->setSortingEnabled(true);
    tblMonths->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblMonths->setSelectionMode(QAbstractItemView::SingleSelection);
    tblMonths->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table; the arrows move within it.
    tblMonths->setTabKeyNavigation(false);
    tblMonths->verticalHeader()->hide();
    tblMonths->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tblMonths->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lblStep = LabelFor(OverviewWindow::tr("&Месяцы:"), tblMonths);
    lblStep->setObjectName("lblStep");
    tblMonths->setAccessibleName(OverviewWindow::tr("Месяцы"));

    // The arrows show a month's day here; a click or Enter chooses it in the main window too.
    connect(tblMonths->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid()) return;
                const int month = Table->item(current.row(), 0)->data(kMonthRole).toInt();
                // The comparison with month_ keeps SelectRow from drawing the same day again when
                // it only moves the selection to the month already shown.
                if (month != month_ && month >= 1 && month <= 12) {
                    month_ = month;
                    ShowDay();
                }
            });
    // One gesture can raise both clicked and activated. RowChosen bears the repeat, as the second
    // call finds month_ already set.
    const auto chosen = [this](const QModelIndex& index) {
        if (index.isValid()) RowChosen(Table->item(index.row(), 0)->data(kMonthRole).toInt());
    };
    connect(tblMonths, &QAbstractItemView::clicked, this, chosen);
    connect(tblMonths, &QAbstractItemView::activated, this, chosen);
}

// Searches for the month, because sorting may have put it in any row. A month that is not in the
// table leaves the selection as it was.
void OverviewWindow::SelectRow(int month) {
    for (int row = 0; row < Table->rowCount(); ++row) {
        if (Table->item(row, 0)->data(kMonthRole).toInt() != month) continue;
        // While this is set RowChosen returns at once, so a selection made by code is not sent
        // back to the main window.
        following_ = true;
        tblMonths->selectionModel()->setCurrentIndex(
            Table->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        following_ = false;
        return;
    }
}

// Rebuilds the whole table from rows_ and beside_, then refreshes what hangs on it: the label, the
// actions and the other views. It also runs with no rows, which leaves the headings and turns the
// exports off.
void OverviewWindow::FillTable() {
    const QLocale locale;
    const QLocale words = TextLocale();
    const std::vector<Column> columns = Columns(Column::Screen, beside_);
    // Drops the headings along with the rows, so both are made anew below.
    Table->clear();
    QStringList headings;
    for (const Column& column : columns)
        headings << QCoreApplication::translate("Overview", column.title);
    Table->setHorizontalHeaderLabels(headings);
    // The header items exist only once the labels are set, so the keys have to follow them.
    for (std::size_t c = 0; c < columns.size(); ++c)
        Table->horizontalHeaderItem(static_cast<int>(c))
            ->setData(QString::fromLatin1(columns[c].key), kKeyRole);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const MonthRow& row : rows_) {
        QList<QStandardItem*> items;
        const QString warnings = Warnings(row);
        for (const Column& column : columns) {
            auto* item = new QStandardItem;
            // Every cell carries the month, so the first cell of a row is enough to identify it,
            // whichever column stands there.
            item->setData(row.month, kMonthRole);
            switch (column.kind) {
            case Column::Kind::Alert:
                // The icon can't be sorted, so 0 or 1 stands in for it and groups the months that
                // have warnings.
                item->setData(warnings.isEmpty() ? 0 : 1, kValueRole);
                if (!warnings.isEmpty()) {
                    item->setIcon(warning);
                    item->setToolTip(warnings);
                    // The cell has no text, so a screen reader is given the warnings themselves.
                    item->setData(warnings, Qt::AccessibleTextRole);
                }
                break;
            case Column::Kind::Month:
                item->setText(words.standaloneMonthName(row.month));
                item->setData(row.month, kValueRole);
                break;
            case Column::Kind::Number:
                if (const std::optional<double> value = column.number(row)) {
                    // The bins take their text from row.Bins(), without the fixed decimals of the
                    // other numbers; sorting and the tool tip still use column.number. Going
                    // through string_view compares the characters of the key, not addresses.
                    item->setText(column.key == std::string_view("bins")
                                      ? locale.toString(row.Bins())
                                      : FixedText(*value, kShownDecimals, locale));
                    item->setData(*value, kValueRole);
                    // The cell shows a rounded number; the tool tip keeps the exact one.
                    item->setToolTip(ExactText(*value, locale));
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                } else if (const FitOutcome<ComparedResult>* fit = ComparedOutcome(column, row)) {
                    // A fit beside the model's that stopped: why, in the empty cell's tool tip.
                    item->setToolTip(fit->warning);
                }
                break;
            case Column::Kind::Flag: {
                // Unlike the script's CSV, the screen does not tell a missing fit from one away
                // from the edge: both are blank and sort as 0.
                const bool edge = row.freeKNight.result && row.freeKNight.result->kNightAtEdge;
                item->setText(edge ? OverviewWindow::tr("да") : QString());
                item->setData(edge ? 1 : 0, kValueRole);
                break;
            }
            case Column::Kind::Warning:
                item->setText(warnings);
                item->setToolTip(warnings);
                item->setData(warnings, kValueRole);
                break;
            case Column::Kind::Station:
            case Column::Kind::Step:
                break;
            }
            if (row.status != MonthStatus::Fitted) item->setForeground(Qt::gray);
            items << item;
        }
        // The model takes ownership of the items here.
        Table->appendRow(items);
    }
    tblMonths->resizeColumnsToContents();
    // The warnings' column as wide as the view leaves it; a cell's tool tip holds all of it.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].kind == Column::Kind::Warning) {
            // A column 650 pixels wide is cut to 400, one of 200 stays as it is.
            const int warnings = static_cast<int>(c);
            tblMonths->setColumnWidth(warnings, std::min(tblMonths->columnWidth(warnings), 400));
        }
    // The label has a mnemonic, so a lone & in the station's name would be taken for another;
    // doubling it shows it as typed. Both texts go into one arg call, so a %2 inside the name is
    // not filled in as a marker.
    lblStep->setText(
        rows_.empty()
            ? OverviewWindow::tr("&Месяцы:")
            : OverviewWindow::tr("&Месяцы: %1; %2")
                  .arg(QString(stationName_).replace(QStringLiteral("&"), QStringLiteral("&&")),
                       StepText(step_)));
    const bool filled = !rows_.empty();
    for (QAction* action :
         {actSaveFigure, actExportAll, actSaveCsv, actSaveSpreadsheetCsv, actCopyTable})
        action->setEnabled(filled);
    btnAddStation->setEnabled(filled);
    ShowStale();
    ShowSeasonal();
    ShowDay();
    ShowStations();
    // Comes last because clearing the model lost the selection. ShowDay has already drawn month_,
    // so selecting its row does not draw it twice.
    if (filled) SelectRow(month_);
}

// Shows the month here first, then passes the choice on to the main window if that window can
// follow.
void OverviewWindow::RowChosen(int month) {
    if (month < 1 || month > 12 || following_) return;
    if (month != month_) {
        month_ = month;
        ShowDay();
    }
    // The main window follows only while it shows the station of the table and takes input:
    // not while a command of its own runs. The month it shows already is left as it is, with
    // the days drawn over it.
    if (LongWork::Running() || stationComputed_ != stationShown_ || !form_.btnCalc->isEnabled() ||
        form_.ListBox1->SelectedRow() == month)
        return;
    // Months are used directly as row numbers of the list, so month 3 is row 3 and row 0 is not a
    // month.
    QListWidgetItem* item = form_.ListBox1->item(month);
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
    // Setting the row is not a click, so the list's click handler is then run explicitly, after
    // the row it is to act on is current.
    form_.ListBox1->setCurrentRow(month);
    RunHandler([this] { form_.ListBox1Click(); });
}

} // namespace ui::overview
