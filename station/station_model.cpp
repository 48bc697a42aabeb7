// A user's station put into the model: a month's bins as the sample hours and observed means,
// the place's sun, and the start values fitted for every month.
#include "station_model.h"

#include "auto_fit.h"
#include "number_text.h"
#include "param_fields.h"
#include "place_sun.h"
#include "progress.h"
#include "saved_state.h"
#include "state.h"
#include "sun.h"
#include "tables.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace station {

namespace {

double MeanOf(const std::vector<double>& values) {
    const double n = static_cast<double>(values.size());
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    if (std::isfinite(sum)) return sum / n;
    // Means near the largest double overflow their sum, never their mean.
    double mean = 0;
    for (double value : values)
        mean += value / n;
    return mean;
}

// The value a field shows, as its variable would read it.
double Shown(const model::FieldTexts& texts, model::Field field, double fallback) {
    return model::ParseReal(texts[static_cast<std::size_t>(field)]).value_or(fallback);
}

} // namespace

model::StationMonth ModelMonth(const Station& station, int month) {
    return ModelMonth(station, month, MonthSun(station.file, month));
}

model::StationMonth ModelMonth(const Station& station, int month, const MonthSun& sun) {
    const MonthBins& bins = station.record.months[static_cast<std::size_t>(month)];
    // Bins made by hand (without their values' clock times) are met at their starts.
    const std::vector<double>& times =
        bins.times.size() == bins.hours.size() ? bins.times : bins.hours;
    return {times, bins.means, [sun](double x) {
                const double height = sun.HeightDegrees(24.0 * x);
                return height > 0 ? height * (std::numbers::pi / 180) : 0.0;
            }};
}

void SelectMonth(const Station& station, const StartValues& values, int month,
                 model::FieldSet& fields) {
    SelectMonth(&station, values, month, fields);
}

void SelectMonth(const Station* station, const StartValues& values, int month,
                 model::FieldSet& fields) {
    using model::Field;
    model::MonthNo = month;
    model::CurDate = model::Date15[month];
    if (station) model::SelectStationMonth(ModelMonth(*station, month));
    model::WriteStartValues(fields, values.TGround, values.T0, values.kNight, values.kDay);
    model::ReadParams(fields);
    model::ReadReal(fields, Field::edT, model::T);
    if (!station) model::Refresh_abd(month);
    model::t = 0;
}

std::optional<model::Message> FitWarning(int month, double kDay) {
    if (kDay > 0) return std::nullopt;
    return model::Message("Station",
                          QT_TRANSLATE_NOOP("Station",
                                            "Месяц %1: подобранный kDay = %2 не больше 0; "
                                            "вероятно, часы записи не те: время UTC объявлено "
                                            "местным (\"time_zone\"), или неверен знак "
                                            "\"utc_offset\" или долготы"),
                          std::to_string(month), model::FormatShortest(kDay));
}

MonthStarts FitMonths(const Station& station) {
    ModelMonths months;
    for (int month = 1; month <= 12; ++month)
        if (station.record.months[static_cast<std::size_t>(month)].HasData())
            months[static_cast<std::size_t>(month)] = ModelMonth(station, month);
    return FitMonths(station, months);
}

MonthStarts FitMonths(const Station& station, const ModelMonths& months) {
    // Each month is fitted on a state and fields of its own, never the program's, so stations
    // may be loaded on several threads at once; the numbers are those of the program's fit.
    MonthStarts starts;
    for (int month = 1; month <= 12; ++month) {
        const MonthBins& bins = station.record.months[static_cast<std::size_t>(month)];
        if (!bins.HasData()) continue;
        const double mean = MeanOf(bins.means);
        const StartValues from{mean, mean, station.file.kNight, kFitStartKDay};
        const model::ProgressScope share((month - 1) / 12.0, month / 12.0);
        try {
            const model::AutoFitResult fit = model::AutoFit(
                months[static_cast<std::size_t>(month)].value(),
                model::StartTexts(from.TGround, from.T0, from.kNight, from.kDay, kFitStepText));
            // Numbers the observations cannot determine are not a month's start either.
            if (fit.determinability.Flagged()) {
                starts[static_cast<std::size_t>(month)] = from;
                continue;
            }
            starts[static_cast<std::size_t>(month)] =
                StartValues{Shown(fit.texts, model::Field::edT0, fit.state.TGround),
                            Shown(fit.texts, model::Field::edT, fit.state.T),
                            Shown(fit.texts, model::Field::edNight, fit.state.kNight),
                            Shown(fit.texts, model::Field::edDay, fit.state.kDay)};
        } catch (const model::Cancelled&) {
            throw;
        } catch (const model::UserError&) {
            starts[static_cast<std::size_t>(month)] = from;
        }
    }
    return starts;
}

} // namespace station
