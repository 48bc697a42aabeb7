#pragma once
// What the dialog "Новая станция" reads from a record, apart from its widgets, so that it can run
// on a thread of its own: the record's head as the settings split it, and the whole reading that
// counts the rows and checks the clock and the signs.
//
// The head is bounded: a record longer than kHeadBytes is previewed from a copy of its first
// kHeadBytes (cut at a line end), so that a record of blank lines or a header of half a million
// columns never makes the preview read on; the table shows at most kPreviewRows rows and
// kPreviewColumns columns of it.

#include "record/record.h"
#include "station_file.h"

#include <QString>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace ui {

inline constexpr int kPreviewRows = 20;
inline constexpr int kPreviewColumns = 300;
inline constexpr long long kHeadBytes = 1 << 20;

struct RecordHeadView {
    station::RecordHead head;       // the source recognised from the file's first lines
    station::RecordPreview preview; // its header and first rows, read with the settings
    bool cut = false;               // read from the record's first kHeadBytes only
};

// Reads the head of `record` (the system's bytes) with `options`; where they name no columns, with
// the likely ones (likely_columns.h). A copy of the head, when one is needed, goes into `copyDir`
// under the record's own name; a message about it names the record itself. Never throws for a
// fault of the record: the preview carries it.
RecordHeadView ReadRecordHead(const std::string& record, const station::RecordOptions& options,
                              const QString& copyDir);

// What a whole reading of the record finds, with the warnings a loaded station would show.
struct RecordCheck {
    long long rows = 0;
    long long skipped = 0;
    long long duplicates = 0;
    int monthsWithData = 0;
    std::optional<station::RecordProblem> problem; // the first fault; the counts are 0 then
    // Whether the clock and the signs were checked: only with the place and the standard time
    // given, which the check depends on.
    bool placeChecked = false;
    std::vector<model::Message> warnings; // the record's, then the months' fits'
    // What the record says of itself, as the command line's `station` prints it: its clock as read
    // ("UTC (isd-lite)"), whether the source was recognised from the file's head, the values the
    // archive flags as erroneous (left out) and as suspect.
    std::string clock;
    bool detected = false;
    long long flagged = 0;
    long long suspect = 0;
    // The stations of a file that holds several, for the choice of "station_id"; also filled when
    // the reading refuses such a file because none is chosen.
    std::vector<std::string> stations;
};

// Reads the whole record of `file` and, with `placeKnown`, fits its months as a loaded station's
// are fitted and gathers the same warnings. Stops with model::Cancelled soon after `stop` is set;
// any other fault is in the answer.
RecordCheck CheckRecord(const station::StationFile& file, bool placeKnown,
                        const std::atomic<bool>& stop);

} // namespace ui
