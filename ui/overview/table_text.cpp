/*
 * Turns the overview's month rows and a validation report into delimited text. The three month
 * exports differ only in the Style they hand to Table, which fetches the columns, asks Cell for
 * each value and joins the cells, either quoted as CSV or with tabs and line feeds blanked for the
 * clipboard. ValidationCsv lays out its own rows from the report but shares Quoted. Nothing is
 * kept between calls, and a value that is missing becomes an empty cell, so that the cells after
 * it stay under their headings.
 */
#include "table_text.h"

#include "plots.h"
#include "table_columns.h"

#include <QCoreApplication>
#include <QStringList>

#include <csv.h>

#include <cmath>

namespace ui::overview {
namespace {

// How a cell is written in one of the three texts.
struct Style {
    // Used for numbers only; month names take TextLocale() instead.
    QLocale locale;
    QChar separator;
    bool translated; // headings and month names in the user's language, else keys and numbers
    // Read by the Station and Step cells alone; the spreadsheet and clipboard texts leave it
    // empty.
    TableSource source = {};
    // A view, not a copy: the caller's fits have to outlive the call.
    std::span<const Compared> beside = {};
};

// A cell that holds the separator, a quote or a line break goes between quotes, its quotes
// doubled (RFC 4180), as libcsv writes a field.
QString Quoted(const QString& text, QChar separator) {
    // The separator is the one in use, so "a,b" is quoted between commas but stays bare between
    // semicolons.
    if (!text.contains(separator) && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    const QByteArray utf8 = text.toUtf8();
    const auto size = static_cast<std::size_t>(utf8.size());
    // With no destination csv_write2 only returns the length it needs, so the first call measures
    // and the second writes. The three bytes a"b become "a""b", six bytes.
    QByteArray quoted(static_cast<qsizetype>(csv_write2(nullptr, 0, utf8.constData(), size, '"')),
                      '\0');
    csv_write2(quoted.data(), static_cast<std::size_t>(quoted.size()), utf8.constData(), size, '"');
    return QString::fromUtf8(quoted);
}

QString Cell(const Column& column, const MonthRow& row, const Style& style) {
    switch (column.kind) {
    case Column::Kind::Month:
        return style.translated ? TextLocale().standaloneMonthName(row.month)
                                : QString::number(row.month);
    case Column::Kind::Number: {
        const std::optional<double> value = column.number(row);
        // A missing number gives an empty cell, so that it can't be mistaken for a computed zero.
        return value ? ExactText(*value, style.locale) : QString();
    }
    case Column::Kind::Flag:
        // Three outcomes: empty when there is no fit result, 1 when kNight ended at the edge, 0
        // when it did not.
        if (!row.freeKNight.result) return {};
        return row.freeKNight.result->kNightAtEdge ? QStringLiteral("1") : QStringLiteral("0");
    case Column::Kind::Warning:
        return style.translated ? Warnings(row) : WarningKeys(row);
    case Column::Kind::Station:
        return style.source.station;
    case Column::Kind::Step:
        return style.source.step;
    // On screen the alert is an icon; as text its warnings stand in the Warning column.
    case Column::Kind::Alert:
        return {};
    }
    return {};
}

QString Table(const std::vector<MonthRow>& rows, const Style& style, bool quote) {
    const auto join = [&](const QStringList& cells) {
        QStringList written;
        // Without quoting, a tab or line feed inside a cell would start a new cell or row, so each
        // becomes a space.
        for (const QString& cell : cells)
            written << (quote ? Quoted(cell, style.separator)
                              : QString(cell).replace(u'\t', u' ').replace(u'\n', u' '));
        return written.join(style.separator);
    };
    // Fetched once for both header and rows, which keeps each cell under its own heading.
    const std::vector<Column> columns =
        Columns(style.translated ? Column::Spreadsheet : Column::Script, style.beside);
    QStringList lines;
    QStringList header;
    for (const Column& column : columns)
        header << (style.translated ? QCoreApplication::translate("Overview", column.title)
                                    : QString::fromLatin1(column.key));
    lines << join(header);
    for (const MonthRow& row : rows) {
        QStringList cells;
        for (const Column& column : columns)
            cells << Cell(column, row, style);
        lines << join(cells);
    }
    // With no rows the text is still the header line and its line feed.
    return lines.join(u'\n') + u'\n';
}

} // namespace

QByteArray MachineCsv(const std::vector<MonthRow>& rows, const TableSource& source,
                      std::span<const Compared> beside) {
    return Table(rows, {QLocale::c(), u',', false, source, beside}, true).toUtf8();
}

QByteArray SpreadsheetCsv(const std::vector<MonthRow>& rows, const QLocale& locale,
                          std::span<const Compared> beside) {
    // Where 12.5 is written 12,5, a comma between cells would clash with the numbers, so they are
    // parted by semicolons.
    const QChar separator = locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
    // The mark is put before the encoded bytes, so it stays outside the first heading's cell.
    return "\xEF\xBB\xBF" + Table(rows, {locale, separator, true, {}, beside}, true).toUtf8();
}

QString ClipboardText(const std::vector<MonthRow>& rows, const QLocale& locale,
                      std::span<const Compared> beside) {
    return Table(rows, {locale, u'\t', true, {}, beside}, false);
}

QByteArray ValidationCsv(const station::SkillReport& report, const QString& station) {
    const QLocale c = QLocale::c();
    // NaN and infinity have no useful form for a script and become empty cells.
    const auto number = [&](double value) {
        return std::isfinite(value) ? ExactText(value, c) : QString();
    };
    QStringList fitYears;
    for (const int year : report.fitYears)
        fitYears << QString::number(year);
    // A single test year is still written as a range: 2019 gives 2019-2019.
    const QString testYears = QStringLiteral("%1-%2").arg(report.test.first).arg(report.test.last);
    // These 17 names and the cells built in add go by position; a column added or moved in one has
    // to be changed in the other.
    QStringList lines{QStringLiteral("month,method,days,values,rmse,bias,median_day_rmse,"
                                     "max_time_error,max_time_abs_error,model_ratio,"
                                     "model_ratio_low,model_ratio_high,model_better,station,"
                                     "test_years,fit_years,seed")};
    const auto add = [&](const station::SkillRow& row, const QString& month) {
        // A string_view need not end in a null character, so its length is passed along.
        const std::string_view method = model::DailyMethodName(row.method);
        QStringList cells{month,
                          QString::fromLatin1(method.data(), static_cast<qsizetype>(method.size())),
                          QString::number(row.days),
                          QString::number(row.values),
                          number(row.rmse),
                          number(row.bias),
                          number(row.medianDayRmse),
                          number(row.maxTimeError),
                          number(row.maxTimeAbsError),
                          row.modelRatio ? number(row.modelRatio->ratio) : QString(),
                          row.modelRatio ? number(row.modelRatio->low) : QString(),
                          row.modelRatio ? number(row.modelRatio->high) : QString(),
                          row.modelRatio ? number(row.modelRatio->firstBetter) : QString(),
                          station,
                          testYears,
                          fitYears.join(u' '),
                          QString::number(report.seed)};
        // Quoting comes last and covers the whole row, since a station's name may hold a comma.
        // The fit years are joined by spaces and need no quotes for it.
        for (QString& cell : cells)
            cell = Quoted(cell, u',');
        lines << cells.join(u',');
    };
    for (const station::SkillRow& row : report.rows)
        add(row, QString::number(row.month));
    for (const station::SkillRow& row : report.overall)
        add(row, QStringLiteral("all"));
    return (lines.join(u'\n') + u'\n').toUtf8();
}

} // namespace ui::overview
