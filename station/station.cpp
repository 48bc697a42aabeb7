#include "station.h"

#include "message_text.h"
#include "station_error.h"

#include <algorithm>

namespace station {

Station LoadStation(const std::string& path, const std::function<void(double)>& progress) {
    Station station;
    station.file = ReadStationFile(path);
    station.record = ReadObservations(station.file, progress);
    const auto& months = station.record.months;
    if (std::none_of(months.begin() + 1, months.end(),
                     [](const MonthBins& month) { return month.HasData(); }))
        throw StationError(
            FilePrefix("Файл наблюдений", station.file.observations) +
            "ни в одном месяце нет трёх интервалов по " + std::to_string(station.file.bin_minutes) +
            " мин, в каждом из которых не меньше " + std::to_string(station.file.min_count) +
            " значений (строк наблюдений: " + std::to_string(station.record.rows) +
            ", из них без температуры: " + std::to_string(station.record.skipped) + ")");
    return station;
}

} // namespace station
