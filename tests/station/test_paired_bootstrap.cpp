// The ratio of two methods' median day errors and its paired block-bootstrap interval: a small
// table by hand, intervals that cover a known ratio on synthetic records with persistent weather,
// and draws that follow from the seed.

#include "daily/paired_bootstrap.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// `days` errors of two methods whose medians are in the ratio `ratio`: both the same lognormal
// law, each day's level following the weather of the days before it (an AR(1) of 0.7 a day), the
// second method's own noise drawn apart from the first's.
std::pair<std::vector<double>, std::vector<double>> Synthetic(std::uint64_t seed, int days,
                                                              double ratio) {
    std::mt19937_64 random(seed);
    std::normal_distribution<double> normal;
    std::vector<double> first, second;
    double weather = 0;
    for (int d = 0; d < days; ++d) {
        weather = 0.7 * weather + std::sqrt(1 - 0.49) * normal(random);
        // Both methods suffer the same weather: a shared level and a noise of their own.
        const double shared = 0.6 * weather;
        first.push_back(ratio * std::exp(shared + 0.4 * normal(random)));
        second.push_back(std::exp(shared + 0.4 * normal(random)));
    }
    return {first, second};
}

} // namespace

class TestPairedBootstrap : public QObject {
    Q_OBJECT

private slots:
    // Medians 2.5 and 2; the first lower on day 1 and 4, tied on day 2: 2.5 of 4 days. A day
    // either method lacks is left out of both.
    void byHand() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const std::vector<double> first{1, 2, 3, 4, 7};
        const std::vector<double> second{2, 2, 1, 5, nan};
        const station::RatioInterval interval = station::PairedMedianRatio(first, second, 1);
        QCOMPARE(interval.days, 4LL);
        QCOMPARE(interval.ratio, 1.25);
        QCOMPARE(interval.firstBetter, 0.625);
        QVERIFY(interval.low <= interval.high);
        const station::RatioInterval none = station::PairedMedianRatio({}, {}, 1);
        QCOMPARE(none.days, 0LL);
        QVERIFY(std::isnan(none.ratio) && std::isnan(none.low) && std::isnan(none.high));
    }

    // Of 100 synthetic years whose methods' medians are in the ratio 0.8, the 95 % interval of
    // nearly every one covers 0.8 (a binomial 95 of 100 ± 4.4; with the weather's persistence
    // kept in the blocks, at least 88).
    void coversTheKnownRatio() {
        int covered = 0;
        for (std::uint64_t record = 0; record < 100; ++record) {
            const auto [first, second] = Synthetic(1000 + record, 365, 0.8);
            const station::RatioInterval interval =
                station::PairedMedianRatio(first, second, 7 + record);
            QVERIFY(interval.low <= interval.ratio && interval.ratio <= interval.high);
            QVERIFY(interval.high - interval.low < 0.5);
            if (interval.low <= 0.8 && 0.8 <= interval.high) ++covered;
        }
        QVERIFY2(covered >= 88, qPrintable(QString::number(covered)));
    }

    // The same seed, the same interval to the last bit; another seed, other draws.
    void reproducibleWithItsSeed() {
        const auto [first, second] = Synthetic(42, 730, 0.9);
        const station::RatioInterval a = station::PairedMedianRatio(first, second, 2026);
        const station::RatioInterval b = station::PairedMedianRatio(first, second, 2026);
        const station::RatioInterval c = station::PairedMedianRatio(first, second, 2027);
        QCOMPARE(a.low, b.low);
        QCOMPARE(a.high, b.high);
        QCOMPARE(a.ratio, c.ratio);
        QVERIFY(a.low != c.low || a.high != c.high);
    }
};

QTEST_GUILESS_MAIN(TestPairedBootstrap)
#include "test_paired_bootstrap.moc"
