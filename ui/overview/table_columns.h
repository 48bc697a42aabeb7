#pragma once
// The columns of the overview's table, one description each, shared by the table on screen, the
// CSV files and the clipboard, so that the three always hold the same cells in the same order.

#include "month_table.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace ui::overview {

struct Column {
    enum class Kind {
        Month,   // the month's name on screen, its number in files
        Number,  // a double, possibly absent (a month without data, a failed fit)
        Flag,    // the free kNight at an end of its stable range
        Warning, // what stopped a fit, or why a month has none
    };
    const char* key;   // the CSV header: plain ASCII, for scripts
    const char* title; // the table's heading, translated in the context "Overview"
    Kind kind;
    std::optional<double> (*number)(const MonthRow& row); // Number columns only
};

const std::vector<Column>& Columns();

// The month's messages, one after the other: a month without data or without sun, then each
// fit's warning and an edge kNight, named by the fit.
QString Warnings(const MonthRow& row);

// A number with `decimals` decimals in the locale's format, without group separators.
QString FixedText(double value, int decimals, const QLocale& locale);
// A number in its shortest exact form with the locale's decimal separator: reads back as the
// same double.
QString ExactText(double value, const QLocale& locale);

} // namespace ui::overview
