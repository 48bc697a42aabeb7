// Tests of the built-in climate and sun tables.
#include "tables.h"

#include <QTest>
#include <clocale>

// Checks the global tables that BuildTables fills. Each test calls it before reading them, so the
// tests do not depend on the order they run in.
class TestTables : public QObject {
    Q_OBJECT
private slots:
    void serialsAreCalendarConstants_data();
    void serialsAreCalendarConstants();
    void monthDatesLieBetweenSunNodes();
    void summerTimeCoversAprilToOctober();
    void contents();
};

void TestTables::serialsAreCalendarConstants_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("C") << QByteArray("C");
    QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8");
}

// The serials must not depend on how the user's locale writes dates.
void TestTables::serialsAreCalendarConstants() {
    QFETCH(QByteArray, locale);
    // setlocale returns null when the system lacks the locale; the test then fails, as it would
    // otherwise pass without having tried it.
    if (!std::setlocale(LC_ALL, locale.constData()))
        QFAIL(qPrintable("locale not installed: " + locale));
    model::BuildTables();
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the locale set for later tests.
    std::setlocale(LC_ALL, "C");
    // Serials count days, 38353 being 1 January 2005: the nodes run from 22 December 2004 (38343)
    // to 22 January 2006 (38739).
    const double date22[14] = {38343, 38374, 38405, 38433, 38464, 38494, 38525,
                               38555, 38586, 38617, 38647, 38678, 38708, 38739};
    // Entry 0 only fills the place before January; months count from 1.
    const double date15[13] = {0,     38367, 38398, 38426, 38457, 38487, 38518,
                               38548, 38579, 38610, 38640, 38671, 38701};
    for (int i = 0; i < 14; ++i)
        QCOMPARE(model::Date22[i], date22[i]);
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(model::Date15[m], date15[m]);
    QCOMPARE(model::SummerBegin, 38438.0);
    QCOMPARE(model::SummerEnd, 38652.0);
    QCOMPARE(model::DaySerial(1899, 12, 30), 0.0);
    // 31 December 1899 is 1 and 1 January 1900 is 2; 31 and 28 days more give 61, as 1900 was no
    // leap year.
    QCOMPARE(model::DaySerial(1900, 3, 1), 61.0);
}

void TestTables::monthDatesLieBetweenSunNodes() {
    model::BuildTables();
    for (int m = 1; m <= 12; ++m) {
        QVERIFY(model::Date22[m - 1] <= model::Date15[m]);
        QVERIFY(model::Date15[m] < model::Date22[m]);
    }
}

void TestTables::summerTimeCoversAprilToOctober() {
    model::BuildTables();
    for (int m = 1; m <= 12; ++m) {
        const bool summer =
            model::SummerBegin < model::Date15[m] && model::Date15[m] < model::SummerEnd;
        // 15 March (38426) falls before the beginning at 38438 and 15 November (38671) after the
        // end at 38652.
        QCOMPARE(summer, m >= 4 && m <= 10);
    }
}

void TestTables::contents() {
    model::BuildTables();
    QCOMPARE(QString::fromStdString(model::AverName[1]), QString("Aver_Jan"));
    QCOMPARE(QString::fromStdString(model::AverName[10]), QString("Aver_Okt"));
    QCOMPARE(QString::fromStdString(model::AverName[12]), QString("Aver_Dec"));
    QCOMPARE(model::AverT[1][0], 0.2706);
    QCOMPARE(model::AverT[2][3], -7.665);
    QCOMPARE(model::Fit_TGround[2], -12.554);
    QCOMPARE(model::Fit_kDay[12], 9.6);
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(model::Fit_kNight[m], 3.0);
    // The yearly cycle closes and the coefficients are symmetric about the 22nd of June.
    for (int i = 0; i <= 12; ++i) {
        QCOMPARE(model::Tab_a[i], model::Tab_a[12 - i]);
        QCOMPARE(model::Tab_b[i], model::Tab_b[12 - i]);
        QCOMPARE(model::Tab_d[i], model::Tab_d[12 - i]);
    }
    // Entry 13 is the January after December, so it repeats entry 1.
    QCOMPARE(model::Tab_a[13], model::Tab_a[1]);
}

QTEST_APPLESS_MAIN(TestTables)
#include "test_tables.moc"
