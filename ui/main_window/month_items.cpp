// The texts of the month list.
#include "month_items.h"

#include <QCoreApplication>

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace ui {

namespace {

icu::Locale IcuLocale(const QLocale& locale) {
    // QLocale names this locale "C", not in the language_TERRITORY form, such as "ru_RU", that the
    // line below hands to ICU.
    if (locale.language() == QLocale::C) return icu::Locale("en_US_POSIX");
    return icu::Locale(locale.name().toStdString().c_str());
}

QString ToQString(const icu::UnicodeString& text) {
    // Both classes hold UTF-16, so the units are copied unchanged; the length is passed because
    // ICU's buffer need not end in a zero.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::UnicodeString Pattern(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // Checked before the generator is used, since a failed creation leaves no object to call; a
    // day-first pattern stands in.
    if (U_FAILURE(status)) return u"d MMMM";
    const icu::UnicodeString pattern = generator->getBestPattern(u"dMMMM", status);
    return U_FAILURE(status) ? icu::UnicodeString(u"d MMMM") : pattern;
}

} // namespace

QString DayAndMonthPattern(const QLocale& locale) {
    return ToQString(Pattern(IcuLocale(locale)));
}

QString MonthListHeading() {
    return QCoreApplication::translate("MonthItems", "Усредн. за 2007 г.");
}

QString DayAndMonthText(const QDate& date, const QLocale& locale) {
    const icu::Locale icuLocale = IcuLocale(locale);
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(Pattern(icuLocale), icuLocale, status);
    // Without a formatter the date is still readable, as in 2007-01-15.
    if (U_FAILURE(status)) return date.toString(Qt::ISODate);
    // The date at noon in a zone of its own, so that no offset moves it to another day.
    const std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone(u"Etc/UTC"));
    format.setTimeZone(*utc);
    const std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(*utc, status));
    // Drops the current time the calendar starts with, milliseconds included, which set() would
    // leave in place.
    calendar->clear();
    // ICU counts months from 0, QDate from 1: January goes in as 0.
    calendar->set(date.year(), date.month() - 1, date.day(), 12, 0, 0);
    const UDate when = calendar->getTime(status);
    if (U_FAILURE(status)) return date.toString(Qt::ISODate);
    icu::UnicodeString text;
    format.format(when, text);
    return ToQString(text);
}

QDate DateOfSerial(double serial) {
    // 39097.75 gives 39097 and so 15 January 2007; floor, unlike a bare cast, also takes −0.25
    // back to the day before, 29 December 1899.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial)));
}

} // namespace ui
