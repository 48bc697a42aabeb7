/*
 * Reads a fixed-width timestamp by position: length first, then digits and separators, then
 * calendar and clock ranges, so the output is written only once all have passed.
 */
#include "timestamp.h"

#include "field_text.h"

#include <charconv>
#include <chrono>

namespace station {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Exactly `count` decimal digits at `text`.
bool Digits(const char* text, int count, int& value) {
    // Checked beforehand because from_chars alone would take "-1" as a number and stop quietly
    // after the 1 in "1:".
    for (int i = 0; i < count; ++i)
        if (!IsDigit(text[i])) return false;
    return std::from_chars(text, text + count, value).ec == std::errc();
}

} // namespace

TimeReading ReadLocalTime(std::string_view text, LocalTime& time) {
    text = Trimmed(text);
    // 2010-01-01T01:00 is 16 characters, with seconds 19.
    if (text.size() != 16 && text.size() != 19) return TimeReading::unreadable;
    const char* p = text.data();
    int year, month, day, hour, minute, second = 0;
    if (!Digits(p, 4, year) || p[4] != '-' || !Digits(p + 5, 2, month) || p[7] != '-' ||
        !Digits(p + 8, 2, day) || (p[10] != 'T' && p[10] != ' ') || !Digits(p + 11, 2, hour) ||
        p[13] != ':' || !Digits(p + 14, 2, minute))
        return TimeReading::unreadable;
    // The length test comes first, since a 16-character text ends at p[15].
    if (text.size() == 19 && (p[16] != ':' || !Digits(p + 17, 2, second)))
        return TimeReading::unreadable;

    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // The year serves only this check: 02-29 passes in 2012 but not in 2010.
    if (!date.ok()) return TimeReading::noSuchDate;
    // 24:00 and a leap second's :60 are refused too.
    if (hour > 23 || minute > 59 || second > 59) return TimeReading::noSuchTime;
    time.month = month;
    // 01:30:15 gives (60 + 30) * 60 + 15 = 5415.
    time.secondOfDay = (hour * 60 + minute) * 60 + second;
    return TimeReading::ok;
}

} // namespace station
