// What a station load keeps: a station loaded again and again, by the reader alone and in the
// window, holds no more memory after the hundredth load than after the twentieth. The first loads
// fill what is made once (fonts, translators, the picture's caches), so the count starts after
// them. Memory is the allocator's count of bytes in use, not time.

#include "paint_box.h"
#include "station.h"
#include "station_model.h"
#include "window_fixture.h"

#include <QtTest>

#include <malloc.h>

namespace {

const std::string kSeasons = std::string(DIURNAL_TEST_DATA) + "/station/months_station.json";
constexpr int kFirstLoads = 20;
constexpr int kLoads = 200;
constexpr long long kMostGrowth = 1 << 20; // bytes

// Bytes the program has allocated and not freed, in the heap and in blocks of their own.
long long BytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks) + static_cast<long long>(info.hblkhd);
}

// The growth of the bytes in use from the end of the first loads to the end of all.
template <typename Load> long long GrowthOver(Load&& load) {
    for (int i = 0; i < kFirstLoads; ++i)
        load();
    malloc_trim(0);
    const long long before = BytesInUse();
    for (int i = kFirstLoads; i < kLoads; ++i)
        load();
    malloc_trim(0);
    const long long growth = BytesInUse() - before;
    qInfo("%lld bytes in use after %d loads, %lld more after %d", before, kFirstLoads, growth,
          kLoads);
    return growth;
}

QByteArray Why(long long growth) {
    return QByteArray::number(growth) + " bytes more after " + QByteArray::number(kLoads) +
           " loads than after " + QByteArray::number(kFirstLoads);
}

} // namespace

class TestStationLoads : public QObject {
    Q_OBJECT
private slots:
    void readerKeepsNothing();
    void windowKeepsNothing();
};

void TestStationLoads::readerKeepsNothing() {
    int months = 0;
    const long long growth = GrowthOver([&] {
        const station::Station loaded = station::LoadStation(kSeasons);
        const station::MonthStarts starts = station::FitMonths(loaded);
        months = static_cast<int>(std::count_if(
            starts.begin(), starts.end(), [](const auto& start) { return start.has_value(); }));
    });
    QCOMPARE(months, 3);
    QVERIFY2(growth < kMostGrowth, Why(growth));
}

// Each load as the window makes it: the file read, the months fitted, the station shown with
// its first month's picture drawn and the station added to the ones opened last.
void TestStationLoads::windowKeepsNothing() {
    WindowFixture fixture;
    TForm1& form = *fixture.form;
    QVERIFY(StartUp(form));
    form.show();
    int loads = 0;
    const long long growth = GrowthOver([&] {
        form.OpenStation(kSeasons);
        QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
        form.PaintBox1->repaint();
        ++loads;
    });
    QCOMPARE(loads, kLoads);
    QCOMPARE(form.ListBox1->currentRow(), 1);
    QVERIFY2(fixture.errors.isEmpty(), qPrintable(fixture.errors.join('\n')));
    QVERIFY2(growth < kMostGrowth, Why(growth));
}

QTEST_MAIN(TestStationLoads)
#include "test_station_loads.moc"
