#pragma once
// The chart's background picture of a month: axes and grid on the chart's scales, the heading,
// the observed values as violet points, a smooth periodic violet curve through them and the
// legend. The build draws the built-in station's twelve pictures with it, the window a user's
// station's month. The picture uses neither red nor green: the window draws the red model day
// and the green sun curve over it.

#include "chart_scale.h"
#include "day_curve.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace chart {

// The colour of the observations: far from red and from green.
inline const QColor kViolet(125, 40, 190);

struct PictureContent {
    QString heading; // cut with an ellipsis when too long for the picture's top line
    QString legend;
    TemperatureScale scale;
    std::vector<double> hours;  // the observations' clock times, hours
    std::vector<double> values; // the observed values there, °C
    DayCurve curve;             // through them
    QString headingEnd = {};    // drawn whole after the heading
};

// The picture in the chart's mapping, kWidth × kHeight pixels, or `size` pixels (a screen of a
// higher density) drawn to the same mapping.
QImage DrawPicture(const PictureContent& content, QSize size = {});

// The month's name in the user's language, capitalised as a heading ("Январь", "January").
QString MonthName(int month);

// The built-in station's heading and legend: "Январь, средние за 2007 г.".
QString BuiltInHeading(int month);
QString BuiltInLegend();
// A user's station's: "<station name>, <month>", drawn as the name for the heading and
// ", <month>" for its end; and a legend naming the bins' width.
QString StationHeading(const QString& stationName, int month);
QString StationHeadingEnd(int month);
QString StationLegend(int binMinutes);

} // namespace chart
