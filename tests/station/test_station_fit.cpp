// A user's station in the model: its months as the model runs them, and the automatic fit of
// every month on load, checked on records that the model itself generated with known
// parameters.

#include "auto_fit.h"
#include "day_run.h"
#include "observed_day.h"
#include "param_fields.h"
#include "saved_state.h"
#include "state.h"
#include "station.h"
#include "station_fixture.h"
#include "station_model.h"
#include "tables.h"

#include <QtTest>

#include <cmath>
#include <cstdio>

namespace {

// The climate a generated record is made from. The tests fill it by position, and four
// neighbouring doubles can be swapped without any complaint from the compiler, so keep the order
// of the fields and of the initialisers together. The month counts from 1.
struct Truth {
    int month;
    double kDay, TGround, kNight, latitude;
};

// The model's periodic day at the place with the given parameters, sampled at every whole hour
// by the model's own rule: the record a station with exactly this climate would keep.
std::vector<double> PeriodicHours(const Truth& truth, const station::StationFile& place) {
    station::Station source;
    source.file = place;
    // The months are indexed by their number, 1 for January. The 24 bins serve only to set the
    // sampling hours; their zero means are placeholders, because the caller takes the model's
    // samples and not its misfit.
    auto& bins = source.record.months[static_cast<std::size_t>(truth.month)];
    for (int h = 0; h < 24; ++h) {
        bins.hours.push_back(h);
        bins.means.push_back(0);
    }
    // The model lives in global variables, so it is reset before anything is set. The parameters
    // are assigned after the month is selected, so that the run uses the values of truth whatever
    // the selection put there.
    model::ResetState();
    model::BuildTables();
    model::MonthNo = truth.month;
    model::SelectStationMonth(station::ModelMonth(source, truth.month));
    model::TGround = truth.TGround;
    model::kNight = truth.kNight;
    model::kDay = truth.kDay;
    // Time is counted in days: a step of 10 minutes is 1/144 of a day.
    model::dt = 10.0 / 1440;
    model::T = truth.TGround;
    // Repeating the same day lets the arbitrary start temperature die away. The day is periodic
    // once T ends within 1e-13 of Tbeg; after 400 days the last one is used even if that was not
    // reached.
    for (int day = 0; day < 400; ++day) {
        model::RunOneDay();
        // Adding up 144 steps of 1/144 leaves a small rounding error in t. Rounding to the whole
        // day keeps it from growing from day to day and shifting the samples.
        model::t = std::nearbyint(model::t);
        if (std::fabs(model::T - model::Tbeg) < 1e-13) break;
    }
    return model::Ti;
}

// A station file and its record: every day of the month in 2010 the same periodic day.
QString WriteStation(const QTemporaryDir& dir, const Truth& truth,
                     const std::vector<double>& hours) {
    QByteArray csv = "date,temperature\n";
    // 2010 is not a leap year, so February has 28 days; 30 exists in each of the other months, and
    // a 31st is simply left out.
    const int days = truth.month == 2 ? 28 : 30;
    char line[96];
    for (int day = 1; day <= days; ++day)
        for (int h = 0; h < 24; ++h) {
            // 17 significant digits bring a double back exactly from text, so the file adds no
            // error of its own to the fit. A line needs at most 42 characters: 16 for the time, a
            // comma, 24 for the number and a newline.
            std::snprintf(line, sizeof line, "2010-%02d-%02d %02d:00,%.17g\n", truth.month, day, h,
                          hours[static_cast<std::size_t>(h)]);
            csv += line;
        }
    WriteBytes(dir.filePath("record.csv"), csv);
    // Longitude 10 and offset 1 must equal those of the place given to PeriodicHours, or the sun
    // of the fit would be shifted against the record. kDay and TGround are not written, since they
    // are what the fit has to find.
    WriteBytes(dir.filePath("station.json"),
               StationJson({{"latitude", QByteArray::number(truth.latitude).toStdString()},
                            {"longitude", "10"},
                            {"utc_offset", "1"},
                            {"kNight", QByteArray::number(truth.kNight, 'g', 17).toStdString()}}));
    return dir.filePath("station.json");
}

} // namespace

class TestStationFit : public QObject {
    Q_OBJECT
private slots:
    void fitRecoversKDayOfGeneratedRecord_data();
    void fitRecoversKDayOfGeneratedRecord();
    void fitLeavesTheModelAsItWas();
    void monthSelectionRunsTheStationsBins();
    void undeterminableMonthKeepsItsStart_data();
    void undeterminableMonthKeepsItsStart();
};

void TestStationFit::fitRecoversKDayOfGeneratedRecord_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<double>("kDay");
    QTest::addColumn<double>("TGround");
    QTest::addColumn<double>("kNight");
    QTest::addColumn<double>("latitude");
    // The rows vary the season, the hemisphere and kNight, so that the fit is not tested only near
    // one set of values.
    QTest::newRow("January, mid-latitudes") << 1 << 80.0 << -5.0 << 3.0 << 45.0;
    QTest::newRow("June, north") << 6 << 100.0 << 12.0 << 3.0 << 60.0;
    QTest::newRow("September, tropics") << 9 << 120.0 << 24.0 << 5.0 << 10.0;
    QTest::newRow("March, south") << 3 << 60.0 << 18.0 << 3.0 << -35.0;
}

void TestStationFit::fitRecoversKDayOfGeneratedRecord() {
    QFETCH(int, month);
    QFETCH(double, kDay);
    QFETCH(double, TGround);
    QFETCH(double, kNight);
    QFETCH(double, latitude);
    const Truth truth{month, kDay, TGround, kNight, latitude};
    station::StationFile place;
    place.latitude = latitude;
    place.longitude = 10;
    place.utc_offset = 1;
    const std::vector<double> hours = PeriodicHours(truth, place);

    QTemporaryDir dir;
    const station::Station loaded =
        station::LoadStation(WriteStation(dir, truth, hours).toStdString());
    // Every hour has to survive loading as a bin of its own; with fewer bins the fit would work on
    // another record than the one generated.
    QCOMPARE(loaded.record.months[static_cast<std::size_t>(month)].hours.size(), std::size_t{24});
    const station::MonthStarts starts = station::FitMonths(loaded);
    // Only the month with data may get start values. A failed QCOMPARE leaves the test, so the
    // optional dereferenced below is known to hold a value.
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(starts[static_cast<std::size_t>(m)].has_value(), m == month);
    const station::StartValues& fitted = *starts[static_cast<std::size_t>(month)];
    // The tolerance is relative: for kDay 80 the fit may miss by 0.08. TGround below has an
    // absolute one, since a temperature may lie near zero.
    QVERIFY2(std::fabs(fitted.kDay - kDay) <= 1e-3 * kDay,
             qPrintable(QString("kDay %1 instead of %2").arg(fitted.kDay).arg(kDay)));
    // kNight is not fitted but comes from the station file, hence a plain comparison and no
    // tolerance of its own.
    QCOMPARE(fitted.kNight, kNight);
    QVERIFY2(std::fabs(fitted.TGround - TGround) < 0.05,
             qPrintable(QString("TGround %1 instead of %2").arg(fitted.TGround).arg(TGround)));
}

void TestStationFit::fitLeavesTheModelAsItWas() {
    QTemporaryDir dir;
    const Truth truth{1, 80, -5, 3, 45};
    station::StationFile place;
    place.latitude = 45;
    place.longitude = 10;
    place.utc_offset = 1;
    const station::Station loaded =
        station::LoadStation(WriteStation(dir, truth, PeriodicHours(truth, place)).toStdString());

    // Generating the record has already run the model, so the state to be preserved is set up only
    // after loading. The values differ from those of the record (month 1, kDay 80, kNight 3), so
    // anything the fit left behind would show.
    model::ResetState();
    model::BuildTables();
    model::MonthNo = 7;
    model::CurDate = model::Date15[7];
    model::TGround = 1.5;
    model::T = 2.5;
    model::kDay = 33;
    model::kNight = 4;
    model::dt = 5.0 / 1440;
    model::t = 3;
    // Four samples cannot be mistaken for the 24 that a run over the record's bins would leave.
    model::Ti = {1, 2, 3, 4};
    station::FitMonths(loaded);
    // The fit works on the user's station, so the built-in one has to be active again afterwards,
    // along with the numbers checked below.
    QVERIFY(model::IsBuiltInStation());
    QCOMPARE(model::MonthNo, 7);
    QCOMPARE(model::TGround, 1.5);
    QCOMPARE(model::T, 2.5);
    QCOMPARE(model::kDay, 33.0);
    QCOMPARE(model::kNight, 4.0);
    QCOMPARE(model::t, 3.0);
    QCOMPARE(model::Ti, (std::vector<double>{1, 2, 3, 4}));
}

void TestStationFit::monthSelectionRunsTheStationsBins() {
    const station::Station loaded = station::LoadStation(FixturePath("fixture_station.json"));
    // Takes the first month of the fixture that has data, so the test does not depend on which one
    // that is; 0 means none was found.
    int month = 0;
    for (int m = 1; m <= 12 && month == 0; ++m)
        if (loaded.record.months[static_cast<std::size_t>(m)].HasData()) month = m;
    QVERIFY(month != 0);
    const auto& bins = loaded.record.months[static_cast<std::size_t>(month)];

    model::ResetState();
    model::BuildTables();
    model::HeadlessFields fields;
    // The start values are given by position. The first, 2, must appear in the edT0 field, padded
    // to six characters; the last, 40, becomes kDay, and the run starts from T = 3.
    station::SelectMonth(loaded, {2, 3, 3, 40}, month, fields);
    QCOMPARE(fields.Text(model::Field::edT0), std::string(" 2.000"));
    QCOMPARE(model::kDay, 40.0);
    QCOMPARE(model::T, 3.0);
    // The samples must already match the station's bins in number before the first run, not only
    // after it.
    QCOMPARE(model::Ti.size(), bins.hours.size());
    QCOMPARE(std::vector<double>(model::ObservedValues().begin(), model::ObservedValues().end()),
             bins.means);
    model::RunOneDay();
    // One sample per bin, taken at the mean clock time of its values: at 0 h it is the start
    // temperature.
    if (bins.times.front() == 0) QCOMPARE(model::Ti.front(), 3.0);
    // Works out the misfit independently: the root of the mean squared difference between model
    // and observation over the bins. The small tolerance allows only for rounding in the sum.
    double sum = 0;
    for (std::size_t i = 0; i < bins.means.size(); ++i)
        sum += (model::Ti[i] - bins.means[i]) * (model::Ti[i] - bins.means[i]);
    QVERIFY(std::fabs(model::Rms - std::sqrt(sum / static_cast<double>(bins.means.size()))) <
            1e-12);
}

void TestStationFit::undeterminableMonthKeepsItsStart_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<double>("kNight");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("kDay");
    // In January the sun does not rise at 78° N, so the record carries no daytime signal from
    // which kDay could be found.
    QTest::newRow("polar night, 78° N in January") << 1 << 3.0 << 78.0 << 80.0;
    // A kDay small enough that the nearly undamped day stays an air temperature.
    QTest::newRow("kNight 0.01, 45° N in July") << 7 << 0.01 << 45.0 << 0.5;
}

// A month whose fit is no answer is loaded with the start values of its fit (kDay 50, TGround
// and T0 the observed mean), never with absurd fitted numbers.
void TestStationFit::undeterminableMonthKeepsItsStart() {
    QFETCH(int, month);
    QFETCH(double, kNight);
    QFETCH(double, latitude);
    QFETCH(double, kDay);
    const Truth truth{month, kDay, -5, kNight, latitude};
    station::StationFile place;
    place.latitude = latitude;
    place.longitude = 10;
    place.utc_offset = 1;
    QTemporaryDir dir;
    const station::Station loaded =
        station::LoadStation(WriteStation(dir, truth, PeriodicHours(truth, place)).toStdString());
    const station::MonthStarts starts = station::FitMonths(loaded);
    // A month without a usable fit still has data and must still get start values; an empty
    // optional is for months with no record.
    QVERIFY(starts[static_cast<std::size_t>(month)].has_value());
    const station::StartValues& start = *starts[static_cast<std::size_t>(month)];
    const std::vector<double>& means = loaded.record.months[static_cast<std::size_t>(month)].means;
    // The plain average of the bin means, each bin counting once. The comparisons below are Qt's
    // fuzzy ones for doubles, so a different order of summation does not matter.
    double mean = 0;
    for (double value : means)
        mean += value;
    mean /= static_cast<double>(means.size());
    QCOMPARE(start.kDay, station::kFitStartKDay);
    QCOMPARE(start.TGround, mean);
    QCOMPARE(start.T0, mean);
    QCOMPARE(start.kNight, kNight);
}

// Unlike the appless variant, this main creates a QCoreApplication, but no GUI, so the test runs
// without a display.
QTEST_GUILESS_MAIN(TestStationFit)
#include "test_station_fit.moc"
