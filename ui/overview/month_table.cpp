#include "month_table.h"

#include "auto_fit.h"
#include "day_run.h"
#include "error_dialog.h"
#include "fits/determinability.h"
#include "fits/extended_model.h"
#include "fits/least_squares.h"
#include "float_error.h"
#include "number_text.h"
#include "observed_day.h"
#include "param_fields.h"
#include "progress.h"
#include "saved_state.h"
#include "shapes/shape_fit.h"
#include "state.h"
#include "sun.h"
#include "tables.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

namespace ui::overview {
namespace {

using model::Field;

// A drawn day is thinned to about this many points: enough for a smooth line at any size the
// window takes, few enough that a tiny step does not fill the memory.
constexpr long long kDayPoints = 480;
// The sun term is shown every five minutes; whether the sun rises at all is judged every minute.
constexpr int kSunPoints = 24 * 12;
constexpr int kSunLooks = 24 * 60;

// The shares of one month's work, in the order the fits run: the automatic fit is the longest.
constexpr double kAutoShare = 0.5;
constexpr double kLeastSquaresShare = 0.6;

// The state the command line's `fit` starts each month from: a fresh model, the step typed into
// the step field, the month's start values written into the fields and read back, its sun.
void SelectMonth(const StationInput& input, int month, const std::string& stepText,
                 model::HeadlessFields& fields) {
    // The start directory is the window's, not part of a fit.
    const std::string startDir = model::StartDir;
    model::ResetState();
    model::StartDir = startDir;
    model::BuildTables();
    fields.SetText(Field::edDt, stepText);
    const station::StartValues starts =
        input.station ? (*input.starts)[static_cast<std::size_t>(month)].value()
                      : station::StartValues{model::Fit_TGround[month], model::Fit_T0[month],
                                             model::Fit_kNight[month], model::Fit_kDay[month]};
    station::SelectMonth(input.station, starts, month, fields);
}

// Records the drawn day, every so many steps, in hours after the day's start.
class DayRecorder {
public:
    model::Observer Observer() {
        const double steps = model::dt > 0 ? 1.0 / model::dt : 1.0;
        every_ = std::max<long long>(1, std::llround(std::min(steps, 1e12) / kDayPoints));
        return [this](double t, double T) {
            last_ = QPointF((t - model::DayStart) * 24.0, T);
            if (count_++ % every_ == 0) {
                points_.push_back(last_);
                lastKept_ = true;
            } else {
                lastKept_ = false;
            }
        };
    }
    std::vector<QPointF> Points() {
        if (!lastKept_ && count_ > 0) points_.push_back(last_);
        return std::move(points_);
    }

private:
    long long every_ = 1;
    long long count_ = 0;
    QPointF last_;
    bool lastKept_ = false;
    std::vector<QPointF> points_;
};

// Runs one fit; a model's refusal becomes the fit's warning, a cancel ends the whole table.
template <typename Result, typename Fit> FitOutcome<Result> Attempt(const Fit& fit) {
    FitOutcome<Result> outcome;
    try {
        fit(outcome);
    } catch (const model::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        outcome.warning = ErrorText(error);
    }
    return outcome;
}

// A fit whose numbers the observations cannot determine keeps them, with the reason beside.
template <typename Result>
void NoteJudgement(const model::Determinability& judged, FitOutcome<Result>& outcome) {
    outcome.status = judged.status;
    if (judged.Flagged()) outcome.warning = MessageText(model::Reason(judged.status));
}

LeastSquaresResult FromFit(const model::LeastSquaresFit& fit) {
    return {fit.kDay, fit.TGround, fit.kNight, fit.T0, fit.Rms, fit.MaxDev, fit.kNightAtEdge};
}

FitOutcome<LeastSquaresResult> LeastSquares(const StationInput& input, int month,
                                            const std::string& stepText, bool freeKNight) {
    return Attempt<LeastSquaresResult>([&](FitOutcome<LeastSquaresResult>& outcome) {
        model::HeadlessFields fields;
        SelectMonth(input, month, stepText, fields);
        model::CheckLeastSquaresStep(model::dt, stepText);
        const model::LeastSquaresFit fit =
            model::FitLeastSquares(model::kNight, model::dt, freeKNight);
        outcome.result = FromFit(fit);
        NoteJudgement(fit.determinability, outcome);
        // The day the window draws after the fit: the rounded values in the fields, from the
        // periodic start.
        model::ApplyLeastSquares(fields, fit);
        model::t = 0;
        DayRecorder day;
        model::RunOneDay(day.Observer());
        outcome.day = day.Points();
    });
}

FitOutcome<AutoResult> Automatic(const StationInput& input, int month,
                                 const std::string& stepText) {
    return Attempt<AutoResult>([&](FitOutcome<AutoResult>& outcome) {
        model::HeadlessFields fields;
        SelectMonth(input, month, stepText, fields);
        DayRecorder day;
        model::AutoPodbor(fields, day.Observer());
        // T0 as the command line prints it: the start temperature the fit shows in edT.
        const std::optional<double> shownT0 = model::ParseReal(fields.Text(Field::edT));
        outcome.result = AutoResult{model::kDay, model::TGround, shownT0.value_or(model::Tbeg),
                                    model::Rms, model::MaxDev};
        NoteJudgement(model::JudgeAutoFit(), outcome);
        outcome.day = day.Points();
    });
}

// The month's observed day and sun, as its selection gives them.
void Observe(const StationInput& input, const std::string& stepText, MonthRow& row) {
    model::HeadlessFields fields;
    SelectMonth(input, row.month, stepText, fields);
    const std::span<const double> hours = model::SampleHours();
    const std::span<const double> observed = model::ObservedValues();
    row.hours.assign(hours.begin(), hours.end());
    row.observed.assign(observed.begin(), observed.end());
    row.kNight = model::kNight;
    for (int i = 0; i <= kSunPoints; ++i) {
        const double x = static_cast<double>(i) / kSunPoints;
        row.sun.emplace_back(24.0 * x, std::sin(model::Fi(x)));
    }
    bool sunRises = false;
    for (int i = 0; i <= kSunLooks && !sunRises; ++i)
        sunRises = model::Fi(static_cast<double>(i) / kSunLooks) > 0;
    row.status = sunRises ? MonthStatus::Fitted : MonthStatus::NoSun;
}

// A month of a user's station that has too few bins: its bins as they are, no fit.
void NoData(const station::Station& station, MonthRow& row) {
    const station::MonthBins& bins = station.record.months[static_cast<std::size_t>(row.month)];
    row.hours = bins.hours;
    row.observed = bins.means;
    row.status = MonthStatus::NoData;
}

FitOutcome<ComparedResult> Compare(const StationInput& input, int month,
                                   const std::string& stepText, Compared method) {
    return Attempt<ComparedResult>([&](FitOutcome<ComparedResult>& outcome) {
        model::HeadlessFields fields;
        SelectMonth(input, month, stepText, fields);
        if (method == Compared::Extended) {
            // Before any work, the step as typed in the message, as the command line checks it.
            model::CheckLeastSquaresStep(model::dt, stepText);
            const model::ExtendedFit fit = model::FitExtended(model::MonthToFit(), model::dt);
            outcome.result = ComparedResult{fit.Rms, fit.MaxDev};
            return;
        }
        const model::ShapeMethod shape =
            model::ShapeMethods()[static_cast<std::size_t>(method) - 1];
        const model::ShapeFit fit = model::FitShape(shape, model::MonthToFit());
        outcome.result = ComparedResult{fit.Rms, fit.MaxDev};
    });
}

} // namespace

double MonthRow::ObservedMean() const {
    return std::accumulate(observed.begin(), observed.end(), 0.0) /
           static_cast<double>(observed.size());
}

double MonthRow::ObservedRange() const {
    const auto [low, high] = std::minmax_element(observed.begin(), observed.end());
    return *high - *low;
}

std::vector<MonthRow> ComputeMonthTable(const StationInput& input, const std::string& stepText) {
    if (!model::ParseReal(stepText))
        throw model::UserError(
            QCoreApplication::translate("Overview",
                                        "Шаг по времени \"%1\" не число: обзор не рассчитан.")
                .arg(QString::fromStdString(stepText))
                .toStdString());
    const model::StateGuard keep;
    std::vector<MonthRow> rows;
    for (int month = 1; month <= 12; ++month) {
        const model::ProgressScope share((month - 1) / 12.0, month / 12.0);
        MonthRow row;
        row.month = month;
        if (input.station && !(*input.starts)[static_cast<std::size_t>(month)]) {
            NoData(*input.station, row);
            rows.push_back(std::move(row));
            continue;
        }
        Observe(input, stepText, row);
        if (row.status == MonthStatus::Fitted) {
            {
                const model::ProgressScope part(0, kAutoShare);
                row.automatic = Automatic(input, month, stepText);
            }
            {
                const model::ProgressScope part(kAutoShare, kLeastSquaresShare);
                row.leastSquares = LeastSquares(input, month, stepText, false);
            }
            const model::ProgressScope part(kLeastSquaresShare, 1);
            row.freeKNight = LeastSquares(input, month, stepText, true);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void ComputeComparison(const StationInput& input, const std::string& stepText,
                       std::vector<MonthRow>& rows) {
    const model::StateGuard keep;
    const double months = static_cast<double>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const model::ProgressScope share(static_cast<double>(i) / months,
                                         static_cast<double>(i + 1) / months);
        MonthRow& row = rows[i];
        if (row.status != MonthStatus::Fitted) continue;
        for (std::size_t m = 0; m < kComparedCount; ++m) {
            // A look up between the fits: the cancel is answered here.
            model::ReportProgress(static_cast<double>(m) / kComparedCount);
            row.compared[m] = Compare(input, row.month, stepText, kCompared[m]);
        }
    }
    for (MonthRow& row : rows)
        row.comparedFitted = true;
}

} // namespace ui::overview
