#include "station_command.h"

#include "json_line.h"
#include "progress_line.h"
#include "station.h"

namespace cli {

int StationCommand(const std::string& stationPath, std::ostream& out) {
    ProgressLine progress("station");
    const station::Station loaded =
        station::LoadStation(stationPath, [&](double read) { progress.Report(read); });
    for (int month = 1; month <= 12; ++month) {
        const station::MonthBins& bins = loaded.record.months[static_cast<std::size_t>(month)];
        JsonLine line;
        line.Add("month", static_cast<long long>(month));
        if (bins.HasData())
            line.Add("bins", bins.hours).Add("observed", bins.means).Add("counts", bins.counts);
        else
            line.Add("no_data", true);
        if (month == 1) line.Add("skipped", loaded.record.skipped);
        out << line.Text() << '\n';
    }
    out.flush();
    return 0;
}

} // namespace cli
