// The command "network": every month of many stations fitted into one table.
#include "network_command.h"

#include "escape.h"
#include "help_language.h"
#include "json_line.h"
#include "message_text.h"
#include "network.h"
#include "number_text.h"
#include "options.h"
#include "output.h"
#include "progress.h"
#include "progress_line.h"
#include "regular_file.h"
#include "station_file.h"
#include "table_file.h"
#include "user_language.h"

#include <CLI/CLI.hpp>
#include <csv.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace cli {

namespace {

// Checks the options of "network", gathers the station files from the command line or a list, and
// has station::FitNetwork fit them, writing the rows as CSV or as JSON lines. Misuse is refused
// before a list or station file is read; then the input files are collected for TableFile, and
// only after that does the fitting start. Rows come back through a callback, one station's at a
// time. A failed row stays in the table with its error, is also reported on err, and makes the
// status 1 without stopping the others. An output file is committed once FitNetwork has returned.
constexpr const char* kAutoMethod = "auto";
constexpr const char* kLeastSquaresMethod = "least-squares";
constexpr const char* kHeatBalanceModel = "heat-balance";
constexpr const char* kExtendedModel = "extended";

// A text field of the CSV, quoted with its quotes doubled (libcsv's writer).
std::string CsvText(const std::string& text) {
    // Sized for the worst case, a text made only of quotes: each is doubled and two enclose the
    // whole. csv_write returns the length it used, and the resize cuts the rest. For a"b the
    // buffer has 8 bytes and the result, "a""b", takes 6. An empty text still gives a pair of
    // quotes.
    std::string quoted(text.size() * 2 + 2, '\0');
    quoted.resize(csv_write(quoted.data(), quoted.size(), text.data(), text.size()));
    return quoted;
}

std::string CsvNumber(double value) {
    // A NaN leaves the field empty but present, so the later columns keep their places.
    return std::isnan(value) ? "" : model::FormatShortest(value);
}

// The row's error in the user's language.
std::string ErrorText(const station::NetworkRow& row) {
    // A stored message is put into the user's language here; without one, the row's plain text is
    // used as it stands.
    return row.errorMessage ? messages::UserText(*row.errorMessage) : row.error;
}

std::string CsvLine(const station::NetworkRow& row, bool parameters) {
    // The values stand in the order of the columns that CsvHeader gets from NetworkColumns, so a
    // column has to be added or moved in both. Month 0 marks a row that stands for a whole
    // station, such as one that could not be read; its month and bins are left empty.
    std::string line =
        CsvText(row.station) + ',' + CsvText(row.name) + ',' + CsvNumber(row.latitude) + ',' +
        CsvNumber(row.longitude) + ',' + (row.month ? std::to_string(row.month) : "") + ',' +
        (row.month ? std::to_string(row.bins) : "") + ',' + CsvNumber(row.observedMean) + ',' +
        CsvNumber(row.observedRange) + ',' + CsvText(row.method);
    for (const double value : {row.kDay, row.TGround, row.kNight, row.T0, row.Rms, row.MaxDev})
        line += ',' + CsvNumber(value);
    line += row.kNightAtEdge ? ",true," : ",false,";
    line += CsvText(row.warnings) + ',' + CsvText(ErrorText(row));
    return parameters ? line + ',' + CsvText(row.parameters) : line;
}

std::string CsvHeader(const station::NetworkOptions& options) {
    std::string header;
    for (const std::string& column : station::NetworkColumns(options))
        header += (header.empty() ? "" : ",") + column;
    return header;
}

// JSON has no NaN: a number that does not exist is null.
JsonLine& AddNumber(JsonLine& line, const std::string& key, double value) {
    return std::isnan(value) ? line.AddNull(key) : line.Add(key, value);
}

// Except for "parameters", the keys are written for every row, with null where a number, a month
// or a bin count does not exist, so a reader can rely on finding them.
std::string JsonText(const station::NetworkRow& row, bool parameters) {
    JsonLine line;
    line.AddText("station", row.station).AddText("name", row.name);
    AddNumber(line, "latitude", row.latitude);
    AddNumber(line, "longitude", row.longitude);
    if (row.month) {
        line.Add("month", static_cast<long long>(row.month))
            .Add("bins", static_cast<long long>(row.bins));
    } else {
        line.AddNull("month").AddNull("bins");
    }
    AddNumber(line, "observed_mean", row.observedMean);
    AddNumber(line, "observed_range", row.observedRange);
    line.AddText("method", row.method);
    AddNumber(line, "kDay", row.kDay);
    AddNumber(line, "TGround", row.TGround);
    AddNumber(line, "kNight", row.kNight);
    AddNumber(line, "T0", row.T0);
    AddNumber(line, "Rms", row.Rms);
    AddNumber(line, "MaxDev", row.MaxDev);
    line.Add("kNight_at_edge", row.kNightAtEdge)
        .AddText("warnings", row.warnings)
        .AddText("error", ErrorText(row));
    if (parameters) line.AddText("parameters", row.parameters);
    return line.Text();
}

// The longest line a list of station files may hold: a path, with room to spare.
constexpr std::size_t kMaxListLine = 1 << 16;

// The format takes the list's path as %1 and the reason as %2. It never returns, which is why
// ReadList may use the file right after its null check.
[[noreturn]] void ListFault(const std::string& listPath, const char* format,
                            const model::Message& reason) {
    throw model::UserError(
        model::Message("CommandLine", format, model::EscapeForMessage(listPath), reason));
}

// The station files named in a list file, one a line; blank lines and lines starting with "#"
// are skipped, and a relative path is taken from the list file's directory, as a station file's
// record is taken from the station file's. Only a regular file is read (a FIFO would block for
// ever, a device never end), and a line longer than any path is refused.
std::vector<std::string> ReadList(const std::string& listPath) {
    int error = 0;
    const station::FilePtr list = station::OpenRegularFile(listPath, error);
    if (!list)
        ListFault(listPath,
                  QT_TRANSLATE_NOOP("CommandLine", "Список станций \"%1\": не открывается: %2"),
                  station::FileErrorReason(error));
    // For "lists/all.txt" the entry "a.json" becomes "lists/a.json". A bare "all.txt" has an empty
    // parent, and the entry is then relative to the working directory.
    const std::filesystem::path directory = std::filesystem::path(listPath).parent_path();
    std::vector<std::string> paths;
    std::string line;
    long long number = 0;
    const auto take = [&] {
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // line's place in the file.
        ++number;
        // A file with CRLF line ends leaves this \r behind. The trimming below covers only spaces
        // and tabs, so it would otherwise end up in the path, and a blank line would not count as
        // blank.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') return;
        // Spaces inside a path are kept: in "  a b.json " start is 2 and end is 9, which gives the
        // 8 characters "a b.json".
        const std::size_t end = line.find_last_not_of(" \t");
        const std::filesystem::path path = line.substr(start, end - start + 1);
        paths.push_back(path.is_absolute() ? path.string() : (directory / path).string());
    };
    char buffer[1 << 14];
    // A line may run across two blocks, so line keeps its content from one read to the next. fread
    // returns 0 at the end of the file and on an error alike; ferror tells them apart after the
    // loop.
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, list.get())) {
        for (std::size_t i = 0; i < got; ++i) {
            if (buffer[i] == '\n') {
                take();
                line.clear();
                continue;
            }
            line += buffer[i];
            // Tested at each byte, so a file without line ends is given up after 65537 bytes
            // instead of being gathered in memory whole. number counts finished lines, hence the +
            // 1 for the current one.
            if (line.size() > kMaxListLine)
                throw model::UserError(model::Message(
                    "CommandLine",
                    QT_TRANSLATE_NOOP("CommandLine",
                                      "Список станций \"%1\", строка %2: строка длиннее %3 "
                                      "байт; это не список файлов станций, по одному в строке"),
                    model::EscapeForMessage(listPath), std::to_string(number + 1),
                    std::to_string(kMaxListLine)));
        }
    }
    if (std::ferror(list.get()))
        ListFault(listPath,
                  QT_TRANSLATE_NOOP("CommandLine", "Список станций \"%1\": не прочитан: %2"),
                  station::FileErrorReason(errno));
    // Takes a last line that has no line end. After a final line end line is empty, and nothing
    // more is counted.
    if (!line.empty()) take();
    return paths;
}

} // namespace

void DeclareNetwork(Options& options) {
    // The parser refuses station files together with --list; that neither is given is found in
    // NetworkCommand.
    options.AddWords("stations", "STATION.json…", HELP_TEXT("CliHelp", "the station files (JSON)"))
        ->excludes(options.AddValue(
            "--list", "FILE",
            HELP_TEXT("CliHelp", "network: a file naming the station files, one a line")));
    options.AddValue(
        "--jobs", "N",
        HELP_TEXT("CliHelp", "network: stations fitted at a time (default: the cores)"));
    // The accepted names follow ShapeMethods, but the list shown in the help below is written out
    // by hand and has to be kept in step with it.
    std::vector<std::string> methods{kAutoMethod, kLeastSquaresMethod};
    for (const model::ShapeMethod shape : model::ShapeMethods())
        methods.emplace_back(model::ShapeMethodName(shape));
    options
        .AddValue(
            "--method",
            "auto|least-squares|parton-logan|linvill|wave|cesaraccio|harmonic|harmonic2",
            HELP_TEXT(
                "CliHelp",
                "network: least-squares (default), auto, the window's automatic fit of kDay, or "
                "an empirical shape"))
        ->check(CLI::IsMember(methods));
    options
        .AddValue(
            "--model", "heat-balance|extended",
            HELP_TEXT("CliHelp",
                      "network: heat-balance, the model (default), or extended, fitted by least "
                      "squares"))
        ->check(CLI::IsMember({kHeatBalanceModel, kExtendedModel}));
    options.AddFlag(
        "--free-knight",
        HELP_TEXT("CliHelp", "least-squares: fit kNight too (else the station's kNight)"));
    options.AddValue("--step", "MIN",
                     HELP_TEXT("CliHelp", "integration step in minutes (default 10)"));
    options.AddValue(
        "--output", "FILE",
        HELP_TEXT("CliHelp", "network: write the table to FILE.csv or FILE.jsonl (default: CSV to "
                             "standard output)"));
}

int NetworkCommand(const Options& options, Output& out, std::ostream& err) {
    std::vector<std::string> paths = options.Words("stations");
    const std::optional<std::string> list = options.Text("--list");
    if (paths.empty() && !list) throw UsageError("network needs station files or --list FILE");
    // hardware_concurrency may return 0 where the number is not known, and --jobs accepts nothing
    // below 1.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int jobs = static_cast<int>(options.Whole("--jobs", cores, 1, 1024));
    station::NetworkOptions fit;
    const std::string method = options.Text("--method").value_or(kLeastSquaresMethod);
    // A shape's name also ends up as LeastSquares here; fit.shape, set next, is what tells it
    // apart.
    fit.method =
        method == kAutoMethod ? station::FitMethod::Auto : station::FitMethod::LeastSquares;
    fit.shape = model::ParseShapeMethod(method);
    fit.extended = options.Text("--model").value_or(kHeatBalanceModel) == kExtendedModel;
    fit.freeKNight = options.Has("--free-knight");
    // The value is compared, not whether the option was given, so an explicit --method
    // least-squares goes with the extended model.
    if (fit.extended && method != kLeastSquaresMethod)
        throw UsageError("--model extended is fitted by least squares: leave out --method or "
                         "give --method least-squares");
    // With the extended model the method is known to be least-squares by now, so fit.extended
    // alone decides which message fits.
    if (fit.freeKNight && (method != kLeastSquaresMethod || fit.extended))
        throw UsageError(fit.extended ? "--free-knight is for the heat-balance model: the "
                                        "extended model's kNight is always fitted"
                                      : "--free-knight needs --method least-squares");
    // As in ReadFieldOptions, Number reads the value as a number, and the text is what is passed
    // on.
    if (options.Number("--step")) fit.step = options.Text("--step");
    const std::optional<std::string> output = options.Text("--output");
    bool json = false;
    // "-" needs no extension and gets CSV. Otherwise only the last extension counts, and in lower
    // case: "a.csv.gz" and "a.CSV" are both refused.
    if (output && *output != "-") {
        const std::string extension = std::filesystem::path(*output).extension().string();
        if (extension != ".csv" && extension != ".jsonl")
            throw UsageError("--output must end in .csv or .jsonl, not '" +
                             model::EscapeForMessage(*output) + "'");
        json = extension == ".jsonl";
    }
    if (list) paths = ReadList(*list);
    // The table never replaces what it is made from: the list, the station files and their
    // records.
    std::vector<std::string> inputs = paths;
    if (list) inputs.push_back(*list);
    if (output)
        for (const std::string& path : paths)
            try {
                for (std::string& input : station::StationInputs(station::ReadStationFile(path)))
                    inputs.push_back(std::move(input));
            } catch (const model::UserError&) {
                // A station that cannot be read is reported on its row.
            }
    std::optional<TableFile> file;
    if (output) file.emplace(*output, inputs, out);
    const auto write = [&](const std::string& text) {
        if (file)
            file->Line(text);
        else
            out.Line(text);
    };
    // Says whether the rows carry the parameters column. The header takes its columns from fit
    // instead, so NetworkColumns has to include that column under the same condition.
    const bool parameters = fit.extended || fit.shape.has_value();
    // JSON lines carry their keys in each row and need no header.
    if (!json) write(CsvHeader(fit));

    ProgressLine progress("network");
    // The stations report to the line from here, never from the threads that fit them.
    model::Progress = nullptr;
    int status = 0;
    station::FitNetwork(
        paths, fit, jobs,
        [&](std::size_t, std::vector<station::NetworkRow>& rows) {
            // This callback writes the table and sets status without a lock, so it depends on
            // FitNetwork calling it for one station at a time.
            for (const station::NetworkRow& row : rows) {
                write(json ? JsonText(row, parameters) : CsvLine(row, parameters));
                if (!station::Failed(row)) continue;
                status = 1;
                // Sends out the rows written so far, the failed one included, so that on a
                // terminal the message follows its row. The progress line is then cleared, or the
                // message would run on from it.
                if (!output) out.Flush();
                ClearProgressLine();
                // A station that cannot be read is named by its own message.
                if (row.month)
                    err << messages::UserText(model::Message(
                        "CommandLine", QT_TRANSLATE_NOOP("CommandLine", "%1, месяц %2: %3"),
                        model::EscapeForMessage(row.station), std::to_string(row.month),
                        ErrorText(row)));
                else
                    err << ErrorText(row);
                err << std::endl;
            }
        },
        [&](double done) { progress.Report(done); });
    // Reached only when FitNetwork returns, so a cancelled or aborted run commits no table.
    // Stations that failed do not prevent it: their rows are part of the table, and the status is
    // still 1.
    if (file) file->Commit();
    return status;
}

} // namespace cli
