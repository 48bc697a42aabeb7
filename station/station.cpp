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
        throw StationError(model::Message(
            kMessageContext,
            QT_TRANSLATE_NOOP("Station", "Файл наблюдений \"%1\": ни в одном месяце нет трёх "
                                         "интервалов по %2 мин, в каждом из которых не меньше %3 "
                                         "значений (строк наблюдений: %4, из них без "
                                         "температуры: %5)"),
            PathArg(station.file.observations), std::to_string(station.file.bin_minutes),
            std::to_string(station.file.min_count), std::to_string(station.record.rows),
            std::to_string(station.record.skipped)));
    return station;
}

} // namespace station
