// The empirical shapes of the daily course against values worked by hand from their papers'
// equations, and their mean-day fits.

#include "float_error.h"
#include "shapes/cesaraccio.h"
#include "shapes/harmonic.h"
#include "shapes/linvill.h"
#include "shapes/parton_logan.h"
#include "shapes/shape_fit.h"
#include "shapes/wave.h"

#include <QTest>
#include <cmath>
#include <numbers>

namespace {

// A day of 12 h from sunrise at 6 to sunset at 18, between a cooler and a warmer day:
// the previous day 8…18 °C, this one 10…20, the next minimum 12.
const model::ShapeDay kDay{8, 18, 10, 20, 12, 6, 18};

// A sun of a station that rises at 6 and sets at 18 (x in days; radians, 0 while down).
double HalfSine(double x) {
    const double s = std::sin(2 * std::numbers::pi * (x - 0.25));
    return s > 0 ? std::asin(s) : 0;
}

model::StationMonth MonthOf(const std::vector<double>& hours, const std::vector<double>& values) {
    return {hours, values, HalfSine};
}

} // namespace

class TestShapes : public QObject {
    Q_OBJECT

private slots:
    void byHand_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<double>("hour");
        QTest::addColumn<double>("expected");
        // Parton & Logan (a 1.86 h, b 2.2, c −0.17 h; Y = Z = 12 h): by day
        // 10 + 10·sin(π·(12 − 5.83)/15.72); after sunset the sunset temperature
        // 10 + 10·sin(π·12.17/15.72) = 16.543 falls toward 12 as exp(−2.2·3/12); before sunrise
        // the previous day's 8 + 10·sin(π·12.17/15.72) = 14.543 toward 10 as exp(−2.2·9/12).
        QTest::newRow("parton-logan day") << "parton-logan" << 12.0 << 19.435055;
        QTest::newRow("parton-logan evening") << "parton-logan" << 21.0 << 14.604475;
        QTest::newRow("parton-logan before dawn") << "parton-logan" << 3.0 << 10.866954;
        // Linvill: 10 + 10·sin(π·6/16); the sunset value 17.071 falls by ln(1 + 3)/ln(13) of its
        // way to 12; before dawn the previous day's 15.071 by ln(10)/ln(13) to 10.
        QTest::newRow("linvill day") << "linvill" << 12.0 << 19.238795;
        QTest::newRow("linvill evening") << "linvill" << 21.0 << 14.330276;
        QTest::newRow("linvill before dawn") << "linvill" << 3.0 << 10.518711;
        // WAVE: halfway from sunrise to 14 h is halfway up, 15; after the maximum
        // 12 + 8·(1 + cos(π·6/16))/2; before dawn 10 + 8·(1 + cos(π·13/16))/2.
        QTest::newRow("wave morning") << "wave" << 10.0 << 15.0;
        QTest::newRow("wave evening") << "wave" << 20.0 << 17.530734;
        QTest::newRow("wave before dawn") << "wave" << 3.0 << 10.674122;
        // Cesaraccio et al.: 10 + 10·sin(π/4); To = 20 − 0.39·8 = 16.88, 16.88 + 3.12·sin(3π/4);
        // 16.88 − 4.88·√(4/12); the previous To 14.88 − 4.88·√(9/12).
        QTest::newRow("cesaraccio morning") << "cesaraccio" << 10.0 << 17.071068;
        QTest::newRow("cesaraccio afternoon") << "cesaraccio" << 16.0 << 19.086173;
        QTest::newRow("cesaraccio evening") << "cesaraccio" << 22.0 << 14.062531;
        QTest::newRow("cesaraccio before dawn") << "cesaraccio" << 3.0 << 10.653796;
    }
    void byHand() {
        QFETCH(QString, shape);
        QFETCH(double, hour);
        QFETCH(double, expected);
        double value = 0;
        if (shape == "parton-logan") value = model::PartonLogan(kDay, hour);
        if (shape == "linvill") value = model::Linvill(kDay, hour);
        if (shape == "wave") value = model::Wave(kDay, hour);
        if (shape == "cesaraccio") value = model::Cesaraccio(kDay, hour);
        QVERIFY2(std::fabs(value - expected) < 1e-5, qPrintable(QString::number(value, 'g', 10)));
    }

    // Each daily shape takes the day's extremes where its paper puts them.
    void extremesWhereThePaperPutsThem() {
        QCOMPARE(model::Wave(kDay, 6), 10.0);
        QCOMPARE(model::Wave(kDay, 14), 20.0);
        QCOMPARE(model::Cesaraccio(kDay, 6), 10.0);
        QCOMPARE(model::Cesaraccio(kDay, 14), 20.0);
        QCOMPARE(model::Linvill(kDay, 6), 10.0);
        QCOMPARE(model::PartonLogan(kDay, 6 - 0.17), 10.0);
        // Parton & Logan's maximum: the sine's top at sunrise + c + (Y + 2a)/2.
        QVERIFY(std::fabs(model::PartonLogan(kDay, 5.83 + 7.86) - 20) < 1e-12);
    }

    void harmonicByHand() {
        const model::HarmonicTerms terms{15, 5, 15, 1, 3};
        // 15 + 5·cos(2π·(9 − 15)/24) + cos(4π·(9 − 3)/24) = 15 + 0 − 1.
        QVERIFY(std::fabs(model::Harmonic(terms, 9) - 14) < 1e-12);
        QVERIFY(std::fabs(model::Harmonic(terms, 15) - (20 + std::cos(std::numbers::pi * 2))) <
                1e-12);
    }

    // A mean day made by a shape is fitted back to its own parameters, with no residual.
    void fitRecoversItsOwnDay_data() {
        QTest::addColumn<QString>("shape");
        for (const model::ShapeMethod method : model::ShapeMethods()) {
            const std::string name(model::ShapeMethodName(method));
            QTest::newRow(name.c_str()) << QString::fromStdString(name);
        }
    }
    void fitRecoversItsOwnDay() {
        QFETCH(QString, shape);
        const auto method = model::ParseShapeMethod(shape.toStdString());
        QVERIFY(method);
        std::vector<double> hours, values;
        const model::ShapeDay day{9, 21, 9, 21, 11, 6, 18};
        const model::HarmonicTerms terms{15, 5, 14.5, 1.2, 2};
        for (int h = 0; h < 24; ++h) {
            hours.push_back(h);
            switch (*method) {
            case model::ShapeMethod::PartonLogan:
                values.push_back(model::PartonLogan(day, h));
                break;
            case model::ShapeMethod::Linvill:
                values.push_back(model::Linvill(day, h));
                break;
            case model::ShapeMethod::Wave:
                values.push_back(model::Wave(day, h));
                break;
            case model::ShapeMethod::Cesaraccio:
                values.push_back(model::Cesaraccio(day, h));
                break;
            case model::ShapeMethod::Harmonic:
                values.push_back(model::Harmonic({15, 5, 14.5, 0, 0}, h));
                break;
            case model::ShapeMethod::Harmonic2:
                values.push_back(model::Harmonic(terms, h));
                break;
            }
        }
        const model::ShapeFit fit = model::FitShape(*method, MonthOf(hours, values));
        QVERIFY2(fit.Rms < 1e-6, qPrintable(QString::number(fit.Rms)));
        if (*method == model::ShapeMethod::Harmonic || *method == model::ShapeMethod::Harmonic2) {
            QCOMPARE(fit.parameters[0].first, std::string("Tmean"));
            QVERIFY(std::fabs(fit.parameters[2].second - 14.5) < 1e-6); // peak1
        } else {
            QVERIFY(std::fabs(fit.sunrise - 6) < 1e-4 && std::fabs(fit.sunset - 18) < 1e-4);
            QCOMPARE(fit.parameters[0].first, std::string("Tmin"));
            QVERIFY(std::fabs(fit.parameters[0].second - 9) < 1e-4);
            QVERIFY(std::fabs(fit.parameters[1].second - 21) < 1e-4);
            QVERIFY(std::fabs(fit.parameters[2].second - 11) < 1e-4);
        }
    }

    void refusals() {
        // Two harmonics have five terms: four hours cannot determine them.
        const model::StationMonth four = MonthOf({0, 6, 12, 18}, {10, 9, 18, 15});
        QVERIFY_THROWS_EXCEPTION(model::UserError,
                                 model::FitShape(model::ShapeMethod::Harmonic2, four));
        // A sun that never rises gives the daily shapes no sunrise.
        model::StationMonth dark = MonthOf({0, 3, 6, 9, 12, 15, 18, 21}, {1, 1, 1, 2, 3, 3, 2, 1});
        dark.sun = [](double) { return 0.0; };
        QVERIFY_THROWS_EXCEPTION(model::UserError,
                                 model::FitShape(model::ShapeMethod::PartonLogan, dark));
        // Hours without a value.
        const model::StationMonth uneven{{0, 6, 12}, {1, 2}, HalfSine};
        QVERIFY_THROWS_EXCEPTION(model::UserError,
                                 model::FitShape(model::ShapeMethod::Wave, uneven));
    }

    void names() {
        QCOMPARE(model::ParseShapeMethod("harmonic2"), model::ShapeMethod::Harmonic2);
        QVERIFY(!model::ParseShapeMethod("parton_logan"));
        QCOMPARE(model::ShapeMethodName(model::ShapeMethod::Cesaraccio),
                 std::string_view("cesaraccio"));
    }
};

QTEST_APPLESS_MAIN(TestShapes)
#include "test_shapes.moc"
