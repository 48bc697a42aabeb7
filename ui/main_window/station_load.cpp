// A user's station made ready for the window.
#include "station_load.h"

#include "float_error.h"
#include "message.h"
#include "message_text.h"
#include "progress.h"
#include "saved_state.h"
#include "station_file.h"

#include <algorithm>

#include <vector>

namespace ui {

namespace {

// The reading of the record and the fit of the months, as shares of the whole load: twelve
// fits take about as long as a long record.
constexpr double kReadShare = 0.5;

chart::TemperatureScale ScaleOf(const station::Record& record) {
    std::vector<double> observed;
    for (int month = 1; month <= 12; ++month) {
        const station::MonthBins& bins = record.months[static_cast<std::size_t>(month)];
        if (bins.HasData()) observed.insert(observed.end(), bins.means.begin(), bins.means.end());
    }
    return chart::StationScale(observed);
}

} // namespace

int LoadedStation::FirstMonth() const {
    for (int month = 1; month <= 12; ++month)
        if (HasData(month)) return month;
    return 0;
}

bool LoadedStation::HasData(int month) const {
    return month >= 1 && month <= 12 && starts[static_cast<std::size_t>(month)].has_value();
}

std::vector<model::Message> LoadedStation::Warnings() const {
    std::vector<model::Message> warnings = station.record.warnings;
    for (int month = 1; month <= 12; ++month)
        if (const auto& start = starts[static_cast<std::size_t>(month)])
            if (auto warning = station::FitWarning(month, start->kDay))
                warnings.push_back(std::move(*warning));
    return warnings;
}

LoadedStation LoadStationWork(const std::string& path) {
    const model::StateGuard keep;
    LoadedStation loaded;
    {
        const model::ProgressScope share(0, kReadShare);
        loaded.station =
            station::LoadStation(path, [](double done) { model::ReportProgress(done); });
    }
    // A station with a daily record alone (the command line rebuilds its hours) has no month's
    // observed day for the window to show.
    const auto& months = loaded.station.record.months;
    if (std::none_of(months.begin() + 1, months.end(),
                     [](const station::MonthBins& month) { return month.HasData(); }))
        throw model::UserError(model::Message(
            "StationLoad",
            QT_TRANSLATE_NOOP("StationLoad",
                              "У станции \"%1\" только суточная запись, без почасовой: окну "
                              "нечего показать, ему нужны средние сутки месяцев из почасовой "
                              "записи. Часы по суточной записи восстанавливает командная строка "
                              "(diurnal-temp-cli hourly)."),
            station::EscapeForMessage(loaded.station.file.name)));
    {
        const model::ProgressScope share(kReadShare, 1);
        loaded.starts = station::FitMonths(loaded.station);
    }
    loaded.scale = ScaleOf(loaded.station.record);
    return loaded;
}

std::vector<std::string> InputsOf(const LoadedStation* loaded) {
    return loaded ? station::StationInputs(loaded->station.file) : std::vector<std::string>{};
}

} // namespace ui
