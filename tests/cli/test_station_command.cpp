// The "station" command: a station's months as JSON Lines.

#include "station_command.h"
#include "station_error.h"
#include "station_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <sstream>

namespace {

// Splitting leaves an empty piece after a final newline, so empty lines are passed over. The
// function returns a value and so cannot fail the running test with QCOMPARE; a bad line ends the
// whole test program through qFatal instead.
QList<QJsonObject> Lines(const std::string& text) {
    QList<QJsonObject> lines;
    for (const QByteArray& line : QByteArray::fromStdString(text).split('\n')) {
        if (line.isEmpty()) continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            qFatal("not a JSON object: %s", line.constData());
        lines.append(document.object());
    }
    return lines;
}

QJsonArray Array(std::initializer_list<double> values) {
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}

} // namespace

class TestStationCommand : public QObject {
    Q_OBJECT
private slots:
    void fixture();
    void numbersRoundTrip();
    void unusableStationPrintsNothing();
};

void TestStationCommand::fixture() {
    std::ostringstream out;
    QCOMPARE(cli::StationCommand(FixturePath("fixture_station.json"), out), 0);
    const QList<QJsonObject> lines = Lines(out.str());
    QCOMPARE(lines.size(), 12);
    const QJsonObject january = lines[0];
    // QJsonObject gives its keys sorted, so the expected list is alphabetical. Comparing the whole
    // list also catches an added key, which the single lookups below would miss.
    QCOMPARE(january.keys(),
             (QStringList{"bins", "clock", "counts", "duplicates", "flagged", "month", "observed",
                          "skipped", "sun_height", "suspect", "warnings"}));
    QCOMPARE(january["clock"].toString(), QString("UTC+03:00 (utc_offset)"));
    QCOMPARE(january["flagged"].toInt(), 0);
    QCOMPARE(january["suspect"].toInt(), 0);
    QCOMPARE(january["month"].toInt(), 1);
    QCOMPARE(january["bins"].toArray(), Array({0, 6, 12}));
    QCOMPARE(january["observed"].toArray(), Array({-6, -1.5, 2}));
    QCOMPARE(january["counts"].toArray(), Array({3, 2, 2}));
    QCOMPARE(january["skipped"].toInt(), 4);
    QCOMPARE(january["duplicates"].toInt(), 1); // July's 00:00 twice
    QCOMPARE(january["warnings"].toArray(), QJsonArray());
    // The sun at each bin start: below the horizon at midnight and 06:00 of a January at 55° N,
    // above it at noon.
    const QJsonArray sun = january["sun_height"].toArray();
    QCOMPARE(sun.size(), 3);
    // Wide bounds instead of exact heights: with the sun about 21° south of the equator, noon
    // gives roughly 90 - 55 - 21 = 14 and midnight roughly -56.
    QVERIFY(sun[0].toDouble() < -40 && sun[1].toDouble() < 0 && sun[2].toDouble() > 5);
    for (int month = 2; month <= 12; ++month) {
        const QJsonObject line = lines[month - 1];
        QCOMPARE(line.keys(), (QStringList{"month", "no_data"}));
        QCOMPARE(line["month"].toInt(), month);
        QCOMPARE(line["no_data"].toBool(), true);
    }
    // Parsed objects lose the order of their keys, so the order and the number format are checked
    // on the raw text. The 14 is the length of "sun_height":[ with its quotes, which ends the cut
    // just before the first height.
    QCOMPARE(out.str().substr(0, out.str().find("\"sun_height\":[") + 14),
             std::string(R"({"month":1,"bins":[0,6,12],"observed":[-6,-1.5,2],)"
                         R"("counts":[3,2,2],"sun_height":[)"));
}

// Bin starts and means in their shortest form read back as the same doubles.
void TestStationCommand::numbersRoundTrip() {
    // With bins of 10 minutes, 00:10 and 00:15 share the bin that starts at 10/60 h, while 00:20
    // opens the next. A minimum count of 1 keeps the bins that hold a single record.
    TempStation station(StationJson({{"bin_minutes", "10"}, {"min_count", "1"}}));
    station.WriteRecord("date,temperature\n2010-03-01T00:10,0.1\n2010-03-01T00:15,0.2\n"
                        "2010-03-01T00:20,-7.3\n2010-03-01T23:50,1e-5\n");
    std::ostringstream out;
    QCOMPARE(cli::StationCommand(station.StationPath(), out), 0);
    const QJsonObject march = Lines(out.str())[2];
    QCOMPARE(march["bins"].toArray(), Array({10.0 / 60, 20.0 / 60, 1430.0 / 60}));
    // The mean is written as a sum because 0.1 + 0.2 is slightly above 0.3 in doubles; the literal
    // 0.15 would be a different number and fail the exact comparison.
    QCOMPARE(march["observed"].toArray(), Array({(0.1 + 0.2) / 2, -7.3, 1e-5}));
    QCOMPARE(Lines(out.str())[0]["skipped"].toInt(), 0);
}

void TestStationCommand::unusableStationPrintsNothing() {
    // Latitude ends at 90, so 91 makes the station unusable.
    TempStation station(StationJson({{"latitude", "91"}}));
    std::ostringstream out;
    QVERIFY_THROWS_EXCEPTION(station::StationError,
                             cli::StationCommand(station.StationPath(), out));
    // The exception must come before the first month is written, or a reader would be left with
    // part of the output.
    QVERIFY(out.str().empty());
}

QTEST_APPLESS_MAIN(TestStationCommand)
#include "test_station_command.moc"
