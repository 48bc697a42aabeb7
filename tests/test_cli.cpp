// End-to-end runs of the command line: its output lines, messages and exit statuses.

#include "cli_runner.h"

#include <QJsonArray>
#include <QProcess>
#include <QTest>

// Apart from help, the slots go through RunCli, which gives -1 for a process that did not exit
// normally, so a crash cannot pass for one of the statuses expected here: 0 for a finished run, 1
// for a calculation that failed or was refused, 2 for wrong arguments.
class TestCli : public QObject {
    Q_OBJECT
private slots:
    void januaryFirstDay();
    void daysCarryOn();
    void numbersRoundTrip();
    void misuse_data();
    void misuse();
    void overflowAfterCompletedDays();
    void refusedStep();
    void help();
};

void TestCli::januaryFirstDay() {
    const CliOutcome outcome = RunCli({"run", "--month", "1"});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.lines.size(), 1);
    const QJsonObject day = outcome.lines[0];
    const QStringList keys{"day",  "steps", "t",   "Tbeg",   "Tend",
                           "Tmax", "Tmin",  "Rms", "MaxDev", "Ti"};
    // Equal counts together with the lookups below make the two key sets equal: an added key fails
    // here, a renamed one in the loop.
    QCOMPARE(QStringList(day.keys()).size(), keys.size());
    for (const QString& key : keys)
        QVERIFY2(day.contains(key), qPrintable(key));
    QCOMPARE(day["day"].toInt(), 1);
    QCOMPARE(day["steps"].toInt(), 145);
    QCOMPARE(day["Tbeg"].toDouble(), -0.054);
    // The reference values have four decimals, so 5e-5, half a unit of the last one, is the
    // rounding allowed.
    QVERIFY(qAbs(day["Tmax"].toDouble() - 0.8406) < 5e-5);
    QVERIFY(qAbs(day["Tmin"].toDouble() + 0.4005) < 5e-5);
    QVERIFY(qAbs(day["Rms"].toDouble() - 0.2093) < 5e-5);
    QVERIFY(qAbs(day["MaxDev"].toDouble() - 0.3246) < 5e-5);
    QCOMPARE(day["Ti"].toArray().size(), 4);
}

void TestCli::daysCarryOn() {
    const CliOutcome outcome = RunCli({"run", "--days=3", "--step", "10"});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.lines.size(), 3);
    // A day of 1440 minutes holds 144 steps of ten minutes, yet the first two days report 145; the
    // counts are therefore pinned day by day.
    const int steps[3] = {145, 145, 144};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(outcome.lines[i]["day"].toInt(), i + 1);
        QCOMPARE(outcome.lines[i]["steps"].toInt(), steps[i]);
    }
    QCOMPARE(outcome.lines[1]["Tbeg"].toDouble(), outcome.lines[0]["Tend"].toDouble());
}

// Options override the month's fitted values; a value may begin with "-".
void TestCli::numbersRoundTrip() {
    // With both coefficients zero nothing pulls T towards the ground's -5, so the day must end at
    // the -7.25 it began with.
    const CliOutcome outcome = RunCli(
        {"run", "--month", "6", "--tground", "-5", "--t0=-7.25", "--kday", "0", "--knight", "0"});
    QCOMPARE(outcome.status, 0);
    // value(0) gives an empty object when no line came, so the comparisons fail instead of
    // indexing past the end.
    const QJsonObject day = outcome.lines.value(0);
    QCOMPARE(day["Tbeg"].toDouble(), -7.25);
    QCOMPARE(day["Tend"].toDouble(), -7.25);
    QCOMPARE(day["steps"].toInt(), 145);
}

void TestCli::misuse_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad number") << QStringList{"run", "--step", "1,5"} << "--step: '1,5'";
    QTest::newRow("bad number with =") << QStringList{"run", "--kday=abc"} << "--kday: 'abc'";
    QTest::newRow("month 0") << QStringList{"run", "--month", "0"} << "--month";
    QTest::newRow("month 13") << QStringList{"run", "--month", "13"} << "--month";
    QTest::newRow("month fraction") << QStringList{"run", "--month", "1.5"} << "--month";
    QTest::newRow("no days") << QStringList{"run", "--days", "0"} << "--days";
    QTest::newRow("missing value") << QStringList{"run", "--t0"} << "--t0";
    QTest::newRow("unknown option") << QStringList{"run", "--speed", "3"} << "--speed";
    QTest::newRow("unknown command") << QStringList{"walk"} << "walk";
    QTest::newRow("no command") << QStringList{} << "command";
}

void TestCli::misuse() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const CliOutcome outcome = RunCli(args);
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.errors.contains(message), qPrintable(outcome.errors));
    QVERIFY(outcome.lines.isEmpty());
}

// T grows twelvefold a step and overflows on the second day: the first day is printed.
void TestCli::overflowAfterCompletedDays() {
    // Twelvefold growth over 145 steps is about 10^156; a double ends near 1.8 × 10^308, reached
    // after some 285 steps, before the second day is complete.
    const CliOutcome outcome = RunCli({"run", "--days", "5", "--kday", "0", "--knight", "1872"});
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.lines.size(), 1);
    QCOMPARE(outcome.errors.trimmed(), QString("Floating point overflow"));

    // 1e999 is well formed but beyond a double, so it counts as an overflow with status 1, not as
    // misuse with status 2.
    const CliOutcome huge = RunCli({"run", "--kday", "1e999"});
    QCOMPARE(huge.status, 1);
    QCOMPARE(huge.errors.trimmed(), QString("Floating point overflow"));
}

void TestCli::refusedStep() {
    // A negative step parses as a number, hence status 1 rather than 2.
    const CliOutcome outcome = RunCli({"run", "--step", "-10"});
    QCOMPARE(outcome.status, 1);
    QVERIFY(outcome.lines.isEmpty());
    QVERIFY2(outcome.errors.contains("dt = -10"), qPrintable(outcome.errors));
}

void TestCli::help() {
    // Help is plain text, which RunCli would try to parse as JSON lines.
    QProcess process;
    process.start(DIURNAL_CLI, {"--help"});
    process.waitForFinished(60000);
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (const char* option :
         {"--month", "--days", "--step", "--tground", "--t0", "--knight", "--kday"})
        QVERIFY2(text.contains(option), option);
}

QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
