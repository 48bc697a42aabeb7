// The empirical shapes of the daily course fitted to a month's mean day, beside the model's fits.
#include "shapes/shape_fit.h"

#include "float_error.h"
#include "message.h"
#include "shapes/cesaraccio.h"
#include "shapes/harmonic.h"
#include "shapes/linear_fit.h"
#include "shapes/linvill.h"
#include "shapes/parton_logan.h"
#include "shapes/wave.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace model {

namespace {

// Must keep the declaration order of ShapeMethod, as must the names below: ShapeMethodName indexes
// the names by enumerator value and ParseShapeMethod pairs the two arrays by position, so a new
// shape needs an entry at the same place in both.
constexpr std::array kShapes{ShapeMethod::PartonLogan, ShapeMethod::Linvill,
                             ShapeMethod::Wave,        ShapeMethod::Cesaraccio,
                             ShapeMethod::Harmonic,    ShapeMethod::Harmonic2};
constexpr std::array<std::string_view, 6> kShapeNames{"parton-logan", "linvill",  "wave",
                                                      "cesaraccio",   "harmonic", "harmonic2"};
constexpr double kShortestShapeDay = 4; // hours

using Shape = std::function<double(const ShapeDay&, double)>;

// The lambda around Wave lets its default hour of the maximum apply, since a std::function of two
// arguments cannot carry a default argument.
Shape ShapeOf(ShapeMethod method) {
    switch (method) {
    case ShapeMethod::PartonLogan:
        return [](const ShapeDay& day, double hour) { return PartonLogan(day, hour); };
    case ShapeMethod::Linvill:
        return Linvill;
    case ShapeMethod::Wave:
        return [](const ShapeDay& day, double hour) { return Wave(day, hour); };
    // FitShape fits the harmonics in a branch of its own, so from there only Cesaraccio arrives
    // here; a new enumerator without a case would silently take this shape too.
    default:
        return [](const ShapeDay& day, double hour) { return Cesaraccio(day, hour); };
    }
}

// Bisects between the two times, which may come in either order, so one routine serves sunrise and
// sunset. Each step replaces the end on the middle's side, keeping the horizon between them. From
// probes a minute apart, 0.0167 h, 18 halvings bring the gap under 1e-7 h. Takes fractions of a
// day, returns hours.
double Crossing(const SunHeight& sun, double up, double down) {
    // up: a time with the sun up, down: one with it down.
    for (int i = 0; i < 60 && std::fabs(up - down) * 24 > 1e-7; ++i) {
        const double middle = (up + down) / 2;
        (sun(middle) > 0 ? up : down) = middle;
    }
    return (up + down) / 2 * 24;
}

} // namespace

std::span<const ShapeMethod> ShapeMethods() {
    return kShapes;
}

std::string_view ShapeMethodName(ShapeMethod method) {
    return kShapeNames[static_cast<std::size_t>(method)];
}

std::optional<ShapeMethod> ParseShapeMethod(std::string_view name) {
    for (std::size_t i = 0; i < kShapeNames.size(); ++i)
        if (kShapeNames[i] == name) return kShapes[i];
    return std::nullopt;
}

std::optional<std::pair<double, double>> SunriseSunset(const SunHeight& sun) {
    constexpr int kProbes = 1440; // a minute apart
    std::optional<double> sunrise, sunset;
    // A sun already up at the day's start counts as no sunrise; only a change from down to up
    // between two probes does.
    bool before = sun(0) > 0;
    for (int i = 1; i <= kProbes; ++i) {
        const double x = static_cast<double>(i) / kProbes;
        const bool up = sun(x) > 0;
        const double previous = static_cast<double>(i - 1) / kProbes;
        // The first rise is kept, while the next line overwrites the sunset at each later setting.
        if (up && !before && !sunrise) sunrise = Crossing(sun, x, previous);
        if (!up && before) sunset = Crossing(sun, previous, x);
        before = up;
    }
    // A sun that sets at 1 h and rises at 3 h without setting again has its sunset before its
    // sunrise, and gives nothing.
    if (!sunrise || !sunset || *sunset <= *sunrise) return std::nullopt;
    return std::pair{*sunrise, *sunset};
}

ShapeFit FitShape(ShapeMethod method, const StationMonth& month) {
    const std::string name(ShapeMethodName(method));
    // Being past this check lets the error loop below index both series by one counter and divide
    // by a count that is not zero.
    if (month.hours.size() != month.observed.size() || month.hours.empty())
        throw UserError(Message(
            "ShapeFit",
            QT_TRANSLATE_NOOP("ShapeFit",
                              "Подбор %1 невозможен: сроков наблюдений %2, а наблюдённых значений "
                              "%3."),
            name, std::to_string(month.hours.size()), std::to_string(month.observed.size())));
    ShapeFit fit;
    fit.method = method;
    fit.hours = month.hours;
    fit.observed = month.observed;
    if (method == ShapeMethod::Harmonic || method == ShapeMethod::Harmonic2) {
        const int harmonics = method == ShapeMethod::Harmonic ? 1 : 2;
        const HarmonicTerms terms = FitHarmonic(harmonics, month.hours, month.observed);
        fit.parameters = {{"Tmean", terms.Tmean}, {"A1", terms.A1}, {"peak1", terms.peak1}};
        if (harmonics == 2) {
            fit.parameters.emplace_back("A2", terms.A2);
            fit.parameters.emplace_back("peak2", terms.peak2);
        }
        for (double hour : month.hours)
            fit.model.push_back(Harmonic(terms, hour));
    } else {
        // A month without a sun function is treated like one whose sun gives no sunrise and
        // sunset.
        const std::optional<std::pair<double, double>> sun =
            month.sun ? SunriseSunset(month.sun) : std::nullopt;
        if (!sun || sun->second - sun->first < kShortestShapeDay)
            throw UserError(Message(
                "ShapeFit",
                QT_TRANSLATE_NOOP("ShapeFit",
                                  "Подбор %1 невозможен: солнце в этом месяце не восходит и не "
                                  "заходит в пределах суток или день короче 4 ч, а форма "
                                  "строится от восхода и заката."),
                name));
        fit.sunrise = sun->first;
        fit.sunset = sun->second;
        const Shape shape = ShapeOf(method);
        // The shapes are linear in the temperatures: one column for each free one.
        auto course = [&](double tmin, double tmax, double tminNext, double hour) {
            // The previous day takes this day's Tmin and Tmax, so only the minimum ahead stays
            // separate and three parameters remain free.
            const ShapeDay day{tmin, tmax, tmin, tmax, tminNext, fit.sunrise, fit.sunset};
            return shape(day, hour);
        };
        // Setting one temperature to 1 and the others to 0 yields its weight at each hour. For
        // Wave with sunrise at 6 h, 18 h is 4 h into a 16 h fall: weights 0 for Tmin, 0.854 for
        // Tmax and 0.146 for TminNext.
        std::vector<std::vector<double>> columns(3);
        for (double hour : month.hours) {
            columns[0].push_back(course(1, 0, 0, hour));
            columns[1].push_back(course(0, 1, 0, hour));
            columns[2].push_back(course(0, 0, 1, hour));
        }
        const std::vector<double> c = LinearFit(columns, month.observed, name.c_str());
        fit.parameters = {{"Tmin", c[0]}, {"Tmax", c[1]}, {"TminNext", c[2]}};
        for (double hour : month.hours)
            fit.model.push_back(course(c[0], c[1], c[2], hour));
    }
    double sum = 0;
    for (std::size_t i = 0; i < fit.hours.size(); ++i) {
        const double deviation = fit.model[i] - fit.observed[i];
        sum += deviation * deviation;
        fit.MaxDev = std::max(fit.MaxDev, std::fabs(deviation));
    }
    // Divides by the number of hours, not reduced by the fitted parameters: deviations 1, -1 and 2
    // give an Rms of 1.41 and a MaxDev of 2.
    fit.Rms = std::sqrt(sum / static_cast<double>(fit.hours.size()));
    return fit;
}

} // namespace model
