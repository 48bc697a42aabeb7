#pragma once
// A whole station: its file and its record, ready for the model.

#include "daily/daily_record.h"
#include "observations.h"
#include "station_file.h"

#include <functional>
#include <optional>
#include <string>

namespace station {

struct Station {
    StationFile file;
    Record record; // empty (no month with data) when the station has only a daily record
    std::optional<DailyRecord> daily;
};

// Reads the station file and its records. A station with no month that has data and no daily
// record is refused, like any other fault of the files, with a StationError. `progress` is
// ReadObservations's.
Station LoadStation(const std::string& path, const std::function<void(double)>& progress = nullptr);

// The same for a station file already read (or made from the command line's options).
Station LoadStation(const StationFile& file, const std::function<void(double)>& progress = nullptr);

// The same with each value of the hourly record handed to `each` as it is read (ValueFilter).
Station LoadStation(const StationFile& file, const std::function<void(double)>& progress,
                    const ValueFilter& each);

// The same, except that an hourly record that covers no month is taken as it is (the months then
// have no data) rather than refused; a record without a temperature in any row still is.
Station LoadStationAnyMonths(const StationFile& file, const std::function<void(double)>& progress,
                             const ValueFilter& each);

} // namespace station
