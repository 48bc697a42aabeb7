#pragma once
// The empirical shapes of the daily course fitted to a month's mean day, beside the model's fits:
//   parton-logan, linvill, wave, cesaraccio  the shapes of parton_logan.h, linvill.h, wave.h and
//       cesaraccio.h with their published constants; free are the day's Tmin and Tmax and the
//       minimum the night falls toward, TminNext (for a mean day it need not be its morning's);
//       the sunrise and sunset are those of the month's sun;
//   harmonic, harmonic2  one harmonic of the day (Tmean, A1, peak1) or two (and A2, peak2),
//       harmonic.h.
// Every fit is linear least squares over the month's sample hours.

#include "observed_day.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace model {

enum class ShapeMethod { PartonLogan, Linvill, Wave, Cesaraccio, Harmonic, Harmonic2 };

// Every shape in the order above.
std::span<const ShapeMethod> ShapeMethods();
// "parton-logan", "linvill", "wave", "cesaraccio", "harmonic", "harmonic2".
std::string_view ShapeMethodName(ShapeMethod method);
std::optional<ShapeMethod> ParseShapeMethod(std::string_view name);

struct ShapeFit {
    ShapeMethod method = ShapeMethod::PartonLogan;
    // The free parameters by name, in the order printed: Tmin, Tmax, TminNext (°C); or Tmean,
    // A1 (°C), peak1 (hours) and A2, peak2.
    std::vector<std::pair<std::string, double>> parameters;
    double sunrise = 0, sunset = 0; // clock hours of the month's sun; 0 for the harmonics
    double Rms = 0;                 // °C over the sample hours
    double MaxDev = 0;              // °C
    std::vector<double> hours, model, observed;
};

// The sunrise and sunset (hours after the day's start) of a sun (x days → height in radians,
// 0 while down): the first and last crossing of the horizon, refined to 1e-6 h. Nothing when the
// sun stays up or down all day.
std::optional<std::pair<double, double>> SunriseSunset(const SunHeight& sun);

// Fits `method` to the month's observed day. Throws a UserError when the month's hours and
// values differ in number, it has no more hours than the shape has parameters, they do not
// determine them, or (for the four daily shapes) the sun does not rise and set within the day
// with at least 4 h of day (the maximum of Cesaraccio et al. lies 4 h before sunset).
ShapeFit FitShape(ShapeMethod method, const StationMonth& month);

} // namespace model
