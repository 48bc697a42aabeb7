// Stations loaded and fitted side by side: the load-time fit of every month and the network's
// fits run on threads without the model's lock, give the numbers of the program's own fit on its
// state bit for bit, and leave that state alone. Also run under ThreadSanitizer
// (scripts/sanitize.sh).

#include "auto_fit.h"
#include "fits/least_squares.h"
#include "network.h"
#include "number_text.h"
#include "param_fields.h"
#include "saved_state.h"
#include "state.h"
#include "station.h"
#include "station_fixture.h"
#include "station_model.h"
#include "tables.h"

#include <QtTest>

#include <cstring>
#include <memory>
#include <thread>

namespace {

// The same record at places of different latitudes, longitudes and clocks, so that every
// station has a sun of its own and some months no answer.
std::vector<std::unique_ptr<TempStation>> Stations() {
    QFile record(QString::fromStdString(FixturePath("months_record.csv")));
    if (!record.open(QIODevice::ReadOnly)) return {};
    const QByteArray csv = record.readAll();
    const std::vector<std::vector<std::pair<std::string, std::string>>> places{
        {{"latitude", "48.5"}, {"longitude", "2.3"}, {"utc_offset", "1"}},
        {{"latitude", "-33.9"}, {"longitude", "18.4"}, {"utc_offset", "2"}},
        {{"latitude", "69.6"}, {"longitude", "18.9"}, {"utc_offset", "1"}},
        {{"latitude", "1.3"}, {"longitude", "103.8"}, {"utc_offset", "8"}},
        {{"latitude", "40.7"}, {"longitude", "-74.0"}, {"utc_offset", "-5"}},
        {{"latitude", "55.75"}, {"longitude", "37.62"}, {"utc_offset", "3"}}};
    std::vector<std::unique_ptr<TempStation>> stations;
    for (auto keys : places) {
        keys.insert(keys.end(), {{"time_column", "\"time\""},
                                 {"temperature_column", "\"t_air\""},
                                 {"bin_minutes", "180"},
                                 {"min_count", "2"}});
        stations.push_back(std::make_unique<TempStation>(StationJson(keys)));
        stations.back()->WriteRecord(csv);
    }
    return stations;
}

bool Same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Month m of a loaded station fitted as the program fits it: on its own state, under the lock.
station::NetworkRow ProgramFit(const station::Station& loaded, const station::StartValues& start,
                               int month, station::FitMethod method) {
    const std::lock_guard lock(station::ModelMutex());
    const model::StateGuard keep;
    model::ResetState();
    model::BuildTables();
    model::HeadlessFields fields;
    station::SelectMonth(loaded, start, month, fields);
    station::NetworkRow row;
    if (method == station::FitMethod::LeastSquares) {
        const model::LeastSquaresFit fit = model::FitLeastSquares(model::kNight, model::dt, false);
        row.kDay = fit.kDay;
        row.TGround = fit.TGround;
        row.T0 = fit.T0;
        row.Rms = fit.Rms;
        return row;
    }
    model::AutoPodbor(fields);
    row.kDay = model::kDay;
    row.TGround = model::TGround;
    row.T0 = model::ParseReal(fields.Text(model::Field::edT)).value_or(model::Tbeg);
    row.Rms = model::Rms;
    return row;
}

} // namespace

class TestParallelStations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void networkOnThreadsEqualsTheProgramsFit_data();
    void networkOnThreadsEqualsTheProgramsFit();
    void loadsOnThreadsBesideTheProgramsFit();

private:
    std::vector<std::unique_ptr<TempStation>> stations_;
    std::vector<std::string> paths_;
};

void TestParallelStations::initTestCase() {
    stations_ = Stations();
    QCOMPARE(stations_.size(), std::size_t{6});
    for (const auto& station : stations_)
        paths_.push_back(station->StationPath());
}

void TestParallelStations::networkOnThreadsEqualsTheProgramsFit_data() {
    QTest::addColumn<int>("method");
    QTest::newRow("least squares") << static_cast<int>(station::FitMethod::LeastSquares);
    QTest::newRow("automatic fit") << static_cast<int>(station::FitMethod::Auto);
}

// Four stations at a time give the table of one at a time, and each month's numbers are those
// of the program's fit of the month selected into its state.
void TestParallelStations::networkOnThreadsEqualsTheProgramsFit() {
    QFETCH(int, method);
    station::NetworkOptions options;
    options.method = static_cast<station::FitMethod>(method);
    const auto table = [&](int jobs) {
        std::vector<std::vector<station::NetworkRow>> rows(paths_.size());
        station::FitNetwork(paths_, options, jobs,
                            [&](std::size_t i, auto& got) { rows[i] = std::move(got); });
        return rows;
    };
    const auto serial = table(1);
    const auto parallel = table(4);
    int fitted = 0;
    for (std::size_t s = 0; s < paths_.size(); ++s) {
        QCOMPARE(parallel[s].size(), std::size_t{12});
        QCOMPARE(serial[s].size(), std::size_t{12});
        const station::Station loaded = station::LoadStation(paths_[s]);
        const station::MonthStarts starts = station::FitMonths(loaded);
        for (std::size_t m = 0; m < 12; ++m) {
            const station::NetworkRow& got = parallel[s][m];
            const station::NetworkRow& one = serial[s][m];
            QCOMPARE(got.warnings, one.warnings);
            QCOMPARE(got.error, one.error);
            for (const auto& [a, b] : {std::pair{got.kDay, one.kDay},
                                       {got.TGround, one.TGround},
                                       {got.kNight, one.kNight},
                                       {got.T0, one.T0},
                                       {got.Rms, one.Rms},
                                       {got.MaxDev, one.MaxDev}})
                QVERIFY2(Same(a, b), qPrintable(QString("station %1 month %2: %3 and %4")
                                                    .arg(s)
                                                    .arg(m + 1)
                                                    .arg(a, 0, 'g', 17)
                                                    .arg(b, 0, 'g', 17)));
            if (!got.error.empty() || got.warnings == "no_data") continue;
            const station::NetworkRow want =
                ProgramFit(loaded, *starts[m + 1], got.month, options.method);
            QVERIFY(Same(got.kDay, want.kDay));
            QVERIFY(Same(got.TGround, want.TGround));
            QVERIFY(Same(got.T0, want.T0));
            QVERIFY(Same(got.Rms, want.Rms));
            ++fitted;
        }
    }
    QVERIFY(fitted >= 12);
}

// Stations loaded on four threads at once, while the main thread fits a month on the program's
// state: the same start values as loaded one by one, and the program's fit as it is alone.
void TestParallelStations::loadsOnThreadsBesideTheProgramsFit() {
    std::vector<station::Station> loaded;
    std::vector<station::MonthStarts> serial;
    for (const std::string& path : paths_) {
        loaded.push_back(station::LoadStation(path));
        serial.push_back(station::FitMonths(loaded.back()));
    }
    const station::StartValues start = *serial[0][1];
    const station::NetworkRow alone = ProgramFit(loaded[0], start, 1, station::FitMethod::Auto);

    std::vector<station::MonthStarts> parallel(loaded.size());
    station::NetworkRow beside;
    {
        std::vector<std::jthread> threads;
        for (int worker = 0; worker < 4; ++worker)
            threads.emplace_back([&, worker] {
                for (std::size_t s = static_cast<std::size_t>(worker); s < loaded.size(); s += 4)
                    parallel[s] = station::FitMonths(loaded[s]);
            });
        beside = ProgramFit(loaded[0], start, 1, station::FitMethod::Auto);
    }
    QVERIFY(Same(beside.kDay, alone.kDay));
    QVERIFY(Same(beside.TGround, alone.TGround));
    QVERIFY(Same(beside.Rms, alone.Rms));
    int months = 0;
    for (std::size_t s = 0; s < loaded.size(); ++s)
        for (std::size_t m = 1; m <= 12; ++m) {
            QCOMPARE(parallel[s][m].has_value(), serial[s][m].has_value());
            if (!serial[s][m]) continue;
            QVERIFY(Same(parallel[s][m]->TGround, serial[s][m]->TGround));
            QVERIFY(Same(parallel[s][m]->T0, serial[s][m]->T0));
            QVERIFY(Same(parallel[s][m]->kNight, serial[s][m]->kNight));
            QVERIFY(Same(parallel[s][m]->kDay, serial[s][m]->kDay));
            ++months;
        }
    QVERIFY(months >= 12);
}

QTEST_GUILESS_MAIN(TestParallelStations)
#include "test_parallel_stations.moc"
