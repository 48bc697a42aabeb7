#pragma once
// A daily record: the lowest and highest temperature of each day, read from a plain table or
// from a station's file of NOAA's GHCN-Daily, with the hourly record's reader (its encodings,
// separators, decimal marks, missing values and units).

#include "daily_options.h"

#include "message.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace station {

struct DailyRecord {
    // The days from `first` on, one after another; NaN where a day has no value.
    std::chrono::sys_days first{};
    std::vector<double> tmin; // °C
    std::vector<double> tmax; // °C
    std::string format;       // the format read: "csv" or "ghcn-daily"
    std::string stationId;    // GHCN-Daily's station, empty for a plain table
    long long rows = 0;       // data rows read (GHCN-Daily: its TMIN and TMAX rows)
    long long missing = 0;    // values left out: empty, not a number, or a missing value's text
    long long flagged = 0;    // GHCN-Daily values with a quality flag, left out
    long long duplicates = 0; // values of a day and element read before: the first counts
    long long inverted = 0;   // days whose Tmin is above their Tmax: both left out
    long long days = 0;       // days with both extremes

    std::size_t Size() const { return tmin.size(); }
    std::chrono::sys_days Date(std::size_t index) const {
        return first + std::chrono::days(static_cast<long long>(index));
    }
    bool Complete(std::size_t index) const;
};

// The format of the daily record at `path`: `options.format` when given, else "ghcn-daily" when
// its first line is GHCN-Daily's, else "csv".
std::string DailyFormat(const std::string& path, const DailyOptions& options);

// Throws StationError naming the record when no day of it has both extremes.
void RequireDays(const DailyRecord& record, const std::string& path);

// What the reading left out (quality-flagged values, missing values, values given twice, days
// whose Tmin is above their Tmax), with the days kept; nothing when nothing was left out.
std::optional<model::Message> LeftOutNote(const DailyRecord& record, const std::string& path);

// Reads the daily record at `options.file`. A plain table has a header with the columns "date",
// "tmin" and "tmax" unless date_column, tmin_column and tmax_column name others (or their numbers
// from 1); dates are ISO 8601 (2010-01-31) unless date_format says otherwise. GHCN-Daily's rows
// are ID,DATE,ELEMENT,DATA_VALUE,M_FLAG,Q_FLAG,S_FLAG,OBS_TIME (a header row allowed); its other
// elements are passed over. Throws StationError (a RecordError where there is a line) naming the
// file and what is wrong. GHCN-Daily's fixed-width station file (.dly) is read too. What is kept
// is bounded by the days the record spans, never by its rows. `progress` (else model::Progress)
// gets the fraction of the file read after each piece, and may throw to stop the reading.
DailyRecord ReadDailyRecord(const DailyOptions& options,
                            const std::function<void(double)>& progress = nullptr);

} // namespace station
