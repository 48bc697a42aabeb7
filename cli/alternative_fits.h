#pragma once
// The fits beside the model's own on the command line: the extended model and the empirical
// shapes, fitted to the month that is set up in the model, one JSON line a month.

#include "shapes/shape_fit.h"

#include <string>

namespace cli {

// The extended model's fit as one JSON line: month, kDay, TGround, kNight, kMix, T0, Rms,
// MaxDev, samples, method "least-squares", model "extended"; with a station also warnings (as the
// least-squares line); rate_at_edge and ill_conditioned where they apply. A refused fit throws
// its UserError.
std::string ExtendedFitLine(int month, double dt, bool station);

// A shape's fit as one JSON line: month, the shape's parameters (Tmin, Tmax, TminNext; or
// Tmean, A1, peak1, A2, peak2), sunrise and sunset (the daily shapes), Rms, MaxDev, samples and
// method (the shape's name).
std::string ShapeFitLine(int month, model::ShapeMethod shape);

} // namespace cli
