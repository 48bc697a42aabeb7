// The command line's hours from daily extremes ("hourly") and its measure of how well they are
// rebuilt ("validate"), run as a user runs them on stations the test writes.

#include "cli_runner.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>
#include <numbers>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A day's temperature at `hour` of the station's clock: a daily wave warmest at 15:00 on a
// seasonal mean, its mean and swing changing from day to day.
double Synthetic(const QDate& date, double hour) {
    const double pi = std::numbers::pi;
    const int day = static_cast<int>(date.toJulianDay() % 100000);
    const double season = 8 - 12 * std::cos(2 * pi * (date.dayOfYear() - 15) / 365.0);
    const double mean = season + 1.5 * std::sin(day * 1.3);
    const double swing = 4 + 2 * std::sin(day * 0.7);
    return mean - swing * std::cos(2 * pi * (hour - 3) / 24);
}

// A station at 50° N, 10° E, an hour ahead of UTC, with an hourly record of `years` on its own
// clock (hourly.csv) and, when `daily` is given, a daily record (daily.csv). `gapDay` loses its
// hours from 09:00 to 13:00.
QString WriteStation(const QTemporaryDir& dir, int firstYear, int lastYear,
                     const QByteArray& daily = {}, QDate gapDay = {}) {
    QByteArray record = "time,temperature\n";
    for (QDate date(firstYear, 1, 1); date.year() <= lastYear; date = date.addDays(1))
        for (int hour = 0; hour < 24; ++hour) {
            if (date == gapDay && hour >= 9 && hour <= 13) continue;
            record +=
                date.toString(Qt::ISODate).toUtf8() + QString("T%1:00,%2\n")
                                                          .arg(hour, 2, 10, QChar('0'))
                                                          .arg(Synthetic(date, hour), 0, 'f', 2)
                                                          .toUtf8();
        }
    Write(dir.filePath("hourly.csv"), record);
    QByteArray json = R"({"name": "Синтетическая", "latitude": 50, "longitude": 10,
        "utc_offset": 1, "observations": "hourly.csv", "time_column": "time",
        "temperature_column": "temperature")";
    if (!daily.isEmpty()) {
        Write(dir.filePath("daily.csv"), daily);
        json += R"(, "daily": "daily.csv")";
    }
    Write(dir.filePath("station.json"), json + "}\n");
    return dir.filePath("station.json");
}

// A station of the same place with only a daily record.
QString WriteDailyStation(const QTemporaryDir& dir, const QByteArray& daily) {
    Write(dir.filePath("daily.csv"), daily);
    Write(dir.filePath("daily_only.json"),
          R"({"name": "Суточная", "latitude": 50, "longitude": 10, "utc_offset": 1,
              "daily": "daily.csv"})");
    return dir.filePath("daily_only.json");
}

// Nine days of January and July 2019 with a day missing its Tmax between them.
const QByteArray kDaily = "date,tmin,tmax\n"
                          "2019-01-10,-7.5,-1.25\n"
                          "2019-01-11,-9,-3\n"
                          "2019-01-12,-4,2.5\n"
                          "2019-01-13,-2,\n"
                          "2019-01-14,-6.5,0.5\n"
                          "2019-07-01,12.5,27\n"
                          "2019-07-02,14,29.5\n"
                          "2019-07-03,15.5,24\n"
                          "2019-07-04,11,22.75\n";

struct Table {
    QStringList header;
    std::map<QString, std::vector<double>> days; // date → T at 0..23 h
    QStringList rowErrors;
};

// The CSV "date,hour,T", each day's hours checked to run 0..23 in order.
Table ParseTable(const QByteArray& text) {
    Table table;
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) return table;
    table.header = QString::fromUtf8(lines.takeFirst()).split(',');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() != 3) {
            table.rowErrors << QString::fromUtf8(line);
            continue;
        }
        std::vector<double>& hours = table.days[QString::fromUtf8(fields[0])];
        if (fields[1].toInt() != static_cast<int>(hours.size()))
            table.rowErrors << QString::fromUtf8(line);
        hours.push_back(fields[2].toDouble());
    }
    return table;
}

CliOutcome RunRaw(const QStringList& args, QByteArray& out, const QStringList& environment = {}) {
    QProcess process;
    process.setProcessEnvironment(CliEnvironment(environment));
    process.start(DIURNAL_CLI, args);
    process.waitForFinished(120000);
    CliOutcome outcome;
    outcome.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    out = process.readAllStandardOutput();
    outcome.errors = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

} // namespace

class TestCliDaily : public QObject {
    Q_OBJECT
private slots:
    void modelReachesEachDaysExtremes_data();
    void modelReachesEachDaysExtremes();
    void everyMethodRebuildsTheSameDays();
    void ghcnDailyFlagsCounted();
    void hourlyRefuses_data();
    void hourlyRefuses();
    void validateSyntheticStation();
    void validateRefuses_data();
    void validateRefuses();
};

void TestCliDaily::modelReachesEachDaysExtremes_data() {
    QTest::addColumn<bool>("hourlyRecord"); // fitted coefficients, else the defaults
    QTest::addColumn<bool>("toFile");
    QTest::newRow("fitted, to a file") << true << true;
    QTest::newRow("defaults, to standard output") << false << false;
}

// Every day with both extremes gets 24 hours whose lowest and highest are its Tmin and Tmax.
void TestCliDaily::modelReachesEachDaysExtremes() {
    QFETCH(bool, hourlyRecord);
    QFETCH(bool, toFile);
    const QTemporaryDir dir;
    const QString station =
        hourlyRecord ? WriteStation(dir, 2017, 2018, kDaily) : WriteDailyStation(dir, kDaily);
    QStringList args{"hourly", "--station", station};
    if (toFile) args << "--output" << dir.filePath("hours.csv");
    QByteArray out;
    const CliOutcome outcome = RunRaw(args, out);
    QCOMPARE(outcome.status, 0);
    if (toFile) {
        QVERIFY(out.isEmpty());
        out = Read(dir.filePath("hours.csv"));
    }
    // The day without its Tmax is counted on standard error, and where each month's
    // coefficients come from: the hourly record's months, or the defaults without one.
    QVERIFY2(outcome.errors.contains("дней с Tmin и Tmax: 8") &&
                 outcome.errors.contains("пропуски: 1"),
             qPrintable(outcome.errors));
    QVERIFY2(outcome.errors.contains(hourlyRecord ? "6 fitted" : "6 default") &&
                 outcome.errors.contains("12 default") != hourlyRecord,
             qPrintable(outcome.errors));

    const Table table = ParseTable(out);
    QCOMPARE(table.header, (QStringList{"date", "hour", "T"}));
    QVERIFY2(table.rowErrors.isEmpty(), qPrintable(table.rowErrors.join('\n')));
    QCOMPARE(table.days.size(), std::size_t(8));
    QVERIFY(!table.days.count("2019-01-13"));
    for (const QByteArray& line : kDaily.split('\n').mid(1)) {
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() != 3 || fields[2].isEmpty()) continue;
        const QString date = QString::fromUtf8(fields[0]);
        QVERIFY2(table.days.count(date), qPrintable(date));
        const std::vector<double>& hours = table.days.at(date);
        QCOMPARE(hours.size(), std::size_t(24));
        const auto [low, high] = std::minmax_element(hours.begin(), hours.end());
        QVERIFY2(std::abs(*low - fields[1].toDouble()) < 0.01, qPrintable(date));
        QVERIFY2(std::abs(*high - fields[2].toDouble()) < 0.01, qPrintable(date));
        // Warmest in the afternoon, coldest in the night or morning.
        QVERIFY2(high - hours.begin() >= 11 && high - hours.begin() <= 18, qPrintable(date));
    }
}

// Each empirical shape rebuilds the same days and hours as the model, each its own course.
void TestCliDaily::everyMethodRebuildsTheSameDays() {
    const QTemporaryDir dir;
    const QString station = WriteDailyStation(dir, kDaily);
    std::map<QString, Table> tables;
    for (const QString method : {"model", "parton-logan", "linvill", "wave", "cesaraccio"}) {
        QByteArray out;
        const CliOutcome outcome = RunRaw({"hourly", "--station", station, "--daily",
                                           dir.filePath("daily.csv"), "--method", method},
                                          out);
        QVERIFY2(outcome.status == 0, qPrintable(method + ": " + outcome.errors));
        tables[method] = ParseTable(out);
        QVERIFY(tables[method].rowErrors.isEmpty());
        QCOMPARE(tables[method].days.size(), std::size_t(8));
        for (const auto& [date, hours] : tables[method].days)
            for (const double T : hours)
                QVERIFY2(std::isfinite(T) && T > -20 && T < 40, qPrintable(method + " " + date));
    }
    QVERIFY(tables["model"].days != tables["parton-logan"].days);
    QVERIFY(tables["parton-logan"].days != tables["wave"].days);
}

// A GHCN-Daily file given with --daily: flagged values leave their day out and are counted, in
// the user's language.
void TestCliDaily::ghcnDailyFlagsCounted() {
    const QTemporaryDir dir;
    const QString station = WriteDailyStation(dir, kDaily);
    Write(dir.filePath("ghcn.csv"), "GM000001234,20190601,TMAX,251,,,E,\n"
                                    "GM000001234,20190601,TMIN,102,,,E,\n"
                                    "GM000001234,20190602,TMAX,263,,G,E,\n"
                                    "GM000001234,20190602,TMIN,111,,,E,\n"
                                    "GM000001234,20190603,TMAX,240,,,E,\n"
                                    "GM000001234,20190603,TMIN,98,,,E,\n");
    const QStringList args{"hourly", "--station", station, "--daily", dir.filePath("ghcn.csv")};
    QByteArray out;
    const CliOutcome outcome = RunRaw(args, out);
    QCOMPARE(outcome.status, 0);
    QVERIFY2(outcome.errors.contains("значения с флагом качества: 1"), qPrintable(outcome.errors));
    // The same count in the user's language.
    QByteArray same;
    const CliOutcome english = RunRaw(args, same, {"LANGUAGE=en"});
    QVERIFY2(english.errors.contains("values with a quality flag: 1"), qPrintable(english.errors));
    QCOMPARE(same, out);
    const Table table = ParseTable(out);
    QCOMPARE(table.days.size(), std::size_t(2));
    const auto [low, high] =
        std::minmax_element(table.days.at("2019-06-03").begin(), table.days.at("2019-06-03").end());
    QVERIFY(std::abs(*low - 9.8) < 0.01 && std::abs(*high - 24) < 0.01);
}

void TestCliDaily::hourlyRefuses_data() {
    QTest::addColumn<QStringList>("args"); // STATION and DIR stand for the station and its folder
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("no station") << QStringList{"hourly", "--daily", "DIR/daily.csv"} << 2
                                << "--station is required";
    QTest::newRow("unknown method")
        << QStringList{"hourly", "--station", "STATION", "--method", "sine"} << 2 << "sine";
    QTest::newRow("no daily record") << QStringList{"hourly", "--station", "DIR/hourly_only.json"}
                                     << 2 << "hourly needs --daily FILE";
    QTest::newRow("no such daily file")
        << QStringList{"hourly", "--station", "STATION", "--daily", "DIR/none.csv"} << 1
        << "none.csv\": не открывается";
    QTest::newRow("no tmax column")
        << QStringList{"hourly", "--station", "STATION", "--daily", "DIR/no_tmax.csv"} << 1
        << "нет столбца \"tmax\"";
    QTest::newRow("no complete day")
        << QStringList{"hourly", "--station", "STATION", "--daily", "DIR/no_day.csv"} << 1
        << "ни в одном дне нет сразу Tmin и Tmax";
    QTest::newRow("output in no folder")
        << QStringList{"hourly", "--station", "STATION", "--output", "DIR/none/hours.csv"} << 1
        << "не создаётся";
}

// Bad input is refused with a message that says what is wrong; an --output file already there
// is left as it was.
void TestCliDaily::hourlyRefuses() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    const QString station = WriteDailyStation(dir, kDaily);
    Write(dir.filePath("hourly_only.json"),
          R"({"name": "x", "latitude": 50, "longitude": 10, "utc_offset": 1,
              "observations": "daily.csv", "time_column": "date", "temperature_column": "tmin"})");
    Write(dir.filePath("no_tmax.csv"), "date,tmin\n2019-01-01,1\n");
    Write(dir.filePath("no_day.csv"), "date,tmin,tmax\n2019-01-01,1,\n2019-01-02,,3\n");
    const QByteArray before = "date,hour,T\nkept\n";
    Write(dir.filePath("hours.csv"), before);
    args.replaceInStrings("STATION", station).replaceInStrings("DIR", dir.path());
    args << "--output" << dir.filePath("hours.csv");
    if (args.count("--output") > 1) args = args.mid(0, args.size() - 2);
    QByteArray out;
    const CliOutcome outcome = RunRaw(args, out);
    QCOMPARE(outcome.status, status);
    QVERIFY2(outcome.errors.contains(message), qPrintable(outcome.errors));
    QCOMPARE(Read(dir.filePath("hours.csv")), before);
    QCOMPARE(QDir(dir.path()).entryList({"hours.csv.*"}, QDir::Files), QStringList());
}

// Three years of a smooth synthetic record: every method rebuilds the test year's days closely,
// the figures add up over the months, and a day with a gap of five hours is left out.
void TestCliDaily::validateSyntheticStation() {
    const QTemporaryDir dir;
    const QString station = WriteStation(dir, 2016, 2018, {}, QDate(2018, 3, 10));
    for (const QStringList& years : {QStringList{}, QStringList{"--test-years", "2018"}}) {
        const CliOutcome outcome = RunCli(QStringList{"validate", "--station", station} + years);
        QVERIFY2(outcome.status == 0, qPrintable(outcome.errors));
        QCOMPARE(outcome.lines.size(), 12 * 5 + 1);
        const QJsonObject summary = outcome.lines.back();
        QVERIFY(summary["summary"].toBool());
        QCOMPARE(summary["test_years"].toArray(), (QJsonArray{2018, 2018}));
        QCOMPARE(summary["fit_years"].toArray(), (QJsonArray{2016, 2017}));
        QCOMPARE(summary["test_days"].toInt(), 364);
        QCOMPARE(summary["days_left_out"].toInt(), 1);

        std::map<QString, std::pair<double, double>> squares; // method → (Σ n·rmse², Σ n)
        for (const QJsonObject& line : outcome.lines.mid(0, 60)) {
            const int month = line["month"].toInt();
            const int days = QDate(2018, month, 1).daysInMonth() - (month == 3 ? 1 : 0);
            QCOMPARE(line["days"].toInt(), days);
            QCOMPARE(line["values"].toInt(), days * 24);
            const double rmse = line["rmse"].toDouble();
            QVERIFY(rmse >= std::abs(line["bias"].toDouble()));
            QVERIFY(line["max_time_abs_error"].toDouble() >=
                    std::abs(line["max_time_error"].toDouble()));
            // The model's months are rebuilt from the record that covers them; the shapes have
            // no coefficients of the record.
            if (line["method"].toString() == "model")
                QVERIFY2(line["source"].toString() == "fitted" ||
                             line["source"].toString() == "constrained",
                         qPrintable(line["source"].toString()));
            else
                QVERIFY(!line.contains("source"));
            auto& sum = squares[line["method"].toString()];
            sum.first += line["values"].toInt() * rmse * rmse;
            sum.second += line["values"].toInt();
        }
        const QJsonArray methods = summary["methods"].toArray();
        QCOMPARE(methods.size(), 5);
        for (const QJsonValue& value : methods) {
            const QJsonObject method = value.toObject();
            const QString name = method["method"].toString();
            QCOMPARE(method["days"].toInt(), 364);
            const auto& sum = squares.at(name);
            QVERIFY(std::abs(method["rmse"].toDouble() - std::sqrt(sum.first / sum.second)) < 1e-9);
            // A smooth day warmest at 15:00 on the station's clock: each shape follows it
            // within a degree or two, and finds its maximum within a few hours.
            QVERIFY2(method["rmse"].toDouble() < 2, qPrintable(name));
            QVERIFY2(method["max_time_abs_error"].toDouble() < 3, qPrintable(name));
        }
    }
}

void TestCliDaily::validateRefuses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("years without values")
        << QStringList{"--test-years", "2030"} << 1 << "за проверочные годы 2030";
    QTest::newRow("no year left to fit on")
        << QStringList{"--test-years", "2016-2018"} << 1 << "кроме проверочных лет 2016–2018";
    QTest::newRow("years reversed")
        << QStringList{"--test-years", "2018-2016"} << 2 << "the first year is after the last";
    QTest::newRow("not years") << QStringList{"--test-years", "last"} << 2
                               << "--test-years must be a year";
}

void TestCliDaily::validateRefuses() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    const QTemporaryDir dir;
    const QString station = WriteStation(dir, 2016, 2018);
    const CliOutcome outcome = RunCli(QStringList{"validate", "--station", station} + args);
    QCOMPARE(outcome.status, status);
    QVERIFY(outcome.lines.isEmpty());
    QVERIFY2(outcome.errors.contains(message), qPrintable(outcome.errors));
}

QTEST_GUILESS_MAIN(TestCliDaily)
#include "test_cli_daily.moc"
