/*
 * Reads a record of observations at two depths. The head reading copies the start of a long record
 * if need be, recognises the source, previews the rows and, where the columns are unknown,
 * previews again with guessed ones; a fault met in the copy is then told with the record's own
 * folder. The whole reading loads the station, takes its counts and, with the place known, fits
 * the months, while progress callbacks poll the stop flag.
 */
#include "record_reading.h"

#include "likely_columns.h"
#include "message_text.h"
#include "progress.h"
#include "record/record_rows.h"
#include "station.h"
#include "station_load.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ui {

namespace {

// The first bytes of a gzip stream: such a record is read through its decompression, which a
// cut copy would break, and the reader stops after the rows it needs anyway.
bool IsGzip(QFile& file) {
    // peek leaves the read position at 0, so the head read after this check still starts with
    // these two bytes.
    const QByteArray magic = file.peek(2);
    return magic == QByteArray("\x1f\x8b", 2);
}

// The record itself when it is short, else a copy of its first kHeadBytes up to the last line
// end in them, made once.
std::string HeadPath(const std::string& record, const QString& copyDir, bool& cut) {
    cut = false;
    QFile file(QFile::decodeName(QByteArray::fromStdString(record)));
    const QFileInfo info(file);
    if (!info.isFile() || info.size() <= kHeadBytes || copyDir.isEmpty()) return record;
    const QString copyPath = QDir(copyDir).filePath(info.fileName());
    // Set before the copy is looked for, so that a reused copy counts as cut too; the paths below
    // that fall back to the record itself clear it again.
    cut = true;
    if (QFileInfo::exists(copyPath)) return QFile::encodeName(copyPath).toStdString();
    if (!file.open(QIODevice::ReadOnly) || IsGzip(file)) {
        cut = false;
        return record;
    }
    QByteArray head = file.read(kHeadBytes);
    const qsizetype end = std::max(head.lastIndexOf('\n'), head.lastIndexOf('\r'));
    // In "a;1\nb;2\nc;" the last line end is at 7, so 8 bytes stay and the half line "c;" goes. A
    // head without a line end stays whole.
    if (end >= 0) head.truncate(end + 1);
    QFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(head) != head.size()) {
        // A half-written copy must go: the next call would find it by name and take it for the
        // head.
        copy.remove();
        cut = false;
        return record;
    }
    return QFile::encodeName(copyPath).toStdString();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // The search goes on after the inserted text, so a `to` that contains `from`, as "/a/b/"
    // contains "/a/", is not replaced without end.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The message with the copy's folder given as the record's, in every argument.
void Rename(model::Message& message, const std::string& from, const std::string& to) {
    for (std::string& arg : message.args)
        Replace(arg, from, to);
    for (model::Message& nested : message.nested)
        Rename(nested, from, to);
}

station::RecordPreview PreviewWithLikelyColumns(const std::string& path,
                                                const station::RecordOptions& options) {
    station::RecordPreview preview = station::PreviewRecord(path, options, kPreviewRows);
    if (!preview.columns.empty() || (options.time_column && options.temperature_column))
        return preview;
    // A plain CSV names no columns of its own: its header is read with stand-ins for the missing
    // ones, and the likely columns are marked for the user to confirm or change.
    station::RecordOptions probe = options;
    if (!probe.time_column) probe.time_column = std::vector<std::string>{"1"};
    if (!probe.temperature_column) probe.temperature_column = "2";
    const station::RecordPreview head = station::PreviewRecord(path, probe, 1);
    if (head.columns.empty()) return preview;
    const LikelyColumns likely = GuessColumns(head.columns);
    station::RecordOptions guessed = options;
    const auto name = [&](int c) { return head.columns[static_cast<std::size_t>(c)]; };
    // A column given in the options is kept; with a negative index the key stays unset.
    if (!guessed.time_column && likely.time >= 0)
        guessed.time_column = std::vector<std::string>{name(likely.time)};
    if (!guessed.temperature_column && likely.temperature >= 0)
        guessed.temperature_column = name(likely.temperature);
    return station::PreviewRecord(path, guessed, kPreviewRows);
}

} // namespace

RecordHeadView ReadRecordHead(const std::string& record, const station::RecordOptions& options,
                              const QString& copyDir) {
    RecordHeadView view;
    const std::string path = HeadPath(record, copyDir, view.cut);
    view.head = station::RecogniseSource(path);
    view.preview = PreviewWithLikelyColumns(path, options);
    if (path != record && view.preview.problem) {
        // Both folders end in a slash, so "/tmp/x/rec.csv" becomes "/data/rec.csv"; the file name
        // is the same in both.
        const std::string folder = QFile::encodeName(copyDir + u'/').toStdString();
        const std::string recordFolder =
            QFile::encodeName(
                QFileInfo(QFile::decodeName(QByteArray::fromStdString(record))).absolutePath() +
                u'/')
                .toStdString();
        Rename(view.preview.problem->message, folder, recordFolder);
    }
    return view;
}

RecordCheck CheckRecord(const station::StationFile& file, bool placeKnown,
                        const std::atomic<bool>& stop) {
    const auto stopHere = [&stop](double) {
        if (stop) throw model::Cancelled("stopped");
    };
    // The months' fits report through the thread's own listener.
    const model::ProgressCallback previous = std::exchange(model::Progress, stopHere);
    // The destructor puts the listener back on every way out, the rethrown cancellation included.
    struct Restore {
        model::ProgressCallback previous;
        ~Restore() { model::Progress = std::move(previous); }
    } restore{previous};

    RecordCheck check;
    try {
        LoadedStation loaded;
        loaded.station.file = file;
        loaded.station.record = station::ReadObservations(file, stopHere);
        const station::Record& record = loaded.station.record;
        check.rows = record.rows;
        check.skipped = record.skipped;
        check.duplicates = record.duplicates;
        check.clock = record.clock;
        check.detected = record.recognised;
        check.flagged = record.flagged;
        check.suspect = record.suspect;
        check.stations = record.stations;
        // Element 0 is left out of the count, so `months` must hold at least one element.
        check.monthsWithData = static_cast<int>(
            std::count_if(record.months.begin() + 1, record.months.end(),
                          [](const station::MonthBins& m) { return m.HasData(); }));
        // Without the place the warnings stay empty; placeChecked tells this from a check that
        // found none.
        if (placeKnown) {
            loaded.starts = station::FitMonths(loaded.station);
            check.warnings = loaded.Warnings();
            check.placeChecked = true;
        }
    } catch (const model::Cancelled&) {
        // Passed on rather than turned into a problem, so that the caller can tell a stopped
        // reading from a faulty record.
        throw;
    } catch (const station::SeveralStations& error) {
        check = {};
        check.problem = station::RecordProblem{*error.Format(), error.Line()};
        check.stations = error.Stations();
    } catch (const station::RecordError& error) {
        check = {};
        check.problem = station::RecordProblem{*error.Format(), error.Line()};
    } catch (const station::StationError& error) {
        // A fault in the fits comes after the counts are filled in, so they are cleared first.
        check = {};
        check.problem = station::RecordProblem{
            error.Format() ? *error.Format()
                           : model::Message(station::kMessageContext, "%1", error.what()),
            0};
    }
    return check;
}

} // namespace ui
