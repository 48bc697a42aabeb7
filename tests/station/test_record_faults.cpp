// Hostile and mistaken records: each is refused with its line and the key to set, or read right
// where a record of the real world holds it (daylight saving's hours, a leap second, odd line
// ends), or read with a warning where the clock looks wrong.

#include "network.h"
#include "progress.h"
#include "record/record.h"
#include "record/record_clock.h"
#include "record/seen_times.h"
#include "station.h"
#include "station_fixture.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>

#include <QTest>

#include <sys/stat.h>

namespace {

QString LoadError(const std::string& path) {
    try {
        station::LoadStation(path);
    } catch (const station::StationError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

const QByteArray kHeader = "date,temperature\n";

// Three on-the-hour values a day for three days of January: a record that loads.
QByteArray GoodRows() {
    QByteArray rows;
    for (int day = 1; day <= 3; ++day)
        for (int hour : {0, 6, 12})
            rows += "2010-01-0" + QByteArray::number(day) + "T" +
                    QByteArray::number(hour).rightJustified(2, '0') + ":00," +
                    QByteArray::number(hour / 6) + "\n";
    return rows;
}

} // namespace

class TestRecordFaults : public QObject {
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
    void fifoIsRefused();
    void readRight_data();
    void readRight();
    void repeatedAutumnHour();
    void clockWarnings();
    void standardOffsetWhateverTheDay_data();
    void standardOffsetWhateverTheDay();
    void openMeteoOffsetOutOfRange_data();
    void openMeteoOffsetOutOfRange();
    void shuffledTimesBounded();
    void brokenGzipRefused_data();
    void brokenGzipRefused();
    void stopFlagEndsALoad();
};

void TestRecordFaults::refused_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("parts"); // each must be in the message

    const QByteArray plain = StationJson();
    QTest::newRow("quote left open in the last rows")
        << plain << QByteArray(kHeader + GoodRows() + "2010-01-04T00:00,\"1\n2010-01-04T06:00,2\n")
        << QStringList{"строка 11: не закрыта кавычка"};
    QTest::newRow("quote that swallows rows")
        << plain
        << QByteArray(kHeader + GoodRows() + "2010-01-04T00:00,\"1\n2010-01-04T06:00,2\"\n")
        << QStringList{"строка 11: кавычка"};
    QTest::newRow("more fields than the header: a decimal comma")
        << plain << QByteArray(kHeader + GoodRows() + "2010-01-04T00:00,4,0\n")
        << QStringList{"строка 11: в строке 3 полей, а в заголовке 2", "\"decimal\""};
    QTest::newRow("semicolons read with commas")
        << plain << QByteArray("date;temperature\n2010-01-01T00:00;1\n")
        << QStringList{"строка 1:", "\";\"", "\"delimiter\""};
    QTest::newRow("tabs read with commas")
        << plain << QByteArray("date\ttemperature\n2010-01-01T00:00\t1\n")
        << QStringList{"\\x09", "\"delimiter\""};
    QTest::newRow("Fahrenheit read as Celsius")
        << plain << QByteArray(kHeader + GoodRows() + "2010-01-04T00:00,95\n")
        << QStringList{"строка 11: температура \"95\"", "\"temperature_unit\""};
    QTest::newRow("a month's mean beyond 60 °C")
        << StationJson({{"min_count", "1"}})
        << QByteArray(kHeader + "2010-01-01T00:00,65\n2010-01-01T06:00,66\n2010-01-01T12:00,1\n")
        << QStringList{"месяца 1 в интервале с 00:00", "\"temperature_unit\"",
                       "\"temperature_scale\""};
    QTest::newRow("no row has a temperature")
        << plain << QByteArray(kHeader + "2010-01-01T00:00,n/a\n2010-01-01T06:00,n/a\n")
        << QStringList{"строка 2: ни в одной строке нет температуры", "\"n/a\""};
    QTest::newRow("an hour that daylight saving skips")
        << StationJson({{"time_zone", "\"Europe/Moscow\""}})
        << QByteArray(kHeader + GoodRows() + "2010-03-28 02:30,1\n")
        << QStringList{"строка 11: время \"2010-03-28 02:30\" не существует", "\"Europe/Moscow\""};
    QTest::newRow("time not in the time format")
        << StationJson({{"time_format", "\"%d.%m.%Y %H:%M\""}})
        << QByteArray(kHeader + "2010-01-01T00:00,1\n")
        << QStringList{"строка 2: время \"2010-01-01T00:00\"", "\"time_format\""};
    // Where the seconds should stand there is no digit: refused like any other time, with no
    // undefined behaviour in the date library's reading of them (the sanitizers' run).
    for (const char* format : {"%d.%m.%Y %H:%M:%S", "%d.%m.%Y %T"})
        QTest::newRow(qPrintable(QString("time format with %1, seconds missing").arg(format)))
            << StationJson({{"time_format", std::string("\"") + format + "\""}})
            << QByteArray(kHeader + "01.01.2010 00:00:xx,1\n")
            << QStringList{"строка 2: время \"01.01.2010 00:00:xx\"", "\"time_format\""};
    // Field widths, offsets and the locale's forms are beyond the date parser's safe inputs.
    for (const char* format : {"%Y%z", "%Y-%m-%d %H:%5555555555M", "%X%m%d%H", "%Ey %m"})
        QTest::newRow(qPrintable(QString("time format with %1").arg(format)))
            << StationJson({{"time_format", std::string("\"") + format + "\""}})
            << QByteArray(kHeader + "2010-01-01T00:00,1\n")
            << QStringList{"\"time_format\"", "не поддерживается"};
    QTest::newRow("a field in quotes past the limit")
        << plain << QByteArray(kHeader + "\"" + QByteArray(4097, '2') + "\",1\n")
        << QStringList{"строка 2: поле длиннее 4096 байт"};
    QTest::newRow("rows in a named encoding that are not UTF-8")
        << plain << QByteArray("date,temperature\n2010-01-01T00:00,1 \xe2\x84\x83\xff\n")
        << QStringList{"строка 2: текст не в кодировке UTF-8", "\"encoding\""};
    // The station file's own faults.
    QTest::newRow("key given twice")
        << QByteArray("{\"name\": \"a\", \"latitude\": 1, \"latitude\": 2}") << QByteArray()
        << QStringList{"ключ \"latitude\" задан дважды"};
    QTest::newRow("unknown key") << StationJson({{"time_colum", "\"date\""}}) << QByteArray()
                                 << QStringList{"неизвестный ключ \"time_colum\"",
                                                "time_column, temperature_column"};
    QTest::newRow("NUL in the record's path")
        << StationJson({{"observations", "\"record.csv\\u0000.json\""}}) << QByteArray()
        << QStringList{"\"observations\"", "NUL"};
    QTest::newRow("kNight that shows as 0.000")
        << StationJson({{"kNight", "0.0004"}}) << QByteArray()
        << QStringList{"\"kNight\" должен быть больше 0"};
    QTest::newRow("unknown zone") << StationJson({{"time_zone", "\"Europe/Atlantis\""}})
                                  << QByteArray()
                                  << QStringList{"\"Europe/Atlantis\"", "\"time_zone\""};
    QTest::newRow("unknown format") << StationJson({{"format", "\"rp6\""}}) << QByteArray()
                                    << QStringList{"\"format\" = \"rp6\" не годится", "\"rp5\""};
    QTest::newRow("no utc_offset, no zone")
        << StationJson({{"utc_offset", ""}}) << QByteArray() << QStringList{"\"utc_offset\""};
    QTest::newRow("invisible characters escaped")
        << StationJson({{"time_column", "\"da\u200Bte\u202E\""}})
        << QByteArray(kHeader + GoodRows())
        << QStringList{"\"da\\xe2\\x80\\x8bte\\xe2\\x80\\xae\""};
}

void TestRecordFaults::refused() {
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, record);
    QFETCH(QStringList, parts);
    TempStation station(json);
    if (!record.isNull()) station.WriteRecord(record);
    const QString message = LoadError(station.StationPath());
    QVERIFY2(!message.isEmpty(), "read without an error");
    for (const QString& part : parts)
        QVERIFY2(message.contains(part), qPrintable(message + " | " + part));
    QVERIFY2(!message.contains(QChar(0x200B)) && !message.contains(QChar(0x202E)),
             qPrintable(message));
}

// A FIFO would block open() for ever: it is refused before it is read, as a station file and
// as a record.
void TestRecordFaults::fifoIsRefused() {
    TempStation station;
    QVERIFY(::mkfifo(station.RecordPath().c_str(), 0600) == 0);
    QString message = LoadError(station.StationPath());
    QVERIFY2(message.contains("это не обычный файл"), qPrintable(message));

    const std::string fifo = station.Dir().toStdString() + "/fifo.json";
    QVERIFY(::mkfifo(fifo.c_str(), 0600) == 0);
    message = LoadError(fifo);
    QVERIFY2(message.startsWith("Файл станции") && message.contains("это не обычный файл"),
             qPrintable(message));
}

void TestRecordFaults::readRight_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<double>("january0"); // January's mean of the 00:00 bin
    QTest::addColumn<double>("time0");    // and its clock time

    const QByteArray plain = StationJson({{"min_count", "1"}});
    QTest::newRow("\\n\\r ends a line once")
        << QByteArray("date,temperature\n\r2010-01-01T00:00,1\n\r2010-01-01T06:00,2\n\r"
                      "2010-01-01T12:00,3\n\r")
        << plain << 1.0 << 0.0;
    QTest::newRow("quoted field of exactly the limit")
        << QByteArray("note,date,temperature\n\"" + QByteArray(4096, 'x') +
                      "\",2010-01-01T00:00,1\nx,2010-01-01T06:00,2\nx,2010-01-01T12:00,3\n")
        << plain << 1.0 << 0.0;
    QTest::newRow("1e-400 is 0") << QByteArray(kHeader +
                                               "2010-01-01T00:00,1e-400\n2010-01-01T06:00,2\n"
                                               "2010-01-01T12:00,3\n")
                                 << plain << 0.0 << 0.0;
    QTest::newRow("24:00 is the next day's 00:00")
        << QByteArray(kHeader + "2009-12-31T24:00,4\n2010-01-01T06:00,2\n2010-01-01T12:00,3\n")
        << plain << 4.0 << 0.0;
    QTest::newRow("leap second in its minute")
        << QByteArray(kHeader + "2008-12-31T23:59:60,4\n2009-01-01T00:00,2\n"
                                "2010-01-01T06:00,2\n2010-01-01T12:00,3\n")
        << StationJson({{"min_count", "1"}, {"bin_minutes", "1"}}) << 2.0 << 0.0;
    // Hourly values in 360-minute bins: the model meets each bin at 02:30 past its start.
    QTest::newRow("mean clock time of a bin")
        << QByteArray(kHeader + "2010-01-01T00:00,0\n2010-01-01T01:00,1\n2010-01-01T02:00,2\n"
                                "2010-01-01T03:00,3\n2010-01-01T04:00,4\n2010-01-01T05:00,5\n"
                                "2010-01-01T06:00,2\n2010-01-01T12:00,3\n")
        << StationJson({{"min_count", "1"}, {"bin_minutes", "360"}}) << 2.5 << 2.5;
    QTest::newRow("nearest: each value stands for the bin's start")
        << QByteArray(kHeader + "2009-12-31T23:53,4\n2010-01-01T00:20,2\n2010-01-01T05:53,2\n"
                                "2010-01-01T11:53,3\n")
        << StationJson({{"min_count", "1"}, {"binning", "\"nearest\""}}) << 3.0 << 0.0;
}

void TestRecordFaults::readRight() {
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, json);
    QFETCH(double, january0);
    QFETCH(double, time0);
    TempStation station(json);
    station.WriteRecord(record);
    QString message = LoadError(station.StationPath());
    QVERIFY2(message.isEmpty(), qPrintable(message));
    const station::Station loaded = station::LoadStation(station.StationPath());
    const station::MonthBins& january = loaded.record.months[1];
    QVERIFY(!january.hours.empty());
    QCOMPARE(january.hours.front(), 0.0);
    QCOMPARE(january.means.front(), january0);
    QCOMPARE(january.times.front(), time0);
}

// Moscow's clocks went back at 03:00 on 31 October 2010: 02:00–03:00 came twice. Taken in the
// record's order, oldest first or newest first, the two are two instants, not a duplicate.
void TestRecordFaults::repeatedAutumnHour() {
    for (const bool newestFirst : {false, true}) {
        QByteArrayList rows{"2010-10-31 01:30,1", "2010-10-31 02:30,2", "2010-10-31 02:30,3",
                            "2010-10-31 03:30,4"};
        if (newestFirst) std::reverse(rows.begin(), rows.end());
        TempStation station(StationJson(
            {{"time_zone", "\"Europe/Moscow\""}, {"min_count", "1"}, {"utc_offset", "3"}}));
        station.WriteRecord(kHeader + rows.join('\n') + '\n');
        const station::Record record =
            station::ReadObservations(station::ReadStationFile(station.StationPath()));
        QCOMPARE(record.duplicates, 0);
        const station::MonthBins& october = record.months[10];
        // On the station's standard time (+3) the four are 00:30, 01:30, 02:30 and 03:30: the
        // first 02:30 of the civil clock was still summer time.
        QCOMPARE(october.hours, (std::vector<double>{0, 1, 2, 3}));
        QCOMPARE(october.means, (std::vector<double>{1, 2, 3, 4}));
    }
}

// A record whose warmest hour is in the small hours of local solar time is read, with a warning
// that names the likely mistakes; an afternoon maximum gives none.
void TestRecordFaults::clockWarnings() {
    for (const int warmest : {3, 15}) {
        QByteArray rows = kHeader;
        for (int hour = 0; hour < 24; ++hour)
            rows += "2010-07-01T" + QByteArray::number(hour).rightJustified(2, '0') + ":00," +
                    QByteArray::number(20 - std::abs(hour - warmest) / 2.0) + "\n";
        TempStation station(StationJson({{"min_count", "1"}}));
        station.WriteRecord(rows);
        const station::Station loaded = station::LoadStation(station.StationPath());
        QCOMPARE(loaded.record.warnings.size(), std::size_t(warmest == 3 ? 1 : 0));
        if (warmest == 3) {
            const QString text = QString::fromStdString(model::Text(loaded.record.warnings[0]));
            QVERIFY2(text.contains("Месяцы 7") && text.contains("\"utc_offset\"") &&
                         text.contains("UTC"),
                     qPrintable(text));
        }
    }
}

// A zone's standard offset is its winter time whatever the day the program runs: a day of its
// summer time (daylight saving) gives the same as a day of its winter.
void TestRecordFaults::standardOffsetWhateverTheDay_data() {
    QTest::addColumn<QString>("zone");
    QTest::addColumn<int>("minutes");
    QTest::newRow("Sydney") << "Australia/Sydney" << 600;
    QTest::newRow("Auckland") << "Pacific/Auckland" << 720;
    QTest::newRow("Santiago") << "America/Santiago" << -240;
    QTest::newRow("Dublin") << "Europe/Dublin" << 0;
    QTest::newRow("Berlin") << "Europe/Berlin" << 60;
    QTest::newRow("Chicago") << "America/Chicago" << -360;
    QTest::newRow("Kolkata, no daylight saving") << "Asia/Kolkata" << 330;
    QTest::newRow("St John's, half an hour") << "America/St_Johns" << -210;
}

void TestRecordFaults::standardOffsetWhateverTheDay() {
    QFETCH(QString, zone);
    QFETCH(int, minutes);
    using namespace std::chrono;
    // Days of 2026 in and out of daylight saving, north and south, as "today".
    for (const sys_days day :
         {sys_days(year(2026) / January / 15), sys_days(year(2026) / April / 2),
          sys_days(year(2026) / July / 15), sys_days(year(2026) / October / 30)}) {
        const std::optional<long long> seconds =
            station::StandardOffsetSeconds(zone.toStdString(), day + hours(12));
        QVERIFY(seconds);
        QCOMPARE(*seconds, minutes * 60LL);
    }
    QVERIFY(!station::StandardOffsetSeconds("No/Such_Zone"));
}

// Open-Meteo's utc_offset_seconds out of any zone's range is a fault of the file, named; never
// an offset read from an overflowed number.
void TestRecordFaults::openMeteoOffsetOutOfRange_data() {
    QTest::addColumn<QByteArray>("offset");
    QTest::newRow("LLONG_MIN") << QByteArray("-9223372036854775808");
    QTest::newRow("1e300") << QByteArray("1e300");
    QTest::newRow("15 h") << QByteArray("54000");
    QTest::newRow("a fraction") << QByteArray("3600.5");
}

void TestRecordFaults::openMeteoOffsetOutOfRange() {
    QFETCH(QByteArray, offset);
    TempStation station(StationJson({{"time_column", ""}, {"temperature_column", ""}}));
    QByteArray record = "latitude,longitude,elevation,utc_offset_seconds,timezone,"
                        "timezone_abbreviation\n55.75,37.62,150.0," +
                        offset + ",GMT,GMT\n\ntime,temperature_2m (°C)\n";
    for (int hour = 0; hour < 24; ++hour)
        record += "2010-01-01T" + QByteArray::number(hour).rightJustified(2, '0') + ":00,1.5\n";
    station.WriteRecord(record);
    const station::RecordHead head = station::RecogniseSource(station.RecordPath());
    QCOMPARE(head.format, std::string("open-meteo"));
    QVERIFY(!head.time_zone);
    const QString message = LoadError(station.StationPath());
    QVERIFY2(message.contains("utc_offset_seconds = " + QString::fromUtf8(offset)),
             qPrintable(message));
}

// A record out of order keeps every time it has read, at a few bytes each, and still finds each
// time given again.
void TestRecordFaults::shuffledTimesBounded() {
    constexpr long long kTimes = 300000;
    std::vector<long long> times(kTimes);
    for (long long i = 0; i < kTimes; ++i)
        times[static_cast<std::size_t>(i)] = 1262304000 + 3600 * i;
    std::shuffle(times.begin(), times.end(), std::mt19937_64(7));
    station::SeenTimes seen;
    for (const long long time : times)
        QVERIFY(seen.Insert(time));
    // The bound: 8 bytes a time in the sorted array with a quarter to spare, and the small set of
    // the latest times.
    QVERIFY2(seen.Bytes() <= 16 * kTimes, qPrintable(QString::number(seen.Bytes())));
    for (std::size_t i = 0; i < times.size(); i += 997) {
        QVERIFY(seen.Contains(times[i]));
        QVERIFY(!seen.Insert(times[i]));
        QVERIFY(!seen.Contains(times[i] + 1));
    }
}

void TestRecordFaults::brokenGzipRefused_data() {
    QTest::addColumn<bool>("truncated");
    QTest::newRow("ends inside the stream") << true;
    QTest::newRow("corrupt data") << false;
}

// A compressed record that zlib cannot read to its end is refused, naming the file, never read
// as far as it goes.
void TestRecordFaults::brokenGzipRefused() {
    QFETCH(bool, truncated);
    TempStation station;
    QByteArray plain = kHeader;
    for (int day = 1; day <= 28; ++day)
        for (int hour = 0; hour < 24; ++hour)
            plain += QString("2010-01-%1T%2:00,%3\n")
                         .arg(day, 2, 10, QChar('0'))
                         .arg(hour, 2, 10, QChar('0'))
                         .arg(hour % 7)
                         .toUtf8();
    const std::string path = station.RecordPath();
    const gzFile out = gzopen(path.c_str(), "wb");
    QVERIFY(out);
    QCOMPARE(gzwrite(out, plain.constData(), static_cast<unsigned>(plain.size())), plain.size());
    QCOMPARE(gzclose(out), Z_OK);
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() > 100);
    if (truncated)
        bytes.chop(bytes.size() / 2);
    else
        for (qsizetype i = 20; i < bytes.size() - 20; i += 7)
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    file.resize(0);
    file.seek(0);
    file.write(bytes);
    file.close();
    const QString message = LoadError(station.StationPath());
    QVERIFY2(message.contains(QString::fromStdString(path)) && message.contains("gzip"),
             qPrintable(message));
}

// A stop asked for while a station's record loads ends the load at its next piece: a record
// with a fault past its first megabyte is not read that far.
void TestRecordFaults::stopFlagEndsALoad() {
    TempStation station;
    QByteArray record = kHeader;
    while (record.size() < 3 << 20)
        record += GoodRows();
    record += "2010-01-04T00:00,1,extra\n";
    station.WriteRecord(record);
    const std::atomic<bool> go{false};
    const std::vector<station::NetworkRow> rows =
        station::FitStationRows(station.StationPath(), station::NetworkOptions{}, &go);
    QCOMPARE(rows.size(), std::size_t(1));
    QVERIFY(!rows[0].error.empty()); // read to the end: the fault is found
    const std::atomic<bool> stop{true};
    QVERIFY_THROWS_EXCEPTION(model::Cancelled,
                             station::FitStationRows(station.StationPath(), {}, &stop));
}

QTEST_GUILESS_MAIN(TestRecordFaults)
#include "test_record_faults.moc"
