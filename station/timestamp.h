#pragma once
// The record's timestamps: ISO 8601 local times in the station's clock.

#include <string_view>

namespace station {

struct LocalTime {
    int month = 0;       // 1..12
    int secondOfDay = 0; // 0..86399
};

enum class TimeReading {
    ok,
    unreadable, // not "YYYY-MM-DDThh:mm[:ss]" (or with a space in place of the "T")
    noSuchDate, // reads, but names no day of the calendar (2010-02-30, 2010-13-01)
    noSuchTime, // reads, but names no time of day (25:00, 12:60)
};

// Reads `text`, spaces and tabs around it allowed; sets `time` only when the answer is `ok`.
TimeReading ReadLocalTime(std::string_view text, LocalTime& time);

} // namespace station
