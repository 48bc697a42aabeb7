// The daily reader against a gzip bomb: a few hundred kilobytes of .gz that expand to some
// 300 MB of rows. Reports, for each kind of bomb, the compressed and expanded sizes, the time
// the reading took and the process's peak resident memory (getrusage) after it; what the reader
// keeps is bounded by the days the record spans, so the peak stays far below 100 MB. Run each
// kind in a process of its own to see its own peak:
//   bench/daily_bomb_bench same-day    one day's row over and over (all duplicates)
//   bench/daily_bomb_bench every-day   each day of 2,700 years, again and again
//   bench/daily_bomb_bench ghcn        GHCN-Daily rows of one day's Tmin and Tmax, repeated

#include "daily/daily_record.h"
#include "station_error.h"

#include <sys/resource.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr double kExpandedBytes = 300e6;

double PeakMegabytes() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024; // kilobytes on Linux
}

// A block of rows that the bomb repeats: `first` the rows before it.
std::string Block(const std::string& kind, std::string& first) {
    std::string block;
    if (kind == "same-day") {
        first = "date,tmin,tmax\n";
        for (int i = 0; i < 10000; ++i)
            block += "2000-01-01,-1.5,5.25\n";
    } else if (kind == "every-day") {
        first = "date,tmin,tmax\n";
        char row[64];
        for (int year = 1; year <= 2700; ++year)
            for (int day = 1; day <= 28; ++day) {
                std::snprintf(row, sizeof row, "%04d-01-%02d,-1.5,5.25\n", year, day);
                block += row;
            }
    } else {
        for (int i = 0; i < 5000; ++i)
            block += "USW00094728,20000101,TMAX,52,,,W,2400\nUSW00094728,20000101,TMIN,-15,,,W,"
                     "2400\n";
    }
    return block;
}

} // namespace

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "same-day";
    if (kind != "same-day" && kind != "every-day" && kind != "ghcn") {
        std::fprintf(stderr, "usage: %s same-day|every-day|ghcn\n", argv[0]);
        return 2;
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("daily_bomb_" + std::to_string(getpid()) + ".gz");
    std::string first;
    const std::string block = Block(kind, first);
    double expanded = 0;
    {
        gzFile out = gzopen(path.c_str(), "wb9");
        if (!out) return 1;
        gzwrite(out, first.data(), static_cast<unsigned>(first.size()));
        while (expanded < kExpandedBytes) {
            gzwrite(out, block.data(), static_cast<unsigned>(block.size()));
            expanded += static_cast<double>(block.size());
        }
        gzclose(out);
    }
    const double compressed = static_cast<double>(std::filesystem::file_size(path));
    const double before = PeakMegabytes();
    station::DailyOptions options;
    options.file = path.string();
    const auto start = std::chrono::steady_clock::now();
    std::string outcome;
    try {
        const station::DailyRecord record = station::ReadDailyRecord(options);
        outcome = std::to_string(record.days) + " days, " + std::to_string(record.duplicates) +
                  " duplicates";
    } catch (const station::StationError& error) {
        outcome = std::string("refused: ") + error.what();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove(path);
    std::printf("%s: %.0f KB of gzip, %.0f MB expanded; read in %.1f s; peak memory %.1f MB "
                "(%.1f MB before the reading); %s\n",
                kind.c_str(), compressed / 1024, expanded / 1e6, seconds, PeakMegabytes(), before,
                outcome.c_str());
    return 0;
}
