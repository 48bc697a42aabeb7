// A whole station loaded: its file read, its hourly record binned into month-hour means, its
// daily record read.
#include "station.h"

#include "message_text.h"
#include "progress.h"
#include "station_error.h"

#include <algorithm>

namespace station {

Station LoadStation(const std::string& path, const std::function<void(double)>& progress) {
    return LoadStation(ReadStationFile(path), progress);
}

Station LoadStation(const StationFile& file, const std::function<void(double)>& progress) {
    return LoadStation(file, progress, nullptr);
}

namespace {

Station Load(const StationFile& file, const std::function<void(double)>& progress,
             const ValueFilter& each, bool requireMonth) {
    Station station;
    station.file = file;
    if (file.daily) {
        // Each piece of the daily record read is a chance to cancel; the progress moves with the
        // hourly record, read after it.
        station.daily = ReadDailyRecord(*file.daily, [&](double) {
            if (progress)
                progress(0);
            else
                model::ReportProgress(0);
        });
        if (file.observations.empty()) RequireDays(*station.daily, file.daily->file);
    }
    if (file.observations.empty()) {
        if (progress) progress(1);
        return station;
    }
    station.record = ReadObservations(station.file, progress, each);
    const auto& months = station.record.months;
    const Record& record = station.record;
    // No row with a temperature: most likely the wrong column, decimal mark or separator, and
    // what the rows hold there says which.
    if (record.rows > 0 && record.skipped == record.rows)
        throw RecordError(
            model::Message(
                kMessageContext,
                QT_TRANSLATE_NOOP("Station",
                                  "Файл наблюдений \"%1\", строка %2: ни в одной строке нет "
                                  "температуры в столбце \"%3\"; в этой строке там \"%4\" "
                                  "(проверьте \"temperature_column\", \"decimal\", \"missing\" "
                                  "и \"delimiter\")"),
                PathArg(station.file.observations), LineArg(record.firstSkippedLine),
                EscapeForMessage(record.settings.temperature_column, 60),
                EscapeForMessage(record.firstSkipped, 60)),
            record.firstSkippedLine);
    if (requireMonth && !(station.daily && station.daily->days > 0) &&
        std::none_of(months.begin() + 1, months.end(),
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

} // namespace

Station LoadStation(const StationFile& file, const std::function<void(double)>& progress,
                    const ValueFilter& each) {
    return Load(file, progress, each, true);
}

Station LoadStationAnyMonths(const StationFile& file, const std::function<void(double)>& progress,
                             const ValueFilter& each) {
    return Load(file, progress, each, false);
}

} // namespace station
