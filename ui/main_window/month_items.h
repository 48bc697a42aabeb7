#pragma once
// The texts of the month list: a heading, then the 15th of each month as the user's locale
// writes the day and the month in a long date.

#include <QDate>
#include <QLocale>
#include <QString>

namespace ui {

// The heading above the months, in the user's language; it stands for no month.
QString MonthListHeading();

// The locale's pattern for a day and a month written out, as ICU's pattern generator gives it
// for the skeleton "dMMMM": "d MMMM" in Russian, "MMMM d" in American English, "M月d日" in
// Chinese. The C locale is taken as ICU's POSIX English.
QString DayAndMonthPattern(const QLocale& locale);

// `date` in that pattern, with the locale's month names: "15 января" under a Russian locale,
// "January 15" under an American one.
QString DayAndMonthText(const QDate& date, const QLocale& locale = QLocale());

// The date of a day serial (days since 30 December 1899); the fraction, a time of day, is
// dropped.
QDate DateOfSerial(double serial);

} // namespace ui
