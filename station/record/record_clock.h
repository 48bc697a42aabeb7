#pragma once
// The clocks of a record: the fixed offset or the time zone of the times it holds, and the
// station's standard time that every time is converted to.

#include <chrono>
#include <optional>
#include <string>

namespace date {
class time_zone;
}

namespace station {

// "UTC", "Z", "+07:00", "-0330", "+7": a fixed offset from UTC.
std::optional<std::chrono::seconds> FixedOffset(std::string_view text);

// A zone of the system's time-zone database (daylight saving and historical changes included),
// or null when there is no such zone. Never throws.
const date::time_zone* FindZone(const std::string& name);

// The time_zone key names a zone of the database rather than a fixed offset.
bool IsZoneName(const std::optional<std::string>& timeZone);

// The standard offset of the zone `name` in seconds: the smallest offset the zone keeps in the
// calendar year of `today` (its winter time, whatever the day of that year), or nothing when
// there is no such zone. The system's zone database tells only whether a period is daylight
// saving time, not by how much, so the offset is taken from the periods themselves.
std::optional<long long> StandardOffsetSeconds(
    const std::string& name,
    std::chrono::system_clock::time_point today = std::chrono::system_clock::now());

} // namespace station
