// The chart without a window: a station's temperature scale, the curve through a month's bins,
// and the picture on a scale of any height.

#include "chart_scale.h"
#include "day_curve.h"
#include "picture.h"

#include <QGuiApplication>
#include <QTest>

#include <cmath>
#include <vector>

Q_DECLARE_METATYPE(std::vector<double>)

class TestChart : public QObject {
    Q_OBJECT
private slots:
    void stationScale_data();
    void stationScale();
    void curveThroughTheBins_data();
    void curveThroughTheBins();
    void fourReadingsCurve();
    void tallScaleDrawsFewLabels();
    void legendWithinThePicture_data();
    void legendWithinThePicture();
    void headingEndKeptWhole();
};

namespace {

// Whether any of the columns [left, right) holds ink in the rows [top, bottom).
bool Ink(const QImage& picture, int left, int right, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (qGray(picture.pixel(x, y)) < 160) return true;
    return false;
}

QImage PictureWith(const QString& heading, const QString& legend, const QString& headingEnd = {}) {
    const std::vector<double> hours{0, 8, 16};
    const std::vector<double> values{-3, 4, 1};
    return chart::DrawPicture({heading, legend, chart::kBuiltInScale, hours, values,
                               chart::BinsCurve(hours, values), headingEnd});
}

// The legend's line under the hour labels; the heading's strip over the chart.
constexpr int kLegendTop = 494, kLegendBottom = 511;
constexpr int kHeadingTop = 2, kHeadingBottom = 26;

} // namespace

void TestChart::stationScale_data() {
    QTest::addColumn<std::vector<double>>("observed");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::newRow("winter") << std::vector<double>{-6, -1.5, 2} << 10.0 << -20.0;
    QTest::newRow("margin exactly 5") << std::vector<double>{-5, 5} << 10.0 << -10.0;
    QTest::newRow("one value on a step") << std::vector<double>{0} << 10.0 << -10.0;
    QTest::newRow("just past a step") << std::vector<double>{-15.01, 25.01} << 40.0 << -30.0;
    QTest::newRow("summer") << std::vector<double>{14.2, 26.3} << 40.0 << 0.0;
    QTest::newRow("the built-in 2007 averages' span")
        << std::vector<double>{-23.5, 24.1} << 30.0 << -30.0;
}

// Whole 10 °C steps, with at least 5 °C to spare on either side.
void TestChart::stationScale() {
    QFETCH(std::vector<double>, observed);
    QFETCH(double, top);
    QFETCH(double, bottom);
    const chart::TemperatureScale scale = chart::StationScale(observed);
    QCOMPARE(scale.top, top);
    QCOMPARE(scale.bottom, bottom);
    for (double value : observed) {
        QVERIFY(scale.top - value >= 5);
        QVERIFY(value - scale.bottom >= 5);
    }
}

void TestChart::curveThroughTheBins_data() {
    QTest::addColumn<std::vector<double>>("hours");
    QTest::addColumn<std::vector<double>>("values");
    QTest::newRow("three bins, half the day empty")
        << std::vector<double>{0, 6, 12} << std::vector<double>{-6, -1.5, 2};
    QTest::newRow("eight bins") << std::vector<double>{0, 3, 6, 9, 12, 15, 18, 21}
                                << std::vector<double>{14, 13, 15, 20, 24, 26, 23, 17};
    QTest::newRow("daytime only") << std::vector<double>{8, 10, 12, 14, 16}
                                  << std::vector<double>{3, 6, 9, 10, 8};
}

// Through every value; the same value and slope at 0 and 24 h; no swing across a gap beyond
// the values around it.
void TestChart::curveThroughTheBins() {
    QFETCH(std::vector<double>, hours);
    QFETCH(std::vector<double>, values);
    const chart::DayCurve curve = chart::BinsCurve(hours, values);
    for (std::size_t k = 0; k < hours.size(); ++k)
        QVERIFY(std::abs(curve(hours[k]) - values[k]) < 1e-12);
    QVERIFY(std::abs(curve(0) - curve(24)) < 1e-12);
    const double h = 1e-6;
    QVERIFY(std::abs((curve(h) - curve(0)) - (curve(24) - curve(24 - h))) < 1e-9);
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const double range = *high - *low;
    for (int i = 0; i <= 240; ++i) {
        const double value = curve(i / 10.0);
        QVERIFY(value >= *low - 0.5 * range && value <= *high + 0.5 * range);
    }
}

// The built-in station's curve passes through its four readings at 0, 6, 12 and 18 h.
void TestChart::fourReadingsCurve() {
    const double readings[4] = {-8.2, -9.0, -4.1, -6.3};
    const chart::DayCurve curve = chart::FourReadingsCurve(readings);
    for (int k = 0; k < 4; ++k)
        QVERIFY(std::abs(curve(6.0 * k) - readings[k]) < 1e-12);
    QVERIFY(std::abs(curve(24) - readings[0]) < 1e-12);
}

// A scale thousands of degrees tall (an absurd record) still draws, with labels on whole steps
// far enough apart to read, and its points where the scale puts them.
void TestChart::tallScaleDrawsFewLabels() {
    const std::vector<double> hours{0, 8, 16};
    const std::vector<double> values{-4000, 0, 4000};
    const chart::TemperatureScale scale = chart::StationScale(values);
    const QImage picture = chart::DrawPicture(
        {"Станция", "легенда", scale, hours, values, chart::BinsCurve(hours, values)});
    QCOMPARE(picture.size(), QSize(chart::kWidth, chart::kHeight));
    // The frame's left column: grid lines cross it at every label step and half step.
    int gridRows = 0;
    for (int y = chart::kTopRow + 1; y < chart::kBottomRow; ++y)
        gridRows += qGray(picture.pixel(chart::kDayStartColumn + 5, y)) < 250 &&
                    qGray(picture.pixel(chart::kDayStartColumn + 5, y)) > 150;
    QVERIFY2(gridRows >= 8 && gridRows <= 26, qPrintable(QString::number(gridRows)));
    const QColor middle =
        picture.pixelColor(chart::kDayStartColumn + 8 * 430 / 24, chart::TemperatureRow(scale, 0));
    QCOMPARE(middle, chart::kViolet);
}

void TestChart::legendWithinThePicture_data() {
    QTest::addColumn<QString>("legend");
    QTest::newRow("the built-in one") << chart::BuiltInLegend();
    QTest::newRow("hourly bins") << chart::StationLegend(60);
    QTest::newRow("a day's bins") << chart::StationLegend(1440);
    QTest::newRow("far too long") << QString("очень длинная легенда ").repeated(20);
}

// The legend ends short of the picture's right edge, in a smaller type or, past all reason,
// cut with an ellipsis.
void TestChart::legendWithinThePicture() {
    QFETCH(QString, legend);
    const QImage picture = PictureWith("Станция", legend);
    QVERIFY(Ink(picture, 80, 300, kLegendTop, kLegendBottom));
    QVERIFY(!Ink(picture, chart::kWidth - 4, chart::kWidth, kLegendTop, kLegendBottom));
}

// A heading too long for its line is cut, its end is not.
void TestChart::headingEndKeptWhole() {
    const QString name = QString("Очень длинное название станции ").repeated(6);
    const auto heading = [](const QImage& picture) {
        return picture.copy(0, kHeadingTop, chart::kWidth, kHeadingBottom - kHeadingTop);
    };
    const QImage january = heading(PictureWith(name, "", chart::StationHeadingEnd(1)));
    QVERIFY(january != heading(PictureWith(name, "", chart::StationHeadingEnd(2))));
    QVERIFY(january == heading(PictureWith(name + "Б", "", chart::StationHeadingEnd(1))));
    QVERIFY(!Ink(january, chart::kDayEndColumn + 2, chart::kWidth, 0, january.height()));
    // A heading that fits is drawn as it is, its end right after it.
    QVERIFY(heading(PictureWith("Москва", "", ", Январь")) ==
            heading(PictureWith("Москва, Январь", "")));
}

QTEST_MAIN(TestChart)
#include "test_chart.moc"
