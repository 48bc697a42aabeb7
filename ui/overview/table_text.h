#pragma once
// The overview's table as text: CSV for scripts, CSV for a spreadsheet of the user's locale, and
// tab-separated text for the clipboard. Every number is written in its shortest exact form, so
// that a reader gets back the very double the table holds.

#include "daily/daily_skill.h"
#include "month_table.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <span>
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
// The fits `beside` the model's (the table's choice) follow as their columns do on screen.
QByteArray MachineCsv(const std::vector<MonthRow>& rows, const TableSource& source,
                      std::span<const Compared> beside = {});

// For a spreadsheet under `locale`: its decimal separator, the months' names in the window's
// language, ";" between cells where that
// separator is a comma (a Russian system), the translated headings, and a byte order mark so
// that the spreadsheet reads the file as UTF-8.
QByteArray SpreadsheetCsv(const std::vector<MonthRow>& rows, const QLocale& locale,
                          std::span<const Compared> beside = {});

// Tab-separated, the translated headings, the locale's decimal separator, the month's name:
// what a spreadsheet or a text editor takes from the clipboard.
QString ClipboardText(const std::vector<MonthRow>& rows, const QLocale& locale,
                      std::span<const Compared> beside = {});

// The validation for a script: UTF-8, "," between cells, "." as decimal point, a header row of
// the command line's keys (month, method, days, values, rmse, bias, median_day_rmse,
// max_time_error, max_time_abs_error, then station, test_years and fit_years), one row per month
// and method as `diurnal-temp-cli validate` prints them, then the summary's rows of all months
// (month "all"); every number in its shortest exact form, an empty cell for none.
QByteArray ValidationCsv(const station::SkillReport& report, const QString& station);

} // namespace ui::overview
