// The daily course as a sum of harmonics of the day.
#include "shapes/harmonic.h"

#include "float_error.h"
#include "message.h"
#include "shapes/linear_fit.h"

#include <cmath>
#include <numbers>
#include <string>

namespace model {

namespace {

// Fits a daily course as a constant plus one or two cosines, and evaluates it. The fit stays
// linear by solving for a cosine and a sine coefficient per harmonic, which are then turned into
// an amplitude and a peak hour.
constexpr double kOmega = 2 * std::numbers::pi / 24; // per hour

// The amplitude and the hour of the first maximum of a·cos(k·ω·t) + b·sin(k·ω·t).
void Polar(double a, double b, int k, double& amplitude, double& peak) {
    amplitude = std::hypot(a, b);
    const double period = 24.0 / k;
    peak = std::atan2(b, a) / (k * kOmega);
    // atan2 may give a negative hour, so one period is added and fmod folds the result back: for k
    // = 1, a = 0 and b = -1, the hour -6 becomes 18.
    peak = std::fmod(peak + period, period);
}

} // namespace

double Harmonic(const HarmonicTerms& terms, double hour) {
    return terms.Tmean + terms.A1 * std::cos(kOmega * (hour - terms.peak1)) +
           terms.A2 * std::cos(2 * kOmega * (hour - terms.peak2));
}

HarmonicTerms FitHarmonic(int harmonics, std::span<const double> hours,
                          std::span<const double> observed) {
    const std::size_t terms = 1 + 2 * static_cast<std::size_t>(harmonics);
    std::vector<std::vector<double>> columns(terms);
    for (double hour : hours) {
        columns[0].push_back(1);
        for (int k = 1; k <= harmonics; ++k) {
            columns[2 * k - 1].push_back(std::cos(k * kOmega * hour));
            columns[2 * k].push_back(std::sin(k * kOmega * hour));
        }
    }
    const std::vector<double> c =
        LinearFit(columns, observed, harmonics == 1 ? "harmonic" : "harmonic2");
    HarmonicTerms result;
    result.Tmean = c[0];
    Polar(c[1], c[2], 1, result.A1, result.peak1);
    // With one harmonic c has three entries, so A2 and peak2 keep their zeros.
    if (harmonics >= 2) Polar(c[3], c[4], 2, result.A2, result.peak2);
    return result;
}

} // namespace model
