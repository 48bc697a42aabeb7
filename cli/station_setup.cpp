// A user's station on the command line.
#include "station_setup.h"

#include "escape.h"
#include "float_error.h"
#include "help_language.h"
#include "options.h"
#include "progress_line.h"

#include <string>

namespace cli {

void DeclareStationOption(Options& options) {
    options.AddValue(
        "--station", "FILE",
        HELP_TEXT("CliHelp", "a user's station file (JSON); without it the built-in 2007 station"));
}

const station::StartValues& StationChoice::Starts(int month) const {
    // The check has to come before the dereference below, because a month without data holds an
    // empty optional. The month is used as the index unchanged, so callers must pass one that
    // starts covers.
    if (!HasData(month))
        throw model::UserError(model::Message(
            "CommandLine",
            QT_TRANSLATE_NOOP("CommandLine",
                              "Месяц %1: в наблюдениях станции \"%2\" за этот месяц меньше трёх "
                              "интервалов с данными; его нельзя выбрать."),
            std::to_string(month), model::EscapeForMessage(station.file.path)));
    // The reference points into this StationChoice and is valid only while it lives.
    return *starts[static_cast<std::size_t>(month)];
}

std::optional<StationChoice> LoadStationOption(const Options& options) {
    const std::optional<std::string> path = options.Text("--station");
    // Returning before the progress line exists means a run without --station shows none.
    if (!path) return std::nullopt;
    // Reading the record is the first half of the work, fitting its months the second.
    ProgressLine progress("station");
    progress.SetPart(0, 0.5);
    // The reader's own fraction is halved, so 0.6 read is reported as 0.3. Until the fit below
    // fills starts, HasData must not be asked.
    StationChoice choice{
        station::LoadStation(*path, [&](double read) { progress.Report(0.5 * read); }), {}};
    progress.SetPart(0.5, 1);
    choice.starts = station::FitMonths(choice.station);
    return choice;
}

} // namespace cli
