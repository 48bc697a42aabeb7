// Draws the chart's twelve background pictures, Aver_Jan.jpg … Aver_Dec.jpg, from the built-in
// month averages: axes and grid in the chart's own mapping, the month's heading, the four
// observed averages as violet points and a smooth periodic violet curve through them.
//
//     make_pictures <output directory>
//
// The window stretches each picture to 513 × 511 and draws the red model curve and the green
// sun curve over it in the same mapping, so the pictures use neither red nor green.

#include "tables.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 513;
constexpr int kHeight = 511;

// The chart's mapping: 0 … 24 h across columns 48 … 478, 30 … −30 °C down rows 27 … 484.
constexpr double kLeft = 48, kRight = 478, kTop = 27, kBottom = 484;
constexpr double kTMax = 30, kTMin = -30;

double Column(double hour) {
    return kLeft + (kRight - kLeft) * hour / 24;
}
double Row(double celsius) {
    return kTop + (kBottom - kTop) * (kTMax - celsius) / (kTMax - kTMin);
}

const QColor kPaper(255, 255, 255);
const QColor kInk(40, 40, 70);          // frame, labels and heading
const QColor kGridMinor(228, 228, 238); // every hour and every 5 °C
const QColor kGridMajor(196, 196, 214); // every 3 h and every 10 °C
const QColor kViolet(125, 40, 190);     // the observations: far from red and from green

const char* const kMonthName[13] = {"",        "Январь", "Февраль", "Март",   "Апрель",
                                    "Май",     "Июнь",   "Июль",    "Август", "Сентябрь",
                                    "Октябрь", "Ноябрь", "Декабрь"};

// Trigonometric interpolation through four readings 6 h apart with a period of 24 h: the
// smooth periodic curve that passes through all four, with no wiggle of its own beyond the
// half-day harmonic.
struct DayCurve {
    double mean, cos1, sin1, cos2;

    explicit DayCurve(const double (&v)[4])
        : mean((v[0] + v[1] + v[2] + v[3]) / 4), cos1((v[0] - v[2]) / 2), sin1((v[1] - v[3]) / 2),
          cos2((v[0] - v[1] + v[2] - v[3]) / 4) {}

    double operator()(double hour) const {
        const double w = 2 * std::numbers::pi * hour / 24;
        return mean + cos1 * std::cos(w) + sin1 * std::sin(w) + cos2 * std::cos(2 * w);
    }
};

QFont PixelFont(int pixels, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void DrawGrid(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int hour = 0; hour <= 24; ++hour) {
        p.setPen(QPen(hour % 3 == 0 ? kGridMajor : kGridMinor, 1));
        const double x = std::round(Column(hour));
        p.drawLine(QPointF(x, kTop), QPointF(x, kBottom));
    }
    for (int celsius = -30; celsius <= 30; celsius += 5) {
        p.setPen(QPen(celsius % 10 == 0 ? kGridMajor : kGridMinor, 1));
        const double y = std::round(Row(celsius));
        p.drawLine(QPointF(kLeft, y), QPointF(kRight, y));
    }
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(kLeft, std::round(Row(0))), QPointF(kRight, std::round(Row(0))));
    p.drawRect(QRectF(kLeft, kTop, kRight - kLeft, kBottom - kTop));
}

void DrawLabels(QPainter& p, int month) {
    p.setPen(kInk);
    p.setFont(PixelFont(10));
    for (int hour = 0; hour <= 24; hour += 3) {
        const QRectF box(Column(hour) - 15, kBottom + 2, 30, 12);
        p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString::number(hour));
    }
    p.drawText(QRectF(kRight + 10, kBottom + 2, 20, 12), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("ч"));
    for (int celsius = -30; celsius <= 30; celsius += 10) {
        const QRectF box(0, Row(celsius) - 6, kLeft - 4, 12);
        QString text = QString::number(std::abs(celsius));
        if (celsius < 0)
            text.prepend(QChar(0x2212)); // a typographic minus, as wide as the plus would be
        p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    }
    p.drawText(QRectF(0, 6, kLeft - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("°C"));

    p.setFont(PixelFont(14, true));
    p.drawText(QRectF(kLeft + 8, 4, kRight - kLeft - 8, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(kMonthName[month]) + QStringLiteral(", средние за 2007 г."));

    // The legend sits under the hour labels: inside the chart it would hide part of a curve.
    const double legendY = kBottom + 19;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kViolet, 2));
    p.drawLine(QPointF(kLeft, legendY), QPointF(kLeft + 22, legendY));
    p.setPen(Qt::NoPen);
    p.setBrush(kViolet);
    p.drawEllipse(QPointF(kLeft + 11, legendY), 3, 3);
    p.setPen(kInk);
    p.setFont(PixelFont(10));
    p.drawText(QRectF(kLeft + 28, legendY - 7, kWidth - kLeft - 28, 14),
               Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("фиолетовая кривая: интерполяция по наблюдениям в 0, 6, 12 и 18 ч"));
}

void DrawObservations(QPainter& p, int month) {
    const DayCurve curve(model::AverT[month]);
    QPainterPath path;
    constexpr int kSegments = 480;
    for (int i = 0; i <= kSegments; ++i) {
        const double hour = 24.0 * i / kSegments;
        const QPointF point(Column(hour), Row(curve(hour)));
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
    for (int k = 0; k < 4; ++k)
        p.drawEllipse(QPointF(Column(6.0 * k), Row(model::AverT[month][k])), 5, 5);
}

QImage DrawMonth(int month) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter p(&image);
    DrawGrid(p);
    DrawLabels(p, month);
    DrawObservations(p, month);
    p.end();
    return image;
}

// Written with libjpeg itself rather than a Qt image plugin, which a minimal Qt may lack. Full
// chroma resolution keeps the thin violet lines from bleeding into the paper as a tint.
// libjpeg's default error handler prints its message and exits, which fails the build step;
// the temporary name keeps a half-written file from passing for a finished picture.
bool WriteJpeg(const QImage& image, const std::string& path) {
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        std::perror(temporary.c_str());
        return false;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(file) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::perror(path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <output directory>\n");
        return 2;
    }
    // A build machine has no display; drawing into an image needs none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    model::BuildTables();
    const std::string directory = argv[1];
    for (int month = 1; month <= 12; ++month) {
        const std::string path = directory + "/" + model::AverName[month] + ".jpg";
        if (!WriteJpeg(DrawMonth(month), path)) return 1;
    }
    return 0;
}
