// The twelve background pictures the build draws: their files, their size, their colours and
// the place of the observations in the chart's mapping.

#include "jpeg_loader.h"
#include "tables.h"

#include <QColor>
#include <QFileInfo>
#include <QTest>

#include <cmath>

namespace {

const QString kDir = QStringLiteral(DIURNAL_PICTURES_DIR);

// The chart's mapping, rounded half to even as the window rounds its pixels.
int Column(double hour) {
    return int(std::nearbyint(48 + 430 * hour / 24));
}
int Row(double celsius) {
    return int(std::nearbyint(((celsius - 30) * 484 + (-30 - celsius) * 27) / -60));
}

bool Violet(QRgb p) {
    return qBlue(p) >= 140 && qBlue(p) - qGreen(p) >= 80 && qRed(p) - qGreen(p) >= 40;
}

// The red model curve and the green sun curve must stand out from anything in the picture.
bool RedLike(QRgb p) {
    return qRed(p) >= 150 && qGreen(p) < 110 && qBlue(p) < 110;
}
bool GreenLike(QRgb p) {
    return qGreen(p) - qRed(p) >= 30 && qGreen(p) - qBlue(p) >= 30;
}

bool Dark(QRgb p) {
    return qGray(p) < 140;
}

QImage Picture(int month) {
    return ui::LoadJpegPicture(
        (kDir + "/" + QString::fromStdString(model::AverName[month]) + ".jpg").toStdString());
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void months_data();
    void fileAndSize();
    void fileAndSize_data() { months_data(); }
    void noRedNoGreen();
    void noRedNoGreen_data() { months_data(); }
    void observationsWhereTheMappingPutsThem();
    void observationsWhereTheMappingPutsThem_data() { months_data(); }
    void curveSpansTheDay();
    void curveSpansTheDay_data() { months_data(); }
    void frameOnTheChartsAxes();
    void frameOnTheChartsAxes_data() { months_data(); }
};

void TestPictures::initTestCase() {
    model::BuildTables();
}

void TestPictures::months_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("file");
    const char* files[13] = {"",         "Aver_Jan", "Aver_Feb", "Aver_Mar", "Aver_Apr",
                             "Aver_May", "Aver_Jun", "Aver_Jul", "Aver_Aug", "Aver_Sep",
                             "Aver_Okt", "Aver_Nov", "Aver_Dec"};
    for (int m = 1; m <= 12; ++m)
        QTest::newRow(files[m]) << m << QString::fromLatin1(files[m]) + ".jpg";
}

void TestPictures::fileAndSize() {
    QFETCH(int, month);
    QFETCH(QString, file);
    QVERIFY2(QFileInfo::exists(kDir + "/" + file), qPrintable(file));
    // Drawn at the chart's size, so the stretching changes nothing.
    QCOMPARE(ui::DecodeJpegForSize((kDir + "/" + file).toStdString(), 513, 511).size(),
             QSize(513, 511));
    QCOMPARE(Picture(month).size(), QSize(513, 511));
}

void TestPictures::noRedNoGreen() {
    QFETCH(int, month);
    const QImage image = Picture(month);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (RedLike(p) || GreenLike(p))
                QFAIL(qPrintable(
                    QStringLiteral("pixel %1, %2 is %3").arg(x).arg(y).arg(QColor(p).name())));
        }
}

void TestPictures::observationsWhereTheMappingPutsThem() {
    QFETCH(int, month);
    const QImage image = Picture(month);
    for (int k = 0; k < 4; ++k) {
        const QPoint centre(Column(6 * k), Row(model::AverT[month][k]));
        // The whole 5 × 5 square around the mapped point lies inside the drawn point.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QRgb p = image.pixel(centre + QPoint(dx, dy));
                QVERIFY2(Violet(p), qPrintable(QStringLiteral("%1 h at %2, %3: %4")
                                                   .arg(6 * k)
                                                   .arg(centre.x() + dx)
                                                   .arg(centre.y() + dy)
                                                   .arg(QColor(p).name())));
            }
    }
}

// The interpolated curve runs unbroken from 0 to 24 h and ends where it began, at the
// midnight reading, because the day repeats.
void TestPictures::curveSpansTheDay() {
    QFETCH(int, month);
    const QImage image = Picture(month);
    for (int x = Column(0); x <= Column(24); ++x) {
        bool found = false;
        for (int y = 27; y <= 484 && !found; ++y)
            found = Violet(image.pixel(x, y));
        QVERIFY2(found, qPrintable(QStringLiteral("no violet in column %1").arg(x)));
    }
    const int midnight = Row(model::AverT[month][0]);
    bool atEnd = false;
    for (int dy = -2; dy <= 2; ++dy)
        atEnd = atEnd || Violet(image.pixel(Column(24), midnight + dy));
    QVERIFY(atEnd);
}

// The frame is drawn on the chart's bounds: 0 h and 24 h at columns 48 and 478, 30 °C and
// −30 °C at rows 27 and 484. Sampled away from every month's curve.
void TestPictures::frameOnTheChartsAxes() {
    QFETCH(int, month);
    const QImage image = Picture(month);
    for (const QPoint p : {QPoint(48, 440), QPoint(478, 440), QPoint(300, 27), QPoint(300, 484)}) {
        QVERIFY2(Dark(image.pixel(p)), qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));
        // One pixel further in is grid or paper, so the line sits exactly there.
        const QPoint inward(p.x() == 48    ? 50
                            : p.x() == 478 ? 476
                                           : p.x(),
                            p.y() == 27    ? 29
                            : p.y() == 484 ? 482
                                           : p.y());
        QVERIFY(!Dark(image.pixel(inward)));
    }
}

QTEST_GUILESS_MAIN(TestPictures)
#include "test_pictures.moc"
