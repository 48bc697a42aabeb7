// A station's daily record: a plain table of Tmin and Tmax in any layout the record reader takes,
// NOAA's GHCN-Daily station files with their quality flags, the station file's "daily" key, and a
// station that has only a daily record.

#include "daily/daily_hours.h"
#include "daily/daily_record.h"
#include "station.h"
#include "station_error.h"
#include "station_file.h"
#include "station_fixture.h"

#include <QTest>

#include <cmath>

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// A station of a daily record "daily.csv" (and no hourly one), with the "daily" value given.
QByteArray DailyStation(const std::string& daily) {
    // An empty value leaves the key out of the JSON, so the hourly record's keys disappear. The
    // text in `daily` goes in as raw JSON: a file name needs its own quotes, while an object or a
    // bare number is passed as it stands.
    return StationJson(
        {{"observations", ""}, {"time_column", ""}, {"temperature_column", ""}, {"daily", daily}});
}

// The outcome of one load: an empty `error` means that `station` was filled. After a refusal
// `station` is still default-constructed, so a test must look at `error` before it reads the daily
// record.
struct Loaded {
    station::Station station;
    QString error;
};

// Builds a station in a temporary directory, loads it and turns a StationError into text, so that
// a test can compare the message. An exception of another type is not caught here and fails the
// test.
Loaded Load(const QByteArray& json, const QByteArray& daily) {
    const TempStation files(json);
    // The station file names the record by a relative path, so the table has to lie in the station
    // file's directory, and be there before LoadStation runs.
    WriteBytes(files.Dir() + "/daily.csv", daily);
    Loaded loaded;
    try {
        loaded.station = station::LoadStation(files.StationPath());
    } catch (const station::StationError& error) {
        loaded.error = QString::fromUtf8(error.what());
    }
    return loaded;
}

// "2010-01-01 -3.5 1.25" per day, "-" where a value is missing (NaN).
QString Days(const station::DailyRecord& record) {
    QStringList days;
    for (std::size_t i = 0; i < record.Size(); ++i) {
        const std::chrono::year_month_day date{record.Date(i)};
        const auto shown = [](double value) {
            // QString::number keeps six significant digits, so the rounding noise of a unit
            // conversion does not show: 56 tenths read as 5.6 whatever the last bits are.
            return std::isnan(value) ? QStringLiteral("-") : QString::number(value);
        };
        days << QString::asprintf("%04d-%02u-%02u ", static_cast<int>(date.year()),
                                  static_cast<unsigned>(date.month()),
                                  static_cast<unsigned>(date.day())) +
                    shown(record.tmin[i]) + " " + shown(record.tmax[i]);
    }
    return days.join(", ");
}

} // namespace

// Runs daily records from their bytes to the loaded station: a row of test data gives the station
// file's "daily" value and the table, DailyStation and Load make and load the station, and Days
// turns the record into one line to compare. The fault rows take the same path but compare parts
// of the message. Two tests go beyond that path: one writes a station file back and reads it
// again, the other feeds FullHours directly, without files.
class TestDailyRecord : public QObject {
    Q_OBJECT
private slots:
    void plainTable_data();
    void plainTable();
    void ghcnDaily_data();
    void ghcnDaily();
    void faults_data();
    void faults();
    void stationRecords();
    void writtenBack();
    void fullHours_data();
    void fullHours();
};

void TestDailyRecord::plainTable_data() {
    QTest::addColumn<QByteArray>("daily"); // the value of the station file's "daily"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("days");
    QTest::addColumn<int>("missing");
    QTest::addColumn<int>("complete");

    // A bare file name leaves everything else to the defaults: comma, decimal point, °C and the
    // columns date, tmin and tmax.
    QTest::newRow("defaults") << QByteArray("\"daily.csv\"")
                              << QByteArray("date,tmin,tmax\n2010-01-01,-3.5,1.25\n"
                                            "2010-01-02,-4,0.5\n")
                              << "2010-01-01 -3.5 1.25, 2010-01-02 -4 0.5" << 0 << 2;
    // Days out of order and a gap: the days are placed by their dates, the gap left empty.
    QTest::newRow("gap, out of order")
        << QByteArray("\"daily.csv\"")
        << QByteArray("date,tmax,tmin\n2010-01-04,3,1\n2010-01-01,2,-1\n")
        << "2010-01-01 -1 2, 2010-01-02 - -, 2010-01-03 - -, 2010-01-04 1 3" << 0 << 2;
    // A European archive's table: ";", decimal comma, its own missing value and column names.
    QTest::newRow("semicolon, comma, missing")
        << QByteArray(R"({"file": "daily.csv", "delimiter": ";", "decimal": ",",
                         "missing": "-999", "date_column": "DATUM", "tmin_column": "TN",
                         "tmax_column": "TX", "date_format": "%d.%m.%Y"})")
        << QByteArray("DATUM;TX;TN\n31.12.1999;4,5;-0,5\n01.01.2000;-999;-2,5\n")
        << "1999-12-31 -0.5 4.5, 2000-01-01 -2.5 -" << 1 << 1;
    // Column numbers count from 1, and here Tmax stands before Tmin. (95 − 32)·5/9 = 35 and (59 −
    // 32)·5/9 = 15.
    QTest::newRow("Fahrenheit, columns by number, no header")
        << QByteArray(R"({"file": "daily.csv", "header": false, "date_column": "1",
                         "tmin_column": "3", "tmax_column": "2", "temperature_unit": "F"})")
        << QByteArray("2001-07-01,95,59\n") << "2001-07-01 15 35" << 0 << 1;
    // The three fields are joined by spaces to suit the date format, and months and days may lack
    // a leading zero. 1950 was no leap year, so 28 February and 1 March are neighbours with no
    // empty day between them.
    QTest::newRow("date in three columns")
        << QByteArray(R"({"file": "daily.csv", "date_column": ["y", "m", "d"],
                         "date_format": "%Y %m %d"})")
        << QByteArray("y,m,d,tmin,tmax\n1950,2,28,-10,-2\n1950,3,1,-8,0\n")
        << "1950-02-28 -10 -2, 1950-03-01 -8 0" << 0 << 2;
    // The header's bytes are in another encoding than the column names in the JSON, so the names
    // match only once the reader has converted the header as "encoding" says.
    QTest::newRow("windows-1251 header")
        << QByteArray(R"({"file": "daily.csv", "encoding": "windows-1251",
                         "date_column": "Дата", "tmin_column": "Мин", "tmax_column": "Макс"})")
        << QByteArray("\xc4\xe0\xf2\xe0,\xcc\xe8\xed,\xcc\xe0\xea\xf1\n2015-05-05,7,19\n")
        << "2015-05-05 7 19" << 0 << 1;
    // A day whose Tmin is above its Tmax is no day: both are left out.
    QTest::newRow("Tmin above Tmax")
        << QByteArray("\"daily.csv\"")
        << QByteArray("date,tmin,tmax\n2010-01-01,5,4\n2010-01-02,1,4\n")
        << "2010-01-01 - -, 2010-01-02 1 4" << 0 << 1;
}

void TestDailyRecord::plainTable() {
    QFETCH(QByteArray, daily);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, days);
    QFETCH(int, missing);
    QFETCH(int, complete);
    const Loaded loaded = Load(DailyStation(daily.toStdString()), bytes);
    QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
    // QVERIFY2 above returns from the test on failure, so `daily` is not dereferenced after a
    // refused load.
    const station::DailyRecord& record = *loaded.station.daily;
    QCOMPARE(QString::fromStdString(record.format), QStringLiteral("csv"));
    QCOMPARE(Days(record), days);
    // Counts values marked as missing in the table, not days absent from it: the row with a gap
    // has two empty days and still expects 0.
    QCOMPARE(record.missing, missing);
    // `days` counts the days that have both values, not the length of the record: with the gap the
    // record spans four days, of which two are complete.
    QCOMPARE(record.days, complete);
}

void TestDailyRecord::ghcnDaily_data() {
    QTest::addColumn<QByteArray>("daily");
    QTest::addColumn<QByteArray>("bytes");

    // Tenths of °C; PRCP and SNOW rows passed over; 2 January's TMIN failed the check "I"
    // (internal consistency), 3 January's TMAX is -9999; 4 January's TMAX is given twice.
    const QByteArray rows = "USC00123456,20200101,TMAX,56,,,7,0700\n"
                            "USC00123456,20200101,TMIN,-21,,,7,0700\n"
                            "USC00123456,20200101,PRCP,3,,,7,0700\n"
                            "USC00123456,20200102,TMAX,100,,,7,0700\n"
                            "USC00123456,20200102,TMIN,-350,,I,7,0700\n"
                            "USC00123456,20200103,TMAX,-9999,,,7,0700\n"
                            "USC00123456,20200103,TMIN,0,,,7,0700\n"
                            "USC00123456,20200103,SNOW,10,,,7,\n"
                            "USC00123456,20200104,TMIN,-5,T,,7,0700\n"
                            "USC00123456,20200104,TMAX,80,,,7,0700\n"
                            "USC00123456,20200104,TMAX,81,,,7,0700\n";
    // No format is given, so the reader must recognise GHCN-Daily from the rows themselves.
    QTest::newRow("recognised") << QByteArray("\"daily.csv\"") << rows;
    QTest::newRow("with its header")
        << QByteArray(R"({"file": "daily.csv", "format": "ghcn-daily"})")
        << "ID,DATE,ELEMENT,DATA_VALUE,M_FLAG,Q_FLAG,S_FLAG,OBS_TIME\n" + rows;
    // The archive's own fixed-width form (.dly): a line a month and element, 31 days of a value
    // of 5 characters and 3 flags; the 30th and 31st of February stand empty.
    const auto dly = [](const char* element, std::vector<std::pair<int, QByteArray>> days) {
        // The line opens with the station, the year and month 202001 and the element; 31 day
        // fields of 8 characters follow, with nothing between them.
        QByteArray line = QByteArray("USC00123456202001") + element;
        for (int day = 1; day <= 31; ++day) {
            // Five characters of value and three blank flags: a day that the caller does not list
            // is written as missing.
            QByteArray value = "-9999   ";
            for (const auto& [at, text] : days)
                if (at == day) value = text;
            line += value;
        }
        return line + "\n";
    };
    // The same observations as in the comma-separated rows, so one expectation serves both forms.
    // The second TMAX line fills only the 4th; its other days are -9999 and must neither erase the
    // values read before nor count as duplicates.
    QTest::newRow("fixed-width .dly")
        << QByteArray("\"daily.csv\"")
        << dly("TMAX", {{1, "   56  7"}, {2, "  100  7"}, {4, "   80  7"}}) +
               dly("PRCP", {{1, "    3  7"}}) +
               dly("TMIN", {{1, "  -21  7"}, {2, " -350 I7"}, {3, "    0  7"}, {4, "   -5T 7"}}) +
               dly("TMAX", {{4, "   81  7"}});
}

void TestDailyRecord::ghcnDaily() {
    QFETCH(QByteArray, daily);
    QFETCH(QByteArray, bytes);
    const Loaded loaded = Load(DailyStation(daily.toStdString()), bytes);
    QVERIFY2(loaded.error.isEmpty(), qPrintable(loaded.error));
    const station::DailyRecord& record = *loaded.station.daily;
    QCOMPARE(QString::fromStdString(record.format), QStringLiteral("ghcn-daily"));
    QCOMPARE(QString::fromStdString(record.stationId), QStringLiteral("USC00123456"));
    // Values are tenths, so -21 is -2.1. Of the two TMAX of 4 January the first stays, 8 and not
    // 8.1; its TMIN is kept too, since the T beside it is a measurement flag and not a failed
    // quality check.
    QCOMPARE(Days(record), QStringLiteral("2020-01-01 -2.1 5.6, 2020-01-02 - 10, 2020-01-03 0 -, "
                                          "2020-01-04 -0.5 8"));
    QCOMPARE(record.flagged, 1);
    QCOMPARE(record.duplicates, 1);
    // Only 1 and 4 January have both values; the 2nd lost its Tmin to the quality flag and the 3rd
    // has no Tmax.
    QCOMPARE(record.days, 2);
}

void TestDailyRecord::faults_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("parts"); // each must be in the message

    // A table that loads with the default layout, so in the rows that use it the fault comes from
    // the station file.
    const QByteArray plain = "date,tmin,tmax\n2010-01-01,1,2\n";
    QTest::newRow("neither record") << StationJson({{"observations", ""}}) << plain
                                    << QStringList{"нет ключа \"observations\""};
    QTest::newRow("daily a number")
        << DailyStation("5") << plain << QStringList{"\"daily\" должен быть строкой", "number"};
    // An unknown key is refused, not ignored, so a misspelt one cannot silently leave a default in
    // force; the message also lists keys that are known.
    QTest::newRow("unknown key in daily")
        << DailyStation(R"({"file": "daily.csv", "time_zone": "UTC"})") << plain
        << QStringList{"в \"daily\" неизвестный ключ \"time_zone\"", "\"tmin_column\""};
    QTest::newRow("daily without file")
        << DailyStation(R"({"format": "csv"})") << plain << QStringList{"нет ключа \"file\""};
    QTest::newRow("unknown format")
        << DailyStation(R"({"file": "daily.csv", "format": "isd-lite"})") << plain
        << QStringList{"\"daily.format\" = \"isd-lite\" не годится", "\"ghcn-daily\""};
    // The message names the column sought, those the header has and the key that would set another
    // name.
    QTest::newRow("no such column")
        << DailyStation("\"daily.csv\"") << QByteArray("date,min,max\n2010-01-01,1,2\n")
        << QStringList{"строка 1: нет столбца \"tmin\"", "\"min\"", "\"tmin_column\""};
    QTest::newRow("unreadable date")
        << DailyStation("\"daily.csv\"") << QByteArray("date,tmin,tmax\n01/02/2010,1,2\n")
        << QStringList{"строка 2: дата \"01/02/2010\" не читается по формату \"%Y-%m-%d\""};
    // A plain table has no missing value of its own accord: -9999 is refused as a temperature, and
    // the message points to the "missing" key that would declare it.
    QTest::newRow("sentinel as a value")
        << DailyStation("\"daily.csv\"") << QByteArray("date,tmin,tmax\n2010-01-01,-9999,2\n")
        << QStringList{"строка 2: температура \"-9999\"", "\"missing\""};
    // The three default columns need at least three fields; a shorter row is an error, not a day
    // with a missing Tmax.
    QTest::newRow("short row") << DailyStation("\"daily.csv\"")
                               << QByteArray("date,tmin,tmax\n2010-01-01,1\n")
                               << QStringList{"строка 2: в строке 2 полей, а нужно не меньше 3"};
    // An empty field is a missing value and no fault in itself. The record is refused because no
    // day is left with both, and the count of gaps tells the user why.
    QTest::newRow("no complete day")
        << DailyStation("\"daily.csv\"") << QByteArray("date,tmin,tmax\n2010-01-01,,2\n")
        << QStringList{"ни в одном дне нет сразу Tmin и Tmax", "пропусков: 1"};
    // The first row fixes the station; a row of another one is refused, as the two series would
    // otherwise merge into one record.
    QTest::newRow("two GHCN stations")
        << DailyStation("\"daily.csv\"")
        << QByteArray("USC00123456,20200101,TMAX,56,,,7,0700\n"
                      "USC00999999,20200101,TMIN,-21,,,7,0700\n")
        << QStringList{"строка 2: станция \"USC00999999\", а выше в файле — \"USC00123456\""};
    // A format that is given overrides recognition: this table would load as CSV, but is held to
    // GHCN-Daily and fails at its first line.
    QTest::newRow("not a GHCN row")
        << DailyStation(R"({"file": "daily.csv", "format": "ghcn-daily"})") << plain
        << QStringList{"строка 1: это не строка GHCN-Daily"};
    // Read silently wrong once: a decimal comma makes an extra field.
    QTest::newRow("decimal comma")
        << DailyStation("\"daily.csv\"") << QByteArray("date,tmin,tmax\n2000-01-01,-1,5,3,2\n")
        << QStringList{"Файл суточных наблюдений", "строка 2: в строке 5 полей, а в заголовке — 3",
                       "\"decimal\""};
    // Without a header the first row sets the number of fields, here 3, so the comma in "5,5"
    // shows as a fourth field in the second row.
    QTest::newRow("extra field without a header")
        << DailyStation(R"({"file": "daily.csv", "header": false, "date_column": "1",
                            "tmin_column": "2", "tmax_column": "3"})")
        << QByteArray("2000-01-01,-1,5\n2000-01-02,-1,5,5\n")
        << QStringList{"строка 2: в строке 4 полей, а в первой строке — 3"};
    // 2001 was no leap year: the date suits the format but names no day.
    QTest::newRow("no such day")
        << DailyStation("\"daily.csv\"") << QByteArray("date,tmin,tmax\n2001-02-29,1,2\n")
        << QStringList{"строка 2: дата \"2001-02-29\": такого дня в календаре нет"};
    QTest::newRow("year 0")
        << DailyStation("\"daily.csv\"") << QByteArray("date,tmin,tmax\n0000-06-01,1,2\n")
        << QStringList{"строка 2: дата \"0000-06-01\" — год 0, а годы считаются с 1-го"};
    QTest::newRow("GHCN year 0")
        << DailyStation("\"daily.csv\"")
        << QByteArray("USC00123456,00000101,TMAX,56,,,7,0700\n")
        << QStringList{"строка 1: дата \"00000101\" — год 0"};
    // The message quotes the field as it stands in the table and adds the scaled value, 9999 · 0.1
    // = 999.9, so the user can both find the field and see why it is refused.
    QTest::newRow("value as written")
        << DailyStation(R"({"file": "daily.csv", "temperature_scale": 0.1})")
        << QByteArray("date,tmin,tmax\n2010-01-01,1,9999\n")
        << QStringList{"температура \"9999\" — это 999.9 °C"};
    // The record holds an entry for every calendar day between its first and last date, so these
    // two rows would ask for about 3.65 million entries.
    QTest::newRow("ten thousand years")
        << DailyStation("\"daily.csv\"")
        << QByteArray("date,tmin,tmax\n0001-01-01,1,2\n9999-12-31,1,2\n")
        << QStringList{"даты от 0001-01-01 до 9999-12-31 — больше двух тысяч лет"};
    // The first two dates span 999 years, within the limit; the third row goes beyond it from
    // below. The check must follow the earliest date as well as the latest.
    QTest::newRow("ten thousand years backwards")
        << DailyStation("\"daily.csv\"")
        << QByteArray("date,tmin,tmax\n9999-12-31,1,2\n9000-01-01,1,2\n0001-01-01,1,2\n")
        << QStringList{"даты от 0001-01-01 до 9999-12-31"};
    QTest::newRow("a fault of the reader names the daily record")
        << DailyStation("\"daily.csv\"") << QByteArray("date,tmin,tmax\n2010-01-01,\"1,2\n")
        << QStringList{"Файл суточных наблюдений", "не закрыта кавычка"};
}

void TestDailyRecord::faults() {
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, parts);
    const Loaded loaded = Load(json, bytes);
    // Checked before the parts, so a table that loads by mistake fails here and not with a
    // puzzling empty message.
    QVERIFY(!loaded.error.isEmpty());
    for (const QString& part : parts)
        QVERIFY2(loaded.error.contains(part), qPrintable(loaded.error + " | " + part));
}

// A daily record beside an hourly one; a station whose hourly record has no month with data is
// still refused without a daily record.
void TestDailyRecord::stationRecords() {
    // Two hours are too few for January to count as a month with data, which makes this hourly
    // record insufficient by itself.
    const QByteArray fewHours = "date,temperature\n2010-01-01T00:00,1\n2010-01-01T01:00,2\n";
    const QByteArray daily = "date,tmin,tmax\n2010-01-01,1,2\n";
    // The fixture's hourly keys stay in place here and "daily" is added beside them.
    TempStation both(StationJson({{"daily", "\"daily.csv\""}}));
    both.WriteRecord(fewHours);
    WriteBytes(both.Dir() + "/daily.csv", daily);
    const station::Station loaded = station::LoadStation(both.StationPath());
    QVERIFY(loaded.daily);
    QCOMPARE(loaded.daily->days, 1);
    // The load succeeded although January has no hourly data: the daily record alone carried the
    // station.
    QVERIFY(!loaded.record.months[1].HasData());

    TempStation hourlyOnly;
    hourlyOnly.WriteRecord(fewHours);
    // The same hours without a daily record are refused, so it was the daily record that made the
    // difference above.
    QVERIFY_THROWS_EXCEPTION(station::StationError, station::LoadStation(hourlyOnly.StationPath()));
}

// A station file written back (as the station dialog writes it) keeps its daily record's keys.
void TestDailyRecord::writtenBack() {
    const QByteArray daily = R"({"file": "data/daily.csv", "delimiter": ";",
                                 "tmin_column": "TN", "tmax_column": "TX"})";
    const TempStation files(DailyStation(daily.toStdString()));
    // The test never writes data/daily.csv: reading the station file takes in its keys and does
    // not need the record itself.
    const station::StationFile file = station::ReadStationFile(files.StationPath());
    // The copy lies beside the original, so a relative path in it still leads to the same
    // data/daily.csv.
    const std::string copy = files.Dir().toStdString() + "/copy.json";
    station::WriteStationFile(file, copy);
    const station::StationFile again = station::ReadStationFile(copy);
    QVERIFY(again.observations.empty());
    QVERIFY(again.daily);
    // The path comes back resolved against the station file's directory, not as the relative text
    // of the JSON.
    QCOMPARE(again.daily->file, files.Dir().toStdString() + "/data/daily.csv");
    QCOMPARE(*again.daily->layout.delimiter, std::string(";"));
    QCOMPARE(*again.daily->tmin_column, std::string("TN"));
    QCOMPARE(*again.daily->tmax_column, std::string("TX"));
    // The format was not given and must stay unset after the round trip; a default written out as
    // if the user had chosen it would end the recognition of the format.
    QVERIFY(!again.daily->format);
    // Keys beside the file name need the object form; the short form, a bare string, would lose
    // the delimiter and the column names.
    QVERIFY(station::StationFileText(again, copy).find("\"daily\": {") != std::string::npos);
}

void TestDailyRecord::fullHours_data() {
    QTest::addColumn<QList<qlonglong>>("seconds"); // of the station's clock since 1970
    QTest::addColumn<QString>("days");             // "date hour=value …" per day
    // 40 years of 365 days and 10 leap days make 14610 days from 1970 to 2010.
    const qlonglong day = 14610 * 86400LL;         // 2010-01-01
    QTest::newRow("on the hour") << QList<qlonglong>{day, day + 3600} << "2010-01-01 0=0 1=1";
    // A report at hh:55 stands for the next full hour; one at hh:20 for its own.
    QTest::newRow("hh:55 and hh:20")
        << QList<qlonglong>{day + 3600 * 4 + 55 * 60, day + 3600 * 6 + 20 * 60}
        << "2010-01-01 5=0 6=1";
    // 23:40 is 00:00 of the next day; halfway goes to the later hour.
    QTest::newRow("into the next day")
        << QList<qlonglong>{day + 3600 * 23 + 40 * 60, day + 3600 * 2 + 30 * 60}
        << "2010-01-01 3=1, 2010-01-02 0=0";
    // Of two values for one hour the nearer is kept, the first of two as near.
    QTest::newRow("the nearer of two")
        << QList<qlonglong>{day + 3600 * 8 - 20 * 60, day + 3600 * 8 + 5 * 60,
                            day + 3600 * 8 - 5 * 60}
        << "2010-01-01 8=1";
    // 11:50 on 31 December 1969 is −43800 s. Division that truncates toward zero would give day 0,
    // 1 January 1970, so the day has to be rounded down.
    QTest::newRow("before 1970") << QList<qlonglong>{-86400 + 3600 * 12 - 10 * 60}
                                 << "1969-12-31 12=0";
}

// The values of an hourly record at the full hours of its days, as the model's shares are fitted
// on them.
void TestDailyRecord::fullHours() {
    QFETCH(QList<qlonglong>, seconds);
    QFETCH(QString, days);
    station::FullHours hours;
    // The value added is the reading's index, so "8=1" in an expectation says that the second
    // reading won the hour 8.
    for (int i = 0; i < seconds.size(); ++i)
        hours.Add(seconds[i], i);
    QStringList shown;
    // The days come in the order of their dates, not of the readings: in "into the next day" the
    // first reading belongs to 2 January and is listed last.
    for (const model::HourlyDay& day : hours.Days()) {
        QString text = QString::asprintf("%04d-%02u-%02u", static_cast<int>(day.date.year()),
                                         static_cast<unsigned>(day.date.month()),
                                         static_cast<unsigned>(day.date.day()));
        // Hours without a reading hold NaN and are passed over, so the text shows exactly the
        // hours that were filled.
        for (int h = 0; h < 24; ++h)
            if (!std::isnan(day.T[static_cast<std::size_t>(h)]))
                text += QString(" %1=%2").arg(h).arg(day.T[static_cast<std::size_t>(h)]);
        shown << text;
    }
    QCOMPARE(shown.join(", "), days);
}

QTEST_GUILESS_MAIN(TestDailyRecord)
#include "test_daily_record.moc"
