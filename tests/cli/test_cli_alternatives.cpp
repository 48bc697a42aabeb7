// The command line's fits beside the model's: fit --model extended, fit --method with each
// empirical shape, the network table with them, and the model's own lines left as they were.

#include "cli_runner.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTest>
#include <cmath>

namespace {

// DIURNAL_TEST_DATA has to expand to a string literal, since it is joined to the path at compile
// time. The tests count on this station giving eight samples for July.
const QString kStation = QStringLiteral(DIURNAL_TEST_DATA "/station/months_station.json");

// Keeps the raw bytes, for output compared byte for byte or split as CSV, where RunCli gives
// parsed JSON lines. A run may take 120000 ms, two minutes, before the wait ends.
QByteArray Stdout(const QStringList& args) {
    QProcess process;
    process.start(DIURNAL_CLI, args);
    process.waitForFinished(120000);
    return process.readAllStandardOutput();
}

} // namespace

// Each test starts the built program and judges it by exit status, JSON lines or CSV text, so no
// state passes between tests. Methods ending in _data fill the table of rows for the test of the
// same name, which Qt Test runs once for each row.
class TestCliAlternatives : public QObject {
    Q_OBJECT

private slots:
    void extendedLine() {
        const CliOutcome outcome =
            RunCli({"fit", "--station", kStation, "--month", "7", "--model", "extended"});
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.lines.size(), 1);
        const QJsonObject line = outcome.lines[0];
        const QStringList keys{"month", "kDay",   "TGround", "kNight", "kMix",  "T0",
                               "Rms",   "MaxDev", "samples", "method", "model", "warnings"};
        // An equal count together with every listed key present makes the set exact: a thirteenth
        // key fails here, a renamed one in the loop.
        QCOMPARE(line.keys().size(), keys.size());
        for (const QString& key : keys)
            QVERIFY2(line.contains(key), qPrintable(key));
        QCOMPARE(line["model"].toString(), QString("extended"));
        QCOMPARE(line["method"].toString(), QString("least-squares"));
        QCOMPARE(line["samples"].toArray().size(), 8);
        QVERIFY(line["kMix"].toDouble() >= 0);
        // Its Rms is that of its samples.
        double sum = 0;
        for (const QJsonValue& sample : line["samples"].toArray()) {
            const QJsonArray row = sample.toArray();
            // The difference of the two temperatures in a row is squared, so their order does not
            // matter. The division by 8 below relies on the sample count checked above.
            sum += std::pow(row[1].toDouble() - row[2].toDouble(), 2);
        }
        QVERIFY(std::fabs(std::sqrt(sum / 8) - line["Rms"].toDouble()) < 1e-9);
        // The extended model holds the heat-balance model: it fits at least as well as a free
        // kNight.
        const CliOutcome heatBalance = RunCli({"fit", "--station", kStation, "--month", "7",
                                               "--method", "least-squares", "--free-knight"});
        // A model that contains another cannot have a larger least-squares minimum; the 1e-6 is
        // slack for numerical error.
        QVERIFY(line["Rms"].toDouble() <= heatBalance.lines[0]["Rms"].toDouble() + 1e-6);
    }

    void shapeLines_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("parameters");
        const QStringList daily{"Tmin", "Tmax", "TminNext", "sunrise", "sunset"};
        QTest::newRow("parton-logan") << "parton-logan" << daily;
        QTest::newRow("linvill") << "linvill" << daily;
        QTest::newRow("wave") << "wave" << daily;
        QTest::newRow("cesaraccio") << "cesaraccio" << daily;
        QTest::newRow("harmonic") << "harmonic" << QStringList{"Tmean", "A1", "peak1"};
        QTest::newRow("harmonic2")
            << "harmonic2" << QStringList{"Tmean", "A1", "peak1", "A2", "peak2"};
    }
    void shapeLines() {
        QFETCH(QString, method);
        QFETCH(QStringList, parameters);
        const CliOutcome outcome =
            RunCli({"fit", "--station", kStation, "--month", "7", "--method", method});
        QCOMPARE(outcome.status, 0);
        const QJsonObject line = outcome.lines[0];
        QCOMPARE(line["method"].toString(), method);
        QCOMPARE(line["month"].toInt(), 7);
        // For harmonic this is 3 + 5 = 8 keys, for wave 5 + 5 = 10, so an added key such as
        // "model" fails the row.
        QCOMPARE(line.keys().size(), parameters.size() + 5); // month, Rms, MaxDev, samples, method
        for (const QString& key : parameters)
            QVERIFY2(line[key].isDouble(), qPrintable(key));
        // The largest deviation is never below the root mean square: deviations of 3 and 4 give an
        // Rms of about 3.54 and a MaxDev of 4.
        QVERIFY(line["Rms"].toDouble() >= 0 && line["MaxDev"].toDouble() >= line["Rms"].toDouble());
        QCOMPARE(line["samples"].toArray().size(), 8);
    }

    void builtInStation() {
        // Four observed hours: a three-parameter shape fits, the extended model's four do not.
        const CliOutcome wave = RunCli({"fit", "--month", "7", "--method", "wave"});
        QCOMPARE(wave.status, 0);
        QCOMPARE(wave.lines[0]["samples"].toArray().size(), 4);
        const CliOutcome extended = RunCli({"fit", "--month", "7", "--model", "extended"});
        // Status 1 is for a well-formed command whose data cannot be fitted; the usage errors
        // below expect 2.
        QCOMPARE(extended.status, 1);
        QVERIFY(extended.lines.isEmpty());
        // The message has to contain a 5, one more than the four samples there are.
        QVERIFY2(extended.errors.contains("5"), qPrintable(extended.errors));
        // The model's fit prints what it printed, with and without naming the model.
        QCOMPARE(Stdout({"fit", "--all"}), Stdout({"fit", "--all", "--model", "heat-balance"}));
    }

    void usage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("extended by the automatic fit")
            << QStringList{"fit", "--model", "extended", "--method", "auto"};
        QTest::newRow("extended with a shape")
            << QStringList{"fit", "--model", "extended", "--method", "wave"};
        QTest::newRow("extended with --free-knight")
            << QStringList{"fit", "--model", "extended", "--free-knight"};
        QTest::newRow("unknown model") << QStringList{"fit", "--model", "two-layer"};
        QTest::newRow("unknown shape") << QStringList{"fit", "--method", "sine"};
        QTest::newRow("network extended by the automatic fit")
            << QStringList{"network", kStation, "--model", "extended", "--method", "auto"};
    }
    // The refused options must leave nothing on standard output, so a caller never reads a partial
    // result.
    void usage() {
        QFETCH(QStringList, args);
        const CliOutcome outcome = RunCli(args);
        QCOMPARE(outcome.status, 2);
        QVERIFY(outcome.lines.isEmpty());
    }

    void networkTable() {
        const QByteArray model = Stdout({"network", kStation, "--jobs", "1"});
        // Without a chosen model or shape the header must not gain the extra last column.
        QVERIFY(!model.split('\n')[0].endsWith(",parameters"));
        const QList<QByteArray> extended =
            Stdout({"network", kStation, "--jobs", "1", "--model", "extended"}).split('\n');
        QVERIFY(extended[0].endsWith(",error,parameters"));
        QVERIFY(extended[1].contains("\"extended\""));
        // The opening quote is part of the match, so kMix has to be the first name in its quoted
        // field; Tmin is held to the same below.
        QVERIFY(extended[1].contains("\"kMix="));
        const QList<QByteArray> shape =
            Stdout({"network", kStation, "--jobs", "1", "--method", "linvill"}).split('\n');
        QVERIFY(shape[0].endsWith(",parameters"));
        QVERIFY(shape[1].contains("\"linvill\""));
        QVERIFY(shape[1].contains("\"Tmin="));
    }
};

// Runs without a GUI application, so no display is needed. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestCliAlternatives)
#include "test_cli_alternatives.moc"
