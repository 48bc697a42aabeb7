// diurnal-temp-cli: the temperature model without the window, for scripted runs.

#include "float_error.h"
#include "commands.h"
#include "options.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = R"(Usage:
  diurnal-temp-cli run [--month M] [--days N] [--step MIN] [--tground X] [--t0 X]
                       [--knight X] [--kday X]
  diurnal-temp-cli fit [--month M | --all] [--step MIN] [--tground X] [--t0 X]
                       [--knight X] [--kday X]
  diurnal-temp-cli --help

run    Integrates the model day by day with the explicit Euler method and prints one JSON
       object per day (JSON Lines): day, steps, t, Tbeg, Tend, Tmax, Tmin, Rms, MaxDev, Ti.
fit    Fits kDay automatically, as the button "Автоподбор" does, and runs the day that the
       window draws after it. Prints one JSON object per month: month, kDay, TGround, T0 (the
       start temperature shown after the fit), t, days (all days simulated, the last one
       included), and the last day's Tbeg, Tend, Tmax, Tmin, Rms, MaxDev.

Options (numbers as in the window's fields: "." as decimal point, optional exponent):
  --month M     month 1..12 whose sun height and observed averages are used (default 1)
  --all         fit: every month, January to December, each from its own fitted values
  --days N      number of days to run, at least 1 (default 1)
  --step MIN    integration step in minutes (default 10)
  --tground X   TGround, °C (default: the month's fitted value)
  --t0 X        starting temperature T, °C (default: the month's fitted value)
  --knight X    kNight, 1/day (default: the month's fitted value)
  --kday X      kDay, °C/day (default: the month's fitted value)
  --help        this text

Model time starts at 0, as after a month selection in the window. fit writes the start
values into the window's fields, so they take effect with three decimals, as they would
there. Every option takes "--name X" or "--name=X". Exit status: 0 done, 1 the model stopped
with an error (the days or months completed are printed first; with fit --all the other
months still run), 2 a misuse of the command line.
)";

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    try {
        if (args.empty())
            throw cli::UsageError("a command is needed");
        const std::string command = args.front();
        args.erase(args.begin());
        if (command == "run")
            return cli::RunCommand(args, std::cout);
        if (command == "fit") return cli::FitCommand(args, std::cout, std::cerr);
        throw cli::UsageError("unknown command '" + command + "'");
    } catch (const cli::UsageError& error) {
        std::cerr << "diurnal-temp-cli: " << error.what() << "\n"
                  << "Try 'diurnal-temp-cli --help'.\n";
        return 2;
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << error.what() << "\n";
        return 1;
    }
}
