// The least-squares fit of kDay, TGround and kNight on the command line.
#include "least_squares_command.h"

#include "fits/least_squares.h"
#include "json_line.h"
#include "state.h"
#include "station_model.h"
#include "user_language.h"

#include <vector>

namespace cli {

std::string LeastSquaresFitLine(int month, bool freeKNight, bool station) {
    const model::LeastSquaresFit fit = model::FitLeastSquares(model::kNight, model::dt, freeKNight);
    std::vector<std::vector<double>> samples;
    for (std::size_t i = 0; i < fit.hours.size(); ++i)
        samples.push_back({fit.hours[i], fit.model[i], fit.observed[i]});
    JsonLine line;
    line.Add("month", static_cast<long long>(month))
        .Add("kDay", fit.kDay)
        .Add("TGround", fit.TGround)
        .Add("kNight", fit.kNight)
        .Add("T0", fit.T0)
        .Add("Rms", fit.Rms)
        .Add("MaxDev", fit.MaxDev)
        .AddRows("samples", samples)
        .AddText("method", "least-squares");
    if (station) {
        // A user's record on the wrong clock shows as a sun that cools the air: say so, as the
        // automatic fit's lines do.
        std::vector<std::string> warnings;
        if (const auto warning = station::FitWarning(month, fit.kDay))
            warnings.push_back(messages::UserText(*warning));
        line.AddTexts("warnings", warnings);
    }
    if (fit.kNightAtEdge) line.Add("kNight_at_edge", true);
    if (fit.determinability.Flagged()) line.Add("ill_conditioned", true);
    return line.Text();
}

} // namespace cli
