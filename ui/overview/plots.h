#pragma once
// The overview's three charts, built from the months' fits: the seasonal course of a
// coefficient, the mean day of one month, and one coefficient of several stations side by side.
// Each has a legend and axis titles with units; the series are named for the user.
//
// The same chart serves the screen and the figures: its words and numbers in the language of the
// window (one decimal separator and one minus sign for it), months by name, ticks at round
// values whatever the zoom, a colour for each method and one for each station that no method
// uses, markers only where there is an observation or a month's fit, and a month whose fit is no
// answer as a hollow marker beside the line, with the reason in the point's tool tip.

#include "daily/daily_skill.h"
#include "month_table.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

class QChart;
class QValueAxis;
class QXYSeries;

namespace ui::overview {

enum class Quantity { kDay, kNight, TGround, Rms };
inline constexpr Quantity kQuantities[] = {Quantity::kDay, Quantity::kNight, Quantity::TGround,
                                           Quantity::Rms};
enum class Method { Automatic, LeastSquares, FreeKNight };
inline constexpr Method kMethods[] = {Method::Automatic, Method::LeastSquares, Method::FreeKNight};

// The locale of the window's language (Russian, or the translation installed), without group
// separators: month names, the decimal separator and the minus sign of the charts, the figures'
// captions and the month names of the table.
QLocale TextLocale();
// The month's name on an axis: its short name in TextLocale, three letters at most.
QString MonthAbbreviation(int month);
// The legend below the chart where its entries fit `width` pixels in a row, else at the right,
// one a line: never cut short.
void FitLegend(QChart* chart, double width);
// `value` with `decimals` decimals in TextLocale.
QString NumberText(double value, int decimals);

// "kDay, °C/сут": the axis title of a quantity, with its unit; "°C/сут" alone.
QString QuantityTitle(Quantity quantity);
QString QuantityUnit(Quantity quantity);
// "Автоподбор", "МНК", "МНК, kNight свободен".
QString MethodName(Method method);
// "auto", "ls", "free": the series' object names and the keys of the script's CSV.
const char* MethodKey(Method method);
// The method's colour in every chart; a station's, none of the methods' (index from 0).
QColor MethodColour(Method method);
QColor StationColour(int index);
// The station's marker as its list shows it beside the name.
QImage StationSwatch(int index);

// The font of the charts and figures: a family every system has or has a metric twin of.
QFont ChartFont(int pixelSize);
// The same families for a reader outside Qt, the generic family last.
inline constexpr const char* kChartFontFamilies =
    "'Liberation Sans', Arial, Helvetica, 'DejaVu Sans', sans-serif";

// A month's value of the quantity by the method, or nothing where the fit has none. The first
// two methods keep the month's kNight, which is their kNight.
std::optional<double> Value(const MonthRow& row, Quantity quantity, Method method);
// Why the method's numbers of the month are no answer (the reason of the judgement); empty for
// an answer or a fit that has none.
QString NoAnswer(const MonthRow& row, Method method);

// The quantity by month, one series per method (object names "auto", "ls", "free"; for kNight
// the month's kNight, which the first two keep, as "fixed" in place of both), the months whose
// fit is no answer hollow in a series of their own ("auto_flagged", …).
QChart* SeasonalChart(const std::vector<MonthRow>& rows, Quantity quantity,
                      const QString& stepText);

// The month's observed bins as points ("observed"), the day drawn after each fit as a thin line
// without markers ("auto", "ls", "free"; paler, and said so in the legend, for a fit that is no
// answer; absent for a fit that has none, the reason in the title), and sin(Fi) on a second axis
// at the right ("sun"). The temperature axis holds the data, with a little room. The title names
// the month, the step and the kNight the first two fits keep.
QChart* MonthDayChart(const MonthRow& row, const QString& stepText);

// One station's months, named for the legend.
struct StationRows {
    QString name;
    const std::vector<MonthRow>* rows;
};
// The quantity by the method for each station, in its colour and marker (object names
// "station0", "station1", … in the order given; hollow points "station0_flagged" …).
QChart* StationsChart(const std::vector<StationRows>& stations, Quantity quantity, Method method,
                      const QString& stepText);

// A method that rebuilds the hours from daily extremes, as the validation names it: "Модель",
// "Партон — Логан", "Линвилл", "WAVE", "Чезараччо"; its colour, from the overview's palette
// (the methods' colours, then the stations').
QString DailyMethodTitle(model::DailyMethod method);
QColor DailyMethodColour(model::DailyMethod method);
// The test years as the validation names them: "2018" or "2016–2018".
QString YearsText(const station::TestYears& years);

// The validation's hourly RMSE by month, one series per method (object names as the command
// line names the methods: "model", "parton-logan", …), in its colour and marker.
QChart* ValidationChart(const station::SkillReport& report);

// Ticks at round values of the axis's range, now and after every zoom: 1, 2 or 5 times a power
// of ten apart (3 or 6 hours on an axis of hours), with the decimals that step needs.
void RoundTicks(QValueAxis* axis, bool hours = false);

// What a chart point shows on hover: the series, the month (by name) or the hour, the value with
// its axis title, and why the fit is no answer where it is not one.
QString PointText(QXYSeries& series, QPointF point);

} // namespace ui::overview
