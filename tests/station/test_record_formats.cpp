// Records in the layouts of the public archives and in the other common shapes of a record: each
// reads into the same month × bin means, at the same clock times, as the same values in a plain
// CSV on the station's standard time.

#include "record/record.h"
#include "record_fixture.h"
#include "station.h"
#include "station_fixture.h"

#include <QTest>

#include <algorithm>

using namespace record_fixture;

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// One row of the test table. It is filled by aggregate initialisation in this order: the record's
// bytes, the keys, then the plain CSV that must give the same means.
struct Layout {
    QByteArray record;
    Keys keys;           // the station file's keys besides name, place and record
    QByteArray plainCsv; // "date,temperature" in the station's standard time, values as read
};

// A layout whose values are degrees Celsius with one decimal, as written.
QByteArray PlainCsv(double (*valueOf)(int tenths) = nullptr) {
    // This is the reference side of the comparison. Without valueOf the tenths are written as they
    // stand. With it, the converted double goes through Exact, so a Fahrenheit row expects 1.666…
    // for 35 °F and not the 1.5 it was made from.
    QByteArray csv = "date,temperature\n";
    for (const Observation& o : Observations())
        csv += QByteArray::fromStdString(
            Iso(o.utc) + "," + (valueOf ? Exact(valueOf(o.tenths)) : Tenths(o.tenths)) + "\n");
    return csv;
}

// The record's bytes, one line per observation from `line`, after `head`.
template <typename Line>
QByteArray Rows(const std::string& head, Line line, bool newestFirst = false) {
    // A copy, so that reversing it for a newest-first source leaves the shared observations alone.
    // The text is handled as raw bytes throughout, which is what lets a head in Windows-1251 pass
    // unchanged.
    std::vector<Observation> rows = Observations();
    if (newestFirst) std::reverse(rows.begin(), rows.end());
    std::string text = head;
    for (const Observation& o : rows)
        text += line(o);
    return QByteArray::fromStdString(text);
}

// Whole degrees, as a Fahrenheit record would hold them; lround takes halves away from zero. For
// 15 tenths: 1.5 × 9 / 5 + 32 = 34.7, written as 35.
int Fahrenheit(int tenths) {
    return static_cast<int>(std::lround(tenths / 10.0 * 9 / 5 + 32));
}
// The value a reader should get back from the rounded figure, not from the original tenths: 15
// tenths become 35 °F, and that is 3 × 5 / 9 = 1.667 °C. Comparing with 1.5 would fail on rounding
// that the record itself contains.
double CelsiusOfFahrenheit(int tenths) {
    return (Fahrenheit(tenths) - 32.0) * 5 / 9;
}
// Multiplies by 0.1, as a temperature_scale of 0.1 does, so 15 tenths are expected as 1.5 °C.
double ScaledTenths(int tenths) {
    return tenths * 0.1;
}

// The Moscow civil time of 2010: +4 from 28 March to 31 October, +3 otherwise.
seconds MoscowCivilOffset(sys_seconds utc) {
    // Decided by the whole UTC month, so it matches the real zone only while no observation falls
    // in the days after the change in late March or after the one at the end of October. New
    // observations there would get the wrong civil hour.
    return PartsOf(utc).month >= 4 && PartsOf(utc).month <= 10 ? hours(4) : hours(3);
}

// Added to an instant before PartsOf, it gives the year, month, day and hour on the station's
// standard clock. Layouts that pass o.utc alone are written in UTC.
const seconds kStation = hours(kStationOffsetHours);

} // namespace

class TestRecordFormats : public QObject {
    Q_OBJECT
private slots:
    void sameMeans_data();
    void sameMeans();
    void headOfTheSource_data();
    void headOfTheSource();
    void previewAndSummary();
};

// Each row pairs a record in some layout with the plain CSV of the same observations. The tags
// matter beyond the output: headOfTheSource uses this table too and picks its extra checks by tag.
void TestRecordFormats::sameMeans_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("plainCsv");
    QTest::addColumn<QString>("recognised"); // the source recognised from the head, or empty

    // The column keys are blanked first and the layout's own keys appended, so a later entry has
    // to win over an earlier one in StationJson. An archive layout gives no keys, and its columns
    // must then come from recognising the head. min_count of 1 lets a bin with a single value
    // count.
    const auto add = [](const char* name, const Layout& layout, const QString& recognised = {}) {
        Keys keys{{"time_column", ""}, {"temperature_column", ""}, {"min_count", "1"}};
        keys.insert(keys.end(), layout.keys.begin(), layout.keys.end());
        QTest::newRow(name) << layout.record << StationJson(keys) << layout.plainCsv << recognised;
    };
    const Keys plainKeys{{"time_column", "\"date\""}, {"temperature_column", "\"temperature\""}};
    // Starts from the plain column names and replaces a key already there or appends a new one.
    // For "date and hour", time_column is replaced and time_format added, giving three keys, none
    // of them twice.
    const auto with = [&](Keys more) {
        Keys keys = plainKeys;
        for (auto& entry : more) {
            bool replaced = false;
            for (auto& key : keys)
                if (key.first == entry.first) {
                    key.second = entry.second;
                    replaced = true;
                }
            if (!replaced) keys.push_back(entry);
        }
        return keys;
    };

    add("plain CSV", {PlainCsv(), plainKeys, PlainCsv()});
    // The stamp carries its own zone, so the reader must move each time from UTC to the station's
    // standard time before choosing the bin, the day and the month.
    add("UTC with Z", {Rows("date,temperature\n",
                            [](const Observation& o) {
                                return Iso(o.utc, seconds(0)) + "Z," + Tenths(o.tenths) + "\n";
                            }),
                       plainKeys, PlainCsv()});
    // Midnight UTC is written here as 16:00:00-08:00 of the day before. Ignoring the offset would
    // move values to other hours and, at a month's edge, to another month.
    add("-08:00 offsets", {Rows("date,temperature\n",
                                [](const Observation& o) {
                                    return Iso(o.utc, hours(-8)) + ":00-08:00," + Tenths(o.tenths) +
                                           "\n";
                                }),
                           plainKeys, PlainCsv()});
    // In summer the stamps run an hour ahead of the reference: 12:00 UTC in July is written 16:00,
    // while standard time (+3) says 15:00. utc_offset is blanked, so the standard offset has to
    // come from the zone.
    add("civil time with daylight saving",
        {Rows("date,temperature\n",
              [](const Observation& o) {
                  return Iso(o.utc, MoscowCivilOffset(o.utc), ' ') + "," + Tenths(o.tenths) + "\n";
              }),
         with({{"time_zone", "\"Europe/Moscow\""}, {"utc_offset", ""}}), PlainCsv()});
    // A value for 00:00 is stamped 23:53 of the day before, perhaps of the month before. Nearest
    // binning must bring it back to 00:00, and sameMeans also compares the clock times, so the
    // bin's start must stand in place of the :53.
    add("hh:53 stamps, nearest bin", {Rows("date,temperature\n",
                                           [](const Observation& o) {
                                               return Iso(o.utc - minutes(7)) + "," +
                                                      Tenths(o.tenths) + "\n";
                                           }),
                                      with({{"binning", "\"nearest\""}}), PlainCsv()});
    add("Fahrenheit", {Rows("date,temperature\n",
                            [](const Observation& o) {
                                return Iso(o.utc) + "," + std::to_string(Fahrenheit(o.tenths)) +
                                       "\n";
                            }),
                       with({{"temperature_unit", "\"F\""}}), PlainCsv(CelsiusOfFahrenheit)});
    // The record holds bare integers, 15 for 1.5 °C, and only the scale key tells the reader so.
    add("tenths", {Rows("date,temperature\n",
                        [](const Observation& o) {
                            return Iso(o.utc) + "," + std::to_string(o.tenths) + "\n";
                        }),
                   with({{"temperature_scale", "0.1"}}), PlainCsv(ScaledTenths)});
    // Two columns make one time: their texts are matched against the format with a space between
    // them, as in "2010-01-01 6". The hour has no leading zero.
    add("date and hour",
        {Rows("day,hour,temperature\n",
              [](const Observation& o) {
                  const Parts p = PartsOf(o.utc + kStation);
                  return Printf("%04d-%02d-%02d,%d,", p.year, p.month, p.day, p.hour) +
                         Tenths(o.tenths) + "\n";
              }),
         with({{"time_column", "[\"day\", \"hour\"]"}, {"time_format", "\"%Y-%m-%d %H\""}}),
         PlainCsv()});
    // Four columns joined in the order of the list, not of the header, and without leading zeros:
    // "2010 1 1 6" for 06:00 on 1 January.
    add("year, month, day, hour",
        {Rows("y,m,d,h,temperature\n",
              [](const Observation& o) {
                  const Parts p = PartsOf(o.utc + kStation);
                  return Printf("%d,%d,%d,%d,", p.year, p.month, p.day, p.hour) + Tenths(o.tenths) +
                         "\n";
              }),
         with(
             {{"time_column", "[\"y\", \"m\", \"d\", \"h\"]"}, {"time_format", "\"%Y %m %d %H\""}}),
         PlainCsv()});
    // Minutes and seconds are written as a fixed 00:00, so this layout agrees with the reference
    // only for observations made on the hour.
    add("day first, seconds", {Rows("date,temperature\n",
                                    [](const Observation& o) {
                                        const Parts p = PartsOf(o.utc + kStation);
                                        return Printf("%02d.%02d.%04d %02d:00:00,", p.day, p.month,
                                                      p.year, p.hour) +
                                               Tenths(o.tenths) + "\n";
                                    }),
                               with({{"time_format", "\"%d.%m.%Y %H:%M:%S\""}}), PlainCsv()});
    // %T must take one-digit parts as well: 06:00 is written "6:0:0" after a date with no
    // separators.
    add("date and %T", {Rows("date,temperature\n",
                             [](const Observation& o) {
                                 const Parts p = PartsOf(o.utc + kStation);
                                 return Printf("%04d%02d%02d %d:0:0,", p.year, p.month, p.day,
                                               p.hour) +
                                        Tenths(o.tenths) + "\n";
                             }),
                        with({{"time_format", "\"%Y%m%d %T\""}}), PlainCsv()});
    // The replacement relies on Tenths writing a point every time; without one, find gives npos
    // and the index is out of range. The value is in quotes, so 1.5 goes in as "1,5" with its
    // quotes.
    add("semicolons and decimal comma",
        {Rows("date;temperature\n",
              [](const Observation& o) {
                  std::string value = Tenths(o.tenths);
                  value[value.find('.')] = ',';
                  return Iso(o.utc) + ";\"" + value + "\"\n";
              }),
         with({{"delimiter", "\";\""}, {"decimal", "\",\""}}), PlainCsv()});
    // "Дата" and "Т" in Windows-1251.
    add("Windows-1251",
        {Rows("\xC4\xE0\xF2\xE0,\xD2\n",
              [](const Observation& o) { return Iso(o.utc) + "," + Tenths(o.tenths) + "\n"; }),
         {{"time_column", "\"Дата\""},
          {"temperature_column", "\"Т\""},
          {"encoding", "\"windows-1251\""}},
         PlainCsv()});

    // The archives' own layouts, recognised from their heads (no "format" key).
    add("rp5",
        {Rows(
             "# Метеостанция Москва (ВДНХ), Россия, WMO_ID=27612, выборка с 01.01.2010 по "
             "04.07.2010, все дни\n# Кодировка: UTF-8\n# Информация предоставлена сайтом "
             "\"Расписание Погоды\", rp5.ru\n# Пожалуйста, при использовании данных, "
             "ссылайтесь на сайт.\n# Обозначения метеопараметров см. на сайте.\n#\n"
             "\"Местное время в Москве (ВДНХ)\";\"T\";\"Po\";\"P\";\"U\";\"WW\";\n",
             [](const Observation& o) {
                 // Station time, day first, with every field quoted and a semicolon ending the
                 // row. The rows go in newest first, so this also checks that a record in
                 // descending order gives the same bins.
                 const Parts p = PartsOf(o.utc + kStation);
                 return Printf("\"%02d.%02d.%04d %02d:%02d\";", p.day, p.month, p.year, p.hour,
                               p.minute) +
                        "\"" + Tenths(o.tenths) + "\";\"745.2\";\"760.1\";\"81\";\"\";\n";
             },
             true),
         {},
         PlainCsv()},
        "rp5");
    // INMET as the archive serves it (Latin-1), and saved again by a spreadsheet in UTF-8 or
    // UTF-16: the accented column names read right in each.
    const auto inmet = [](const char* encoding) {
        // The head is kept as Unicode text so that one source can be encoded three ways. Its
        // coordinates use decimal commas, as the values below do.
        const QString head = QString::fromUtf8(
            "REGIAO:;SE\nUF:;SP\nESTAÇÃO:;SÃO PAULO - MIRANTE\nCODIGO (WMO):;A701\n"
            "LATITUDE:;-23,49638888\nLONGITUDE:;-46,62\nALTITUDE:;785,16\n"
            "DATA DE FUNDAÇÃO:;25/07/00\nData;Hora UTC;PRECIPITAÇÃO TOTAL, HORÁRIO (mm);"
            "TEMPERATURA DO AR - BULBO SECO, HORARIA (°C);\n");
        // INMET hours are UTC and written like "0600 UTC", so no station offset is added here. The
        // rows are plain ASCII, which makes the fromLatin1 below exact.
        const QByteArray rows = Rows("", [](const Observation& o) {
            const Parts p = PartsOf(o.utc);
            std::string value = Tenths(o.tenths);
            std::replace(value.begin(), value.end(), '.', ',');
            return Printf("%04d/%02d/%02d;%02d%02d UTC;0;", p.year, p.month, p.day, p.hour,
                          p.minute) +
                   value + ";\n";
        });
        const QString text = head + QString::fromLatin1(rows);
        // Held as a std::string so that the comparisons look at the text; comparing two const char
        // pointers would compare addresses.
        const std::string name = encoding;
        if (name == "ISO-8859-1") return text.toLatin1();
        if (name == "UTF-8") return text.toUtf8();
        QByteArray utf16 = "\xFF\xFE"; // little-endian, with its byte-order mark
        // Every character used here fits one 16-bit unit, so writing the low byte and then the
        // high byte is the whole encoding. "Ç" (U+00C7) becomes C7 00.
        for (const QChar c : text) {
            utf16 += static_cast<char>(c.unicode() & 0xFF);
            utf16 += static_cast<char>(c.unicode() >> 8);
        }
        return utf16;
    };
    // The tags all begin with "inmet", which headOfTheSource tests with startsWith. The temporary
    // string behind qPrintable lives until the add call returns.
    for (const char* encoding : {"ISO-8859-1", "UTF-8", "UTF-16"})
        add(qPrintable(QString("inmet, ") + encoding), {inmet(encoding), {}, PlainCsv()}, "inmet");
    add("meteostat",
        {Rows("year,month,day,hour,temp,dwpt,rhum,prcp\n",
              [](const Observation& o) {
                  // The hours are UTC, with no key to say so: recognising the source has to supply
                  // that too. The last column is left empty.
                  const Parts p = PartsOf(o.utc);
                  return Printf("%d,%d,%d,%d,", p.year, p.month, p.day, p.hour) + Tenths(o.tenths) +
                         ",-7.1,80,\n";
              }),
         {},
         PlainCsv()},
        "meteostat");
    add("meteostat without header",
        {Rows("",
              [](const Observation& o) {
                  // With no header, the source must be recognised from the first row's fields
                  // alone.
                  const Parts p = PartsOf(o.utc);
                  return Printf("%04d-%02d-%02d,%d,", p.year, p.month, p.day, p.hour) +
                         Tenths(o.tenths) + ",-7.1,80,,,,,,1015.2,,\n";
              }),
         {},
         PlainCsv()},
        "meteostat");
    add("ghcnh",
        {Rows("Station_ID|Station_name|DATE|LATITUDE|LONGITUDE|Elevation|temperature|"
              "temperature_Measurement_Code|temperature_Quality_Code\n",
              [](const Observation& o) {
                  // The time is UTC with no "Z" on it. Name and coordinates stand in each data
                  // row, and that is where headOfTheSource expects them to be found.
                  return "RSM00027612|MOSCOW|" + Iso(o.utc, seconds(0)) + ":00|55.75|37.62|156|" +
                         Tenths(o.tenths) + "||1\n";
              }),
         {},
         PlainCsv()},
        "ghcnh");
    add("isd-lite",
        {Rows("",
              [](const Observation& o) {
                  // UTC again, with temperatures as integer tenths. The row added after these has
                  // -9999 for its temperature: read as a value it would add to a bin's count and
                  // ruin January's mean, so it must be passed over.
                  const Parts p = PartsOf(o.utc);
                  return Printf("%4d %02d %02d %02d %5d %5d %5d %5d %5d %5d %5d %5d\n", p.year,
                                p.month, p.day, p.hour, o.tenths, -9999, 10132, 270, 31, 8, -9999,
                                -9999);
              }) +
             "2010 01 05 00 -9999 -9999 10132   270    31     8 -9999 -9999\n",
         {},
         PlainCsv(ScaledTenths)},
        "isd-lite");
    add("lcd",
        {Rows("\"STATION\",\"DATE\",\"LATITUDE\",\"LONGITUDE\",\"ELEVATION\",\"NAME\","
              "\"REPORT_TYPE\",\"SOURCE\",\"HourlyDryBulbTemperature\","
              "\"HourlyDewPointTemperature\"\n",
              [](const Observation& o) {
                  // Standard time, stamped at hh:53 of the hour before; "s" marks a suspect value.
                  const std::string suffix = o.tenths % 7 == 0 ? "s" : "";
                  // Nothing in the keys mentions Fahrenheit or nearest binning, so both must
                  // follow from the source. A value of 14 tenths is written "35s"; dropping such
                  // suspect values would make the counts differ from the reference.
                  return "\"72469023062\",\"" + Iso(o.utc - minutes(7)) +
                         ":00\",\"39.8328\",\"-104.6575\",\"1650.2\",\"DENVER INTERNATIONAL "
                         "AIRPORT, CO US\",\"FM-15\",\"7\",\"" +
                         std::to_string(Fahrenheit(o.tenths)) + suffix + "\",\"12\"\n";
              }),
         {},
         PlainCsv(CelsiusOfFahrenheit)},
        "lcd");
    // The first block describes the place, the second holds the data. Times are already local to
    // the offset given, and 10800 seconds is +3 hours, so they must not be shifted again.
    add("open-meteo",
        {Rows("latitude,longitude,elevation,utc_offset_seconds,timezone,timezone_abbreviation\n"
              "55.75,37.62,156.0,10800,Europe/Moscow,MSK\n\ntime,temperature_2m (°C)\n",
              [](const Observation& o) { return Iso(o.utc) + "," + Tenths(o.tenths) + "\n"; }),
         {},
         PlainCsv()},
        "open-meteo");
    add("dwd",
        {Rows("STATIONS_ID;MESS_DATUM;QN_9;TT_TU;RF_TU;eor\n",
              [](const Observation& o) {
                  // UTC as one number, 2010010106 for 06:00 on 1 January, with fields padded by
                  // spaces that the reader has to strip. The extra row's -999 marks a missing
                  // temperature and must not reach a mean.
                  const Parts p = PartsOf(o.utc);
                  return Printf("%11d;%04d%02d%02d%02d;%5d;%7s;%6s;eor\n", 3, p.year, p.month,
                                p.day, p.hour, 3, Tenths(o.tenths).c_str(), "83.0");
              }) +
             "          3;2010010500;    3;   -999;  -999;eor\n",
         {},
         PlainCsv()},
        "dwd");
    add("iem",
        {Rows("#DEBUG: Format Typ    -> comma\nstation,valid,tmpc,dwpc\n",
              [](const Observation& o) {
                  // Stamps are UTC, seven minutes before the hour, after a comment line that
                  // precedes the header. The closing row has "M" for its temperature and must
                  // leave the counts unchanged.
                  return "UUEE," + Iso(o.utc - minutes(7), seconds(0), ' ') + "," +
                         Tenths(o.tenths) + ",M\n";
              }) +
             "UUEE,2010-01-05 00:53,M,M\n",
         {},
         PlainCsv()},
        "iem");
}

void TestRecordFormats::sameMeans() {
    QFETCH(QByteArray, record);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, plainCsv);
    QFETCH(QString, recognised);
    // The reference station, loaded by the same code from the plain CSV. It asks for 60-minute
    // bins outright; no layout passes bin_minutes, so their bins must come out the same width
    // without it.
    TempStation plain(StationJson({{"bin_minutes", "60"}, {"min_count", "1"}}));
    plain.WriteRecord(plainCsv);
    const station::Station expected = station::LoadStation(plain.StationPath());

    TempStation station(json);
    station.WriteRecord(record);
    // Declared outside the try block because the checks below need it. QFAIL reports the loader's
    // message and returns from the test.
    station::Station loaded;
    try {
        loaded = station::LoadStation(station.StationPath());
    } catch (const station::StationError& error) {
        QFAIL(error.what());
    }
    // Checked both ways: an archive must be recognised, and an ordinary CSV must not be taken for
    // one.
    QCOMPARE(loaded.record.recognised, !recognised.isEmpty());
    if (!recognised.isEmpty())
        QCOMPARE(QString::fromStdString(loaded.record.settings.format), recognised);
    // Every layout writes each instant once. A duplicate here would mean that two times had been
    // read as the same one, for instance after a lost offset.
    QCOMPARE(loaded.record.duplicates, 0);
    // Months are indexed by their number, 1 to 12. All twelve are compared, so a value that
    // slipped over a month's edge shows up in both months.
    for (int month = 1; month <= 12; ++month) {
        const station::MonthBins& want = expected.record.months[static_cast<std::size_t>(month)];
        const station::MonthBins& got = loaded.record.months[static_cast<std::size_t>(month)];
        // Hours are compared before the means: QCOMPARE returns on a mismatch, so the loop below
        // does not index bins that differ in number.
        QCOMPARE(got.hours, want.hours);
        QCOMPARE(got.times, want.times);
        QCOMPARE(got.counts, want.counts);
        // A small tolerance, since adding the same values in another order, as for the
        // newest-first record, can change the last bits of a sum.
        for (std::size_t i = 0; i < want.means.size(); ++i)
            QVERIFY2(std::fabs(got.means[i] - want.means[i]) <= 1e-12,
                     qPrintable(QString("month %1, bin %2: %3 instead of %4")
                                    .arg(month)
                                    .arg(want.hours[i])
                                    .arg(got.means[i], 0, 'g', 17)
                                    .arg(want.means[i], 0, 'g', 17)));
    }
}

// What the heads of the sources say about the station, for a window to fill in.
void TestRecordFormats::headOfTheSource_data() {
    // The same records serve both tests; the json and plainCsv columns are simply not fetched
    // here.
    sameMeans_data();
}

void TestRecordFormats::headOfTheSource() {
    QFETCH(QByteArray, record);
    QFETCH(QString, recognised);
    TempStation station;
    station.WriteRecord(record);
    // Only the record's path is passed, so the format must come from the file itself. For rows
    // with no recognised source the expected format is an empty string.
    const station::RecordHead head = station::RecogniseSource(station.RecordPath());
    QCOMPARE(QString::fromStdString(head.format), recognised);
    const QString source = QTest::currentDataTag();
    // The name is cut out of the first comment line: the word before it and the WMO_ID part after
    // it must both be gone.
    if (source == "rp5") QCOMPARE(head.name.value_or(""), std::string("Москва (ВДНХ), Россия"));
    if (source == "ghcnh") {
        QCOMPARE(head.name.value_or(""), std::string("MOSCOW"));
        QCOMPARE(head.latitude.value_or(0), 55.75);
        QCOMPARE(head.longitude.value_or(0), 37.62);
    }
    if (source == "lcd") {
        QCOMPARE(head.latitude.value_or(0), 39.8328);
        QCOMPARE(head.longitude.value_or(0), -104.6575);
    }
    if (source.startsWith("inmet")) {
        QCOMPARE(head.name.value_or(""), std::string("SÃO PAULO - MIRANTE"));
        // Written "-23,49638888" in the head, so the decimal comma has to be read in each of the
        // three encodings. value_or(0) turns a missing latitude into a failed comparison.
        QCOMPARE(head.latitude.value_or(0), -23.49638888);
    }
    if (source == "open-meteo") {
        QCOMPARE(head.latitude.value_or(0), 55.75);
        // The head also names Europe/Moscow, but the expected zone is the fixed offset made from
        // 10800 seconds, the one the times are written in.
        QCOMPARE(head.time_zone.value_or(""), std::string("+03:00"));
    }
}

// The first rows as split, the columns marked; the whole record counted, its first fault with
// its line and without an exception.
void TestRecordFormats::previewAndSummary() {
    TempStation station(StationJson({{"min_count", "1"}}));
    station.WriteRecord("date;temperature\n\"2010-01-01T00:00\";\"1,5\"\n"
                        "2010-01-01T06:00;2\n2010-01-01T06:00;3\n2010-01-01T12:00;x\n");
    station::RecordOptions options;
    options.time_column = std::vector<std::string>{"date"};
    options.temperature_column = "temperature";
    options.delimiter = ";";
    options.decimal = ",";
    // The limit of 2 stops the preview before the repeated time and the "x", so neither appears in
    // it.
    const station::RecordPreview preview = station::PreviewRecord(station.RecordPath(), options, 2);
    QVERIFY(!preview.problem);
    QCOMPARE(preview.columns, (std::vector<std::string>{"date", "temperature"}));
    // Quotes are removed but nothing is converted: "1,5" keeps its comma.
    QCOMPARE(preview.rows, (std::vector<std::vector<std::string>>{{"2010-01-01T00:00", "1,5"},
                                                                  {"2010-01-01T06:00", "2"}}));
    // Line numbers count from 1 in the file, header included, while the column indexes below count
    // from 0.
    QCOMPARE(preview.lines, (std::vector<long long>{2, 3}));
    QCOMPARE(preview.timeColumns, std::vector<int>{0});
    QCOMPARE(preview.temperatureColumn, 1);

    station::StationFile file = station::ReadStationFile(station.StationPath());
    // Replaces all the record settings read from the station file, so the summary uses the same
    // options as the preview.
    file.record = options;
    station::RecordSummary summary = station::SummariseRecord(file);
    QVERIFY(!summary.problem);
    // All four rows count, including the skipped "x" and the second 06:00, which is the one
    // duplicate.
    QCOMPARE(summary.rows, 4);
    QCOMPARE(summary.skipped, 1);
    QCOMPARE(summary.duplicates, 1);
    // min_count is 1, so the month is not short of values; it lacks a third bin, because the 12:00
    // row gave none.
    QCOMPARE(summary.monthsWithData, 0); // two bins only

    // Read with commas, the same record is one column: the fault, its line, no exception.
    file.record.delimiter.reset();
    file.record.decimal.reset();
    summary = station::SummariseRecord(file);
    QVERIFY(summary.problem);
    // The header is the first line to go wrong: split at commas, "date;temperature" is a single
    // field.
    QCOMPARE(summary.problem->line, 1);
    QVERIFY(model::Text(summary.problem->message).find("\"delimiter\"") != std::string::npos);
}

// Runs the slots without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestRecordFormats)
#include "test_record_formats.moc"
