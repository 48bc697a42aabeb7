#pragma once
// The texts of the month list: a heading, then the 15th of each month as the user's locale
// writes the day and the month in a long date.

#include <QDate>
#include <QLocale>
#include <QString>

namespace ui {

// The heading above the months, in the user's language; it stands for no month.
QString MonthListHeading();

// The locale's long date format reduced to its day and month: the weekday and the year go,
// with the separators that belonged to them. "dddd, d MMMM yyyy 'г'." gives "d MMMM",
// "dddd, MMMM d, yyyy" gives "MMMM d", "yyyy年M月d日dddd" gives "M月d日". A format without both a
// day and a month gives "d MMMM".
QString DayAndMonthFormat(const QLocale& locale);

// `date` in that format: "15 января" under a Russian locale, "January 15" under an American one.
QString DayAndMonthText(const QDate& date, const QLocale& locale = QLocale());

// The date of a day serial (days since 30 December 1899); the fraction, a time of day, is
// dropped.
QDate DateOfSerial(double serial);

} // namespace ui
