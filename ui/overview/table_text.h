#pragma once
// The overview's table as text: CSV for scripts, CSV for a spreadsheet of the user's locale, and
// tab-separated text for the clipboard. Every number is written in its shortest exact form, so
// that a reader gets back the very double the table holds.

#include "month_table.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <vector>

namespace ui::overview {

// The station and step a table was computed for, as the script's CSV names them.
struct TableSource {
    QString station; // the station's name; "built-in" for the built-in one
    QString step;    // minutes, as typed
};

// UTF-8, "," between cells, "." as decimal point, a header row of the columns' keys, one row per
// month (its number in the first cell), an empty cell for a missing number, the warnings as
// keys (WarningKeys) and the station and step on every row; texts quoted where they hold a
// separator, a quote or a line break.
QByteArray MachineCsv(const std::vector<MonthRow>& rows, const TableSource& source);

// For a spreadsheet under `locale`: its decimal separator, the months' names in the window's
// language, ";" between cells where that
// separator is a comma (a Russian system), the translated headings, and a byte order mark so
// that the spreadsheet reads the file as UTF-8.
QByteArray SpreadsheetCsv(const std::vector<MonthRow>& rows, const QLocale& locale);

// Tab-separated, the translated headings, the locale's decimal separator, the month's name:
// what a spreadsheet or a text editor takes from the clipboard.
QString ClipboardText(const std::vector<MonthRow>& rows, const QLocale& locale);

} // namespace ui::overview
