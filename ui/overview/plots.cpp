#include "plots.h"

#include <QChart>
#include <QCoreApplication>
#include <QImage>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ui::overview {
namespace {

// Colours that stay apart on screen and in print, and marker shapes that tell the series
// apart where colour does not (a grey print, a reader who does not see red from green).
const QColor kColours[] = {QColor(31, 119, 180),  QColor(214, 39, 40),  QColor(44, 160, 44),
                           QColor(148, 103, 189), QColor(255, 127, 14), QColor(140, 86, 75),
                           QColor(227, 119, 194), QColor(23, 190, 207)};
constexpr int kColourCount = sizeof kColours / sizeof kColours[0];
constexpr int kShapeCount = 6;
constexpr int kMarkerPixels = 11;

QImage Marker(int shape, const QColor& colour) {
    QImage image(kMarkerPixels, kMarkerPixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(130), 1));
    painter.setBrush(colour);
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
        path.addRect(box.adjusted(3, 0, -3, 0));
        path.addRect(box.adjusted(0, 3, 0, -3));
        path.setFillRule(Qt::WindingFill);
        break;
    }
    path.closeSubpath();
    painter.drawPath(path);
    return image;
}

QLineSeries* Line(const QString& name, const char* objectName, int style) {
    auto* series = new QLineSeries;
    series->setName(name);
    series->setObjectName(objectName);
    const QColor colour = kColours[style % kColourCount];
    series->setPen(QPen(colour, 2));
    series->setLightMarker(Marker(style, colour));
    series->setMarkerSize(kMarkerPixels);
    series->setPointsVisible(true);
    return series;
}

// The month axis: 1 … 12 with a tick at each month and half a month's room at either end.
QValueAxis* MonthAxis() {
    auto* axis = new QValueAxis;
    axis->setTitleText(QCoreApplication::translate("Overview", "Месяц"));
    axis->setRange(0.5, 12.5);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(1);
    axis->setTickInterval(1);
    axis->setLabelFormat("%d");
    return axis;
}

// A value axis that holds every point of the series given, with a twentieth of the span to spare
// on each side; a single value gets a unit's room.
QValueAxis* ValueAxis(const QString& title, const QList<QXYSeries*>& series) {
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
    const double room = high > low ? (high - low) / 20 : 1;
    axis->setRange(low - room, high + room);
    axis->applyNiceNumbers();
    return axis;
}

QChart* NewChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    return chart;
}

void Attach(QChart* chart, QXYSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

const char* MethodObjectName(Method method) {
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

QLineSeries* MonthlySeries(const std::vector<MonthRow>& rows, Quantity quantity, Method method,
                           const QString& name, const char* objectName, int style) {
    QLineSeries* series = Line(name, objectName, style);
    for (const MonthRow& row : rows)
        if (const std::optional<double> value = Value(row, quantity, method))
            series->append(row.month, *value);
    return series;
}

} // namespace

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

std::optional<double> Value(const MonthRow& row, Quantity quantity, Method method) {
    if (method == Method::Automatic) {
        if (!row.automatic.result) return std::nullopt;
        const AutoResult& fit = *row.automatic.result;
        switch (quantity) {
        case Quantity::kDay:
            return fit.kDay;
        case Quantity::kNight:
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

QChart* SeasonalChart(const std::vector<MonthRow>& rows, Quantity quantity) {
    QChart* chart = NewChart(
        QCoreApplication::translate("Overview", "Ход по месяцам: %1").arg(QuantityTitle(quantity)));
    QValueAxis* x = MonthAxis();
    QList<QXYSeries*> all;
    int style = 0;
    for (Method method : kMethods)
        all << MonthlySeries(rows, quantity, method, MethodName(method), MethodObjectName(method),
                             style++);
    QValueAxis* y = ValueAxis(QuantityTitle(quantity), all);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QXYSeries* series : all)
        Attach(chart, series, x, y);
    return chart;
}

QChart* MonthDayChart(const MonthRow& row) {
    QChart* chart = NewChart(QCoreApplication::translate("Overview", "Средние сутки: %1")
                                 .arg(QLocale().standaloneMonthName(row.month)));
    auto* x = new QValueAxis;
    x->setTitleText(QCoreApplication::translate("Overview", "Время от начала суток, ч"));
    x->setRange(0, 24);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(3);
    x->setLabelFormat("%d");

    auto* observed = new QScatterSeries;
    observed->setName(QCoreApplication::translate("Overview", "Наблюдения"));
    observed->setObjectName("observed");
    observed->setColor(QColor(128, 0, 160));
    observed->setMarkerSize(9);
    for (std::size_t i = 0; i < row.hours.size(); ++i)
        observed->append(row.hours[i], row.observed[i]);
    QList<QXYSeries*> temperatures{observed};
    int style = 0;
    const auto addDay = [&](const std::vector<QPointF>& day, Method method) {
        QLineSeries* series = Line(MethodName(method), MethodObjectName(method), style++);
        series->setPointsVisible(false);
        for (const QPointF& point : day)
            series->append(point);
        temperatures << series;
    };
    addDay(row.automatic.day, Method::Automatic);
    addDay(row.leastSquares.day, Method::LeastSquares);
    addDay(row.freeKNight.day, Method::FreeKNight);
    QValueAxis* y =
        ValueAxis(QCoreApplication::translate("Overview", "Температура, °C"), temperatures);

    auto* sun = new QLineSeries;
    sun->setName(QCoreApplication::translate("Overview", "sin(Fi), солнечный член"));
    sun->setObjectName("sun");
    sun->setPen(QPen(QColor(205, 140, 0), 1.5, Qt::DashLine));
    for (const QPointF& point : row.sun)
        sun->append(point);
    auto* sunAxis = new QValueAxis;
    sunAxis->setTitleText(QCoreApplication::translate("Overview", "sin(Fi)"));
    sunAxis->setRange(0, 1);

    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    chart->addAxis(sunAxis, Qt::AlignRight);
    for (QXYSeries* series : temperatures)
        Attach(chart, series, x, y);
    Attach(chart, sun, x, sunAxis);
    return chart;
}

QChart* StationsChart(const std::vector<StationRows>& stations, Quantity quantity, Method method) {
    QChart* chart = NewChart(QCoreApplication::translate("Overview", "Станции рядом: %1, %2")
                                 .arg(QuantityTitle(quantity), MethodName(method)));
    QValueAxis* x = MonthAxis();
    QList<QXYSeries*> all;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const QByteArray name = "station" + QByteArray::number(static_cast<qulonglong>(i));
        QLineSeries* series = MonthlySeries(*stations[i].rows, quantity, method, stations[i].name,
                                            name.constData(), static_cast<int>(i));
        all << series;
    }
    QValueAxis* y = ValueAxis(QuantityTitle(quantity), all);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QXYSeries* series : all)
        Attach(chart, series, x, y);
    return chart;
}

} // namespace ui::overview
