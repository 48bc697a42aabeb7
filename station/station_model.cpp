#include "station_model.h"

#include "auto_fit.h"
#include "number_text.h"
#include "param_fields.h"
#include "place_sun.h"
#include "progress.h"
#include "saved_state.h"
#include "state.h"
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
    for (double value : values) mean += value / n;
    return mean;
}

// The value a field shows, as its variable would read it.
double Shown(const model::FieldSet& fields, model::Field field, double fallback) {
    return model::ParseReal(fields.Text(field)).value_or(fallback);
}

} // namespace

model::StationMonth ModelMonth(const Station& station, int month) {
    const MonthBins& bins = station.record.months[static_cast<std::size_t>(month)];
    const MonthSun sun(station.file, month);
    return {bins.hours, bins.means, [sun](double x) {
                const double height = sun.HeightDegrees(24.0 * x);
                return height > 0 ? height * (std::numbers::pi / 180) : 0.0;
            }};
}

void SelectMonth(const Station& station, const StartValues& values, int month,
                 model::FieldSet& fields) {
    using model::Field;
    model::MonthNo = month;
    model::CurDate = model::Date15[month];
    model::SelectStationMonth(ModelMonth(station, month));
    model::WriteStartValues(fields, values.TGround, values.T0, values.kNight, values.kDay);
    model::ReadParams(fields);
    model::ReadReal(fields, Field::edT, model::T);
    model::t = 0;
}

MonthStarts FitMonths(const Station& station) {
    const model::StateGuard keep;
    MonthStarts starts;
    for (int month = 1; month <= 12; ++month) {
        const MonthBins& bins = station.record.months[static_cast<std::size_t>(month)];
        if (!bins.HasData()) continue;
        const double mean = MeanOf(bins.means);
        const StartValues from{mean, mean, station.file.kNight, kFitStartKDay};
        const model::ProgressScope share((month - 1) / 12.0, month / 12.0);
        model::HeadlessFields fields;
        fields.SetText(model::Field::edDt, kFitStepText);
        SelectMonth(station, from, month, fields);
        try {
            model::AutoPodbor(fields);
            // Numbers the observations cannot determine are not a month's start either.
            if (model::JudgeAutoFit().Flagged()) {
                starts[static_cast<std::size_t>(month)] = from;
                continue;
            }
        } catch (const model::Cancelled&) {
            throw;
        } catch (const model::UserError&) {
            starts[static_cast<std::size_t>(month)] = from;
            continue;
        }
        starts[static_cast<std::size_t>(month)] =
            StartValues{Shown(fields, model::Field::edT0, model::TGround),
                        Shown(fields, model::Field::edT, model::T),
                        Shown(fields, model::Field::edNight, model::kNight),
                        Shown(fields, model::Field::edDay, model::kDay)};
    }
    return starts;
}

} // namespace station
