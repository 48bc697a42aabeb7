// End-to-end runs of the command line's batch fit: its lines, messages and exit statuses.

#include "cli_runner.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <QTest>
#include <algorithm>
#include <cmath>
#include <signal.h>

namespace {

const QStringList kKeys{"month", "kDay", "TGround", "T0",   "t",   "days",
                        "Tbeg",  "Tend", "Tmax",    "Tmin", "Rms", "MaxDev"};

// Shown with three decimals in a field.
bool ThreeDecimals(double value) {
    return std::fabs(value * 1000 - std::nearbyint(value * 1000)) < 1e-6;
}

} // namespace

class TestCliFit : public QObject {
    Q_OBJECT
private slots:
    void oneMonth();
    void allMonths();
    void optionsAreWrittenIntoFields();
    void misuse_data();
    void misuse();
    void refused();
    void someMonthsStop();
    void interruptedDuringFit_data();
    void interruptedDuringFit();
};

void TestCliFit::oneMonth() {
    const CliOutcome outcome = RunCli({"fit", "--month", "1"});
    QCOMPARE(outcome.status, 0);
    QVERIFY(outcome.errorLines.isEmpty());
    QCOMPARE(outcome.lines.size(), 1);
    const QJsonObject fit = outcome.lines[0];
    QCOMPARE(fit.keys().size(), kKeys.size());
    for (const QString& key : kKeys)
        QVERIFY2(fit.contains(key), qPrintable(key));
    QCOMPARE(fit["month"].toInt(), 1);
    QVERIFY(std::fabs(fit["kDay"].toDouble() - 42) < 1.0);
    QVERIFY(ThreeDecimals(fit["kDay"].toDouble()));
    QVERIFY(ThreeDecimals(fit["TGround"].toDouble()));
    QCOMPARE(fit["T0"].toDouble(), fit["Tbeg"].toDouble());
    // Every undrawn day ends on a whole number; the drawn day ends a little past the next one.
    const int days = fit["days"].toInt();
    QVERIFY(days >= 62);
    const double lastDay = fit["t"].toDouble() - (days - 1);
    QVERIFY2(lastDay >= 1.0 && lastDay < 1.01, qPrintable(QString::number(lastDay)));
    QVERIFY(fit["Rms"].toDouble() < 0.5);
}

// Twelve lines in month order, each as a fit of that month alone gives it.
void TestCliFit::allMonths() {
    const CliOutcome outcome = RunCli({"fit", "--all"});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.lines.size(), 12);
    for (int month = 1; month <= 12; ++month)
        QCOMPARE(outcome.lines[month - 1]["month"].toInt(), month);
    const CliOutcome march = RunCli({"fit", "--month=3"});
    QCOMPARE(march.lines.value(0), outcome.lines[2]);
}

// The start values go through the fields: a start kDay of 41.9996 shows as 42.000, so the fit
// is the same as from 42.
void TestCliFit::optionsAreWrittenIntoFields() {
    const CliOutcome plain = RunCli({"fit", "--kday", "42"});
    const CliOutcome rounded = RunCli({"fit", "--kday", "41.9996", "--step", "1e1"});
    QCOMPARE(rounded.status, 0);
    QCOMPARE(rounded.lines.value(0), plain.lines.value(0));
    const CliOutcome far = RunCli({"fit", "--kday", "0", "--tground", "3", "--t0", "-2"});
    QCOMPARE(far.status, 0);
    QVERIFY(std::fabs(far.lines.value(0)["kDay"].toDouble() - 42) < 1.0);
}

void TestCliFit::misuse_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("month and all") << QStringList{"fit", "--month", "2", "--all"} << "--all";
    QTest::newRow("all with a value") << QStringList{"fit", "--all=1"} << "--all=1";
    QTest::newRow("days belong to run") << QStringList{"fit", "--days", "2"} << "--days";
    QTest::newRow("month 13") << QStringList{"fit", "--month", "13"} << "--month";
    QTest::newRow("bad step") << QStringList{"fit", "--all", "--step", "1,5"} << "--step";
    QTest::newRow("all twice") << QStringList{"fit", "--all", "--all"}
                               << "option --all is given more than once";
    QTest::newRow("step overflow") << QStringList{"fit", "--all", "--step", "1e999"}
                                   << "number out of range for --step: '1e999'";
    QTest::newRow("kday overflow") << QStringList{"fit", "--kday=1e999"} << "--kday: '1e999'";
}

void TestCliFit::misuse() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const CliOutcome outcome = RunCli(args);
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.errorLines.join('\n').contains(message),
             qPrintable(outcome.errorLines.join('\n')));
    QVERIFY(outcome.lines.isEmpty());
}

// A fit that cannot reach the periodic course is refused for every month; --all tries them all.
void TestCliFit::refused() {
    const CliOutcome one = RunCli({"fit", "--knight", "0"});
    QCOMPARE(one.status, 1);
    QVERIFY(one.lines.isEmpty());
    QCOMPARE(one.errorLines.size(), 1);
    QVERIFY2(one.errorLines[0].contains("kNight = 0"), qPrintable(one.errorLines[0]));

    const CliOutcome all = RunCli({"fit", "--all", "--step", "-10"});
    QCOMPARE(all.status, 1);
    QVERIFY(all.lines.isEmpty());
    QCOMPARE(all.errorLines.size(), 12);
    QVERIFY2(all.errorLines[11].startsWith(QString::fromUtf8("Месяц 12: ")),
             qPrintable(all.errorLines[11]));
}

// So slow a relaxation settles in time for some months only: the others stop at the day bound,
// and the months after a stopped one are still fitted.
void TestCliFit::someMonthsStop() {
    const CliOutcome outcome = RunCli({"fit", "--all", "--knight", "0.007", "--step", "120"});
    QCOMPARE(outcome.status, 1);
    QVERIFY(!outcome.lines.isEmpty());
    QVERIFY(!outcome.errorLines.isEmpty());
    QCOMPARE(outcome.lines.size() + outcome.errorLines.size(), 12);
    QSet<int> months;
    int lastFitted = 0;
    for (const QJsonObject& fit : outcome.lines) {
        lastFitted = fit["month"].toInt();
        months.insert(lastFitted);
    }
    int firstStopped = 13;
    for (const QString& message : outcome.errorLines) {
        QVERIFY2(message.contains(QString::fromUtf8("1000 суток")), qPrintable(message));
        const int month = message.section(' ', 1, 1).chopped(1).toInt();
        firstStopped = std::min(firstStopped, month);
        months.insert(month);
    }
    QCOMPARE(months.size(), 12);
    QVERIFY(lastFitted > firstStopped);
}

// Ctrl+C during --all: status 130, the months fitted so far printed whole, no message for the
// month that was running. The progress line on a terminal tells when a month is done (it is due
// after a second, and a month at this step takes longer).
void TestCliFit::interruptedDuringFit_data() {
    QTest::addColumn<QStringList>("method");
    QTest::newRow("automatic") << QStringList{"--step", "0.002"};
    // The least-squares fit reports its progress at each kNight it tries.
    QTest::newRow("least squares, free kNight")
        << QStringList{"--method", "least-squares", "--free-knight", "--step", "0.001"};
}

void TestCliFit::interruptedDuringFit() {
    QFETCH(QStringList, method);
    PseudoTerminal terminal;
    QVERIFY(terminal.IsOpen());
    QProcess process;
    StartCli(process, QStringList{"fit", "--all"} + method, terminal.AsStandardError());
    QVERIFY(process.waitForStarted(60000));
    terminal.CloseTerminalSide();
    QByteArray shown = terminal.ReadUntil('%');
    QVERIFY2(shown.startsWith("\rfit: "), shown.constData());
    QVERIFY(kill(static_cast<pid_t>(process.processId()), SIGINT) == 0);
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 130);
    // The model reports its progress within a month's fit too, so Ctrl+C may stop the first
    // month before it has a line: nothing or whole lines, never part of one.
    const QByteArray output = process.readAllStandardOutput();
    QVERIFY(output.isEmpty() || WholeJsonLines(output));
    QVERIFY(output.count('\n') < 12);
    shown += terminal.Read(1000);
    QVERIFY2(shown.endsWith("\r\x1b[K") && !shown.contains('\n'), shown.constData());
}

QTEST_GUILESS_MAIN(TestCliFit)
#include "test_cli_fit.moc"
