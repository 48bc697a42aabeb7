// The record's timestamps read: ISO 8601, seconds since 1970, or a strftime-style format.
#include "timestamp.h"

#include "field_text.h"
#include "record_clock.h"

#include <date/date.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace station {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Exactly `count` decimal digits at `text`.
bool Digits(const char* text, int count, int& value) {
    for (int i = 0; i < count; ++i)
        if (!IsDigit(text[i])) return false;
    return std::from_chars(text, text + count, value).ec == std::errc();
}

} // namespace

TimeReading ReadIsoTime(std::string_view text, RecordTime& time) {
    text = Trimmed(text);
    // 2010-01-01T01:00 is 16 characters, with seconds 19; then "Z" or "+03:00".
    std::optional<std::chrono::seconds> offset;
    if (const std::size_t at = text.size() > 16 ? text.find_first_of("Z+-", 16) : text.npos;
        at != std::string_view::npos) {
        const std::string_view suffix = text.substr(at);
        offset = FixedOffset(suffix);
        if (!offset || (suffix != "Z" && suffix.size() != 6)) return TimeReading::unreadable;
        text = text.substr(0, at);
    }
    if (text.size() != 16 && text.size() != 19) return TimeReading::unreadable;
    const char* p = text.data();
    int year, month, day, hour, minute, second = 0;
    if (!Digits(p, 4, year) || p[4] != '-' || !Digits(p + 5, 2, month) || p[7] != '-' ||
        !Digits(p + 8, 2, day) || (p[10] != 'T' && p[10] != ' ') || !Digits(p + 11, 2, hour) ||
        p[13] != ':' || !Digits(p + 14, 2, minute))
        return TimeReading::unreadable;
    if (text.size() == 19 && (p[16] != ':' || !Digits(p + 17, 2, second)))
        return TimeReading::unreadable;

    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return TimeReading::noSuchDate;
    const bool endOfDay = hour == 24 && minute == 0 && second == 0;
    if ((hour > 23 && !endOfDay) || minute > 59 || second > 60) return TimeReading::noSuchTime;
    // A leap second is the last second of its minute on a clock that has no room for it.
    if (second == 60) second = 59;
    time.local =
        sys_days(date).time_since_epoch() + hours(hour) + minutes(minute) + seconds(second);
    time.offset = offset;
    return TimeReading::ok;
}

std::optional<std::string> UnsupportedTimeConversion(std::string_view format) {
    static constexpr std::string_view kTaken = "YymdejbBhHIpMSTRFDnt%";
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 == format.size()) return std::string("%");
        if (kTaken.find(format[i + 1]) == std::string_view::npos) {
            // The conversion with its width or modifier, as far as one can tell where it ends.
            std::size_t end = i + 1;
            while (end < format.size() && end - i < 8 &&
                   (std::isdigit(static_cast<unsigned char>(format[end])) || format[end] == 'E' ||
                    format[end] == 'O'))
                ++end;
            return std::string(format.substr(i, std::min(end + 1, format.size()) - i));
        }
        ++i;
    }
    return std::nullopt;
}

namespace {

// The date library reads the seconds of %S and %T as a long double, which it leaves unset where
// no digit stands at their place, and then converts that to the time's integer seconds: reading
// into seconds of a floating-point type converts nothing. What it read is then rounded as the
// library rounds it into whole seconds.
using ReadSeconds = std::chrono::duration<long double>;

} // namespace

TimeReading ReadUnixTime(std::string_view text, RecordTime& time) {
    text = Trimmed(text);
    double seconds = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, seconds, std::chars_format::fixed);
    if (begin == end || ptr != end || ec != std::errc()) return TimeReading::unreadable;
    // Years 1 to 9999, as a calendar date of the other formats.
    if (!(seconds >= -62135596800.0 && seconds < 253402300800.0)) return TimeReading::noSuchDate;
    time.local = std::chrono::seconds(std::llround(seconds));
    time.offset = std::chrono::seconds(0);
    return TimeReading::ok;
}

namespace {

// Up to `most` decimal digits (at least one) at `text[at]`, as the date library reads a field.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t most, int& value) {
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && at - start < most && IsDigit(text[at]))
        value = value * 10 + (text[at++] - '0');
    return at > start;
}

} // namespace

TimeReader::TimeReader(std::string format)
    : format_(std::move(format)), supported_(!UnsupportedTimeConversion(format_)) {
    // Formats of plain numbers and literal text are read by hand: the date library's stream
    // costs most of a record's reading. Anything else, and any text the hand reading does not
    // take, goes to the library, which has the last word.
    // A date whole (year, month and day), each field once.
    plain_ = supported_ && !format_.empty() && format_ != kUnixTime;
    std::string fields;
    for (std::size_t i = 0; plain_ && i < format_.size(); ++i)
        if (format_[i] == '%') {
            plain_ = i + 1 < format_.size() &&
                     std::string_view("YmdHMS").find(format_[i + 1]) != std::string_view::npos &&
                     fields.find(format_[i + 1]) == std::string::npos;
            fields += format_[++i];
        }
    plain_ = plain_ && fields.find('Y') != std::string::npos &&
             fields.find('m') != std::string::npos && fields.find('d') != std::string::npos;
}

// The hand reading of a plain format: every field's digits and every literal character in
// place, a blank of the format standing for any run of blanks (none too), and a whole valid
// date and time; false for anything else.
bool TimeReader::ReadPlain(std::string_view text, RecordTime& time) const {
    int year = -1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < format_.size(); ++i) {
        const char c = format_[i];
        if (c == ' ') {
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
                ++at;
            continue;
        }
        if (c != '%') {
            if (at >= text.size() || text[at] != c) return false;
            ++at;
            continue;
        }
        const char field = format_[++i];
        const std::size_t start = at;
        int value = 0;
        if (!ReadNumber(text, at, field == 'Y' ? 4 : 2, value)) return false;
        switch (field) {
        case 'Y':
            if (at - start != 4) return false;
            year = value;
            break;
        case 'm':
            month = value;
            break;
        case 'd':
            day = value;
            break;
        case 'H':
            hour = value;
            break;
        case 'M':
            minute = value;
            break;
        default:
            second = value;
        }
    }
    if (at != text.size() || year < 0 || hour > 23 || minute > 59 || second > 59) return false;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return false;
    time.local =
        sys_days(date).time_since_epoch() + hours(hour) + minutes(minute) + seconds(second);
    time.offset = std::nullopt;
    return true;
}

TimeReading TimeReader::Read(std::string_view text, RecordTime& time) {
    if (format_.empty()) return ReadIsoTime(text, time);
    if (format_ == kUnixTime) return ReadUnixTime(text, time);
    text = Trimmed(text);
    if (plain_ && ReadPlain(text, time)) return TimeReading::ok;
    stream_.clear();
    stream_.str(std::string(text));
    if (!supported_) return TimeReading::unreadable;
    date::local_time<ReadSeconds> local;
    stream_ >> date::parse(format_, local);
    if (stream_.fail()) return TimeReading::unreadable;
    // Nothing may follow the time.
    if (stream_.peek() != std::char_traits<char>::eof()) return TimeReading::unreadable;
    time.local = date::round<std::chrono::seconds>(local.time_since_epoch());
    time.offset = std::nullopt;
    return TimeReading::ok;
}

} // namespace station
