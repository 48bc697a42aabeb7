#pragma once
// Records written by the tests in the layouts of the public archives, all from one table of
// observations: the same values at the same instants, each layout with its own clock, unit and
// separators. The plain CSV beside each holds the values as that layout's reader should read them.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace record_fixture {

using namespace std::chrono;

// The station's standard time is UTC + 3 (Moscow's standard time since 2011, +3 in 2010 too).
constexpr int kStationOffsetHours = 3;

struct Observation {
    sys_seconds utc;
    int tenths; // °C × 10
};

// Every hour of 1–4 January and 1–4 July 2010 in the station's clock: January's days freeze and
// thaw, July's days cross the daylight-saving hour of Moscow's civil time in 2010.
inline std::vector<Observation> Observations() {
    std::vector<Observation> rows;
    for (const month m : {January, July})
        for (unsigned d = 1; d <= 4; ++d)
            for (int h = 0; h < 24; ++h) {
                const sys_seconds local = sys_days{2010y / m / day{d}} + hours(h);
                const double swing = std::sin((h - 9) * 3.14159265358979 / 12);
                const int base = m == January ? -50 : 180;
                const int tenths = base + static_cast<int>(std::lround(60 * swing)) +
                                   static_cast<int>(d) * 3 - (h % 5);
                rows.push_back({local - hours(kStationOffsetHours), tenths});
            }
    return rows;
}

struct Parts {
    int year, month, day, hour, minute;
};

inline Parts PartsOf(sys_seconds time) {
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const auto rest = time - day;
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(duration_cast<hours>(rest).count()),
            static_cast<int>(duration_cast<minutes>(rest).count() % 60)};
}

inline std::string Printf(const char* format, auto... args) {
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// "2010-01-31T13:00" of `time` in a clock `offset` from UTC.
inline std::string Iso(sys_seconds time, seconds offset = hours(kStationOffsetHours),
                       char separator = 'T') {
    const Parts p = PartsOf(time + offset);
    return Printf("%04d-%02d-%02d%c%02d:%02d", p.year, p.month, p.day, separator, p.hour, p.minute);
}

inline std::string Tenths(int tenths) {
    return Printf("%s%d.%d", tenths < 0 ? "-" : "", std::abs(tenths) / 10, std::abs(tenths) % 10);
}

// The shortest text that reads back as exactly `value`.
inline std::string Exact(double value) {
    return Printf("%.17g", value);
}

} // namespace record_fixture
