// The command line never prints an undeterminable fit as a result and never starts work that
// cannot end in reasonable time: polar night refused, a flat response flagged, steps bounded,
// each message showing the step as it was typed.

#include "cli_runner.h"
#include "station_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString kData = QStringLiteral(DIURNAL_TEST_DATA) + "/station/";

// A station of the three-season record with some keys changed, in its own directory.
class SeasonStation {
public:
    explicit SeasonStation(const std::vector<std::pair<std::string, std::string>>& changes)
        : station_(StationJson(Changes(changes))) {
        QFile::copy(kData + "months_record.csv", station_.Dir() + "/months_record.csv");
    }
    QString Path() const { return QString::fromStdString(station_.StationPath()); }

private:
    static std::vector<std::pair<std::string, std::string>>
    Changes(std::vector<std::pair<std::string, std::string>> changes) {
        changes.insert(changes.begin(), {{"observations", "\"months_record.csv\""},
                                         {"time_column", "\"time\""},
                                         {"temperature_column", "\"t_air\""},
                                         {"bin_minutes", "180"},
                                         {"min_count", "2"}});
        return changes;
    }
    TempStation station_;
};

} // namespace

class TestCliBounds : public QObject {
    Q_OBJECT
private slots:
    // January at 78° N: the sun never rises, and neither fit gives numbers.
    void polarNightRefused_data() {
        QTest::addColumn<QStringList>("method");
        QTest::newRow("automatic") << QStringList{"--method", "auto"};
        QTest::newRow("least squares") << QStringList{"--method", "least-squares"};
        QTest::newRow("least squares, free kNight")
            << QStringList{"--method", "least-squares", "--free-knight"};
    }
    void polarNightRefused() {
        QFETCH(QStringList, method);
        const SeasonStation station({{"latitude", "78"}, {"longitude", "15"}});
        const CliOutcome outcome =
            RunCli(QStringList{"fit", "--station", station.Path(), "--month", "1"} + method);
        QCOMPARE(outcome.status, 1);
        QVERIFY(outcome.lines.isEmpty());
        QVERIFY2(outcome.errors.contains("солнце весь день под горизонтом"),
                 qPrintable(outcome.errors));
    }

    // The same record at the South Pole: in January the sun circles at nearly one height, so the
    // day's shape cannot tell kDay from TGround (numbers of thousands of degrees, flagged); in
    // July it never rises.
    void southPoleFromARecord_data() { polarNightRefused_data(); }
    void southPoleFromARecord() {
        QFETCH(QStringList, method);
        const SeasonStation station({{"latitude", "-89.997"}, {"longitude", "0"}});
        const CliOutcome january =
            RunCli(QStringList{"fit", "--station", station.Path(), "--month", "1"} + method);
        QCOMPARE(january.status, 0);
        QCOMPARE(january.lines.size(), 1);
        QCOMPARE(january.lines[0]["ill_conditioned"].toBool(), true);
        const CliOutcome july =
            RunCli(QStringList{"fit", "--station", station.Path(), "--month", "7"} + method);
        QCOMPARE(july.status, 1);
        QVERIFY(july.lines.isEmpty());
        QVERIFY2(july.errors.contains("солнце весь день под горизонтом"), qPrintable(july.errors));
    }

    // kNight 0.01: TGround would be hundreds of degrees off; the line says so.
    void flatResponseFlagged_data() {
        QTest::addColumn<QStringList>("method");
        QTest::newRow("automatic") << QStringList{"--method", "auto"};
        QTest::newRow("least squares") << QStringList{"--method", "least-squares"};
    }
    void flatResponseFlagged() {
        QFETCH(QStringList, method);
        const SeasonStation station({{"latitude", "48.5"}, {"kNight", "0.01"}});
        const CliOutcome outcome =
            RunCli(QStringList{"fit", "--station", station.Path(), "--month", "7"} + method);
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.lines.size(), 1);
        QCOMPARE(outcome.lines[0]["ill_conditioned"].toBool(), true);
    }

    // The same station at its ordinary kNight: an answer, no flag.
    void ordinaryStationNotFlagged() {
        const SeasonStation station({{"latitude", "48.5"}, {"longitude", "2.3"}});
        for (const char* method : {"auto", "least-squares"}) {
            const CliOutcome outcome =
                RunCli({"fit", "--station", station.Path(), "--month", "7", "--method", method});
            QCOMPARE(outcome.status, 0);
            QVERIFY(!outcome.lines[0].contains("ill_conditioned"));
        }
    }

    void stepBounded_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("run, 1e-320 min")
            << QStringList{"run", "--step", "1e-320"} << "dt = 1e-320 мин слишком мал";
        QTest::newRow("run, 1e-7 min")
            << QStringList{"run", "--step", "1e-7"} << "больше 10^10 шагов";
        QTest::newRow("automatic fit, 1e-320 min")
            << QStringList{"fit", "--step", "1e-320"} << "dt = 1e-320 мин слишком мал";
        QTest::newRow("automatic fit, a day")
            << QStringList{"fit", "--step", "1440", "--knight", "1"} << "не короче суток";
        QTest::newRow("least squares, 1e-320 min")
            << QStringList{"fit", "--method", "least-squares", "--step", "1e-320"}
            << "dt = 1e-320 мин слишком мал: в сутках было бы 1.44e+323 шагов";
        QTest::newRow("least squares, free kNight, 0.000000100 min")
            << QStringList{"fit",           "--method", "least-squares",
                           "--free-knight", "--step",   "0.000000100"}
            << "dt = 0.000000100 мин слишком мал: в сутках было бы 14400000000 шагов";
        QTest::newRow("least squares, two days")
            << QStringList{"fit", "--method", "least-squares", "--free-knight", "--step", "2880"}
            << "не короче суток";
    }
    void stepBounded() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const CliOutcome outcome = RunCli(args);
        QCOMPARE(outcome.status, 1);
        QVERIFY(outcome.lines.isEmpty());
        QVERIFY2(outcome.errors.contains(message), qPrintable(outcome.errors));
    }
};

QTEST_GUILESS_MAIN(TestCliBounds)
#include "test_cli_bounds.moc"
