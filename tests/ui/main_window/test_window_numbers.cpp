// Numbers in the window's fields are never hidden: a value too long for its field shows its
// beginning (the sign), with the whole value in the tool tip; a value the observations cannot
// determine is refused, the fields left as they were.

#include "param_fields.h"
#include "window_fixture.h"

#include <QLineEdit>
#include <QTest>

#include <optional>

using model::Field;

namespace {

// The left half of what the field shows.
QImage LeftHalf(QLineEdit* edit) {
    const QImage image = edit->grab().toImage();
    return image.copy(0, 0, image.width() / 2, image.height());
}

} // namespace

class TestWindowNumbers : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture.emplace(); }
    void cleanup() { fixture.reset(); }

    // −9247.862 in edDay: its beginning is what shows, the same as of a longer text with the same
    // beginning, and not the same as without the sign.
    void cutNumberShowsItsSign() {
        QLineEdit* edit = fixture->form->edDay;
        model::FieldSet& fields = fixture->form->Fields();
        const QString hint = edit->toolTip();
        fields.SetText(Field::edDay, "-9247.862");
        const QImage value = LeftHalf(edit);
        fields.SetText(Field::edDay, "-9247.86200000000000000000001");
        QCOMPARE(LeftHalf(edit), value);
        QVERIFY(edit->toolTip().contains("-9247.86200000000000000000001"));
        QVERIFY(edit->toolTip().startsWith(hint));
        fields.SetText(Field::edDay, "9247.862");
        QVERIFY(LeftHalf(edit) != value);
        // A text that fits has the field's own hint alone.
        fields.SetText(Field::edDay, "1.5");
        QCOMPARE(edit->toolTip(), hint);
    }

    void writtenValueKeepsItsSign() {
        QLineEdit* edit = fixture->form->edT0;
        model::WriteReal(fixture->form->Fields(), Field::edT0, -16610);
        QCOMPARE(edit->text(), QString("-16610.000"));
        QCOMPARE(edit->cursorPosition(), 0);
    }

    // kNight 0.01 in January: the automatic fit's TGround would be hundreds of degrees off. The
    // window says why and leaves every field as it was; the buttons come back.
    void undeterminableFitNotWritten() {
        TForm1& form = *fixture->form;
        QVERIFY(StartUp(form));
        form.edNight->setText("0.01");
        const QString before[] = {form.edT0->text(), form.edT->text(), form.edNight->text(),
                                  form.edDay->text(), form.edDt->text()};
        QTest::mouseClick(form.btnAutoPodbor, Qt::LeftButton);
        QCOMPARE(fixture->errors.size(), 1);
        QVERIFY2(fixture->errors[0].startsWith("Автоподбор не дал ответа"),
                 qPrintable(fixture->errors[0]));
        const QString after[] = {form.edT0->text(), form.edT->text(), form.edNight->text(),
                                 form.edDay->text(), form.edDt->text()};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(after[i], before[i]);
        QCOMPARE(model::kNight, 0.01);
        QCOMPARE(CommandButtonsEnabled(form), kAllCommands);

        // At the month's own kNight the same click is an answer.
        form.edNight->setText("3");
        QTest::mouseClick(form.btnAutoPodbor, Qt::LeftButton);
        QCOMPARE(fixture->errors.size(), 1);
        QVERIFY(form.edDay->text() != before[3]);
    }

private:
    std::optional<WindowFixture> fixture;
};

QTEST_MAIN(TestWindowNumbers)
#include "test_window_numbers.moc"
