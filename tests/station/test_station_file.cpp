// The station file: its keys, their defaults and ranges, and every way it can be unusable.

#include "message_text.h"
#include "station_error.h"
#include "station_file.h"
#include "station_fixture.h"

#include <QTest>
#include <filesystem>

namespace {

// The message of the StationError that reading `path` throws; empty when nothing is thrown.
QString ErrorOf(const std::string& path) {
    // The file that was read is thrown away, since only the failure matters here. Only
    // StationError is turned into text; an exception of another type leaves this helper and
    // reaches Qt Test as an unexpected one.
    try {
        station::ReadStationFile(path);
    } catch (const station::StationError& error) {
        return QString::fromUtf8(error.what());
    }
    // An accepted file gives an empty string, which fails the callers' checks for a prefix or a
    // fragment, so a bad file that is wrongly accepted cannot pass as a success.
    return {};
}

} // namespace

// Qt Test runs the private slots itself. A slot whose name ends in _data is not a test: it fills
// the table for the slot of the same name, which then runs once per row and reads its columns with
// QFETCH.
class TestStationFile : public QObject {
    Q_OBJECT
private slots:
    void fixture();
    void defaults();
    void observationsPath_data();
    void observationsPath();
    void badFile_data();
    void badFile();
    void missingOrUnreadable();
    void escape_data();
    void escape();
    void firstInvalidUtf8();
};

void TestStationFile::fixture() {
    const std::string path = FixturePath("fixture_station.json");
    const station::StationFile file = station::ReadStationFile(path);
    QCOMPARE(file.path, path);
    QCOMPARE(QString::fromStdString(file.name), QStringLiteral("Учебная станция"));
    QCOMPARE(file.latitude, 55.75);
    QCOMPARE(file.longitude, 37.62);
    QCOMPARE(file.utc_offset, 3.0);
    // The record's path is compared with the full path beside the station file, so it has to come
    // back resolved against that file and not against the working directory.
    QCOMPARE(file.observations, FixturePath("fixture_record.csv"));
    QCOMPARE(*file.record.time_column, std::vector<std::string>{"date"});
    QCOMPARE(*file.record.temperature_column, std::string("temperature"));
    // These three values differ from the defaults checked in defaults() (60, 3 and 3.0), so a
    // reader that ignored the keys would fail here.
    QCOMPARE(file.bin_minutes, 360);
    QCOMPARE(file.min_count, 2);
    QCOMPARE(file.kNight, 2.5);
}

void TestStationFile::defaults() {
    // The overrides also probe two values at the edge of what is allowed: an offset that is not a
    // whole hour (5.75 is 5 h 45 min) and a latitude of exactly -90, which shows that the lower
    // limit itself is accepted.
    const TempStation station(StationJson({{"utc_offset", "5.75"}, {"latitude", "-90"}}));
    const station::StationFile file = station::ReadStationFile(station.StationPath());
    QCOMPARE(file.bin_minutes, 60);
    QCOMPARE(file.min_count, 3);
    QCOMPARE(file.kNight, 3.0);
    QCOMPARE(file.utc_offset, 5.75);
    QCOMPARE(file.latitude, -90.0);
}

void TestStationFile::observationsPath_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected"); // relative to the station's directory, or absolute
    QTest::newRow("beside") << "record.csv"
                            << "record.csv";
    QTest::newRow("below") << "data/record.csv"
                           << "data/record.csv";
    QTest::newRow("above") << "../record.csv"
                           << "../record.csv";
    QTest::newRow("absolute") << "/srv/records/hourly.csv"
                              << "/srv/records/hourly.csv";
}

void TestStationFile::observationsPath() {
    QFETCH(QString, given);
    QFETCH(QString, expected);
    // StationJson takes each value as raw JSON text, so a string has to bring its own quotes;
    // without them record.csv would stand bare in the file and break the JSON.
    const QByteArray quoted = '"' + given.toUtf8() + '"';
    const TempStation station(StationJson({{"observations", quoted.toStdString()}}));
    const station::StationFile file = station::ReadStationFile(station.StationPath());
    // cleanPath folds the ".." of the "above" row: a station in /tmp/a with ../record.csv is
    // expected to give /tmp/record.csv. An absolute path is expected back unchanged, whatever the
    // station's directory.
    const QString wanted =
        QDir::isAbsolutePath(expected) ? expected : QDir::cleanPath(station.Dir() + "/" + expected);
    QCOMPARE(QString::fromStdString(file.observations), wanted);
}

void TestStationFile::badFile_data() {
    // The file is held as bytes, not as a QString, because one row is deliberately invalid UTF-8
    // and must reach the disk unchanged.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("parts"); // each must be in the message

    // Builds a station file that differs in one key, so that the row's error can come from that
    // key alone. The value is raw JSON text, and an empty one leaves the key out, as the "no
    // latitude" row relies on.
    auto with = [](const std::string& key, const std::string& value) {
        return StationJson({{key, value}});
    };
    QTest::newRow("empty") << QByteArray() << QStringList{"файл пуст"};
    QTest::newRow("not JSON") << QByteArray("{\n  \"name\": \"x\",\n  latitude: 5\n}")
                              << QStringList{"строка 3: ", "это не JSON"};
    QTest::newRow("cut short") << QByteArray("{\"name\": \"x\"") << QStringList{"это не JSON"};
    QTest::newRow("not UTF-8") << QByteArray("{\n\"name\": \"\xff\xfe\"\n}")
                               << QStringList{"строка 2: ", "UTF-8"};
    QTest::newRow("array") << QByteArray("[1, 2]") << QStringList{"нужен объект JSON", "array"};
    QTest::newRow("no latitude") << with("latitude", "") << QStringList{"нет ключа \"latitude\""};
    QTest::newRow("no observations")
        << with("observations", "") << QStringList{"нет ключа \"observations\""};
    QTest::newRow("latitude a string") << with("latitude", "\"55.75\"")
                                       << QStringList{"\"latitude\" должен быть числом", "string"};
    QTest::newRow("latitude 91") << with("latitude", "91")
                                 << QStringList{"\"latitude\" = 91 вне пределов от -90 до 90"};
    QTest::newRow("longitude -180.5")
        << with("longitude", "-180.5")
        << QStringList{"\"longitude\" = -180.5 вне пределов от -180 до 180"};
    QTest::newRow("utc_offset 15")
        << with("utc_offset", "15") << QStringList{"\"utc_offset\" = 15 вне пределов от -14 до 14"};
    QTest::newRow("utc_offset true") << with("utc_offset", "true")
                                     << QStringList{"\"utc_offset\" должен быть числом", "boolean"};
    QTest::newRow("name a number")
        << with("name", "5") << QStringList{"\"name\" должен быть строкой", "number"};
    QTest::newRow("name empty") << with("name", "\"\"") << QStringList{"\"name\" пуст"};
    // An explicit null is not the same as a key left out: it is refused as a value of the wrong
    // type.
    QTest::newRow("time_column null")
        << with("time_column", "null") << QStringList{"\"time_column\" должен быть строкой"};
    QTest::newRow("one column for both")
        << with("temperature_column", "\"date\"")
        << QStringList{"\"time_column\" и \"temperature_column\" называют один столбец \"date\""};
    QTest::newRow("bin_minutes 0")
        << with("bin_minutes", "0") << QStringList{"\"bin_minutes\" = 0 вне пределов от 1 до 1440"};
    QTest::newRow("bin_minutes 1441")
        << with("bin_minutes", "1441") << QStringList{"\"bin_minutes\" = 1441 вне пределов"};
    // 7.5 lies within 1 to 1440, so this row reaches the separate check for whole numbers; the two
    // rows above fail on the range.
    QTest::newRow("bin_minutes 7.5")
        << with("bin_minutes", "7.5") << QStringList{"\"bin_minutes\" = 7.5 должен быть целым"};
    QTest::newRow("min_count 0") << with("min_count", "0") << QStringList{"\"min_count\" = 0"};
    // 1e10 is a whole number but larger than a 32-bit int can hold (2147483647). It must be
    // refused as the number it is, before a conversion could change it.
    QTest::newRow("min_count 1e10")
        << with("min_count", "1e10") << QStringList{"\"min_count\" = 1e+10 вне пределов"};
    // Zero and negative values get different messages: 0 is the limit that is itself excluded,
    // while -1 in the next row is reported as out of range.
    QTest::newRow("kNight 0") << with("kNight", "0")
                              << QStringList{"\"kNight\" должен быть больше 0"};
    QTest::newRow("kNight -1") << with("kNight", "-1")
                               << QStringList{"\"kNight\" = -1 вне пределов"};
    // 1e400 is beyond the largest double, about 1.8e308, so it is expected to fail while the JSON
    // is parsed and not to arrive as infinity at the range check.
    QTest::newRow("kNight 1e400") << with("kNight", "1e400") << QStringList{"это не JSON"};
}

void TestStationFile::badFile() {
    QFETCH(QByteArray, json);
    QFETCH(QStringList, parts);
    const TempStation station(json);
    const QString message = ErrorOf(station.StationPath());
    // The message has to begin with the file's path, so that the user knows which file to mend.
    // Printing the whole message on failure shows what was thrown instead.
    QVERIFY2(message.startsWith("Файл станции \"" + QString::fromStdString(station.StationPath()) +
                                "\""),
             qPrintable(message));
    // The parts are looked for independently, so their order and the words between them are free
    // to change.
    for (const QString& part : parts)
        QVERIFY2(message.contains(part), qPrintable(message + " | " + part));
}

void TestStationFile::missingOrUnreadable() {
    const TempStation station;
    // The name contains a real ESC byte; the hex escape ends at "[" because that is not a hex
    // digit. A terminal would take ESC[31m as a colour change.
    const std::string missing = station.Dir().toStdString() + "/no\x1b[31msuch.json";
    QString message = ErrorOf(missing);
    QVERIFY2(message.contains("no\\x1b[31msuch.json\": не открывается: такого файла нет"),
             qPrintable(message));
    // The check above finds the escaped text; this one makes sure that the raw byte is not in the
    // message as well.
    QVERIFY(!message.contains('\x1b'));

    message = ErrorOf(station.Dir().toStdString());
    QVERIFY2(message.endsWith("\": это папка, а не файл"), qPrintable(message));

    // Not a station file at all: a large file is refused before it is read into memory.
    const QString big = station.Dir() + "/big.json";
    // Resizing sets the length without writing any data: 200 << 20 is 209715200 bytes, far above
    // the limit of 1024 KB. The file is closed before it is read, so the reader meets it at its
    // final size.
    QFile file(big);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(200 << 20));
    file.close();
    message = ErrorOf(big.toStdString());
    QVERIFY2(message.contains("больше 1024 КБ"), qPrintable(message));
}

void TestStationFile::escape_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("plain") << QByteArray("hourly.csv") << 100 << QByteArray("hourly.csv");
    QTest::newRow("Cyrillic") << QByteArray("Москва") << 100 << QByteArray("Москва");
    QTest::newRow("escape") << QByteArray("a\x1b[2Jb") << 100 << QByteArray("a\\x1b[2Jb");
    QTest::newRow("tab, newline, DEL")
        << QByteArray("\t\r\n\x7f") << 100 << QByteArray("\\x09\\x0d\\x0a\\x7f");
    // The length 3 is given explicitly because QByteArray would otherwise stop at the NUL and hold
    // only "a".
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << 100 << QByteArray("a\\x00b");
    // C2 85 is valid UTF-8 for the control character U+0085, so checking validity alone would let
    // it through. It is shown byte by byte. The letter after it must not be a hex digit, or the
    // compiler would read it as part of \x85.
    QTest::newRow("C1 control") << QByteArray("a\xc2\x85z") << 100 << QByteArray("a\\xc2\\x85z");
    QTest::newRow("stray byte") << QByteArray("a\xff") << 100 << QByteArray("a\\xff");
    QTest::newRow("cut sequence") << QByteArray("\xd0") << 100 << QByteArray("\\xd0");
    // C0 AF spells "/" in two bytes where one is enough, and ED A0 80 in the next row encodes the
    // surrogate U+D800. UTF-8 forbids both, though their bytes have the outward shape of a
    // sequence.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << 100 << QByteArray("\\xc0\\xaf");
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << 100
                               << QByteArray("\\xed\\xa0\\x80");
    // The ellipsis comes on top of the limit: four characters are kept and a fifth is added. Text
    // of exactly four characters, as in the last row, stays whole.
    QTest::newRow("cut to 4") << QByteArray("abcdefgh") << 4 << QByteArray("abcd…");
    // "Москва" takes 12 bytes for 6 characters. A limit of 3 keeps the first 6 bytes, so no letter
    // is split.
    QTest::newRow("cut counts characters") << QByteArray("Москва") << 3 << QByteArray("Мос…");
    QTest::newRow("not cut at the limit") << QByteArray("abcd") << 4 << QByteArray("abcd");
}

void TestStationFile::escape() {
    QFETCH(QByteArray, text);
    QFETCH(int, maxChars);
    QFETCH(QByteArray, shown);
    const std::string escaped = station::EscapeForMessage(text.toStdString(), maxChars);
    QCOMPARE(QByteArray::fromStdString(escaped), shown);
}

void TestStationFile::firstInvalidUtf8() {
    QCOMPARE(station::FirstInvalidUtf8("Москва, 55.75"), std::string_view::npos);
    QCOMPARE(station::FirstInvalidUtf8("ab\xff"), std::size_t{2});
    // The result is an offset in bytes, not characters: the two Cyrillic letters take bytes 0 to
    // 3, and the lone lead byte \xd1 at 4 has no continuation.
    QCOMPARE(station::FirstInvalidUtf8("Мо\xd1"), std::size_t{4});
}

// This main creates no application object, so a test added here must not need an event loop. The
// .moc include below it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestStationFile)
#include "test_station_file.moc"
