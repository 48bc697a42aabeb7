// Tests of the sun height: the hyperbola, its coefficients by day and the sun of a month.
#include "float_error.h"
#include "model_fixture.h"

#include <QTest>
#include <cmath>

namespace {

// Hour of sunrise and sunset as the sun-height curve gives them.
double HalfDay() { return model::b * std::sqrt(std::pow(model::d / model::a, 2) - 1); }

} // namespace

// Checks Fi, the sun's height in radians at a time given as a fraction of a day. SelectMonthState
// puts a month's a, b and d into the globals, and both Fi and HalfDay read them, so a month must
// be selected before either is called.
class TestSun : public QObject {
    Q_OBJECT
private slots:
    void coefficients_data();
    void coefficients();
    void noonShiftsInSummer_data();
    void noonShiftsInSummer();
    void darkAtMidnightAndAfterTheDay();
    void darkBeforeSunrise();
    void noMonthSelectedIsAnError();
};

void TestSun::coefficients_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("sunrise");
    QTest::addColumn<double>("noonFi");
    // January's noon height is d − a = 413/31 = 13.323 degrees, or 0.23252 rad; sunrise is 12.5 −
    // 3.7047 = 8.7953 h.
    QTest::newRow("January") << 1 << 1500.0 / 31 << 145.1 / 31 << 1913.0 / 31 << 8.7953 << 0.23252;
    QTest::newRow("June") << 6 << 331.0 / 31 << 42.4 / 31 << 68.0 << 4.8975 << 1.00046;
}

void TestSun::coefficients() {
    QFETCH(int, month);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, d);
    QFETCH(double, sunrise);
    QFETCH(double, noonFi);
    SelectMonthState(month);
    QVERIFY(std::fabs(model::a - a) < 1e-12);
    QVERIFY(std::fabs(model::b - b) < 1e-12);
    QVERIFY(std::fabs(model::d - d) < 1e-12);
    // June has summer time, so its noon is 13.5 h; the table's other month keeps 12.5 h.
    const double noon = month == 6 ? 13.5 : 12.5;
    QVERIFY(std::fabs(noon - HalfDay() - sunrise) < 1e-4);
    QVERIFY(std::fabs(model::Fi(noon / 24) - noonFi) < 1e-5);
    // The constant is 3.14158, not pi: the noon height in degrees times that over 180.
    QVERIFY(std::fabs(model::Fi(noon / 24) - (model::d - model::a) / 180 * 3.14158) < 1e-12);
}

void TestSun::noonShiftsInSummer_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<double>("noon");
    QTest::newRow("March") << 3 << 12.5;
    QTest::newRow("April") << 4 << 13.5;
    QTest::newRow("October") << 10 << 13.5;
    QTest::newRow("November") << 11 << 12.5;
}

// The sun is highest at noon, which summer time moves by an hour.
void TestSun::noonShiftsInSummer() {
    QFETCH(int, month);
    QFETCH(double, noon);
    SelectMonthState(month);
    const double atNoon = model::Fi(noon / 24);
    QVERIFY(atNoon > model::Fi((noon - 0.25) / 24));
    QVERIFY(atNoon > model::Fi((noon + 0.25) / 24));
    // Equal heights half an hour either side, with lower ones a quarter hour away, pin the top to
    // noon.
    QVERIFY(std::fabs(model::Fi((noon - 0.5) / 24) - model::Fi((noon + 0.5) / 24)) < 1e-12);
}

void TestSun::darkAtMidnightAndAfterTheDay() {
    for (int m = 1; m <= 12; ++m) {
        SelectMonthState(m);
        QCOMPARE(model::Fi(0), 0.0);
        QCOMPARE(model::Fi(1), 0.0);
        // 1.00694 is 1 + 10/1440, one ten-minute step past the end of the day.
        QCOMPARE(model::Fi(1.00694), 0.0);
    }
    SelectMonthState(1);
    // Clock 12:00 is half an hour before January's noon, so the height is a little under the
    // 0.23252 of the top.
    QVERIFY(std::fabs(model::Fi(0.5) - 0.22772) < 1e-5);
    QVERIFY(std::fabs(std::sin(model::Fi(12.5 / 24)) - 0.23043) < 1e-5);
}

void TestSun::darkBeforeSunrise() {
    SelectMonthState(1);
    const double sunrise = 12.5 - HalfDay();
    QCOMPARE(model::Fi((sunrise - 1e-6) / 24), 0.0);
    QVERIFY(model::Fi((sunrise + 1e-3) / 24) > 0.0);
    // The curve leaves zero without a jump: 3.6 seconds after sunrise the height is positive but
    // still under 0.001 rad.
    QVERIFY(model::Fi((sunrise + 1e-3) / 24) < 1e-3);
}

void TestSun::noMonthSelectedIsAnError() {
    model::ResetState();
    // Filling the tables selects no month, so Fi still has no coefficients to work with and must
    // raise an error, not return a height.
    model::BuildTables();
    try {
        model::Fi(0.5);
        QFAIL("no error");
    } catch (const model::FloatError& error) {
        QCOMPARE(QString(error.what()), QString("Invalid floating point operation"));
    }
}

QTEST_APPLESS_MAIN(TestSun)
#include "test_sun.moc"
