// The command line's hours from daily extremes ("hourly") and its measure of how well they are
// rebuilt ("validate"), run as a user runs them on stations the test writes.

#include "cli_runner.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <map>
#include <numbers>
#include <set>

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
QString WriteStationOf(const QTemporaryDir& dir, QDate first, QDate last,
                       const QByteArray& daily = {}, QDate gapDay = {}) {
    QByteArray record = "time,temperature\n";
    for (QDate date = first; date <= last; date = date.addDays(1))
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

QString WriteStation(const QTemporaryDir& dir, int firstYear, int lastYear,
                     const QByteArray& daily = {}, QDate gapDay = {}) {
    return WriteStationOf(dir, QDate(firstYear, 1, 1), QDate(lastYear, 12, 31), daily, gapDay);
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

// A line of validate: the model against each other method, its ratio within its interval and the
// share of days it is closer a share; none against itself.
void CheckComparison(const QJsonObject& line) {
    const QString method = line["method"].toString();
    if (method == "model") {
        QVERIFY(!line.contains("model_ratio") && !line.contains("model_better"));
        return;
    }
    const double ratio = line["model_ratio"].toDouble();
    QVERIFY2(line["model_ratio_low"].toDouble() <= ratio &&
                 ratio <= line["model_ratio_high"].toDouble() && ratio > 0,
             qPrintable(method));
    const double better = line["model_better"].toDouble(-1);
    QVERIFY2(better >= 0 && better <= 1, qPrintable(method));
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
    void sumsAreSumsOfTheHours();
    void ghcnDailyFlagsCounted();
    void hourlyRefuses_data();
    void hourlyRefuses();
    void calibratedShapes();
    void calibratedMonthRefusedByName();
    void shapesLeaveSunlessDaysEmpty_data();
    void shapesLeaveSunlessDaysEmpty();
    void modelTakesDefaultsForARecordOfNoMonth();
    void ctrlCStopsACompressedDailyRecord();
    void validateSyntheticStation();
    void validateSeed();
    void validateMonthsWithoutTrainingDays();
    void validateRefuses_data();
    void validateRefuses();
    void oneYearCannotBeValidated_data();
    void oneYearCannotBeValidated();
    void stationWithItsDailyRecord();
    void severalTimeColumnsHintAtTheFormat();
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

// Parton & Logan fitted to the station's record and its empirical curve: the same days as the
// others, each day's hours within its extremes (the curve) and warmest in the afternoon, as the
// record is.
void TestCliDaily::calibratedShapes() {
    const QTemporaryDir dir;
    const QString station = WriteStation(dir, 2017, 2018, kDaily);
    for (const QString method : {"parton-logan-fitted", "empirical"}) {
        QByteArray out;
        const CliOutcome outcome =
            RunRaw({"hourly", "--station", station, "--method", method}, out);
        QVERIFY2(outcome.status == 0, qPrintable(method + ": " + outcome.errors));
        const Table table = ParseTable(out);
        QVERIFY(table.rowErrors.isEmpty());
        QCOMPARE(table.days.size(), std::size_t(8));
        for (const QByteArray& line : kDaily.split('\n').mid(1)) {
            const QList<QByteArray> fields = line.split(',');
            if (fields.size() != 3 || fields[2].isEmpty()) continue;
            const std::vector<double>& hours = table.days.at(QString::fromUtf8(fields[0]));
            const auto [low, high] = std::minmax_element(hours.begin(), hours.end());
            QVERIFY2(high - hours.begin() >= 12 && high - hours.begin() <= 17,
                     qPrintable(method + " " + fields[0]));
            if (method == "empirical")
                QVERIFY(*low >= fields[1].toDouble() - 1e-9 &&
                        *high <= fields[2].toDouble() + 1e-9);
        }
    }
}

// An hourly record of three weeks of July: the curve has no January, and says so.
void TestCliDaily::calibratedMonthRefusedByName() {
    const QTemporaryDir dir;
    const QString station = WriteStationOf(dir, QDate(2019, 7, 1), QDate(2019, 7, 21), kDaily);
    QByteArray out;
    const CliOutcome outcome =
        RunRaw({"hourly", "--station", station, "--method", "empirical"}, out);
    QCOMPARE(outcome.status, 1);
    QVERIFY(out.isEmpty());
    QVERIFY2(outcome.errors.contains("в месяце 1 обучающих суток (хотя бы 18 часов) 0, а нужно не "
                                     "меньше 10"),
             qPrintable(outcome.errors));
    QCOMPARE(
        RunRaw({"hourly", "--station", station, "--method", "parton-logan-fitted"}, out).status, 0);
}

// --sum: a row a day, each sum that of the day's 24 hours as the same run writes them.
void TestCliDaily::sumsAreSumsOfTheHours() {
    const QTemporaryDir dir;
    const QString station = WriteDailyStation(dir, kDaily);
    const QStringList run{"hourly", "--station", station, "--daily", dir.filePath("daily.csv")};
    QByteArray hoursOut, sumsOut;
    QCOMPARE(RunRaw(run, hoursOut).status, 0);
    const CliOutcome outcome =
        RunRaw(run + QStringList{"--sum", "hours-below:7.2,hours-in:0:7.2,degree-hours-above:10,"
                                          "degree-hours-below:-1.5"},
               sumsOut);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.errors));
    const Table hours = ParseTable(hoursOut);
    QList<QByteArray> lines = sumsOut.trimmed().split('\n');
    QCOMPARE(lines.takeFirst(),
             QByteArray("date,hours-below:7.2,hours-in:0:7.2,degree-hours-above:10,"
                        "degree-hours-below:-1.5"));
    QCOMPARE(static_cast<std::size_t>(lines.size()), hours.days.size());
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(',');
        QCOMPARE(fields.size(), 5);
        const std::vector<double>& day = hours.days.at(QString::fromUtf8(fields[0]));
        double below = 0, band = 0, above = 0, cold = 0;
        for (const double T : day) {
            below += T <= 7.2;
            band += T > 0 && T <= 7.2;
            above += std::max(T - 10, 0.0);
            cold += std::max(-1.5 - T, 0.0);
        }
        QCOMPARE(fields[1].toDouble(), below);
        QCOMPARE(fields[2].toDouble(), band);
        QCOMPARE(fields[3].toDouble(), above);
        QCOMPARE(fields[4].toDouble(), cold);
    }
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
    QTest::newRow("calibrated without an hourly record")
        << QStringList{"hourly", "--station", "STATION", "--method", "empirical"} << 1
        << "строятся по часовому ряду станции, а его нет";
    QTest::newRow("output in no folder")
        << QStringList{"hourly", "--station", "STATION", "--output", "DIR/none/hours.csv"} << 1
        << "none/hours.csv\" не записывается: папки";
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

void TestCliDaily::shapesLeaveSunlessDaysEmpty_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("empty"); // days left empty: of polar night and of midnight sun
    QTest::newRow("model") << "model" << 0;
    for (const char* shape : {"parton-logan", "linvill", "wave", "cesaraccio"})
        QTest::newRow(shape) << shape << 4;
}

// Near the pole the shapes, made of a day between sunrise and sunset and a night, do not hold:
// the days of polar night and of midnight sun are left empty and counted, never drawn past the
// day's extremes; the model rebuilds them within their extremes.
void TestCliDaily::shapesLeaveSunlessDaysEmpty() {
    QFETCH(QString, method);
    QFETCH(int, empty);
    const QTemporaryDir dir;
    Write(dir.filePath("daily.csv"), "date,tmin,tmax\n"
                                     "2019-12-10,-30,-15\n2019-12-11,-20,-10\n"
                                     "2019-06-20,-2,3\n2019-06-21,-1,1\n");
    Write(dir.filePath("pole.json"), R"({"name": "Полюс", "latitude": 89.99, "longitude": 0,
                                         "utc_offset": 0, "daily": "daily.csv"})");
    QByteArray out;
    const CliOutcome outcome =
        RunRaw({"hourly", "--station", dir.filePath("pole.json"), "--method", method}, out);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.errors));
    const std::map<QString, std::pair<double, double>> extremes{{"2019-12-10", {-30, -15}},
                                                                {"2019-12-11", {-20, -10}},
                                                                {"2019-06-20", {-2, 3}},
                                                                {"2019-06-21", {-1, 1}}};
    std::set<QString> emptyDays;
    int lines = 0;
    for (const QByteArray& line : out.split('\n').mid(1)) {
        if (line.isEmpty()) continue;
        ++lines;
        const QList<QByteArray> fields = line.split(',');
        QCOMPARE(fields.size(), 3);
        const QString date = QString::fromUtf8(fields[0]);
        if (fields[2].isEmpty()) {
            emptyDays.insert(date);
            continue;
        }
        const double T = fields[2].toDouble();
        QVERIFY2(T >= extremes.at(date).first - 1e-9 && T <= extremes.at(date).second + 1e-9,
                 line.constData());
    }
    QCOMPARE(lines, 4 * 24);
    QCOMPARE(static_cast<int>(emptyDays.size()), empty);
    QCOMPARE(outcome.errors.contains("дней без восхода и заката солнца (полярная ночь или "
                                     "полярный день): 4, первый 2019-06-20"),
             empty > 0);
    // Their sums are empty too.
    QByteArray sums;
    QCOMPARE(RunRaw({"hourly", "--station", dir.filePath("pole.json"), "--method", method, "--sum",
                     "hours-below:0"},
                    sums)
                 .status,
             0);
    QCOMPARE(sums.count(",\n"), empty);
}

// A station whose hourly record covers no month: the model takes every month's defaults, as for
// a station with only a daily record.
void TestCliDaily::modelTakesDefaultsForARecordOfNoMonth() {
    const QTemporaryDir dir;
    const QString dailyOnly = WriteDailyStation(dir, kDaily);
    Write(dir.filePath("few.csv"), "time,temperature\n2019-01-01T00:00,1\n2019-01-01T01:00,2\n");
    Write(dir.filePath("few.json"), R"({"name": "Суточная", "latitude": 50, "longitude": 10,
        "utc_offset": 1, "observations": "few.csv", "time_column": "time",
        "temperature_column": "temperature", "daily": "daily.csv"})");
    QByteArray fromDefaults, fromFew;
    QCOMPARE(RunRaw({"hourly", "--station", dailyOnly}, fromDefaults).status, 0);
    const CliOutcome outcome = RunRaw({"hourly", "--station", dir.filePath("few.json")}, fromFew);
    QVERIFY2(outcome.status == 0, qPrintable(outcome.errors));
    QCOMPARE(fromFew, fromDefaults);
}

// A compressed daily record that expands to some 2 GB of one day's rows (a gzip bomb): its reading
// shows its progress and stops at Ctrl+C, leaving no table behind.
void TestCliDaily::ctrlCStopsACompressedDailyRecord() {
    const QTemporaryDir dir;
    const QString station = WriteDailyStation(dir, kDaily);
    // The header, then members of 1 MB of rows, compressed: gzip members one after another are
    // one stream.
    const auto compress = [&](const QByteArray& text) {
        const QString member = dir.filePath("member.gz");
        const gzFile out = gzopen(QFile::encodeName(member).constData(), "wb9");
        if (!out) return QByteArray();
        gzwrite(out, text.constData(), static_cast<unsigned>(text.size()));
        gzclose(out);
        return Read(member);
    };
    QByteArray rows;
    while (rows.size() < (1 << 20))
        rows += "2019-01-10,-7.5,-1.25\n";
    const QByteArray header = compress("date,tmin,tmax\n");
    const QByteArray member = compress(rows);
    QVERIFY(!header.isEmpty() && !member.isEmpty());
    QFile bomb(dir.filePath("bomb.csv.gz"));
    QVERIFY(bomb.open(QIODevice::WriteOnly));
    QCOMPARE(bomb.write(header), header.size());
    for (int i = 0; i < 2000; ++i)
        QCOMPARE(bomb.write(member), member.size());
    bomb.close();

    PseudoTerminal terminal;
    QVERIFY(terminal.IsOpen());
    QProcess process;
    process.setProcessEnvironment(CliEnvironment());
    StartCli(process,
             {"hourly", "--station", station, "--daily", bomb.fileName(), "--output",
              dir.filePath("hours.csv")},
             terminal.AsStandardError());
    QVERIFY(process.waitForStarted(60000));
    terminal.CloseTerminalSide();
    QVERIFY(terminal.ReadUntil('%').contains("hourly: "));
    QVERIFY(kill(static_cast<pid_t>(process.processId()), SIGINT) == 0);
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 130);
    QCOMPARE(QDir(dir.path()).entryList({"hours.csv*"}, QDir::Files), QStringList());
}

// Three years of a smooth synthetic record: every method rebuilds the test year's days closely,
// the figures add up over the months, and a day with a gap of five hours is left out.
void TestCliDaily::validateSyntheticStation() {
    const QTemporaryDir dir;
    const QString station = WriteStation(dir, 2016, 2018, {}, QDate(2018, 3, 10));
    for (const QStringList& years : {QStringList{}, QStringList{"--test-years", "2018"}}) {
        const CliOutcome outcome = RunCli(QStringList{"validate", "--station", station} + years);
        QVERIFY2(outcome.status == 0, qPrintable(outcome.errors));
        QCOMPARE(outcome.lines.size(), 12 * 7 + 1);
        const QJsonObject summary = outcome.lines.back();
        QVERIFY(summary["summary"].toBool());
        QCOMPARE(summary["test_years"].toArray(), (QJsonArray{2018, 2018}));
        QCOMPARE(summary["fit_years"].toArray(), (QJsonArray{2016, 2017}));
        QCOMPARE(summary["test_days"].toInt(), 364);
        QCOMPARE(summary["days_left_out"].toInt(), 1);
        QCOMPARE(summary["seed"].toInteger(), 20260401);
        QCOMPARE(summary["refused"].toArray(), QJsonArray());

        std::map<QString, std::pair<double, double>> squares; // method → (Σ n·rmse², Σ n)
        for (const QJsonObject& line : outcome.lines.mid(0, 84)) {
            const int month = line["month"].toInt();
            const int days = QDate(2018, month, 1).daysInMonth() - (month == 3 ? 1 : 0);
            QCOMPARE(line["days"].toInt(), days);
            QCOMPARE(line["values"].toInt(), days * 24);
            const double rmse = line["rmse"].toDouble();
            QVERIFY(rmse >= std::abs(line["bias"].toDouble()));
            QVERIFY(line["max_time_abs_error"].toDouble() >=
                    std::abs(line["max_time_error"].toDouble()));
            CheckComparison(line);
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
        QCOMPARE(methods.size(), 7);
        for (const QJsonValue& value : methods) {
            const QJsonObject method = value.toObject();
            CheckComparison(method);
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

// The same seed, the same output to the last digit; another seed moves the intervals only.
void TestCliDaily::validateSeed() {
    const QTemporaryDir dir;
    const QString station = WriteStation(dir, 2017, 2018);
    QByteArray first, again, other;
    QCOMPARE(RunRaw({"validate", "--station", station, "--seed", "7"}, first).status, 0);
    QCOMPARE(RunRaw({"validate", "--station", station, "--seed", "7"}, again).status, 0);
    QCOMPARE(RunRaw({"validate", "--station", station, "--seed", "8"}, other).status, 0);
    QCOMPARE(again, first);
    QVERIFY(other != first);
    const auto summary = [](const QByteArray& out) {
        return QJsonDocument::fromJson(out.trimmed().split('\n').last()).object();
    };
    QCOMPARE(summary(first)["seed"].toInteger(), 7);
    const QJsonArray a = summary(first)["methods"].toArray(),
                     b = summary(other)["methods"].toArray();
    for (qsizetype i = 0; i < a.size(); ++i)
        QCOMPARE(a[i].toObject()["model_ratio"], b[i].toObject()["model_ratio"]);
}

// Fit years that hold only July to December: the empirical curve has no rows for January to
// June and names each of them in "refused"; the other methods rebuild every month.
void TestCliDaily::validateMonthsWithoutTrainingDays() {
    const QTemporaryDir dir;
    const QString station = WriteStationOf(dir, QDate(2017, 7, 1), QDate(2018, 12, 31));
    const CliOutcome outcome = RunCli({"validate", "--station", station});
    QVERIFY2(outcome.status == 0, qPrintable(outcome.errors));
    QCOMPARE(outcome.lines.size(), 12 * 6 + 6 + 1);
    for (const QJsonObject& line : outcome.lines.mid(0, outcome.lines.size() - 1))
        if (line["method"].toString() == "empirical") QVERIFY(line["month"].toInt() >= 7);
    const QJsonArray refused = outcome.lines.back()["refused"].toArray();
    QCOMPARE(refused.size(), 6);
    for (int month = 1; month <= 6; ++month) {
        const QJsonObject refusal = refused[month - 1].toObject();
        QCOMPARE(refusal["method"].toString(), QString("empirical"));
        QCOMPARE(refusal["month"].toInt(), month);
        QVERIFY2(refusal["reason"].toString().contains(QString("в месяце %1 обучающих суток (хотя "
                                                               "бы 18 часов) 0")
                                                           .arg(month)),
                 qPrintable(refusal["reason"].toString()));
    }
    // Its comparison with the model covers only the days it rebuilt.
    for (const QJsonValue& value : outcome.lines.back()["methods"].toArray())
        if (value.toObject()["method"].toString() == "empirical")
            QCOMPARE(value.toObject()["days"].toInt(), 184);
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

// A record of one year cannot be validated, whatever its clock: a record in UTC at a station
// ahead of UTC (or behind it) spills a few hours into the next (or the last) year of the
// station's clock, which is no year of its own.
void TestCliDaily::oneYearCannotBeValidated_data() {
    QTest::addColumn<int>("utcOffset");
    QTest::addColumn<QString>("zone");
    QTest::newRow("station's clock") << 1 << "";
    QTest::newRow("UTC, station ahead") << 3 << "UTC";
    QTest::newRow("UTC, station behind") << -8 << "UTC";
}

void TestCliDaily::oneYearCannotBeValidated() {
    QFETCH(int, utcOffset);
    QFETCH(QString, zone);
    const QTemporaryDir dir;
    const QString station = WriteStation(dir, 2018, 2018);
    QByteArray json = Read(station);
    json.replace("\"utc_offset\": 1", "\"utc_offset\": " + QByteArray::number(utcOffset));
    if (!zone.isEmpty()) json.replace("}\n", ", \"time_zone\": \"" + zone.toUtf8() + "\"}\n");
    Write(station, json);
    const CliOutcome outcome = RunCli({"validate", "--station", station});
    QCOMPARE(outcome.status, 1);
    QVERIFY(outcome.lines.isEmpty());
    QVERIFY2(outcome.errors.contains("в нём один год (2018), а один год проверить нельзя"),
             qPrintable(outcome.errors));
    const CliOutcome english = RunCli({"validate", "--station", station}, {"LANG=en_US.UTF-8"});
    QVERIFY2(english.errors.contains("one year cannot be validated"), qPrintable(english.errors));
}

// station --record … --daily FILE --write-station writes the daily record beside the hourly one,
// relative to the station file, and hourly then reads it without --daily.
void TestCliDaily::stationWithItsDailyRecord() {
    const QTemporaryDir dir;
    WriteStation(dir, 2018, 2018, kDaily);
    QDir(dir.path()).mkdir("stations");
    const QString written = dir.filePath("stations/made.json");
    const CliOutcome made = RunCli({"station", "--record", dir.filePath("hourly.csv"), "--latitude",
                                    "50", "--longitude", "10", "--utc-offset", "1", "--time-column",
                                    "time", "--temperature-column", "temperature", "--daily",
                                    dir.filePath("daily.csv"), "--write-station", written});
    QVERIFY2(made.status == 0, qPrintable(made.errors));
    QVERIFY2(Read(written).contains("\"daily\": \"../daily.csv\""), Read(written).constData());

    QByteArray ownDaily, givenDaily;
    QCOMPARE(RunRaw({"hourly", "--station", written}, ownDaily).status, 0);
    QCOMPARE(
        RunRaw({"hourly", "--station", written, "--daily", dir.filePath("daily.csv")}, givenDaily)
            .status,
        0);
    QCOMPARE(ParseTable(ownDaily).days.size(), std::size_t{8});
    QCOMPARE(ownDaily, givenDaily);

    const CliOutcome misuse = RunCli({"station", "--station", written, "--daily", "daily.csv"});
    QCOMPARE(misuse.status, 2);
    QVERIFY2(misuse.errors.contains("--daily goes with --record"), qPrintable(misuse.errors));
}

// A time of several columns that is not ISO 8601 once joined: the message names the format
// that is missing.
void TestCliDaily::severalTimeColumnsHintAtTheFormat() {
    const QTemporaryDir dir;
    Write(dir.filePath("columns.csv"),
          "year,month,day,hour,t\n2018,1,1,0,-3.5\n2018,1,1,1,-4\n2018,1,1,2,-4.5\n");
    const QStringList record{"station",
                             "--record",
                             dir.filePath("columns.csv"),
                             "--latitude",
                             "50",
                             "--longitude",
                             "10",
                             "--utc-offset",
                             "1",
                             "--temperature-column",
                             "t",
                             "--time-column"};
    const CliOutcome failed =
        RunCli(record + QStringList{"year,month,day,hour"}, {"LANG=en_US.UTF-8"});
    QCOMPARE(failed.status, 1);
    QVERIFY2(failed.errors.contains("--time-format") && failed.errors.contains("%Y %m %d %H"),
             qPrintable(failed.errors));
    const CliOutcome read = RunCli(record + QStringList{"year,month,day,hour", "--time-format",
                                                        "%Y %m %d %H", "--min-count", "1"});
    QVERIFY2(read.status == 0, qPrintable(read.errors));
}

QTEST_GUILESS_MAIN(TestCliDaily)
#include "test_cli_daily.moc"
