#pragma once
// The months of a station side by side: for each month its observed day and the three fits the
// program makes (the automatic fit of kDay at the month's kNight, the least-squares fit at that
// kNight and the least-squares fit with kNight free), each computed as the command line's `fit`
// computes it, so that the overview and `diurnal-temp-cli fit --all` agree to the last digit.
//
// No window is involved: the work reports through model::Progress and may be cancelled there.
// The model's state is as before, however it ends.

#include "fits/determinability.h"
#include "station.h"
#include "station_model.h"

#include <QPointF>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ui::overview {

// What is known of a month before any fit.
enum class MonthStatus {
    Fitted, // the fits were run; each may still have failed with a warning
    NoData, // the station has fewer than three bins with data in this month
    NoSun,  // the sun stays below the horizon all day: nothing for kDay to fit
};

// The automatic fit ("Автоподбор"): kDay and the drawn day's deviations.
struct AutoResult {
    double kDay = 0;    // °C/day
    double TGround = 0; // °C
    double T0 = 0;      // °C, the start temperature the fit shows in its field
    double Rms = 0;     // °C
    double MaxDev = 0;  // °C
};

// A least-squares fit, with kNight kept or free.
struct LeastSquaresResult {
    double kDay = 0;    // °C/day
    double TGround = 0; // °C
    double kNight = 0;  // 1/day
    double T0 = 0;      // °C, the periodic start temperature
    double Rms = 0;     // °C
    double MaxDev = 0;  // °C
    bool kNightAtEdge = false;
};

// One fit of a month: its numbers, or the message that stopped it.
template <typename Result> struct FitOutcome {
    std::optional<Result> result;
    // In the user's language: why the fit stopped, or, beside its numbers, why they are no
    // answer (determinability.h); empty for an answer.
    QString warning;
    // The judgement of the numbers: anything but Determined makes them no answer.
    model::FitStatus status = model::FitStatus::Determined;
    // The day the window would draw after the fit: hour after the day's start, °C. A few
    // hundred points at most, whatever the step.
    std::vector<QPointF> day;

    // Numbers that are no answer; a fit that stopped, without numbers.
    bool Flagged() const { return result && status != model::FitStatus::Determined; }
    bool Stopped() const { return !result && !warning.isEmpty(); }
};

// The fits the table may show beside the model's, each fitted to the month's mean day as
// `diurnal-temp-cli fit` fits it: the extended model (`--model extended`) and the empirical
// shapes (`--method NAME`), in the order of model::ShapeMethods().
enum class Compared { Extended, PartonLogan, Linvill, Wave, Cesaraccio, Harmonic, Harmonic2 };
inline constexpr Compared kCompared[] = {
    Compared::Extended,   Compared::PartonLogan, Compared::Linvill,  Compared::Wave,
    Compared::Cesaraccio, Compared::Harmonic,    Compared::Harmonic2};
inline constexpr std::size_t kComparedCount = std::size(kCompared);

// What the table shows of such a fit.
struct ComparedResult {
    double Rms = 0;    // °C
    double MaxDev = 0; // °C
};

struct MonthRow {
    int month = 0; // 1..12
    MonthStatus status = MonthStatus::NoData;
    std::vector<double> hours;    // the observed bins: hours after the day's start
    std::vector<double> observed; // °C, their means
    double kNight = 0;            // 1/day, the month's kNight the first two fits keep
    FitOutcome<AutoResult> automatic;
    FitOutcome<LeastSquaresResult> leastSquares; // kNight kept
    FitOutcome<LeastSquaresResult> freeKNight;   // kNight fitted too
    // sin(Fi) over the day: hour, value. Empty for a month without data.
    std::vector<QPointF> sun;
    // The fits beside the model's, by kCompared; filled by ComputeComparison only.
    std::array<FitOutcome<ComparedResult>, kComparedCount> compared;
    bool comparedFitted = false;

    int Bins() const { return static_cast<int>(hours.size()); }
    // °C, the mean of the bins and max − min of them; only with data.
    double ObservedMean() const;
    double ObservedRange() const;
};

// The station whose months are fitted: the built-in one (station == nullptr) or a user's with
// the start values fitted when it was loaded.
struct StationInput {
    const station::Station* station = nullptr;
    const station::MonthStarts* starts = nullptr;
};

// Every month, January to December, with the step `stepText` in minutes as typed into the step
// field. Throws a model::UserError before any work when the step text is not a number; a fit
// that fails is a warning in its month. Each month is an equal share of the progress.
std::vector<MonthRow> ComputeMonthTable(const StationInput& input, const std::string& stepText);

// Fits the extended model and every empirical shape to each month of `rows` (ComputeMonthTable's,
// of the same station and step) that was fitted, as the command line's `fit --model extended`
// and `fit --method NAME` do: a refused fit is the warning of its outcome. The model's state is
// as before, however it ends.
void ComputeComparison(const StationInput& input, const std::string& stepText,
                       std::vector<MonthRow>& rows);

} // namespace ui::overview
