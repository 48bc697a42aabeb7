// The record: timestamps, temperatures, the month-hour bins, and every way a record is unusable.

#include "observations.h"
#include "station.h"
#include "station_error.h"
#include "station_fixture.h"
#include "timestamp.h"

#include <QTest>
#include <stdexcept>

// Tests how a CSV record of timestamps and temperatures becomes hourly bins per month, from
// reading one timestamp up to loading a whole station. Table-driven tests get their cases from the
// matching _data slot. The other inputs are a stored fixture or a temporary station whose record
// is written just before it is read. Accepted input goes through ReadStationFile and
// ReadObservations, and the resulting Record is compared field by field. Unusable input mostly
// goes through LoadStation, where LoadError turns the exception into text to search. The last
// tests watch the progress callback, which also serves to cancel a read.
Q_DECLARE_METATYPE(station::TimeReading)

namespace {

using Doubles = std::vector<double>;
using Counts = std::vector<long long>;

// The StationError message of loading `path`; empty when nothing is thrown.
QString LoadError(const std::string& path) {
    // Only StationError becomes a message; an exception of another type leaves this function and
    // fails the test that called it.
    try {
        station::LoadStation(path);
    } catch (const station::StationError& error) {
        // The messages hold Russian text and quoted file content, so the bytes must be decoded as
        // UTF-8 before they are compared with the expected QStrings.
        return QString::fromUtf8(error.what());
    }
    // An unexpected success gives an empty string, which then fails the callers' checks for
    // message text.
    return {};
}

// Joins the rows with LF and ends the last one too, so the file finishes with a complete line.
QByteArray Rows(const QByteArrayList& rows) {
    return rows.join('\n') + '\n';
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name plus
// _data. Renaming one of a pair without the other leaves the test without its rows.
class TestObservations : public QObject {
    Q_OBJECT
private slots:
    void fixture();
    void timestamps_data();
    void timestamps();
    void temperatures_data();
    void temperatures();
    void bins_data();
    void bins();
    void badRecord_data();
    void badRecord();
    void noMonthWithData();
    void hugeFieldStopsEarly();
    void progressAndCancel();
};

void TestObservations::fixture() {
    const station::Station loaded = station::LoadStation(FixturePath("fixture_station.json"));
    const station::Record& record = loaded.record;
    // Skipped rows are still part of this total: rows counts observations read from the file, not
    // values that reached a bin.
    QCOMPARE(record.rows, 16);
    QCOMPARE(record.skipped, 4); // NA, M, "-" and an empty temperature
    // months is indexed by calendar month, so January is 1 and no shift by one is needed.
    const station::MonthBins& january = record.months[1];
    QVERIFY(january.HasData());
    QCOMPARE(january.hours, (Doubles{0, 6, 12})); // 18 h holds one value, fewer than min_count 2
    QCOMPARE(january.means, (Doubles{-6, -1.5, 2}));
    QCOMPARE(january.counts, (Counts{3, 2, 2}));
    // The model meets each bin at the mean clock time of its values.
    QCOMPARE(january.times, (Doubles{0.5, 6 + 10799.5 / 3600, 12.5}));
    // July: a timestamp twice keeps its first value and counts once as a duplicate; one bin is
    // not an observed day.
    QCOMPARE(record.duplicates, 1);
    const station::MonthBins& july = record.months[7];
    // A bin can be kept while the month still has no data: HasData needs at least three bins, and
    // July has one.
    QVERIFY(!july.HasData());
    QCOMPARE(july.hours, (Doubles{6}));
    QCOMPARE(july.times, (Doubles{6.25}));
    QCOMPARE(july.means, (Doubles{21}));
    QCOMPARE(july.counts, (Counts{2}));
    // The months without observations must stay empty, so a value filed under a wrong month shows
    // up here.
    for (int month : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12})
        QVERIFY(record.months[month].hours.empty());
}

void TestObservations::timestamps_data() {
    QTest::addColumn<QByteArray>("text");
    // The enum can be a column, and be fetched again by the test, because it is declared as a
    // metatype at the top.
    QTest::addColumn<station::TimeReading>("reading");
    QTest::addColumn<int>("month");
    // Seconds since local midnight, from 0 to 86399. For the rows that are not ok, month and
    // secondOfDay are placeholders that the test does not compare.
    QTest::addColumn<int>("secondOfDay");
    using station::TimeReading;
    QTest::newRow("T, seconds") << QByteArray("2010-01-01T01:00:00") << TimeReading::ok << 1
                                << 3600;
    // 13:45 is 13 * 3600 + 45 * 60 = 49500 s; missing seconds count as zero.
    QTest::newRow("space, no seconds")
        << QByteArray("2010-03-05 13:45") << TimeReading::ok << 3 << 49500;
    QTest::newRow("padded") << QByteArray(" \t2010-12-31T23:59:59 ") << TimeReading::ok << 12
                            << 86399;
    QTest::newRow("leap day") << QByteArray("2012-02-29T00:00") << TimeReading::ok << 2 << 0;
    // 2010 is not a leap year, so a well-formed text still has to be checked against the calendar.
    // The result is noSuchDate, not unreadable, because the two lead to different messages.
    QTest::newRow("no leap day") << QByteArray("2010-02-29T00:00") << TimeReading::noSuchDate << 0
                                 << 0;
    QTest::newRow("February 30") << QByteArray("2010-02-30T00:00") << TimeReading::noSuchDate << 0
                                 << 0;
    QTest::newRow("month 13") << QByteArray("2010-13-01T00:00") << TimeReading::noSuchDate << 0
                              << 0;
    QTest::newRow("day 0") << QByteArray("2010-01-00T00:00") << TimeReading::noSuchDate << 0 << 0;
    QTest::newRow("25 h") << QByteArray("2010-01-01T25:00") << TimeReading::noSuchTime << 0 << 0;
    // 24:00 ends a day: it is 00:00 of the next one.
    QTest::newRow("24 h") << QByteArray("2010-01-31T24:00") << TimeReading::ok << 2 << 0;
    // Hour 24 is accepted with zero minutes only; one minute later is an invalid time, not 00:01
    // of the next day.
    QTest::newRow("24:01") << QByteArray("2010-01-01T24:01") << TimeReading::noSuchTime << 0 << 0;
    QTest::newRow("60 min") << QByteArray("2010-01-01T12:60") << TimeReading::noSuchTime << 0 << 0;
    // A leap second stays in its minute.
    QTest::newRow("leap second") << QByteArray("2016-12-31T23:59:60") << TimeReading::ok << 12
                                 << 86399;
    QTest::newRow("61 s") << QByteArray("2010-01-01T12:00:61") << TimeReading::noSuchTime << 0 << 0;
    QTest::newRow("date only") << QByteArray("2010-01-01") << TimeReading::unreadable << 0 << 0;
    // Fields have fixed widths: a one-digit month is unreadable even though its meaning could be
    // worked out.
    QTest::newRow("short month") << QByteArray("2010-1-01T00:00") << TimeReading::unreadable << 0
                                 << 0;
    QTest::newRow("Z") << QByteArray("2010-01-01T00:00Z") << TimeReading::ok << 1 << 0;
    // The expected second is 23 * 3600 = 82800, the clock time as written. Applying the offset
    // would give 07:00 of the next day and put the value in another bin.
    QTest::newRow("offset") << QByteArray("2010-01-01T23:00:00-08:00") << TimeReading::ok << 1
                            << 82800;
    QTest::newRow("zone name") << QByteArray("2010-01-01T00:00 UTC") << TimeReading::unreadable << 0
                               << 0;
    // An impossible offset makes the whole text unreadable, unlike an impossible hour of the day,
    // which gives noSuchTime.
    QTest::newRow("offset 25 h") << QByteArray("2010-01-01T00:00+25:00") << TimeReading::unreadable
                                 << 0 << 0;
    QTest::newRow("slashes") << QByteArray("2010/01/01 00:00") << TimeReading::unreadable << 0 << 0;
    QTest::newRow("sign") << QByteArray("2010-01-01T-1:00") << TimeReading::unreadable << 0 << 0;
    QTest::newRow("empty") << QByteArray("") << TimeReading::unreadable << 0 << 0;
}

void TestObservations::timestamps() {
    QFETCH(QByteArray, text);
    QFETCH(station::TimeReading, reading);
    QFETCH(int, month);
    QFETCH(int, secondOfDay);
    station::RecordTime time;
    // The result is compared first, since time is examined only after a successful reading.
    QCOMPARE(station::ReadIsoTime(text.toStdString(), time), reading);
    if (reading == station::TimeReading::ok) {
        // The time as written, before any offset it carries.
        const auto day = std::chrono::floor<std::chrono::days>(time.local);
        // The month is taken from the parsed day, not from the text, so the 24:00 row proves that
        // the date really moved from January 31 to February 1.
        const std::chrono::year_month_day date{std::chrono::sys_days(day)};
        QCOMPARE(static_cast<int>(static_cast<unsigned>(date.month())), month);
        QCOMPARE(static_cast<int>((time.local - day).count()), secondOfDay);
        // The offset is kept beside the local time instead of being applied. It must be present
        // for the Z and -08:00 rows and absent for the other readable ones.
        QCOMPARE(time.offset.has_value(), text.endsWith('Z') || text.contains("-08:00"));
    }
}

void TestObservations::temperatures_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal") << QByteArray("-12.5") << true << -12.5;
    QTest::newRow("plus") << QByteArray("+3") << true << 3.0;
    QTest::newRow("exponent") << QByteArray("1.5e1") << true << 15.0;
    QTest::newRow("quoted, spaced") << QByteArray("\" 7 \"") << true << 7.0;
    QTest::newRow("NA") << QByteArray("NA") << false << 0.0;
    QTest::newRow("M") << QByteArray("M") << false << 0.0;
    QTest::newRow("dash") << QByteArray("-") << false << 0.0;
    QTest::newRow("empty") << QByteArray("") << false << 0.0;
    // The inner quotes keep the comma inside one field. Without them the row would split and the
    // temperature column would hold a valid 12.
    QTest::newRow("decimal comma") << QByteArray("\"12,5\"") << false << 0.0;
    QTest::newRow("unit") << QByteArray("12.5C") << false << 0.0;
    QTest::newRow("two signs") << QByteArray("+-1") << false << 0.0;
    // Words that common number parsers accept as infinity or NaN count as missing here; a single
    // one averaged in would spoil its bin's mean.
    QTest::newRow("infinity") << QByteArray("inf") << false << 0.0;
    QTest::newRow("nan") << QByteArray("nan") << false << 0.0;
}

// Three rows of the same temperature in three hourly bins: read, January has an observed day of
// that value; skipped, all three rows count as skipped.
void TestObservations::temperatures() {
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    QFETCH(double, value);
    // With min_count at 1, one value is enough to keep a bin, so each of the three rows can show
    // up in the means.
    TempStation station(StationJson({{"min_count", "1"}}));
    station.WriteRecord(Rows({"date,temperature", "2010-01-01T00:00," + text,
                              "2010-01-01T01:00," + text, "2010-01-01T02:00," + text}));
    const station::StationFile file = station::ReadStationFile(station.StationPath());
    const station::Record record = station::ReadObservations(file);
    QCOMPARE(record.rows, 3);
    QCOMPARE(record.skipped, read ? 0 : 3);
    // The parentheses matter: Doubles(3, value) is three copies of value, while braces would make
    // the two elements 3 and value.
    QCOMPARE(record.months[1].means, read ? Doubles(3, value) : Doubles{});
}

void TestObservations::bins_data() {
    QTest::addColumn<int>("binMinutes");
    QTest::addColumn<int>("minCount");
    QTest::addColumn<QByteArrayList>("rows"); // time,temperature
    QTest::addColumn<Doubles>("hours");
    QTest::addColumn<Doubles>("means");
    QTest::addColumn<Counts>("counts");
    // A value belongs to the bin whose start is at or before it: 00:59:59 stays in bin 0 and 01:00
    // opens bin 1.
    QTest::newRow("start at or before")
        << 60 << 1
        << QByteArrayList{"2010-05-01T00:59:59,1", "2010-05-01T01:00,2", "2010-05-01T23:59:59,3"}
        << Doubles{0, 1, 23} << Doubles{1, 2, 3} << Counts{1, 1, 1};
    // Bin starts are in hours even when bins are shorter. 12:25 is minute 745, which falls in the
    // bin from minute 740, so 740 / 60. The vectors are compared exactly, so write such values as
    // a division, not as a rounded decimal.
    QTest::newRow("ten-minute bins")
        << 10 << 1
        << QByteArrayList{"2010-05-01T00:09,1", "2010-05-01T00:10,2", "2010-05-01T12:25,3"}
        << Doubles{0, 10.0 / 60, 740.0 / 60} << Doubles{1, 2, 3} << Counts{1, 1, 1};
    // Bins are counted from midnight and the last one is cut short. 23:54 is minute 1434, in the
    // bin from 204 * 7 = 1428; 23:59 is minute 1439, in the bin from 205 * 7 = 1435, which has 5
    // minutes left.
    QTest::newRow("day not divided evenly")
        << 7 << 1
        << QByteArrayList{"2010-05-01T00:00,1", "2010-05-01T23:54,2", "2010-05-01T23:59,3"}
        << Doubles{0, 1428.0 / 60, 1435.0 / 60} << Doubles{1, 2, 3} << Counts{1, 1, 1};
    QTest::newRow("one bin for the whole day")
        << 1440 << 1 << QByteArrayList{"2010-05-01T00:00,1", "2010-05-01T23:59,3"} << Doubles{0}
        << Doubles{2} << Counts{2};
    // The bins at 6 h and 18 h hold one value each and are dropped. Those at 0 h and 12 h stay,
    // with means (1 + 3) / 2 = 2 and (7 + 9 + 11) / 3 = 9. Values from different days share a bin.
    QTest::newRow("min_count keeps full bins")
        << 360 << 2
        << QByteArrayList{"2010-05-01T00:00,1", "2010-05-02T05:00,3", "2010-05-01T06:00,5",
                          "2010-05-01T12:00,7", "2010-05-02T13:00,9", "2010-05-03T14:00,11",
                          "2010-05-01T18:00,0"}
        << Doubles{0, 12} << Doubles{2, 9} << Counts{2, 3};
    // The 7 is ignored, so the mean is (1 + 4) / 2 = 2.5. Keeping the last value would give 5.5,
    // and keeping both would give 4 with a count of 3.
    QTest::newRow("a duplicate keeps the first value")
        << 60 << 2
        << QByteArrayList{"2010-05-01T03:00,1", "2010-05-01T03:00,7", "2010-05-02T03:30,4"}
        << Doubles{3} << Doubles{2.5} << Counts{2};
    // The same month of different years is pooled: May 2010 and May 2011 give (2 + 4) / 2 = 3.
    QTest::newRow("months apart") << 60 << 1
                                  << QByteArrayList{"2010-04-30T03:00,1", "2010-05-01T03:00,2",
                                                    "2011-05-31T03:00,4"}
                                  << Doubles{3} << Doubles{3} << Counts{2};
}

// The bins of May; April's row of "months apart" must stay in April.
void TestObservations::bins() {
    QFETCH(int, binMinutes);
    QFETCH(int, minCount);
    QFETCH(QByteArrayList, rows);
    QFETCH(Doubles, hours);
    QFETCH(Doubles, means);
    QFETCH(Counts, counts);
    TempStation station(StationJson(
        {{"bin_minutes", std::to_string(binMinutes)}, {"min_count", std::to_string(minCount)}}));
    // The data rows leave out the header, which has to be the first line before the record is
    // written.
    rows.prepend("date,temperature");
    station.WriteRecord(Rows(rows));
    const station::Record record =
        station::ReadObservations(station::ReadStationFile(station.StationPath()));
    const station::MonthBins& may = record.months[5];
    QCOMPARE(may.hours, hours);
    QCOMPARE(may.means, means);
    QCOMPARE(may.counts, counts);
    // Three kept bins are the threshold for a usable month, so the cases with one or two bins also
    // check the negative answer.
    QCOMPARE(may.HasData(), hours.size() >= 3);
    if (QByteArray(QTest::currentDataTag()) == "months apart")
        QCOMPARE(record.months[4].counts, Counts{1});
}

void TestObservations::badRecord_data() {
    // QByteArray() is null and QByteArray("") is empty but not null. That difference separates a
    // missing file from one of 0 bytes, so keep the two forms apart.
    QTest::addColumn<QByteArray>("csv"); // null: no record file at all
    QTest::addColumn<QStringList>("parts");
    const QByteArray header = "date,temperature\n";
    const QByteArray good = "2010-01-01T00:00,1\n";
    QTest::newRow("missing") << QByteArray() << QStringList{"не открывается: такого файла нет"};
    QTest::newRow("0 bytes") << QByteArray("") << QStringList{"\": файл пуст"};
    QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << QStringList{"\": файл пуст"};
    QTest::newRow("blank lines") << QByteArray("\r\n\n") << QStringList{"нет ни одной строки"};
    QTest::newRow("header only") << header
                                 << QStringList{"после заголовка нет ни одной строки наблюдений"};
    QTest::newRow("no such column")
        << QByteArray("date,t\n" + good)
        << QStringList{"строка 1: в заголовке нет столбца \"temperature\"; в нём столбцы: "
                       "\"date\", \"t\""};
    // Blank lines before the header are skipped but still counted, so the message names the line
    // an editor would show.
    QTest::newRow("header after blank lines")
        << QByteArray("\n\ntime,temperature\n" + good)
        << QStringList{"строка 3: в заголовке нет столбца \"date\""};
    // Control characters from the file are shown as visible escapes, so they cannot act on the
    // terminal that prints the message.
    QTest::newRow("column name with escape")
        << QByteArray("date,temp\x1b[31m\n" + good) << QStringList{"\"temp\\x1b[31m\""};
    QTest::newRow("column name not UTF-8")
        << QByteArray("date,temp\xff\n" + good)
        << QStringList{"строка 1: текст не в кодировке UTF-8", "\"encoding\""};
    QTest::newRow("column named twice")
        << QByteArray("date,temperature,date\n" + good)
        << QStringList{"строка 1: столбец \"date\" назван в заголовке дважды"};
    QTest::newRow("time does not read")
        << QByteArray(header + good + "2010-01-01,1\n")
        << QStringList{"строка 3: время \"2010-01-01\" не читается"};
    QTest::newRow("February 30")
        << QByteArray(header + "2010-02-30T00:00,1\n")
        << QStringList{"строка 2: время \"2010-02-30T00:00\": такого дня в календаре нет"};
    // The temperature is missing in this row, yet the time is still checked: a bad time refuses
    // the record even where there is no value to file.
    QTest::newRow("month 13") << QByteArray(header + "2010-13-01 00:00,NA\n")
                              << QStringList{"строка 2: ", "такого дня в календаре нет"};
    QTest::newRow("25 h") << QByteArray(header + "2010-01-01T25:00,1\n")
                          << QStringList{"строка 2: ", "такого времени суток нет"};
    QTest::newRow("empty time") << QByteArray(header + ",1\n")
                                << QStringList{"строка 2: время \"\" не читается"};
    QTest::newRow("time not UTF-8 nor text")
        << QByteArray(header + "2010\x07,1\n") << QStringList{"время \"2010\\x07\""};
    // 1e400 is a well-formed number too large for a double. It is refused as out of range rather
    // than skipped as missing text.
    QTest::newRow("1e400") << QByteArray(header + good + "2010-01-01T01:00,1e400\n")
                           << QStringList{"строка 3: температура \"1e400\" вне диапазона"};
    QTest::newRow("-1e400") << QByteArray(header + "2010-01-01T01:00,-1e400\n")
                            << QStringList{"строка 2: температура \"-1e400\""};
    // A sentinel or a wrong unit is no air temperature: never averaged in.
    QTest::newRow("beyond the air's range")
        << QByteArray(header + good + "2010-01-01T01:00,-9999\n")
        << QStringList{"строка 3: температура \"-9999\"", "\"missing\"", "\"temperature_unit\""};
    QTest::newRow("short row") << QByteArray(header + "2010-01-01T00:00\n")
                               << QStringList{"строка 2: в строке 1 полей, а столбец "
                                              "\"temperature\" в заголовке — 2-й"};
    QTest::newRow("lines counted in CRLF, quotes, blank lines")
        << QByteArray("note,date,temperature\r\n\"two\r\nlines\",2010-01-01T00:00,1\r\n\r\n"
                      "x,2010-01-01T00:00:0,1\r\n")
        << QStringList{"строка 5: время \"2010-01-01T00:00:0\""};
    QTest::newRow("LF rows, a line end in quotes, LF CR")
        << QByteArray("note,date,temperature\n\"two\nlines\",2010-01-01T00:00,1\n"
                      "x,2010-01-01T00:00,1\n\n\rx,2010-01-01T00:00:0,1\n")
        << QStringList{"строка 6: время \"2010-01-01T00:00:0\""};
    // 1.5 MB: the rows run across the megabytes the file is read in.
    QTest::newRow("lines counted across the file's pieces")
        << QByteArray("note,date,temperature\n" +
                      QByteArray("\"a\nb\",2010-01-01T00:00,1\n").repeated(60000) +
                      "\"\xd0\xb0\",2010-01-01T00:00:0,1\n")
        << QStringList{"строка 120002: время \"2010-01-01T00:00:0\""};
    // Each repeated block has three lines: 1 + 40000 * 3 = 120001 lines come before the bad row.
    QTest::newRow("CRLF lines counted across the file's pieces")
        << QByteArray("note,date,temperature\r\n" +
                      QByteArray("x,2010-01-01T00:00,1\r\n\"a\r\nb\",2010-01-01T00:00,1\r\n")
                          .repeated(40000) +
                      "x,2010-01-01T00:00:0,1\r\n")
        << QStringList{"строка 120002: время \"2010-01-01T00:00:0\""};
    // The byte position counts from 1 within the line: 17 bytes up to the comma, then "1", a space
    // and a valid two-byte letter reach byte 21. Byte 22 starts a character that is never
    // finished.
    QTest::newRow("not UTF-8 after UTF-8")
        << QByteArray(header + good + "2010-01-01T01:00,1 \xd0\xb0\xd0\n")
        << QStringList{"строка 3: текст не в кодировке UTF-8 (байт 22 строки)"};
    QTest::newRow("lone CR ends a line")
        << QByteArray("date,temperature\r2010-01-01T00:00,1\r2010-01-01T99:00,1\r")
        << QStringList{"строка 3: "};
    // One byte over the limit. The row with 4096 digits further down passes the length check and
    // fails as a time instead.
    QTest::newRow("field of 4097 bytes")
        << QByteArray(header + good + QByteArray(4097, '7') + ",1\n")
        << QStringList{"строка 3: поле длиннее 4096 байт"};
    QTest::newRow("unclosed quote")
        << QByteArray(header + good + "\"2010-01-01T00:00,1\n" + QByteArray(5000, 'x'))
        << QStringList{"строка 3: поле длиннее 4096 байт", "не закрыта кавычка"};
    QTest::newRow("long time is cut in the message")
        << QByteArray(header + QByteArray(4096, '2') + ",1\n")
        << QStringList{"время \"" + QString(60, '2') + "…\" не читается"};
}

void TestObservations::badRecord() {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, parts);
    TempStation station;
    // Without this call the station description names a record that does not exist, which is the
    // "missing" case.
    if (!csv.isNull()) station.WriteRecord(csv);
    const QString message = LoadError(station.StationPath());
    // Every message must open with the path of the record, so the user can tell which file is at
    // fault.
    QVERIFY2(message.startsWith("Файл наблюдений \"" +
                                QString::fromStdString(station.RecordPath()) + "\""),
             qPrintable(message));
    for (const QString& part : parts)
        QVERIFY2(message.contains(part), qPrintable(message + " | " + part));
    // Keeps messages short whatever the file holds; the 4096-byte time fits because only its first
    // 60 characters are quoted.
    QVERIFY2(message.size() < 400, qPrintable(message));
}

void TestObservations::noMonthWithData() {
    TempStation station;
    // Three valid values are not enough, because they all fall in the 01:00 bin on different days.
    // January then has one bin, where three are needed.
    station.WriteRecord(Rows({"date,temperature", "2010-01-01T00:00,NA", "2010-01-01T01:00,5",
                              "2010-01-02T01:00,5", "2010-01-03T01:00,5"}));
    const QString message = LoadError(station.StationPath());
    QVERIFY2(message.contains("ни в одном месяце нет трёх интервалов по 60 мин"),
             qPrintable(message));
    QVERIFY2(message.contains("строк наблюдений: 4, из них без температуры: 1"),
             qPrintable(message));
}

// A file of 200 MB that is no record (one endless field) is refused at its first megabyte.
void TestObservations::hugeFieldStopsEarly() {
    TempStation station;
    station.WriteRecord("date,temperature\n");
    QFile file(QString::fromStdString(station.RecordPath()));
    // ReadWrite keeps the header already in the file; opening with WriteOnly alone would truncate
    // it.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(200 << 20)); // zeros after the header: a field that never ends
    file.close();
    int progressCalls = 0;
    try {
        station::ReadObservations(station::ReadStationFile(station.StationPath()),
                                  [&](double) { ++progressCalls; });
        // Reached only if no exception is thrown, so an accepted file cannot pass unnoticed.
        QFAIL("a field of 200 MB was read");
    } catch (const station::StationError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains("строка 2: поле длиннее 4096 байт"),
                 error.what());
    }
    // The refusal must come before the first progress report, which shows that the rest of the
    // file was not read first.
    QCOMPARE(progressCalls, 0);
}

void TestObservations::progressAndCancel() {
    TempStation station(StationJson({{"min_count", "1"}}));
    // About 3 MB: three chunks of reading.
    QByteArray csv = "date,temperature\n";
    // Days run from 10 to 29 and hours from 10 to 23, so both always have two digits and every row
    // is 21 bytes. The times repeat after 140 rows; duplicates are dropped without an error. The
    // file ends at most 21 bytes past 3 MiB.
    for (int i = 0; csv.size() <= (3 << 20); ++i)
        csv += "2010-01-" + QByteArray::number(10 + i % 20) + "T" +
               QByteArray::number(10 + i % 14) + ":00,1.5\n";
    station.WriteRecord(csv);
    const station::StationFile file = station::ReadStationFile(station.StationPath());

    std::vector<double> fractions;
    station::ReadObservations(file, [&](double fraction) { fractions.push_back(fraction); });
    // Three whole megabytes and the short remainder make four reports, so this count depends on
    // the size of the pieces.
    QCOMPARE(fractions.size(), std::size_t{4});
    QVERIFY(std::is_sorted(fractions.begin(), fractions.end()));
    QVERIFY(fractions.front() > 0);
    // The last report must be exactly 1.0, so that a progress display reaches its end.
    QCOMPARE(fractions.back(), 1.0);

    // A type of the test's own shows that the callback's exception comes out unchanged and is not
    // turned into a StationError.
    struct Cancelled : std::runtime_error {
        Cancelled() : std::runtime_error("cancelled") {}
    };
    int calls = 0;
    QVERIFY_THROWS_EXCEPTION(Cancelled, station::ReadObservations(file, [&](double) {
                                 if (++calls == 2) throw Cancelled();
                             }));
    // Reading stops at the throw: a third call would mean that work went on after the cancel.
    QCOMPARE(calls, 2);
}

// Runs the tests without creating an application object. The moc file is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_APPLESS_MAIN(TestObservations)
#include "test_observations.moc"
