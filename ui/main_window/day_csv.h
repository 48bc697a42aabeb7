#pragma once
// The last drawn day as a table of numbers, for a spreadsheet or a script.

#include "saved_state.h"

#include <vector>

class QIODevice;

namespace ui {

// A day drawn on the chart, kept so that it can be written out later: the model's state as the
// day began, and what it was judged by once it had run.
struct DrawnDay {
    model::SavedState start;
    std::vector<double> hours;    // the sample hours after the day's start
    std::vector<double> observed; // °C, the observed mean at each
    std::vector<double> samples;  // °C, the model's T sampled there (Ti after the day)
};

// Writes `day` as CSV: the header
//     t_days,hour,T,sample_hour,observed_T,model_T
// then one row for the day's start and one after each step: model time in days, hours since the
// day's start and T in °C. The samples ride along in the last three columns of the first rows,
// one sample hour a row, empty below; a day of fewer steps than samples gets rows of samples
// alone. Numbers have "." for decimals and the shortest digits that read back as the same
// double. The steps are those of the day run again from its start, which gives the very numbers
// drawn; the model's state is put back afterwards however the writing ends. The run reports
// progress as any day does. Throws model::UserError with Qt's text of the cause when writing
// fails, and whatever the run throws.
void WriteDayCsv(const DrawnDay& day, QIODevice& out);

} // namespace ui
