// Tests of the parameter fields: their texts, their change handlers and their read-back.
#include "float_error.h"
#include "param_fields.h"
#include "state.h"

#include <QTest>

using model::Field;

// Types texts into a HeadlessFields and reads the result from the global parameters in model,
// because the fields' change handlers write there. Those globals outlive a test, so init resets
// them first and each test builds its own fields.
class TestParamFields : public QObject {
    Q_OBJECT
private slots:
    void init() { model::ResetState(); }
    void badTextTurnsYellowAndKeepsValue();
    void writeReadsBackOnlyWhenTextChanges();
    void stepIsKeptInDays();
    void overflowKeepsValueAndIsNotYellow();
    void paramsLeaveTUnread();
};

void TestParamFields::badTextTurnsYellowAndKeepsValue() {
    model::HeadlessFields fields;
    fields.SetText(Field::edNight, "2.5");
    QCOMPARE(model::kNight, 2.5);
    fields.SetText(Field::edNight, "2,5");
    QVERIFY(fields.IsYellow(Field::edNight));
    QCOMPARE(model::kNight, 2.5);
    fields.SetText(Field::edNight, "4");
    QVERIFY(!fields.IsYellow(Field::edNight));
    QCOMPARE(model::kNight, 4.0);
}

// The automatic fit relies on this: a written value that changes the text is read back with
// three decimals; an unchanged text leaves the variable with what the program assigned.
void TestParamFields::writeReadsBackOnlyWhenTextChanges() {
    model::HeadlessFields fields;
    model::WriteReal(fields, Field::edDay, 97.46666);
    QCOMPARE(QString::fromStdString(fields.Text(Field::edDay)), QString("97.467"));
    QCOMPARE(model::kDay, 97.467);
    // Written as 97.4671 the value is shown as "97.467" again, the text already in the field, so
    // no read-back rounds kDay.
    model::kDay = 97.4671;
    model::WriteReal(fields, Field::edDay, 97.4671);
    QCOMPARE(model::kDay, 97.4671);

    fields.SetText(Field::edT0, "abc");
    QVERIFY(fields.IsYellow(Field::edT0));
    // edT0 feeds TGround. "abc" gives way to "-0.566", a changed text that is parsed and so clears
    // the mark.
    model::WriteReal(fields, Field::edT0, -0.566);
    QVERIFY(!fields.IsYellow(Field::edT0));
    QCOMPARE(model::TGround, -0.566);
}

void TestParamFields::stepIsKeptInDays() {
    model::HeadlessFields fields;
    model::ReadStep(fields);
    QCOMPARE(model::dt, static_cast<double>(10.0L / 60 / 24));
    fields.SetText(Field::edDt, "10x");
    QVERIFY(fields.IsYellow(Field::edDt));
    // Three reads in a row would show a stored step converted from minutes to days again: 10/1440
    // must not shrink further.
    for (int i = 0; i < 3; ++i)
        model::ReadParams(fields);
    QCOMPARE(model::dt, static_cast<double>(10.0L / 60 / 24));
    fields.SetText(Field::edDt, "1440");
    QCOMPARE(model::dt, 1.0);
}

void TestParamFields::overflowKeepsValueAndIsNotYellow() {
    model::HeadlessFields fields;
    model::kDay = 42;
    try {
        // 1e400 is a well-formed number beyond the range of a double (about 1.8e308), so it raises
        // an error instead of turning the field yellow.
        fields.SetText(Field::edDay, "1e400");
        QFAIL("no error");
    } catch (const model::FloatError& error) {
        QCOMPARE(QString(error.what()), QString("Floating point overflow"));
    }
    QCOMPARE(model::kDay, 42.0);
    QVERIFY(!fields.IsYellow(Field::edDay));
}

void TestParamFields::paramsLeaveTUnread() {
    model::HeadlessFields fields;
    model::T = 5;
    model::ReadParams(fields);
    QCOMPARE(model::T, 5.0);
    // No text was typed, so these are the starting parameters.
    QCOMPARE(model::TGround, -23.0);
    QCOMPARE(model::kNight, 0.8);
    QCOMPARE(model::kDay, 97.47);
}

QTEST_APPLESS_MAIN(TestParamFields)
#include "test_param_fields.moc"
