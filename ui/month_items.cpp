#include "month_items.h"

#include <QCoreApplication>

#include <cmath>
#include <vector>

namespace ui {

namespace {

// A piece of a date format: a field such as "MMMM" or the literal text between two fields.
struct Piece {
    bool field = false;
    QString text; // the field's letters, or the literal as it is shown
};

bool IsFieldLetter(QChar c) {
    // Letters that Qt reads as fields in a format, dates and times alike; any other letter
    // stands for itself.
    return QStringLiteral("dMyhHmszaApt").contains(c);
}

// Splits a Qt date format into fields and literals. Quoted text is literal; two quotes in a row
// stand for one quote, inside quotes and outside.
std::vector<Piece> Split(const QString& format) {
    std::vector<Piece> pieces;
    const auto literal = [&](QChar c) {
        if (pieces.empty() || pieces.back().field) pieces.push_back({false, {}});
        pieces.back().text += c;
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            if (i + 1 < format.size() && format[i + 1] == u'\'') {
                literal(c);
                i += 2;
                continue;
            }
            for (++i; i < format.size(); ++i) {
                if (format[i] == u'\'') {
                    if (i + 1 < format.size() && format[i + 1] == u'\'') {
                        literal(u'\'');
                        ++i;
                        continue;
                    }
                    break;
                }
                literal(format[i]);
            }
            ++i; // past the closing quote
        } else if (IsFieldLetter(c)) {
            qsizetype end = i;
            while (end < format.size() && format[end] == c)
                ++end;
            pieces.push_back({true, format.mid(i, end - i)});
            i = end;
        } else {
            literal(c);
            ++i;
        }
    }
    return pieces;
}

bool IsDayNumber(const Piece& piece) {
    return piece.field && piece.text.startsWith(u'd') && piece.text.size() <= 2;
}
bool IsMonth(const Piece& piece) {
    return piece.field && piece.text.startsWith(u'M');
}

QString Quoted(const QString& literal) {
    QString escaped = literal;
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

} // namespace

QString DayAndMonthFormat(const QLocale& locale) {
    const std::vector<Piece> pieces = Split(locale.dateFormat(QLocale::LongFormat));
    int first = -1, last = -1;
    bool day = false, month = false;
    for (int i = 0; i < int(pieces.size()); ++i) {
        if (IsDayNumber(pieces[i]) || IsMonth(pieces[i])) {
            if (first < 0) first = i;
            last = i;
            day = day || IsDayNumber(pieces[i]);
            month = month || IsMonth(pieces[i]);
        }
    }
    if (!day || !month) return QStringLiteral("d MMMM");

    // From the first day or month field to the last, without a weekday or year between them
    // and the separator that follows such a field.
    QString result;
    for (int i = first; i <= last; ++i) {
        const Piece& piece = pieces[i];
        if (piece.field) {
            if (IsDayNumber(piece) || IsMonth(piece)) {
                result += piece.text;
            } else if (i + 1 <= last && !pieces[i + 1].field) {
                ++i;
            }
        } else {
            result += Quoted(piece.text);
        }
    }
    // A word that closes the day or the month belongs to it, as 日 in "M月d日" or 일 in
    // "M월 d일"; punctuation and blanks that lead on to the year or the weekday do not.
    if (last + 1 < int(pieces.size()) && !pieces[last + 1].field) {
        const QString& next = pieces[last + 1].text;
        qsizetype letters = 0;
        while (letters < next.size() && next[letters].isLetter())
            ++letters;
        if (letters > 0) result += Quoted(next.left(letters));
    }
    return result;
}

QString MonthListHeading() {
    return QCoreApplication::translate("MonthItems", "Усредн. за 2007 г.");
}

QString DayAndMonthText(const QDate& date, const QLocale& locale) {
    return locale.toString(date, DayAndMonthFormat(locale));
}

QDate DateOfSerial(double serial) {
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial)));
}

} // namespace ui
