#include "table_text.h"

#include "plots.h"
#include "table_columns.h"

#include <QCoreApplication>
#include <QStringList>

#include <csv.h>

namespace ui::overview {
namespace {

// How a cell is written in one of the three texts.
struct Style {
    QLocale locale;
    QChar separator;
    bool translated; // headings and month names in the user's language, else keys and numbers
    TableSource source = {};
};

// A cell that holds the separator, a quote or a line break goes between quotes, its quotes
// doubled (RFC 4180), as libcsv writes a field.
QString Quoted(const QString& text, QChar separator) {
    if (!text.contains(separator) && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    const QByteArray utf8 = text.toUtf8();
    const auto size = static_cast<std::size_t>(utf8.size());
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
        return value ? ExactText(*value, style.locale) : QString();
    }
    case Column::Kind::Flag:
        if (!row.freeKNight.result) return {};
        return row.freeKNight.result->kNightAtEdge ? QStringLiteral("1") : QStringLiteral("0");
    case Column::Kind::Warning:
        return style.translated ? Warnings(row) : WarningKeys(row);
    case Column::Kind::Station:
        return style.source.station;
    case Column::Kind::Step:
        return style.source.step;
    case Column::Kind::Alert:
        return {};
    }
    return {};
}

QString Table(const std::vector<MonthRow>& rows, const Style& style, bool quote) {
    const auto join = [&](const QStringList& cells) {
        QStringList written;
        for (const QString& cell : cells)
            written << (quote ? Quoted(cell, style.separator)
                              : QString(cell).replace(u'\t', u' ').replace(u'\n', u' '));
        return written.join(style.separator);
    };
    const std::vector<Column> columns =
        Columns(style.translated ? Column::Spreadsheet : Column::Script);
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
    return lines.join(u'\n') + u'\n';
}

} // namespace

QByteArray MachineCsv(const std::vector<MonthRow>& rows, const TableSource& source) {
    return Table(rows, {QLocale::c(), u',', false, source}, true).toUtf8();
}

QByteArray SpreadsheetCsv(const std::vector<MonthRow>& rows, const QLocale& locale) {
    const QChar separator = locale.decimalPoint() == QStringLiteral(",") ? u';' : u',';
    return "\xEF\xBB\xBF" + Table(rows, {locale, separator, true}, true).toUtf8();
}

QString ClipboardText(const std::vector<MonthRow>& rows, const QLocale& locale) {
    return Table(rows, {locale, u'\t', true}, false);
}

} // namespace ui::overview
