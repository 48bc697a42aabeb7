// The command line with a user's station and the least-squares fit, run as a user runs it.

#include "cli_runner.h"
#include "station_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cmath>
#include <numbers>
#include <sys/stat.h>

namespace {

// The path starts from the compile-time DIURNAL_TEST_DATA, so the tests do not depend on the
// folder they are started in. The checks below lean on this station's contents: data in January
// only, in three bins, with a kNight of 2.5.
QString Fixture() {
    return QString(DIURNAL_TEST_DATA) + "/station/fixture_station.json";
}
QString Record() {
    return QString(DIURNAL_TEST_DATA) + "/station/fixture_record.csv";
}

// A July day whose warmest hour is 03:00 and coldest 15:00: the record of a station read on a
// clock twelve hours off. Its station file is in dir.
QString NightWarmStation(const QTemporaryDir& dir) {
    // An empty string comes back when either file cannot be opened, so the caller has to check the
    // result before passing it to the program.
    QFile record(dir.filePath("night.csv"));
    if (!record.open(QIODevice::WriteOnly)) return {};
    record.write("date,temperature\n");
    // The cosine peaks where hour - 3 is 0: hour 3 gives 20 + 5 = 25, hour 9 gives 20, and hour
    // 15, half a period later, gives 20 - 5 = 15.
    for (int hour = 0; hour < 24; ++hour)
        record.write(QString("2010-07-01T%1:00,%2\n")
                         .arg(hour, 2, 10, QChar('0'))
                         .arg(20 + 5 * std::cos((hour - 3) * std::numbers::pi / 12))
                         .toUtf8());
    // Longitude 0 agrees with utc_offset 0, so the twelve-hour error sits in the readings alone.
    // The record is named relative to the station file, which is why both are written to the same
    // folder. There is one reading for each hour, hence the min_count of 1.
    QFile station(dir.filePath("night.json"));
    if (!station.open(QIODevice::WriteOnly)) return {};
    station.write(R"({"name": "Ночная", "latitude": 50, "longitude": 0, "utc_offset": 0,
        "observations": "night.csv", "time_column": "date", "temperature_column": "temperature",
        "min_count": 1, "kNight": 2.5})");
    // Both QFile objects close as the function returns, which flushes their buffers; the files are
    // complete by the time the caller starts the program.
    return station.fileName();
}

} // namespace

// The slots run the built program and judge its exit status, the JSON objects parsed from its
// output and its error text. Status 0 is success, 1 a request that could not be carried out with
// the given data or values, 2 a wrong use of the options. Qt Test runs a slot once for each row
// added by the slot of the same name ending in _data, so the two must agree on column names and
// types.
class TestCliStation : public QObject {
    Q_OBJECT
private slots:
    void stationPrintsEveryMonth();
    void runSamplesEveryBin();
    void fitWithStation();
    void monthWithoutData_data();
    void monthWithoutData();
    void badStationFile();
    void leastSquares_data();
    void leastSquares();
    void misuse_data();
    void misuse();
    void recordMakesAStation();
    void wrongClockWarns_data();
    void wrongClockWarns();
    void messagesInTheUserLanguage_data();
    void messagesInTheUserLanguage();
    void writeStationKeepsTheRecord();
    void listThatIsNoFile_data();
    void listThatIsNoFile();
    void tableThroughASymlink();
    void secondInterruptLeavesNoTemporary();
    void stepOfADayRefused();
};

// Months without data still get a line, so the index into the lines is the month number minus one.
void TestCliStation::stationPrintsEveryMonth() {
    const CliOutcome outcome = RunCli({"station", "--station", Fixture()});
    QCOMPARE(outcome.status, 0);
    // QCOMPARE leaves the slot on failure, so this size check also guards the indexing below it.
    QCOMPARE(outcome.lines.size(), 12);
    // Bins are named by their starting hour. They are six hours long, so a full day would also
    // have 18; that one is absent here and must not appear as an empty bin.
    QCOMPARE(outcome.lines[0]["bins"].toArray(), (QJsonArray{0, 6, 12}));
    QVERIFY(outcome.lines[0].contains("skipped"));
    QCOMPARE(outcome.lines[1]["no_data"].toBool(), true);
    // The key belongs to months with data only; a month without any carries no_data instead.
    QVERIFY(!outcome.lines[1].contains("skipped"));
}

// One line is printed per simulated day. Its Ti array and its samples array run in parallel, one
// entry for each of the station's three bins.
void TestCliStation::runSamplesEveryBin() {
    const CliOutcome outcome = RunCli({"run", "--station", Fixture(), "--days", "2"});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.lines.size(), 2);
    for (const QJsonObject& day : outcome.lines) {
        const QJsonArray samples = day["samples"].toArray();
        QCOMPARE(samples.size(), 3);
        QCOMPARE(day["Ti"].toArray().size(), 3);
        for (int i = 0; i < samples.size(); ++i) {
            // A sample is the clock hour, the model's temperature and the observed mean, in that
            // order. The second bin's expected hour is 6 + 10799.5 / 3600, about 8.99986, or half
            // a second before 09:00.
            const QJsonArray sample = samples[i].toArray();
            // Each bin at the mean clock time of its values.
            QCOMPARE(sample[0].toDouble(), (std::array{0.5, 6 + 10799.5 / 3600, 12.5})[i]);
            // The same model value is printed in two places; they have to agree bin by bin.
            QCOMPARE(sample[1].toDouble(), day["Ti"].toArray()[i].toDouble());
        }
        // This is the observed mean of the first bin, which is the same on both days because the
        // simulation does not change it.
        QCOMPARE(samples[0].toArray()[2].toDouble(), -6.0);
    }
    // The first bin's values lie half an hour into the day on the mean: the model is met there,
    // after the start value has moved.
    QVERIFY(outcome.lines[0]["Ti"].toArray()[0].toDouble() != outcome.lines[0]["Tbeg"].toDouble());
}

// With --all a month without data is reported in its own line and the command still succeeds,
// unlike the single month asked for by number in monthWithoutData.
void TestCliStation::fitWithStation() {
    const CliOutcome outcome = RunCli({"fit", "--station", Fixture(), "--all"});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.lines.size(), 12);
    const QJsonObject january = outcome.lines[0];
    QCOMPARE(january["kNight"].toDouble(), 2.5); // the station's kNight
    QCOMPARE(january["samples"].toArray().size(), 3);
    QVERIFY(january["kDay"].toDouble() > 0);
    for (int m = 1; m < 12; ++m)
        QCOMPARE(outcome.lines[m]["no_data"].toBool(), true);

    // Without --station the built-in station runs as before: no kNight, no samples.
    const CliOutcome builtIn = RunCli({"fit", "--month", "1"});
    QCOMPARE(builtIn.status, 0);
    QVERIFY(!builtIn.lines[0].contains("samples"));
    QVERIFY(!builtIn.lines[0].contains("kNight"));
}

void TestCliStation::monthWithoutData_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("run") << "run";
    QTest::newRow("fit") << "fit";
}

// The message is matched in Russian, so the environment RunCli uses when none is passed must
// select that language.
void TestCliStation::monthWithoutData() {
    QFETCH(QString, command);
    const CliOutcome outcome = RunCli({command, "--station", Fixture(), "--month", "2"});
    QCOMPARE(outcome.status, 1);
    QVERIFY(outcome.lines.isEmpty());
    QVERIFY2(outcome.errors.contains("Месяц 2") && outcome.errors.contains("нельзя выбрать"),
             qPrintable(outcome.errors));
}

void TestCliStation::badStationFile() {
    const CliOutcome outcome = RunCli({"run", "--station", "/no/such/station.json"});
    QCOMPARE(outcome.status, 1);
    // A failed load must leave standard output empty, so that a reader of the JSON lines never
    // sees a partial result.
    QVERIFY(outcome.lines.isEmpty());
    QVERIFY2(outcome.errors.contains("/no/such/station.json"), qPrintable(outcome.errors));
}

void TestCliStation::leastSquares_data() {
    QTest::addColumn<QStringList>("args");
    // The number of lines expected. The station row names neither a month nor --all and expects 1,
    // so a plain fit covers a single month.
    QTest::addColumn<int>("months");
    QTest::addColumn<bool>("freeKNight");
    QTest::newRow("built-in January") << QStringList{"--month", "1"} << 1 << false;
    QTest::newRow("built-in, all, free kNight")
        << QStringList{"--all", "--free-knight"} << 12 << true;
    QTest::newRow("station") << QStringList{"--station", Fixture()} << 1 << false;
}

void TestCliStation::leastSquares() {
    QFETCH(QStringList, args);
    QFETCH(int, months);
    QFETCH(bool, freeKNight);
    const CliOutcome outcome = RunCli(QStringList{"fit", "--method", "least-squares"} + args);
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.lines.size(), months);
    for (const QJsonObject& line : outcome.lines) {
        QCOMPARE(line["method"].toString(), QString("least-squares"));
        for (const char* key : {"kDay", "TGround", "kNight", "T0", "Rms", "MaxDev"})
            QVERIFY2(line[key].isDouble(), key);
        const QJsonArray samples = line["samples"].toArray();
        // Checked before the mean is taken below, which would otherwise divide by zero for an
        // empty array.
        QVERIFY(samples.size() >= 3);
        // Rms is that of the printed samples.
        double sum = 0;
        // Model minus observation, squared and summed. Deviations of 1, -2 and 2 would give 9, and
        // an Rms of sqrt(9 / 3), about 1.732: the divisor is the number of samples, not reduced by
        // the number of fitted values.
        for (const QJsonValue& sample : samples) {
            const double deviation = sample[1].toDouble() - sample[2].toDouble();
            sum += deviation * deviation;
        }
        // The tolerance is absolute, because a relative one would become too strict for an Rms
        // close to zero.
        QVERIFY(std::fabs(std::sqrt(sum / samples.size()) - line["Rms"].toDouble()) < 1e-9);
        // The fixed value holds only for the built-in station with kNight not fitted; a user's
        // station brings its own, and --free-knight lets the fit move it.
        if (!freeKNight && !args.contains("--station"))
            QCOMPARE(line["kNight"].toDouble(), 3.0); // the built-in fitted kNight
    }
}

void TestCliStation::misuse_data() {
    QTest::addColumn<QStringList>("args");
    // The option the error text has to mention, so that the user learns which argument to change.
    QTest::addColumn<QString>("named");
    QTest::newRow("station without a file") << QStringList{"station"} << "--station";
    QTest::newRow("free kNight of the automatic fit")
        << QStringList{"fit", "--free-knight"} << "--free-knight";
    QTest::newRow("unknown method") << QStringList{"fit", "--method", "newton"} << "--method";
    QTest::newRow("station twice")
        << QStringList{"run", "--station", "a", "--station", "b"} << "--station";
    // The paths a and b are mere placeholders: status 2 rather than 1 is expected, so the options
    // have to be judged before a missing file is noticed.
    QTest::newRow("station and record")
        << QStringList{"station", "--station", "a", "--record", "b"} << "--record";
    QTest::newRow("record without a place")
        << QStringList{"station", "--record", Record()} << "--latitude";
    // The place is given here, so the missing offset is what gets named; in the row above the
    // latitude is missing and is reported first.
    QTest::newRow("record without a clock")
        << QStringList{"station", "--record", Record(), "--latitude", "55", "--longitude", "37"}
        << "--utc-offset";
    // A delimiter describes a record given by options; a station file describes its own record, so
    // the two cannot be combined.
    QTest::newRow("record options with a station file")
        << QStringList{"station", "--station", Fixture(), "--delimiter", ";"} << "--delimiter";
}

void TestCliStation::misuse() {
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    const CliOutcome outcome = RunCli(args);
    QCOMPARE(outcome.status, 2);
    QVERIFY2(outcome.errors.contains(named), qPrintable(outcome.errors));
}

// The fixture's record with the fixture station file's keys as options prints what the station
// file prints; --write-station writes a station file that prints the same again.
void TestCliStation::recordMakesAStation() {
    const CliOutcome fromFile = RunCli({"station", "--station", Fixture()});
    QCOMPARE(fromFile.status, 0);
    QTemporaryDir dir;
    const QString written = dir.filePath("made.json");
    const QStringList options{"station",
                              "--record",
                              Record(),
                              "--name",
                              "Учебная станция",
                              "--latitude",
                              "55.75",
                              "--longitude",
                              "37.62",
                              "--utc-offset",
                              "3",
                              "--time-column",
                              "date",
                              "--temperature-column",
                              "temperature",
                              "--bin-minutes",
                              "360",
                              "--min-count",
                              "2",
                              "--knight",
                              "2.5"};
    const CliOutcome fromOptions = RunCli(options);
    QCOMPARE(fromOptions.status, 0);
    // Whole JSON objects are compared: any differing value or key fails, while the order of keys
    // within a line does not matter.
    QCOMPARE(fromOptions.lines, fromFile.lines);

    // Writing the station file does not replace the normal output, so the twelve months are
    // expected again.
    const CliOutcome writing = RunCli(options + QStringList{"--write-station", written});
    QCOMPARE(writing.status, 0);
    QCOMPARE(writing.lines, fromFile.lines);
    const CliOutcome reading = RunCli({"station", "--station", written});
    QCOMPARE(reading.lines, fromFile.lines);
    QFile file(written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    // The record's path is relative to the station file.
    QCOMPARE(json["observations"].toString(), QDir(dir.path()).relativeFilePath(Record()));
    QCOMPARE(json["kNight"].toDouble(), 2.5);
}

// Both ways of fitting have to reach the warning, so the same station is run through each.
void TestCliStation::wrongClockWarns_data() {
    QTest::addColumn<QString>("method");
    QTest::newRow("auto") << "auto";
    QTest::newRow("least-squares") << "least-squares";
}

// A fit whose kDay comes out not positive says in its line what is likely wrong with the clock;
// a plausible station's line carries an empty list.
void TestCliStation::wrongClockWarns() {
    QFETCH(QString, method);
    QTemporaryDir dir;
    const QString night = NightWarmStation(dir);
    QVERIFY(!night.isEmpty());
    const CliOutcome outcome =
        RunCli({"fit", "--method", method, "--station", night, "--month", "7"});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.lines.size(), 1);
    const QJsonObject line = outcome.lines[0];
    // With the maximum at 03:00 the air cools while the sun is up, which drives the fitted kDay to
    // zero or below. This precondition is checked first, since the warning hangs on it.
    QVERIFY2(line["kDay"].toDouble() <= 0, qPrintable(QString::number(line["kDay"].toDouble())));
    const QJsonArray warnings = line["warnings"].toArray();
    QCOMPARE(warnings.size(), 1);
    const QString text = warnings[0].toString();
    // The text must lead the user from the symptom to the remedy: the month, the constant and the
    // station file's key, quoted as it is written there.
    QVERIFY2(text.contains("Месяц 7") && text.contains("kDay") && text.contains("\"utc_offset\""),
             qPrintable(text));

    const CliOutcome plausible =
        RunCli({"fit", "--method", method, "--station", Fixture(), "--month", "1"});
    QCOMPARE(plausible.status, 0);
    QVERIFY(plausible.lines[0]["kDay"].toDouble() > 0);
    // Needed before the next comparison: toArray on a missing key also yields an empty array, so
    // that check alone would pass without the key.
    QVERIFY(plausible.lines[0]["warnings"].isArray());
    QCOMPARE(plausible.lines[0]["warnings"].toArray(), QJsonArray());
}

void TestCliStation::messagesInTheUserLanguage_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("english");
    QTest::newRow("en_US") << QStringList{"LANG=en_US.UTF-8"} << true;
    // In this row and the next LANG asks for Russian, so English output can come only from the
    // variable that is meant to take precedence.
    QTest::newRow("LANGUAGE before LANG") << QStringList{"LANG=ru_RU.UTF-8", "LANGUAGE=en"} << true;
    QTest::newRow("LC_ALL before LANG")
        << QStringList{"LANG=ru_RU.UTF-8", "LC_ALL=en_GB.UTF-8"} << true;
    QTest::newRow("ru_RU") << QStringList{"LANG=ru_RU.UTF-8"} << false;
    QTest::newRow("C") << QStringList{"LANG=C"} << false;
    QTest::newRow("C.UTF-8") << QStringList{"LANG=C.UTF-8"} << false;
}

// The reader's, the model's and the network table's messages in the user's language; Russian,
// as written, under a Russian or C locale.
void TestCliStation::messagesInTheUserLanguage() {
    QFETCH(QStringList, environment);
    QFETCH(bool, english);
    QTemporaryDir dir;
    const QString bad = dir.filePath("bad.csv");
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("time,temp\n2020-01-01T00:00,1\n");
    // The file object stays in scope, so it is closed by hand; otherwise the program could read
    // the record before the buffered bytes reach the disk.
    file.close();

    const CliOutcome reader =
        RunCli({"station", "--record", bad, "--latitude", "50", "--longitude", "10", "--utc-offset",
                "1", "--time-column", "time", "--temperature-column", "tmp"},
               environment);
    QCOMPARE(reader.status, 1);
    // value(0) gives an empty string when nothing was printed, so the comparison fails cleanly
    // instead of indexing past the end.
    QCOMPARE(reader.errorLines.value(0),
             english ? QString("Observations file \"%1\", line 1: the header has no column "
                               "\"tmp\"; its columns are: \"time\", \"temp\"")
                           .arg(bad)
                     : QString("Файл наблюдений \"%1\", строка 1: в заголовке нет столбца "
                               "\"tmp\"; в нём столбцы: \"time\", \"temp\"")
                           .arg(bad));

    const CliOutcome model = RunCli({"fit", "--station", Fixture(), "--month", "2"}, environment);
    QCOMPARE(model.status, 1);
    QVERIFY2(model.errors.startsWith(english ? "Month 2: the observations of station"
                                             : "Месяц 2: в наблюдениях станции"),
             qPrintable(model.errors));

    // No format option is given: the .jsonl ending selects one JSON object per line, where the
    // .csv names used elsewhere give a table with a header.
    const QString table = dir.filePath("table.jsonl");
    // A station that cannot be loaded does not stop the table from being written: its line carries
    // the error, the same text goes to standard error, and the status is 1.
    const CliOutcome network =
        RunCli({"network", "--output", table, dir.filePath("none.json")}, environment);
    QCOMPARE(network.status, 1);
    QFile written(table);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString error = QJsonDocument::fromJson(written.readLine()).object()["error"].toString();
    QVERIFY2(error.startsWith(english ? "Station file" : "Файл станции") &&
                 error.endsWith(english ? "no such file" : "такого файла нет"),
             qPrintable(error));
    QCOMPARE(network.errorLines.value(0), error);
}

// --write-station never costs the record: naming the record itself is refused before anything
// is written, and a station that does not load writes no file.
void TestCliStation::writeStationKeepsTheRecord() {
    QTemporaryDir dir;
    const QString record = dir.filePath("record.csv");
    // The test works on a copy, so the shared fixture is not at risk and its bytes serve as the
    // reference.
    QVERIFY(QFile::copy(Record(), record));
    QFile original(Record());
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    const QStringList keys{"--latitude",           "55.75",      "--longitude",   "37.62",
                           "--utc-offset",         "3",          "--time-column", "date",
                           "--temperature-column", "temperature"};
    // The second spelling differs as text but leads to the same file, so comparing the path
    // strings would not be enough to refuse it.
    for (const QString& same : {record, dir.filePath("./record.csv")}) {
        const CliOutcome outcome =
            RunCli(QStringList{"station", "--record", record, "--write-station", same} + keys);
        QCOMPARE(outcome.status, 2);
        QVERIFY2(outcome.errors.contains("names the record itself"), qPrintable(outcome.errors));
        QFile kept(record);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);
    }
    // Here the target is harmless and the column name is wrong, so the load fails with status 1,
    // not the 2 of a refused option.
    const QString written = dir.filePath("station.json");
    const CliOutcome failed =
        RunCli(QStringList{"station", "--record", record, "--write-station", written, "--latitude",
                           "55.75", "--longitude", "37.62", "--utc-offset", "3", "--time-column",
                           "date", "--temperature-column", "nope"});
    QCOMPARE(failed.status, 1);
    QVERIFY(!QFileInfo::exists(written));
    // Listing the folder also catches a leftover under another name, which the check of the target
    // alone would miss.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"record.csv"});
}

void TestCliStation::listThatIsNoFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("/dev/zero") << "zero";
    QTest::newRow("a line without end") << "line";
}

// network --list reads only a regular file, and no line longer than a path: a FIFO without a
// writer, a device or a file of one endless line is refused at once.
void TestCliStation::listThatIsNoFile() {
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString list = dir.filePath("list");
    // Opening a FIFO for reading blocks until a writer comes, and none does here: the kind of file
    // has to be found out without such an open.
    if (kind == "fifo") QVERIFY(::mkfifo(list.toLocal8Bit().constData(), 0600) == 0);
    // The device supplies zero bytes without end and without a line break, so reading up to the
    // end of a line would never finish.
    if (kind == "zero") list = "/dev/zero";
    // An ordinary file of 1048576 bytes without a line break: it passes the check of the file's
    // kind and has to be stopped by the limit on a line's length.
    if (kind == "line") WriteBytes(list, QByteArray(1 << 20, 'x'));
    const CliOutcome outcome = RunCli({"network", "--list", list});
    QCOMPARE(outcome.status, 1);
    QVERIFY2(outcome.errors.contains(list), qPrintable(outcome.errors));
    QVERIFY2(outcome.errors.contains(kind == "line" ? "строка 1: строка длиннее"
                                                    : "это не обычный файл"),
             qPrintable(outcome.errors));
}

// --output onto a symbolic link writes the table into the link's target; the link stays.
void TestCliStation::tableThroughASymlink() {
    QTemporaryDir dir;
    const QString target = dir.filePath("real.csv");
    const QString link = dir.filePath("table.csv");
    // Old content in the target shows that the table replaces it: the text must then begin with
    // the header, not with this line.
    WriteBytes(target, "old\n");
    QVERIFY(QFile::link(target, link));
    const CliOutcome outcome = RunCli({"network", "--output", link, Fixture()});
    QCOMPARE(outcome.status, 0);
    QVERIFY(QFileInfo(link).isSymLink());
    QFile table(target);
    QVERIFY(table.open(QIODevice::ReadOnly));
    const QByteArray text = table.readAll();
    // Thirteen line ends are the header and one row for each of the twelve months.
    QVERIFY2(text.startsWith("station,name,") && text.count('\n') == 13, text.constData());
    // Just the target and the link; a temporary file left behind would make three.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
}

// Ctrl+C twice ends the network at once; the temporary table is gone with it.
void TestCliStation::secondInterruptLeavesNoTemporary() {
    QTemporaryDir dir;
    const QString list = dir.filePath("list");
    QByteArray names;
    // The same station two thousand times, worked through by a single job, keeps the run busy long
    // enough for both signals to arrive before it ends.
    for (int i = 0; i < 2000; ++i)
        names += Fixture().toUtf8() + "\n";
    WriteBytes(list, names);
    PseudoTerminal terminal;
    QVERIFY(terminal.IsOpen());
    QProcess process;
    process.setProcessEnvironment(CliEnvironment());
    StartCli(process,
             {"network", "--jobs", "1", "--list", list, "--output", dir.filePath("out.csv")},
             terminal.AsStandardError());
    QVERIFY(process.waitForStarted(60000));
    // Done only after the start is confirmed, when the program already holds its own copy of the
    // terminal as standard error.
    terminal.CloseTerminalSide();
    // Waiting for the first percentage shows that the network is being worked on, so the signals
    // interrupt the work itself rather than the program's start.
    QVERIFY(terminal.ReadUntil('%').contains("network: "));
    const pid_t pid = static_cast<pid_t>(process.processId());
    QVERIFY(kill(pid, SIGINT) == 0);
    kill(pid, SIGINT); // the process may have ended after the first
    QVERIFY(process.waitForFinished(60000));
    // Either ending is accepted: Qt reports death by a signal as CrashExit, and 130 is the usual
    // 128 + 2 for SIGINT, which is signal 2.
    QVERIFY(process.exitStatus() == QProcess::CrashExit || process.exitCode() == 130);
    // The pattern covers the table itself as well as any temporary file whose name begins with it;
    // an interrupted run may leave neither.
    QCOMPARE(QDir(dir.path()).entryList({"out.csv*"}, QDir::Files), QStringList());
}

void TestCliStation::stepOfADayRefused() {
    // 1440 minutes is exactly 24 * 60, so the limit itself is refused, not only what exceeds it.
    // 1e300 fits no integer type, and the message must still show it as typed.
    for (const char* step : {"1440", "1e300"}) {
        const CliOutcome outcome = RunCli({"run", "--month", "1", "--step", step});
        QCOMPARE(outcome.status, 1);
        QVERIFY(outcome.lines.isEmpty());
        QVERIFY2(outcome.errors.contains(QString("dt = %1 мин не короче суток").arg(step)),
                 qPrintable(outcome.errors));
    }
}

// Runs without a graphical session, since nothing here needs a window. The moc file is included
// below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestCliStation)
#include "test_cli_station.moc"
