// The fits beside the model's own on the command line.
#include "alternative_fits.h"

#include "fits/extended_model.h"
#include "json_line.h"
#include "observed_day.h"
#include "station_model.h"

#include <vector>

namespace cli {

namespace {

// Turns three parallel vectors into rows of [hour, model, observed], matched by index. The length
// of hours alone sets the number of rows, so model and observed must hold at least as many values.
std::vector<std::vector<double>> Samples(const std::vector<double>& hours,
                                         const std::vector<double>& model,
                                         const std::vector<double>& observed) {
    std::vector<std::vector<double>> samples;
    for (std::size_t i = 0; i < hours.size(); ++i)
        samples.push_back({hours[i], model[i], observed[i]});
    return samples;
}

} // namespace

// The month here only labels the line and selects the warning. The observations come from
// model::MonthToFit(), so the caller has to set that month up in the model first, as FitCommand
// does through SelectMonthInFields.
std::string ExtendedFitLine(int month, double dt, bool station) {
    const model::ExtendedFit fit = model::FitExtended(model::MonthToFit(), dt);
    JsonLine line;
    line.Add("month", static_cast<long long>(month))
        .Add("kDay", fit.kDay)
        .Add("TGround", fit.TGround)
        .Add("kNight", fit.kNight)
        .Add("kMix", fit.kMix)
        .Add("T0", fit.T0)
        .Add("Rms", fit.Rms)
        .Add("MaxDev", fit.MaxDev)
        .AddRows("samples", Samples(fit.hours, fit.model, fit.observed))
        .AddText("method", "least-squares")
        .AddText("model", "extended");
    // With a station the warnings array is written even when it is empty.
    if (station) {
        std::vector<std::string> warnings;
        if (const auto warning = station::FitWarning(month, fit.kDay))
            warnings.push_back(model::Text(*warning));
        line.AddTexts("warnings", warnings);
    }
    // These two keys appear only when true; a reader must take a missing key as false.
    if (fit.rateAtEdge) line.Add("rate_at_edge", true);
    if (fit.determinability.Flagged()) line.Add("ill_conditioned", true);
    return line.Text();
}

std::string ShapeFitLine(int month, model::ShapeMethod shape) {
    const model::ShapeFit fit = model::FitShape(shape, model::MonthToFit());
    JsonLine line;
    line.Add("month", static_cast<long long>(month));
    for (const auto& [name, value] : fit.parameters)
        line.Add(name, value);
    // The two harmonic shapes get no sunrise and sunset keys; the other shapes do.
    if (shape != model::ShapeMethod::Harmonic && shape != model::ShapeMethod::Harmonic2)
        line.Add("sunrise", fit.sunrise).Add("sunset", fit.sunset);
    line.Add("Rms", fit.Rms)
        .Add("MaxDev", fit.MaxDev)
        .AddRows("samples", Samples(fit.hours, fit.model, fit.observed))
        .AddText("method", model::ShapeMethodName(shape));
    return line.Text();
}

} // namespace cli
