// The built-in station's numbers stay what they were, digit for digit: the command line's
// output compared with what it printed before the program learnt other stations, the sun term
// was remembered across days and the fields' texts were kept.

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

QByteArray Golden(const QString& name) {
    QFile file(QString(DIURNAL_TEST_DATA) + "/golden/" + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing %s", qPrintable(file.fileName()));
    return file.readAll();
}

QByteArray Output(const QStringList& args) {
    QProcess process;
    process.start(DIURNAL_CLI, args);
    process.waitForFinished(600000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qWarning() << args << process.readAllStandardError();
    return process.readAllStandardOutput();
}

} // namespace

class TestCliGolden : public QObject {
    Q_OBJECT
private slots:
    void fitAllMonths_data();
    void fitAllMonths();
    void runAllMonths();
};

void TestCliGolden::fitAllMonths_data() {
    QTest::addColumn<QString>("step");
    for (const char* step : {"10", "5", "1", "0.2"}) QTest::newRow(step) << QString(step);
}

void TestCliGolden::fitAllMonths() {
    QFETCH(QString, step);
    QCOMPARE(Output({"fit", "--all", "--step", step}), Golden("fit_all_" + step + ".jsonl"));
}

void TestCliGolden::runAllMonths() {
    QByteArray output;
    for (int month = 1; month <= 12; ++month)
        output += Output({"run", "--month", QString::number(month), "--days", "5", "--step", "7"});
    QCOMPARE(output, Golden("run_all.jsonl"));
}

QTEST_GUILESS_MAIN(TestCliGolden)
#include "test_cli_golden.moc"
