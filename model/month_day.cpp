// A month's model day with a state of its own.
#include "month_day.h"

#include "tables.h"

#include <utility>

namespace model {

StationMonth BuiltInMonth(int m) {
    return {{0, 6, 12, 18}, {AverT[m][0], AverT[m][1], AverT[m][2], AverT[m][3]}, BuiltInSun(m)};
}

MonthDay::MonthDay(StationMonth month) : month_(std::move(month)), sun_(month_.sun) {
    // hour / 24 in extended precision, as the program's selected month has them.
    for (double hour : month_.hours)
        times_.push_back(static_cast<long double>(hour) / 24.0L);
    state.Ti.assign(month_.hours.size(), 0.0);
}

} // namespace model
