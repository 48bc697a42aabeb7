#pragma once
// The record's timestamps: the time of day and date a field names, in the clock it was written
// in, and the offset from UTC where the field carries one.

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace station {

struct RecordTime {
    // Seconds since 1970-01-01 00:00 of the clock the time was written in.
    std::chrono::seconds local{0};
    // The offset from UTC that the time carries ("Z", "+03:00"), if any.
    std::optional<std::chrono::seconds> offset;
};

enum class TimeReading {
    ok,
    unreadable, // not the time format's form
    noSuchDate, // reads, but names no day of the calendar (2010-02-30, 2010-13-01)
    noSuchTime, // reads, but names no time of day (25:00, 12:60)
};

// Reads ISO 8601 times "YYYY-MM-DDThh:mm[:ss]" (or with a space in place of the "T"), with an
// optional "Z" or "±hh:mm" after them; spaces and tabs around allowed. "24:00" is 00:00 of the
// next day; a leap second ":60" stays in its minute. Sets `time` only when the answer is `ok`.
TimeReading ReadIsoTime(std::string_view text, RecordTime& time);

// The time format of times written as seconds since 1970-01-01 00:00 UTC ("1262304000", with
// decimals allowed): they carry UTC whatever the record's time_zone.
inline constexpr const char* kUnixTime = "unix";
TimeReading ReadUnixTime(std::string_view text, RecordTime& time);

// The first conversion of a strftime-style time format that the reader does not take ("%z",
// "%5M", "%X" …), or nothing when every one is taken. The date library's parser has undefined
// behaviour on some texts under field widths, "%z" and the locale's "%X", so a record's format
// may use only the plain fields of a date and a time: %Y %y %m %d %e %j %b %B %h %H %I %p %M %S
// %T %R %F %D %n %t %%.
std::optional<std::string> UnsupportedTimeConversion(std::string_view format);

// Reads times written in a strftime-style format ("%d.%m.%Y %H:%M", "%Y%m%d%H"), with Howard
// Hinnant's date library. ISO 8601 when the format is empty. A format with a conversion that
// UnsupportedTimeConversion names reads no time at all.
class TimeReader {
public:
    explicit TimeReader(std::string format);
    TimeReading Read(std::string_view text, RecordTime& time);

private:
    bool ReadPlain(std::string_view text, RecordTime& time) const;

    std::string format_;
    bool supported_;
    bool plain_ = false;        // only %Y %m %d %H %M %S and literal text
    std::istringstream stream_; // kept between rows: a new stream per row costs its locale
};

} // namespace station
