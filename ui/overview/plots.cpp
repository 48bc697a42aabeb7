/*
 * Turns fitted months, station rows and validation reports into Qt charts, and supplies the texts,
 * colours and fonts they share. A chart is built in a fixed order: the series are filled, the
 * value axis is ranged from their points, the axes join the chart, and only then are the series
 * added and attached. Why a fit is no answer travels with the series as dynamic properties, which
 * the hover text reads back together with the titles of the attached axes. The legend is fitted
 * afterwards, as it depends on which entries are visible and on the width at hand.
 */
#include "plots.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ui::overview {
namespace {

// The methods' colours, and the stations' from a palette that none of them nor the observed
// points nor the sun uses, so that a colour means one thing in every tab. Marker shapes tell the
// series apart where colour does not (a grey print, a reader who does not see red from green).
const QColor kMethodColours[] = {QColor(31, 119, 180), QColor(214, 39, 40), QColor(44, 160, 44)};
const QColor kStationColours[] = {
    QColor(140, 86, 75),  QColor(227, 119, 194), QColor(23, 190, 207), QColor(255, 127, 14),
    QColor(188, 189, 34), QColor(127, 127, 127), QColor(0, 0, 128)};
// Colours repeat after 7 and shapes after 6, so the pair of both first repeats at index 42:
// station 7 has the colour of station 0 but the shape of station 1.
constexpr int kStationColourCount = sizeof kStationColours / sizeof kStationColours[0];
// The month's kNight that the first two fits keep, one series for both.
const QColor kFixedColour(64, 64, 64);
const QColor kObservedColour(128, 0, 160);
const QColor kSunColour(205, 140, 0);
// Must agree with the cases in Marker, where the default branch draws the last shape.
constexpr int kShapeCount = 6;
constexpr int kMarkerPixels = 11;
// Model curves are thin lines; the observations carry the markers.
constexpr double kModelPen = 1.5;
constexpr double kSeriesPen = 2;
constexpr int kTitlePixels = 14;
constexpr int kTextPixels = 12;
// The room a legend's entry takes beside its text: the marker and the spaces around.
constexpr double kLegendMarkerRoom = 34;

// Draws one marker on a transparent ground. The shape number wraps round, so callers may pass a
// plain running index: 6 gives the circle of 0 again.
QImage Marker(int shape, const QColor& colour, bool hollow = false) {
    QImage image(kMarkerPixels, kMarkerPixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(hollow ? QPen(colour, 1.5) : QPen(colour.darker(130), 1));
    // Hollow: white inside, so that a line under it does not fill it.
    painter.setBrush(hollow ? QColor(Qt::white) : colour);
    // A pixel is left free on each side for the outline: in an 11 pixel image the box runs from 1
    // to 10, with its centre at 5.5.
    const QRectF box(1, 1, kMarkerPixels - 2, kMarkerPixels - 2);
    const QPointF c = box.center();
    QPainterPath path;
    switch (shape % kShapeCount) {
    case 0:
        path.addEllipse(box);
        break;
    case 1:
        path.addRect(box.adjusted(1, 1, -1, -1));
        break;
    case 2:
        path.moveTo(c.x(), box.top());
        path.lineTo(box.bottomRight());
        path.lineTo(box.bottomLeft());
        break;
    case 3:
        path.moveTo(c.x(), box.top());
        path.lineTo(box.right(), c.y());
        path.lineTo(c.x(), box.bottom());
        path.lineTo(box.left(), c.y());
        break;
    case 4:
        path.moveTo(c.x(), box.bottom());
        path.lineTo(box.topLeft());
        path.lineTo(box.topRight());
        break;
    default:
        // A plus sign from two bars, 3 by 9 and 9 by 3 pixels, crossing in the middle.
        path.addRect(box.adjusted(3, 0, -3, 0));
        path.addRect(box.adjusted(0, 3, 0, -3));
        // With the default odd-even rule the square where the bars cross would count as outside
        // and stay unfilled.
        path.setFillRule(Qt::WindingFill);
        break;
    }
    // Draws the last side of the triangles and the diamond, whose paths stop at their final
    // corner.
    path.closeSubpath();
    painter.drawPath(path);
    return image;
}

// A line with a marker at each of its points (a month's value).
QLineSeries* PointsLine(const QString& name, const QString& objectName, const QColor& colour,
                        int shape) {
    // The series has no owner until Attach adds it to a chart. The name is what the legend and the
    // hover text show, while the object name is a fixed identifier.
    auto* series = new QLineSeries;
    series->setName(name);
    series->setObjectName(objectName);
    series->setPen(QPen(colour, kSeriesPen));
    series->setLightMarker(Marker(shape, colour));
    series->setMarkerSize(kMarkerPixels);
    return series;
}

// The months whose fit is no answer: hollow markers without a line.
QScatterSeries* Hollow(const QString& name, const QString& objectName, const QColor& colour,
                       int shape) {
    auto* series = new QScatterSeries;
    series->setName(
        QCoreApplication::translate("Overview", "%1 — нет ответа", "a series of flagged months")
            .arg(name));
    // Keeps the pair recognisable: the line "auto" has its flagged months in "auto_flagged".
    series->setObjectName(objectName + QStringLiteral("_flagged"));
    series->setLightMarker(Marker(shape, colour, true));
    series->setMarkerSize(kMarkerPixels);
    series->setColor(colour);
    return series;
}

// The reasons of a series' points that are no answer, by x, for the tool tips.
void Note(QXYSeries* series, double x, const QString& reason) {
    // property() returns a copy, so the map is changed and stored back. The key is x as
    // QString::number writes it, "3" for March; PointText looks it up with the same conversion,
    // and the two must stay alike. A second note at the same x replaces the first.
    QVariantMap notes = series->property("notes").toMap();
    notes.insert(QString::number(x), reason);
    series->setProperty("notes", notes);
}

// The month axis: the months by their short names, each centred on its value 1 … 12, with half
// a month's room at either end.
QCategoryAxis* MonthAxis() {
    auto* axis = new QCategoryAxis;
    // PointText recognises a month axis by this name and then writes the month's name instead of a
    // number.
    axis->setObjectName("months");
    axis->setTitleText(QCoreApplication::translate("Overview", "Месяц"));
    // Each category starts where the one before it ends, so January spans 0.5 to 1.5 and its
    // centred label stands at 1.
    axis->setStartValue(0.5);
    for (int month = 1; month <= 12; ++month)
        axis->append(MonthAbbreviation(month), month + 0.5);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    axis->setRange(0.5, 12.5);
    return axis;
}

// The step between round ticks for a span: about six ticks.
double RoundStep(double span, bool hours) {
    // Written as a negation so that NaN is caught along with zero and negative spans; the
    // logarithm below needs a positive finite number.
    if (!(span > 0) || !std::isfinite(span)) return 1;
    const double wanted = span / 6;
    // Hours get steps that divide a day evenly. A span of 24 wants 4 and gets 6, giving ticks at
    // 0, 6, 12, 18 and 24. Spans under 4.5 hours go on to the decimal steps: 3 hours want 0.5 and
    // get it.
    if (hours && wanted >= 0.75) {
        for (double step : {1.0, 2.0, 3.0, 6.0})
            if (step >= wanted) return step;
        return 6;
    }
    // The power of ten at or below the wanted step, which is then raised to the next of 1, 2, 5 or
    // 10 times it. A span of 22 wants 3.67, the power is 1 and the step 5; a span of 42 wants 7
    // and gets 10.
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= wanted) return factor * power;
    return 10 * power;
}

int Decimals(double step) {
    return std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
}

// A value axis that holds every point of the series given, with a twentieth of the span to spare
// on each side and its ends on round ticks; a single value gets a unit's room.
QValueAxis* ValueAxis(const QString& title, const QList<QXYSeries*>& series) {
    // Starting from opposite infinities leaves low above high when no point was seen, which is the
    // test for an empty chart below. A NaN value changes neither bound, as its comparisons are
    // false.
    double low = INFINITY, high = -INFINITY;
    for (const QXYSeries* s : series)
        for (const QPointF& p : s->points()) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    if (low > high) {
        low = 0;
        high = 1;
    }
    // Values from 12 to 32 get 1 on each side, so 11 to 33; the step for 22 is 5 and the axis runs
    // from 10 to 35. A single value of 5 gets 4 to 6, which also keeps the span from being zero.
    const double room = high > low ? (high - low) / 20 : 1;
    low -= room;
    high += room;
    const double step = RoundStep(high - low, false);
    axis->setRange(std::floor(low / step) * step, std::ceil(high / step) * step);
    // After setRange, so that the first ticks are worked out from the final range.
    RoundTicks(axis);
    return axis;
}

QChart* NewChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(ChartFont(kTitlePixels));
    // Axis numbers follow the locale set on the next line, so they match the texts written through
    // NumberText.
    chart->setLocalizeNumbers(true);
    chart->setLocale(TextLocale());
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setFont(ChartFont(kTextPixels));
    return chart;
}

// An axis has to be in the chart before a series can be attached to it, so call this for both axes
// ahead of Attach. The chart takes ownership of the axis.
void AddAxis(QChart* chart, QAbstractAxis* axis, Qt::Alignment alignment) {
    axis->setLabelsFont(ChartFont(kTextPixels));
    axis->setTitleFont(ChartFont(kTextPixels));
    chart->addAxis(axis, alignment);
}

// The series joins the chart first, since attaching looks up both series and axis there. The chart
// then owns the series, and the order of these calls decides which series is drawn on top.
void Attach(QChart* chart, QXYSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

QString StepTitle(const QString& stepText) {
    return QCoreApplication::translate("Overview", "шаг %1 мин").arg(stepText);
}

// A method's months: those with an answer on its line, those without one hollow beside it.
struct Monthly {
    // Both series are created even when one stays empty; AttachMonthly passes them to the chart,
    // which owns them from then on.
    QLineSeries* line;
    QScatterSeries* hollow;
};
Monthly MonthlySeries(const std::vector<MonthRow>& rows, Quantity quantity, Method method,
                      const QString& name, const QString& objectName, const QColor& colour,
                      int shape) {
    Monthly series{PointsLine(name, objectName, colour, shape),
                   Hollow(name, objectName, colour, shape)};
    for (const MonthRow& row : rows) {
        // A month without a result adds no point. The line then joins its neighbours directly:
        // with April missing, March runs straight to May. A flagged month leaves the same gap in
        // the line, but its value still shows as a hollow marker.
        const std::optional<double> value = Value(row, quantity, method);
        if (!value) continue;
        const QString reason = NoAnswer(row, method);
        if (reason.isEmpty()) {
            series.line->append(row.month, *value);
        } else {
            series.hollow->append(row.month, *value);
            Note(series.hollow, row.month, reason);
        }
    }
    return series;
}

// The series in the chart, the hollow ones above the lines and in the legend only where they
// hold a point.
void AttachMonthly(QChart* chart, const QList<Monthly>& all, QAbstractAxis* x, QAbstractAxis* y) {
    // Two passes, because series added later are drawn above: a single pass would put the second
    // method's line over the first one's hollow markers.
    for (const Monthly& series : all)
        Attach(chart, series.line, x, y);
    for (const Monthly& series : all) {
        Attach(chart, series.hollow, x, y);
        // Legend markers exist only once the series is in the chart, so an empty series is hidden
        // here rather than where it is made.
        if (series.hollow->count() == 0)
            for (QLegendMarker* marker : chart->legend()->markers(series.hollow))
                marker->setVisible(false);
    }
}

// Flattens the pairs for ValueAxis. The hollow series are included so that flagged values also
// fall inside the axis range.
QList<QXYSeries*> Points(const QList<Monthly>& all) {
    QList<QXYSeries*> points;
    for (const Monthly& series : all)
        points << series.line << series.hollow;
    return points;
}

} // namespace

QString MonthAbbreviation(int month) {
    // Three letters hold a month apart in every language the program has; a shorter name keeps
    // twelve of them whole on the axis of a figure a column wide.
    return TextLocale().standaloneMonthName(month, QLocale::ShortFormat).remove(u'.').left(3);
}

// Puts the legend below the chart while its visible entries fit one row in nine tenths of the
// width, otherwise to the right. Three texts of 100 pixels need 3 * 134 = 402: at width 450 the
// limit is 405 and the legend stays below, at 440 it is 396 and the legend moves. Call it after
// hidden entries have been settled, and again when the width changes.
void FitLegend(QChart* chart, double width) {
    const QFontMetricsF metrics(chart->legend()->font());
    double needed = 0;
    for (QLegendMarker* marker : chart->legend()->markers())
        if (marker->isVisible())
            needed += metrics.horizontalAdvance(marker->label()) + kLegendMarkerRoom;
    const Qt::Alignment alignment = needed > width * 0.9 ? Qt::AlignRight : Qt::AlignBottom;
    // PlotView calls this on each resize, so the legend is touched only when its side really
    // changes.
    if (chart->legend()->alignment() != alignment) chart->legend()->setAlignment(alignment);
}

// The language comes from the loaded translation, not from the system's settings, so month names
// and decimal signs agree with the surrounding texts.
QLocale TextLocale() {
    QLocale locale(QCoreApplication::translate(
        "Overview", "ru",
        "The language of this translation as a locale name (en, de …): the month names and "
        "the numbers of the charts and figures follow it."));
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// Fixed notation with the locale's decimal sign: 0.1254 with 3 decimals is "0,125" in Russian.
QString NumberText(double value, int decimals) {
    return TextLocale().toString(value, 'f', decimals);
}

QString QuantityUnit(Quantity quantity) {
    switch (quantity) {
    case Quantity::kDay:
        return QCoreApplication::translate("Overview", "°C/сут");
    case Quantity::kNight:
        return QCoreApplication::translate("Overview", "1/сут");
    case Quantity::TGround:
    case Quantity::Rms:
        return QStringLiteral("°C");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when an enumerator is added without a case.
    return {};
}

// The units are written out inside these translated titles, not taken from QuantityUnit, so a
// changed unit has to be changed in both.
QString QuantityTitle(Quantity quantity) {
    switch (quantity) {
    case Quantity::kDay:
        return QCoreApplication::translate("Overview", "kDay, °C/сут");
    case Quantity::kNight:
        return QCoreApplication::translate("Overview", "kNight, 1/сут");
    case Quantity::TGround:
        return QCoreApplication::translate("Overview", "TGround, °C");
    case Quantity::Rms:
        return QCoreApplication::translate("Overview", "Rms, °C");
    }
    return {};
}

QString MethodName(Method method) {
    switch (method) {
    case Method::Automatic:
        return QCoreApplication::translate("Overview", "Автоподбор");
    case Method::LeastSquares:
        return QCoreApplication::translate("Overview", "МНК");
    case Method::FreeKNight:
        return QCoreApplication::translate("Overview", "МНК, kNight свободен");
    }
    return {};
}

// Untranslated counterpart of MethodName, used for object names so that they stay the same in
// every language.
const char* MethodKey(Method method) {
    switch (method) {
    case Method::Automatic:
        return "auto";
    case Method::LeastSquares:
        return "ls";
    case Method::FreeKNight:
        return "free";
    }
    return "";
}

QColor MethodColour(Method method) {
    // The enumerator's number is the index, so a new method needs its own colour at the same place
    // in the table.
    return kMethodColours[static_cast<int>(method)];
}

// Expects an index of zero or more; index 7 takes the first colour again.
QColor StationColour(int index) {
    return kStationColours[index % kStationColourCount];
}

// Uses one index for shape and colour, as StationsChart does, so the swatch is the same picture as
// the station's markers in the chart.
QImage StationSwatch(int index) {
    return Marker(index, StationColour(index));
}

// The families are tried in order, with the sans serif hint for when none is installed. A size in
// pixels, not points, keeps the layout independent of the screen's DPI setting.
QFont ChartFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// Gives the number whether or not the fit is flagged, and nothing when there is no result. Whether
// the number counts as an answer is a separate question for NoAnswer.
std::optional<double> Value(const MonthRow& row, Quantity quantity, Method method) {
    if (method == Method::Automatic) {
        if (!row.automatic.result) return std::nullopt;
        const AutoResult& fit = *row.automatic.result;
        switch (quantity) {
        case Quantity::kDay:
            return fit.kDay;
        case Quantity::kNight:
            // The automatic fit works with the month's kNight, so the value is read from the row,
            // not from the fit.
            return row.kNight;
        case Quantity::TGround:
            return fit.TGround;
        case Quantity::Rms:
            return fit.Rms;
        }
        return std::nullopt;
    }
    const auto& outcome = method == Method::LeastSquares ? row.leastSquares : row.freeKNight;
    if (!outcome.result) return std::nullopt;
    const LeastSquaresResult& fit = *outcome.result;
    switch (quantity) {
    case Quantity::kDay:
        return fit.kDay;
    case Quantity::kNight:
        return fit.kNight;
    case Quantity::TGround:
        return fit.TGround;
    case Quantity::Rms:
        return fit.Rms;
    }
    return std::nullopt;
}

// An empty text means that the fit is an answer, or that nothing was flagged. Callers test only
// for emptiness, so a flagged fit needs a warning text to be drawn as one.
QString NoAnswer(const MonthRow& row, Method method) {
    switch (method) {
    case Method::Automatic:
        return row.automatic.Flagged() ? row.automatic.warning : QString();
    case Method::LeastSquares:
        return row.leastSquares.Flagged() ? row.leastSquares.warning : QString();
    case Method::FreeKNight:
        return row.freeKNight.Flagged() ? row.freeKNight.warning : QString();
    }
    return {};
}

// Keeps the ticks round while the user zooms: each change of range recomputes step and label
// format. The axis is also the connection's context, so the connection ends with it. Call it once
// per axis, as every call adds another connection.
void RoundTicks(QValueAxis* axis, bool hours) {
    const auto update = [axis, hours](qreal min, qreal max) {
        const double step = RoundStep(max - min, hours);
        axis->setTickType(QValueAxis::TicksDynamic);
        // Ticks fall on multiples of the step, not at steps counted from the range's lower end:
        // from 3.2 with step 5 the first is 5.
        axis->setTickAnchor(0);
        axis->setTickInterval(step);
        // Only %1 is replaced here, leaving a printf format for the axis: a step of 0.5 gives
        // "%.1f".
        axis->setLabelFormat(QStringLiteral("%.%1f").arg(Decimals(step)));
    };
    QObject::connect(axis, &QValueAxis::rangeChanged, axis, update);
    // The range was set before the connection existed, so the first update is made by hand.
    update(axis->min(), axis->max());
}

QChart* SeasonalChart(const std::vector<MonthRow>& rows, Quantity quantity,
                      const QString& stepText) {
    QChart* chart = NewChart(QCoreApplication::translate("Overview", "Ход по месяцам: %1; %2")
                                 .arg(QuantityTitle(quantity), StepTitle(stepText)));
    QCategoryAxis* x = MonthAxis();
    QList<Monthly> all;
    if (quantity == Quantity::kNight) {
        // The automatic fit and least squares keep the month's kNight: one line for both, and
        // the free kNight beside it.
        all << MonthlySeries(
            rows, quantity, Method::Automatic,
            QCoreApplication::translate("Overview", "kNight месяца (Автоподбор и МНК)"), "fixed",
            kFixedColour, 1);
        all << MonthlySeries(rows, quantity, Method::FreeKNight, MethodName(Method::FreeKNight),
                             MethodKey(Method::FreeKNight), MethodColour(Method::FreeKNight), 2);
    } else {
        for (Method method : kMethods)
            all << MonthlySeries(rows, quantity, method, MethodName(method), MethodKey(method),
                                 MethodColour(method), static_cast<int>(method));
    }
    // Made only after all the series are filled, since the range is taken from their points.
    QValueAxis* y = ValueAxis(QuantityTitle(quantity), Points(all));
    AddAxis(chart, x, Qt::AlignBottom);
    AddAxis(chart, y, Qt::AlignLeft);
    AttachMonthly(chart, all, x, y);
    return chart;
}

QChart* MonthDayChart(const MonthRow& row, const QString& stepText) {
    const QLocale locale = TextLocale();
    QString title = QCoreApplication::translate("Overview", "Средние сутки: %1; %2")
                        .arg(locale.standaloneMonthName(row.month), StepTitle(stepText));
    // The kNight that the automatic fit and least squares keep.
    if (row.status == MonthStatus::Fitted)
        title += QStringLiteral("; kNight = %1 %2")
                     .arg(NumberText(row.kNight, 3), QuantityUnit(Quantity::kNight));
    if (row.status == MonthStatus::NoData)
        title += QStringLiteral(" — ") + QCoreApplication::translate("Overview", "нет данных");
    else if (row.status == MonthStatus::NoSun)
        title +=
            QStringLiteral(" — ") + QCoreApplication::translate("Overview", "Солнце не восходит");
    QChart* chart = NewChart(title);
    auto* x = new QValueAxis;
    x->setTitleText(QCoreApplication::translate("Overview", "Время от начала суток, ч"));
    // Fixed to the whole day, so charts of different months compare hour by hour; RoundTicks then
    // puts a tick every 6 hours and finer ones on zooming in.
    x->setRange(0, 24);
    RoundTicks(x, true);

    auto* observed = new QScatterSeries;
    observed->setName(QCoreApplication::translate("Overview", "Наблюдения"));
    observed->setObjectName("observed");
    observed->setColor(kObservedColour);
    observed->setBorderColor(kObservedColour.darker(130));
    observed->setMarkerSize(9);
    // The two vectors run in parallel, so observed must hold at least as many values as hours.
    for (std::size_t i = 0; i < row.hours.size(); ++i)
        observed->append(row.hours[i], row.observed[i]);
    // The observations must stay first in this list: the attaching loop at the end skips that one
    // entry to add them last.
    QList<QXYSeries*> temperatures{observed};
    // Adds one method's curve to the temperatures. A method without a curve leaves no series, and
    // so no legend entry either.
    const auto addDay = [&](const std::vector<QPointF>& day, Method method, Qt::PenStyle style) {
        if (day.empty()) return;
        QString name = MethodName(method);
        QColor colour = MethodColour(method);
        const QString reason = NoAnswer(row, method);
        auto* series = new QLineSeries;
        series->setObjectName(MethodKey(method));
        if (!reason.isEmpty()) {
            name = QCoreApplication::translate("Overview", "%1 — нет ответа",
                                               "a series of flagged months")
                       .arg(name);
            // A flagged curve is still drawn, but faded to 110 of 255 opacity and with the reason
            // kept on the whole series. This is "note", apart from the "notes" by x that the
            // monthly series carry; PointText reads both.
            colour.setAlpha(110);
            series->setProperty("note", reason);
        }
        series->setName(name);
        QPen pen(colour, kModelPen, style);
        // The default square cap lengthens each dash by half the pen's width at both ends, which
        // would narrow the gaps that tell the line styles apart.
        pen.setCapStyle(Qt::FlatCap);
        series->setPen(pen);
        for (const QPointF& point : day)
            series->append(point);
        temperatures << series;
    };
    // Least squares above the automatic fit, dashed, so that where they agree both show.
    addDay(row.automatic.day, Method::Automatic, Qt::SolidLine);
    addDay(row.leastSquares.day, Method::LeastSquares, Qt::DashLine);
    addDay(row.freeKNight.day, Method::FreeKNight, Qt::DotLine);
    // Ranged over observations and curves together. The sun's curve is left out because it has its
    // own axis on the right.
    QValueAxis* y =
        ValueAxis(QCoreApplication::translate("Overview", "Температура, °C"), temperatures);

    auto* sun = new QLineSeries;
    sun->setName(QCoreApplication::translate("Overview", "sin(Fi)"));
    sun->setObjectName("sun");
    sun->setPen(QPen(kSunColour, kModelPen, Qt::DashDotLine));
    for (const QPointF& point : row.sun)
        sun->append(point);
    auto* sunAxis = new QValueAxis;
    sunAxis->setTitleText(QCoreApplication::translate("Overview", "sin(Fi)"));
    // A fixed range keeps the sun's height comparable between months; its ticks come at every 0.2.
    sunAxis->setRange(0, 1);
    RoundTicks(sunAxis);

    AddAxis(chart, x, Qt::AlignBottom);
    AddAxis(chart, y, Qt::AlignLeft);
    AddAxis(chart, sunAxis, Qt::AlignRight);
    // The observations above the curves.
    for (QXYSeries* series : temperatures.mid(1))
        Attach(chart, series, x, y);
    // Shares the hours with the temperatures but hangs on the right axis. It is added after the
    // fitted curves and before the observations, which end up on top.
    Attach(chart, sun, x, sunAxis);
    Attach(chart, observed, x, y);
    return chart;
}

QChart* StationsChart(const std::vector<StationRows>& stations, Quantity quantity, Method method,
                      const QString& stepText) {
    QChart* chart =
        NewChart(QCoreApplication::translate("Overview", "Станции рядом: %1, %2; %3")
                     .arg(QuantityTitle(quantity), MethodName(method), StepTitle(stepText)));
    QCategoryAxis* x = MonthAxis();
    QList<Monthly> all;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const int index = static_cast<int>(i);
        // The station's position in the list sets its colour, shape and object name, so reordering
        // the stations changes their look. The rows are reached through a pointer, which must not
        // be null.
        all << MonthlySeries(*stations[i].rows, quantity, method, stations[i].name,
                             QStringLiteral("station%1").arg(index), StationColour(index), index);
    }
    QValueAxis* y = ValueAxis(QuantityTitle(quantity), Points(all));
    AddAxis(chart, x, Qt::AlignBottom);
    AddAxis(chart, y, Qt::AlignLeft);
    AttachMonthly(chart, all, x, y);
    return chart;
}

// Composes the hover text from the series and its attached axes, so the series must already be in
// a chart with titled axes for the labels to be filled.
QString PointText(QXYSeries& series, QPointF point) {
    // A line is hovered anywhere along it: its nearest point is the one meant.
    const QList<QPointF> points = series.points();
    if (!points.isEmpty()) {
        // Compares x alone, so the pointer's height does not matter: at 3.4 on a month line March
        // is 0.4 away and April 0.6, and March is shown. On a tie the earlier point wins. An empty
        // series keeps the point passed in.
        const auto nearest =
            std::min_element(points.begin(), points.end(), [&](QPointF a, QPointF b) {
                return std::abs(a.x() - point.x()) < std::abs(b.x() - point.x());
            });
        point = *nearest;
    }
    QString xTitle, yTitle;
    bool months = false;
    for (QAbstractAxis* axis : series.attachedAxes()) {
        if (axis->orientation() == Qt::Horizontal) {
            xTitle = axis->titleText();
            months = axis->objectName() == u"months";
        } else {
            yTitle = axis->titleText();
        }
    }
    const QLocale locale = TextLocale();
    const QString x =
        months ? locale.standaloneMonthName(qRound(point.x())) : NumberText(point.x(), 2);
    // All five texts go in through one arg call, so a percent sign with a digit inside a series
    // name is not taken for a placeholder.
    QString text = QStringLiteral("%1\n%2: %3\n%4: %5")
                       .arg(series.name(), xTitle, x, yTitle, NumberText(point.y(), 3));
    // Finds a reason only at an x that Note stored for this series; other points give an empty
    // text and no extra line.
    const QString note =
        series.property("notes").toMap().value(QString::number(point.x())).toString();
    if (!note.isEmpty()) text += u'\n' + note;
    const QString lineNote = series.property("note").toString();
    if (!lineNote.isEmpty()) text += u'\n' + lineNote;
    return text;
}

QString DailyMethodTitle(model::DailyMethod method) {
    switch (method) {
    case model::DailyMethod::Model:
        return QCoreApplication::translate("Overview", "Модель");
    case model::DailyMethod::PartonLogan:
        return QCoreApplication::translate("Overview", "Партон — Логан");
    case model::DailyMethod::Linvill:
        return QCoreApplication::translate("Overview", "Линвилл");
    case model::DailyMethod::Wave:
        return QCoreApplication::translate("Overview", "WAVE");
    case model::DailyMethod::Cesaraccio:
        return QCoreApplication::translate("Overview", "Чезараччо");
    case model::DailyMethod::PartonLoganFitted:
        return QCoreApplication::translate("Overview", "Партон — Логан по станции");
    case model::DailyMethod::Empirical:
        return QCoreApplication::translate("Overview", "Кривая станции");
    }
    return {};
}

QColor DailyMethodColour(model::DailyMethod method) {
    const int index = static_cast<int>(method);
    constexpr int methods = sizeof kMethodColours / sizeof kMethodColours[0];
    // The first three methods take the fits' colours and the rest continue in the stations'
    // palette, so index 3 gets station colour 0.
    return index < methods ? kMethodColours[index] : StationColour(index - methods);
}

// One year is written alone, a range with a dash: 2015 or 2015–2019.
QString YearsText(const station::TestYears& years) {
    return years.first == years.last ? QString::number(years.first)
                                     : QStringLiteral("%1–%2").arg(years.first).arg(years.last);
}

QChart* ValidationChart(const station::SkillReport& report) {
    QChart* chart =
        NewChart(QCoreApplication::translate("Overview", "Проверка: RMSE по месяцам; проверочные "
                                                         "годы %1")
                     .arg(YearsText(report.test)));
    QCategoryAxis* x = MonthAxis();
    QList<QXYSeries*> all;
    int shape = 0;
    // The order of this list sets the legend, the drawing order and the marker shapes; a seventh
    // method would get the circle again, told apart by its colour.
    for (const model::DailyMethod method : model::DailyMethods()) {
        // The name is passed with its length, so it need not end in a zero byte.
        QLineSeries* series = PointsLine(
            DailyMethodTitle(method),
            QString::fromLatin1(model::DailyMethodName(method).data(),
                                static_cast<qsizetype>(model::DailyMethodName(method).size())),
            DailyMethodColour(method), shape++);
        // Scans all the report's rows for each method. A month whose RMSE is not finite gets no
        // point, and the line joins the months around it.
        for (const station::SkillRow& row : report.rows)
            if (row.method == method && std::isfinite(row.rmse))
                series->append(row.month, row.rmse);
        all << series;
    }
    QValueAxis* y = ValueAxis(QCoreApplication::translate("Overview", "RMSE, °C"), all);
    AddAxis(chart, x, Qt::AlignBottom);
    AddAxis(chart, y, Qt::AlignLeft);
    for (QXYSeries* series : all)
        Attach(chart, series, x, y);
    return chart;
}

} // namespace ui::overview
