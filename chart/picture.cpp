// The chart's background picture of a month.
#include "picture.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace chart {

namespace {

constexpr double kLeft = kDayStartColumn, kRight = kDayEndColumn, kTop = kTopRow,
                 kBottom = kBottomRow;

const QColor kPaper(255, 255, 255);
const QColor kInk(40, 40, 70);          // frame, labels and heading
const QColor kGridMinor(228, 228, 238); // every hour and every half label step
const QColor kGridMajor(196, 196, 214); // every 3 h and every label step

// Temperature labels are whole multiples of 10 °C: every 10 °C, or every 20, 50, 100 … °C when
// the scale is so tall that more than this many steps would crowd it.
constexpr double kMostLabelSteps = 12;

const char* const kMonthName[13] = {"",
                                    QT_TRANSLATE_NOOP("Chart", "Январь"),
                                    QT_TRANSLATE_NOOP("Chart", "Февраль"),
                                    QT_TRANSLATE_NOOP("Chart", "Март"),
                                    QT_TRANSLATE_NOOP("Chart", "Апрель"),
                                    QT_TRANSLATE_NOOP("Chart", "Май"),
                                    QT_TRANSLATE_NOOP("Chart", "Июнь"),
                                    QT_TRANSLATE_NOOP("Chart", "Июль"),
                                    QT_TRANSLATE_NOOP("Chart", "Август"),
                                    QT_TRANSLATE_NOOP("Chart", "Сентябрь"),
                                    QT_TRANSLATE_NOOP("Chart", "Октябрь"),
                                    QT_TRANSLATE_NOOP("Chart", "Ноябрь"),
                                    QT_TRANSLATE_NOOP("Chart", "Декабрь")};

QString Tr(const char* text) {
    return QCoreApplication::translate("Chart", text);
}

double Column(double hour) {
    return kLeft + (kRight - kLeft) * hour / 24;
}

// Rows of temperatures on one scale; unrounded, the picture is drawn antialiased.
class Rows {
public:
    explicit Rows(const TemperatureScale& scale) : top_(scale.top), bottom_(scale.bottom) {}
    double operator()(double celsius) const {
        return kTop + (kBottom - kTop) * (top_ - celsius) / (top_ - bottom_);
    }

private:
    double top_, bottom_;
};

double LabelStep(const TemperatureScale& scale) {
    double step = 10;
    for (int i = 0; (scale.top - scale.bottom) / step > kMostLabelSteps; ++i)
        step *= i % 3 == 1 ? 2.5 : 2; // 10, 20, 50, 100, 200, 500 …
    return step;
}

// Calls draw(celsius, isLabel) for every grid line from the bottom of the scale up: each label
// step and each half step between.
template <typename Draw> void ForEachGridLine(const TemperatureScale& scale, Draw draw) {
    if (!std::isfinite(scale.top - scale.bottom) || !(scale.top > scale.bottom)) return;
    const double step = LabelStep(scale);
    const double half = step / 2;
    const double first = std::ceil(scale.bottom / half) * half;
    const auto lines = static_cast<long long>(std::floor((scale.top - first) / half));
    for (long long i = 0; i <= lines; ++i) {
        const double celsius = first + static_cast<double>(i) * half;
        draw(celsius, std::fmod(celsius, step) == 0);
    }
}

QFont PixelFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The legend's type: 10 pixels, or smaller for a legend that would not fit its line (a
// station's names its bins' width, and a translation may be longer), down to a size still
// read on a printed figure. Only a legend too long even then is cut, with an ellipsis.
constexpr int kLegendPixels = 10;
constexpr int kSmallestLegendPixels = 7;
// Kept free between the text and the picture's right edge.
constexpr double kEdgeGap = 4;

std::pair<QFont, QString> FittedLegend(const QString& legend, double width) {
    for (int pixels = kLegendPixels; pixels > kSmallestLegendPixels; --pixels) {
        QFont font = PixelFont(pixels);
        if (QFontMetricsF(font).horizontalAdvance(legend) <= width) return {font, legend};
    }
    const QFont smallest = PixelFont(kSmallestLegendPixels);
    return {smallest, QFontMetricsF(smallest).elidedText(legend, Qt::ElideRight, width)};
}

void DrawGrid(QPainter& p, const TemperatureScale& scale) {
    const Rows row(scale);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int hour = 0; hour <= 24; ++hour) {
        p.setPen(QPen(hour % 3 == 0 ? kGridMajor : kGridMinor, 1));
        const double x = std::round(Column(hour));
        p.drawLine(QPointF(x, kTop), QPointF(x, kBottom));
    }
    ForEachGridLine(scale, [&](double celsius, bool isLabel) {
        p.setPen(QPen(isLabel ? kGridMajor : kGridMinor, 1));
        const double y = std::round(row(celsius));
        p.drawLine(QPointF(kLeft, y), QPointF(kRight, y));
    });
    p.setPen(QPen(kInk, 1));
    if (scale.bottom <= 0 && 0 <= scale.top)
        p.drawLine(QPointF(kLeft, std::round(row(0))), QPointF(kRight, std::round(row(0))));
    p.drawRect(QRectF(kLeft, kTop, kRight - kLeft, kBottom - kTop));
}

void DrawLabels(QPainter& p, const PictureContent& content) {
    const Rows row(content.scale);
    p.setPen(kInk);
    p.setFont(PixelFont(10));
    for (int hour = 0; hour <= 24; hour += 3) {
        const QRectF box(Column(hour) - 15, kBottom + 2, 30, 12);
        p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString::number(hour));
    }
    p.drawText(QRectF(kRight + 10, kBottom + 2, 20, 12), Qt::AlignLeft | Qt::AlignTop,
               QCoreApplication::translate("Chart", "ч"));
    ForEachGridLine(content.scale, [&](double celsius, bool isLabel) {
        if (!isLabel) return;
        const QRectF box(0, row(celsius) - 6, kLeft - 4, 12);
        QString text = QString::number(std::abs(celsius));
        if (celsius < 0)
            text.prepend(QChar(0x2212)); // a typographic minus, as wide as the plus would be
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    });
    p.drawText(QRectF(0, 6, kLeft - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("°C"));

    const QFont headingFont = PixelFont(14, true);
    p.setFont(headingFont);
    const QRectF headingBox(kLeft + 8, 4, kRight - kLeft - 8, 20);
    // A long station name is cut with an ellipsis rather than run off the picture, and the month
    // after it stays whole: it is what tells one month's picture from another's.
    const QFontMetricsF headingMetrics(headingFont);
    const double endWidth =
        content.headingEnd.isEmpty() ? 0 : headingMetrics.horizontalAdvance(content.headingEnd) + 1;
    p.drawText(headingBox, Qt::AlignLeft | Qt::AlignVCenter,
               headingMetrics.elidedText(content.heading, Qt::ElideRight,
                                         std::max(0.0, headingBox.width() - endWidth)) +
                   content.headingEnd);

    // The legend sits under the hour labels: inside the chart it would hide part of a curve.
    const double legendY = kBottom + 19;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kViolet, 2));
    p.drawLine(QPointF(kLeft, legendY), QPointF(kLeft + 22, legendY));
    p.setPen(Qt::NoPen);
    p.setBrush(kViolet);
    p.drawEllipse(QPointF(kLeft + 11, legendY), 3, 3);
    p.setPen(kInk);
    const QRectF legendBox(kLeft + 28, legendY - 7, kWidth - kLeft - 28, 14);
    const auto [legendFont, legend] = FittedLegend(content.legend, legendBox.width() - kEdgeGap);
    p.setFont(legendFont);
    p.drawText(legendBox, Qt::AlignLeft | Qt::AlignVCenter, legend);
}

// A value far off the scale still draws, as a line that leaves the picture.
double Held(double row) {
    return std::clamp(row, -32000.0, 32000.0);
}

void DrawObservations(QPainter& p, const PictureContent& content) {
    const Rows row(content.scale);
    QPainterPath path;
    constexpr int kSegments = 480;
    for (int i = 0; i <= kSegments; ++i) {
        const double hour = 24.0 * i / kSegments;
        const QPointF point(Column(hour), Held(row(content.curve(hour))));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kViolet, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);

    p.setPen(Qt::NoPen);
    p.setBrush(kViolet);
    for (std::size_t k = 0; k < content.hours.size() && k < content.values.size(); ++k)
        p.drawEllipse(QPointF(Column(content.hours[k]), Held(row(content.values[k]))), 5, 5);
}

} // namespace

QImage DrawPicture(const PictureContent& content, QSize size) {
    QImage image(size.isEmpty() ? QSize(kWidth, kHeight) : size, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter p(&image);
    // Drawn in the chart's own coordinates, at as many pixels as the image has.
    p.scale(static_cast<qreal>(image.width()) / kWidth,
            static_cast<qreal>(image.height()) / kHeight);
    DrawGrid(p, content.scale);
    DrawLabels(p, content);
    DrawObservations(p, content);
    p.end();
    return image;
}

QString MonthName(int month) {
    return Tr(kMonthName[month]);
}

QString BuiltInHeading(int month) {
    return QCoreApplication::translate("Chart", "%1, средние за 2007 г.").arg(MonthName(month));
}

QString BuiltInLegend() {
    return QCoreApplication::translate(
        "Chart", "фиолетовая кривая: интерполяция по наблюдениям в 0, 6, 12 и 18 ч");
}

QString StationHeading(const QString& stationName, int month) {
    return stationName + StationHeadingEnd(month);
}

QString StationHeadingEnd(int month) {
    return QStringLiteral(", ") + MonthName(month);
}

QString StationLegend(int binMinutes) {
    return QCoreApplication::translate(
               "Chart",
               "фиолетовая кривая: интерполяция по средним наблюдений за интервалы в %1 мин")
        .arg(binMinutes);
}

} // namespace chart
