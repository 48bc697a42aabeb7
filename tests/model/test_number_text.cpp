// Tests of numbers as the program reads and shows them.
#include "float_error.h"
#include "number_text.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void validTexts_data();
    void validTexts();
    void invalidTexts_data();
    void invalidTexts();
    void beyondDouble();
    void fixedThreeDecimals_data();
    void fixedThreeDecimals();
    void resultFormat_data();
    void resultFormat();
    void nonFiniteRefused_data();
    void nonFiniteRefused();
};

void TestNumberText::validTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("0.8") << "0.8" << 0.8;
    // Leading blanks must be read because FormatFixed3 pads short numbers to six characters, as in
    // " 3.000", and that text is parsed back from the fields.
    QTest::newRow("leading blank") << " 3.000" << 3.0;
    QTest::newRow("negative") << "-0.566" << -0.566;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow(".5") << ".5" << 0.5;
    QTest::newRow("5.") << "5." << 5.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("1e2") << "1e2" << 100.0;
    QTest::newRow("1E-1") << "1E-1" << 0.1;
    QTest::newRow("exponent sign") << "2.5e+3" << 2500.0;
    // A mantissa without digits counts as 0, so the exponent has nothing to scale and the result
    // is 0.
    QTest::newRow("mantissa without digits") << "-e5" << 0.0;
    QTest::newRow("many blanks") << "    -12.554" << -12.554;
    // Below the smallest double a number becomes 0 without an error, while one beyond the largest
    // throws, as beyondDouble checks.
    QTest::newRow("too small reads as 0") << "1e-400" << 0.0;
    QTest::newRow("denormal") << "1e-320" << 1e-320;
    QTest::newRow("largest") << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    QTest::newRow("long mantissa") << "0.1000000000000000000000000001" << 0.1;
}

void TestNumberText::validTexts() {
    QFETCH(QString, text);
    QFETCH(double, value);
    const std::optional<double> read = model::ParseReal(text.toStdString());
    // A failing QVERIFY returns from the function, so the optional is not dereferenced when it is
    // empty.
    QVERIFY(read.has_value());
    QCOMPARE(*read, value);
}

// These texts give an empty optional, not an exception; a FloatError is kept for numbers that are
// well formed but too large.
void TestNumberText::invalidTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("comma") << "0,8";
    // Blanks are accepted before a number but not after it.
    QTest::newRow("trailing blank") << "3 ";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("exponent sign only") << "1e+";
    QTest::newRow("second point") << "1.2.3";
    QTest::newRow("leading tab") << "\t1";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("letter") << "10x";
}

void TestNumberText::invalidTexts() {
    QFETCH(QString, text);
    QVERIFY(!model::ParseReal(text.toStdString()).has_value());
}

void TestNumberText::beyondDouble() {
    // Size is judged by the value, not by the exponent alone: 0.001e312 is 1e309, above the
    // largest double of about 1.8e308. The last text has an exponent too long for the built-in
    // integer types.
    for (const char* text : {"1e400", "-1e309", "0.001e312", "1e99999999999999999999"}) {
        try {
            model::ParseReal(text);
            QFAIL(text);
        } catch (const model::FloatError& error) {
            QCOMPARE(QString(error.what()), QString("Floating point overflow"));
        }
    }
}

void TestNumberText::fixedThreeDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("3") << 3.0 << " 3.000";
    QTest::newRow("-0.566") << -0.566 << "-0.566";
    QTest::newRow("42") << 42.0 << "42.000";
    QTest::newRow("102.6") << 102.6 << "102.600";
    QTest::newRow("not cut") << -12.554 << "-12.554";
    QTest::newRow("rounded") << 97.46666 << "97.467";
    QTest::newRow("half away from zero") << 0.0005 << " 0.001";
    QTest::newRow("negative half") << -2.0005 << "-2.001";
    // Rounding goes by the shortest decimal digits, 9.9995, whose last 5 goes up; the carry then
    // runs through the nines to a new digit in front.
    QTest::newRow("carry") << 9.9995 << "10.000";
    QTest::newRow("zero") << 0.0 << " 0.000";
    QTest::newRow("tiny") << 1e-9 << " 0.000";
    QTest::newRow("large") << 1e20 << "100000000000000000000.000";
    // The sign is dropped once the rounded digits are all zero, so a field does not show a minus
    // zero.
    QTest::newRow("negative rounding to zero") << -0.0004 << " 0.000";
    QTest::newRow("negative zero") << -0.0 << " 0.000";
    QTest::newRow("smallest double") << 5e-324 << " 0.000";
    QTest::newRow("carry into a new digit") << -999.9995 << "-1000.000";
    QTest::newRow("just below 1e15") << 999999999999999.9 << "999999999999999.900";
    QTest::newRow("1e15, shortest digits") << 1e15 << "1000000000000000.000";
    // The digits are the shortest that identify the double, filled up with zeros. Doubles are 32
    // apart at this size, and 218470626061754140 is not a multiple of 32, so the exact binary
    // value would show other digits.
    QTest::newRow("beyond 2^53, shortest digits") << 2.1847062606175414e+17
                                                  << "218470626061754140.000";
}

void TestNumberText::fixedThreeDecimals() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(model::FormatFixed3(value)), text);
}

void TestNumberText::resultFormat_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("half up") << 0.25 << "." << "0.3";
    // Five significant digits come first, then one decimal: 12345.67 becomes 12346 and is shown as
    // 12346.0.
    QTest::newRow("five digits") << 12345.67 << "." << "12346.0";
    QTest::newRow("no minus zero") << -0.02 << "." << "0.0";
    QTest::newRow("minus kept") << -0.06 << "." << "-0.1";
    QTest::newRow("exponent") << 123456.7 << "." << "1.2346E5";
    // The form is chosen after rounding: five digits turn 99999.96 into 100000, which needs the
    // exponent form, and its trailing zeros are dropped.
    QTest::newRow("rounds up to exponent") << 99999.96 << "." << "1E5";
    QTest::newRow("negative exponent form") << -2.5e7 << "." << "-2.5E7";
    QTest::newRow("comma") << 1.2345 << "," << "1,2";
    QTest::newRow("negative comma") << -0.3246 << "," << "-0,3";
    QTest::newRow("exponent comma") << 123456.7 << "," << "1,2346E5";
    QTest::newRow("small") << 0.0001 << "." << "0.0";
    QTest::newRow("four digits") << 1234.56 << "." << "1234.6";
}

void TestNumberText::resultFormat() {
    QFETCH(double, value);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(model::FormatResult(value, separator.toStdString())), text);
}

// No text stands for an infinity or NaN: the fields would show 0.000 for them.
void TestNumberText::nonFiniteRefused_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("error");
    QTest::newRow("+inf") << HUGE_VAL << "Floating point overflow";
    QTest::newRow("-inf") << -HUGE_VAL << "Floating point overflow";
    QTest::newRow("NaN") << std::nan("") << "Invalid floating point operation";
    QTest::newRow("-NaN") << -std::nan("") << "Invalid floating point operation";
}

void TestNumberText::nonFiniteRefused() {
    QFETCH(double, value);
    QFETCH(QString, error);
    // The plus turns each lambda into a function pointer; without it the two would have different
    // types and could not stand in one list.
    for (const auto& format : {+[](double v) { return model::FormatFixed3(v); },
                               +[](double v) { return model::FormatResult(v, "."); }}) {
        try {
            format(value);
            QFAIL("no error");
        } catch (const model::FloatError& caught) {
            QCOMPARE(QString::fromUtf8(caught.what()), error);
        }
    }
}

// Parsing and formatting need no event loop, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestNumberText)
#include "test_number_text.moc"
