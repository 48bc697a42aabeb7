#pragma once
// The columns of the overview's table, one description each, shared by the table on screen, the
// CSV files and the clipboard, so that the three always hold the same cells in the same order.

#include "month_table.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace ui::overview {

struct Column {
    enum class Kind {
        Alert,   // a mark where the month has any warning, the warnings in its tool tip
        Month,   // the month's name on screen, its number in files
        Number,  // a double, possibly absent (a month without data, a failed fit)
        Flag,    // the free kNight at an end of its stable range
        Warning, // what stopped a fit, or why a month has none
        Station, // the station's name
        Step,    // the step in minutes, as typed
    };
    // Where the column is: the table on screen, the script's CSV, the spreadsheet's CSV and the
    // clipboard (which hold what the screen does but the mark).
    enum Place { Screen = 1, Script = 2, Spreadsheet = 4, All = Screen | Script | Spreadsheet };
    const char* key;   // the CSV header: plain ASCII, for scripts
    const char* title; // the table's heading, translated in the context "Overview"
    Kind kind;
    std::optional<double> (*number)(const MonthRow& row); // Number columns only
    int places = All;
    int compared = -1; // a fit beside the model's: its index in kCompared
};

// Every column; those of one place, in the same order.
const std::vector<Column>& Columns();
std::vector<Column> Columns(Column::Place place);
// The same with the Rms and MaxDev of the fits `beside` the model's after them, in the order of
// kCompared: nothing beside is the table as ever.
std::vector<Column> Columns(Column::Place place, std::span<const Compared> beside);
// The columns of the fits beside the model's, two for each in the order of kCompared: keys
// "extended_Rms", "extended_MaxDev", "parton_logan_Rms", … "harmonic2_MaxDev".
const std::vector<Column>& ComparedColumns();
// The fit beside the model's as the window names it: "Расширенная модель", "Партон — Логан", ….
QString ComparedName(Compared method);
// The outcome of a fit beside the model's shown in `column`, or null for any other column.
const FitOutcome<ComparedResult>* ComparedOutcome(const Column& column, const MonthRow& row);

// The month's messages, one after the other: a month without data or without sun, then each
// fit's warning and an edge kNight, named by the fit.
QString Warnings(const MonthRow& row);
// The same as plain, stable keys for a script, ";" between them: no_data, no_sun, and for a fit
// (auto:, ls:, free:) ill_conditioned:<why> (flat_response, non_positive_kday,
// ground_out_of_range), stopped (it has no numbers), kNight_at_edge.
QString WarningKeys(const MonthRow& row);

// A number with `decimals` decimals in the locale's format, without group separators.
QString FixedText(double value, int decimals, const QLocale& locale);
// A number in its shortest exact form with the locale's decimal separator: reads back as the
// same double.
QString ExactText(double value, const QLocale& locale);

} // namespace ui::overview
