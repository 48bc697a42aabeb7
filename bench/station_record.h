/*
 * Writes a station description and its hourly CSV into a directory that must already exist,
 * computing every row from its index alone, so equal row counts give identical data. Readers open
 * station.json, whose observations entry names the CSV beside it. A CSV that cannot be opened or
 * closed throws std::runtime_error.
 */
#pragma once
// A made-up station of hourly observations for the benchmarks: a station file and a CSV of
// `rows` hourly rows from 1901-01-01T00:00 on, a seasonal and a daily wave, every 50th
// temperature missing ("NA").

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bench_station {

inline void WriteStation(const std::string& dir, long long rows) {
    using namespace std::chrono;
    {
        std::ofstream json(dir + "/station.json");
        json << R"({"name": "Bench", "latitude": 55.75, "longitude": 37.62, "utc_offset": 3,)"
             << R"( "observations": "hourly.csv", "time_column": "time",)"
             << R"( "temperature_column": "temperature"})" << '\n';
    }
    std::FILE* csv = std::fopen((dir + "/hourly.csv").c_str(), "wb");
    if (!csv) throw std::runtime_error("cannot write " + dir + "/hourly.csv");
    std::fputs("time,temperature\n", csv);
    const sys_days first{1901y / January / 1};
    const double pi = std::acos(-1.0);
    for (long long i = 0; i < rows; ++i) {
        const sys_days day = first + days(i / 24);
        const year_month_day date{day};
        const int hour = static_cast<int>(i % 24);
        // Row 49 is at 01:00 and row 99 at 03:00: the gap moves on two hours each time, so it
        // falls only on odd hours.
        if (i % 50 == 49) {
            std::fprintf(csv, "%04d-%02u-%02uT%02d:00,NA\n", static_cast<int>(date.year()),
                         static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                         hour);
            continue;
        }
        const double season = -15 * std::cos(2 * pi * static_cast<double>(i / 24 % 365) / 365);
        const double daily = -5 * std::cos(2 * pi * (hour - 3) / 24.0);
        // Runs in tenths from -2.0 to 2.0 and repeats every 41 rows: row 0 gives -2.0, row 1 has
        // remainder 6 and gives -1.4.
        const double noise = static_cast<double>(i * 7919 % 41) / 10 - 2;
        std::fprintf(csv, "%04d-%02u-%02uT%02d:00,%.1f\n", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), hour,
                     5 + season + daily + noise);
    }
    // Buffered rows may be written only here, so a full disk can first show as a failed close.
    if (std::fclose(csv) != 0) throw std::runtime_error("cannot write " + dir + "/hourly.csv");
}

} // namespace bench_station
