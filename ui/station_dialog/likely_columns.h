#pragma once
// The columns a plain CSV most likely keeps its times and temperatures in, for a record whose
// source names none: a first choice the user sees marked in the dialog and may change.

#include <string>
#include <vector>

namespace ui {

struct LikelyColumns {
    int time = -1;        // index into the header, -1 when there is no column
    int temperature = -1; // -1 when there is no second column
};

// The time: the first column whose name speaks of a date or time ("date", "time", "valid",
// "дата", "время"; any case), else the first. The temperature: the first other column whose name
// speaks of one ("temp", "темп", or just "T"/"Т"), else the first other column.
LikelyColumns GuessColumns(const std::vector<std::string>& header);

} // namespace ui
