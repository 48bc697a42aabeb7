// The clocks of a record: fixed offsets read from their text and time zones found in the
// system's database.
#include "record_clock.h"

#include <date/tz.h>

#include <charconv>

namespace station {

namespace {

// Empty text is refused, and so is a second sign: in "+-5" the rest "-5" fails here, though
// from_chars in Number would read it as minus five.
bool Digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A failed parse would give 0 silently, so callers check the text with Digits first; they pass at
// most two digits, which cannot overflow.
int Number(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::optional<std::chrono::seconds> FixedOffset(std::string_view text) {
    if (text == "UTC" || text == "Z" || text == "GMT") return std::chrono::seconds(0);
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const int sign = text[0] == '-' ? -1 : 1;
    text.remove_prefix(1);
    int hours = 0, minutes = 0;
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        // One or two digits before the colon and exactly two after it: "+7:00" passes, "+07:0" and
        // "+007:00" do not.
        if (colon == 0 || colon > 2 || text.size() - colon != 3 || !Digits(text.substr(0, colon)) ||
            !Digits(text.substr(colon + 1)))
            return std::nullopt;
        hours = Number(text.substr(0, colon));
        minutes = Number(text.substr(colon + 1));
    } else if (Digits(text) && text.size() <= 2) {
        hours = Number(text);
    } else if (Digits(text) && text.size() == 4) {
        hours = Number(text.substr(0, 2));
        minutes = Number(text.substr(2));
    } else {
        return std::nullopt;
    }
    // The limit holds for the whole offset: "+14:00" is 840 minutes and passes, "+14:30" is 870
    // and does not.
    if (hours > 14 || minutes > 59 || hours * 60 + minutes > 14 * 60) return std::nullopt;
    // The sign covers the minutes too: "-0330" gives -(3 * 3600 + 30 * 60) = -12600.
    return std::chrono::seconds(sign * (hours * 3600 + minutes * 60));
}

const date::time_zone* FindZone(const std::string& name) {
    // locate_zone reports an unknown name by throwing; the catch turns that into null.
    try {
        return date::locate_zone(name);
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool IsZoneName(const std::optional<std::string>& timeZone) {
    // An unset key gives false. The name is not looked up, so true does not mean that the zone
    // exists.
    return timeZone && !FixedOffset(*timeZone);
}

std::optional<long long> StandardOffsetSeconds(const std::string& name,
                                               std::chrono::system_clock::time_point today) {
    const date::time_zone* zone = FindZone(name);
    if (!zone) return std::nullopt;
    using namespace std::chrono;
    const date::year year = date::year_month_day(floor<date::days>(today)).year();
    const date::sys_seconds begin{date::sys_days(year / date::January / 1).time_since_epoch()};
    const date::sys_seconds end{
        date::sys_days((year + date::years(1)) / date::January / 1).time_since_epoch()};
    std::optional<long long> lowest;
    // A zone changes its offset a few times a year; each period of the year is looked at once.
    for (date::sys_seconds at = begin; at < end;) {
        const date::sys_info info = zone->get_info(at);
        const long long offset = info.offset.count();
        // With +3600 in winter and +7200 in summer the result is 3600, whichever comes first in
        // the year.
        if (!lowest || offset < *lowest) lowest = offset;
        // Without a later end the loop would never advance.
        if (info.end <= at) break;
        at = info.end;
    }
    return lowest;
}

} // namespace station
