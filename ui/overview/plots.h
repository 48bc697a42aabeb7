#pragma once
// The overview's three charts, built from the months' fits: the seasonal course of a
// coefficient, the mean day of one month, and one coefficient of several stations side by side.
// Each has a legend and axis titles with units; the series are named for the user.

#include "month_table.h"

#include <QString>

#include <optional>
#include <vector>

class QChart;

namespace ui::overview {

enum class Quantity { kDay, kNight, TGround, Rms };
inline constexpr Quantity kQuantities[] = {Quantity::kDay, Quantity::kNight, Quantity::TGround,
                                           Quantity::Rms};
enum class Method { Automatic, LeastSquares, FreeKNight };
inline constexpr Method kMethods[] = {Method::Automatic, Method::LeastSquares, Method::FreeKNight};

// "kDay, °C/сут": the axis title of a quantity, with its unit.
QString QuantityTitle(Quantity quantity);
// "Автоподбор", "МНК", "МНК, kNight свободен".
QString MethodName(Method method);

// A month's value of the quantity by the method, or nothing where the fit has none. The first
// two methods keep the month's kNight, which is their kNight.
std::optional<double> Value(const MonthRow& row, Quantity quantity, Method method);

// The quantity by month, one series per method (object names "auto", "ls", "free").
QChart* SeasonalChart(const std::vector<MonthRow>& rows, Quantity quantity);

// The month's observed bins as points ("observed"), the day drawn after each fit as a line
// ("auto", "ls", "free"), and sin(Fi) on a second axis at the right ("sun"). The temperature axis
// holds the data, with a little room.
QChart* MonthDayChart(const MonthRow& row);

// One station's months, named for the legend.
struct StationRows {
    QString name;
    const std::vector<MonthRow>* rows;
};
// The quantity by the method for each station, in distinct colours and markers (object names
// "station0", "station1", … in the order given).
QChart* StationsChart(const std::vector<StationRows>& stations, Quantity quantity, Method method);

} // namespace ui::overview
