// Tests of the window's parameter fields: what they take, how they show it and their colours.
#include "param_fields.h"
#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using model::Field;

namespace {

// The colour the field really shows, read inside its frame away from the text.
QColor Background(QLineEdit* edit) {
    return edit->grab().toImage().pixelColor(edit->width() - 5, edit->height() / 2);
}

// A number of the given length whose value, 7.5, tells whether it was cut: leading zeros, so
// that a cut reads as 0.
QString LongNumber(int length) {
    return QString(length - 3, u'0') + "7.5";
}

} // namespace

class TestWindowFields : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture.emplace(); }
    void cleanup() { fixture.reset(); }

    void reading_data();
    void reading();
    void typingReadsAtOnce();
    void programWriteRunsHandlerOnlyWhenTextChanges();
    void stepFieldInDays();
    void sameUnderRussianLocale();
    void overflowIsReportedNotYellow();
    void longTextRefusedNotCut_data();
    void longTextRefusedNotCut();
    void accessibleNames_data();
    void accessibleNames();

private:
    std::optional<WindowFixture> fixture;
};

void TestWindowFields::reading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("0.8") << "0.8" << true << 0.8;
    QTest::newRow("leading blank") << " 3.000" << true << 3.0;
    QTest::newRow("negative") << "-0.566" << true << -0.566;
    QTest::newRow("plus") << "+7" << true << 7.0;
    QTest::newRow(".5") << ".5" << true << 0.5;
    QTest::newRow("5.") << "5." << true << 5.0;
    QTest::newRow("lone point") << "." << true << 0.0;
    QTest::newRow("1e2") << "1e2" << true << 100.0;
    QTest::newRow("1E-1") << "1E-1" << true << 0.1;
    QTest::newRow("comma") << "0,8" << false << 0.0;
    QTest::newRow("trailing blank") << "3 " << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks") << "   " << false << 0.0;
    QTest::newRow("lone minus") << "-" << false << 0.0;
    QTest::newRow("1e") << "1e" << false << 0.0;
    QTest::newRow("1e+") << "1e+" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("leading tab") << "\t1" << false << 0.0;
}

// A text that reads turns the field white and sets kNight; one that does not turns it yellow
// and keeps the value.
void TestWindowFields::reading() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    QLineEdit* edit = fixture->form->edNight;
    edit->setText("x");
    QCOMPARE(Background(edit), QColor(Qt::yellow));
    model::kNight = 42;
    edit->setText(text);
    QCOMPARE(model::kNight, valid ? value : 42.0);
    QCOMPARE(Background(edit), valid ? QColor(Qt::white) : QColor(Qt::yellow));
    QVERIFY(fixture->errors.isEmpty());
}

void TestWindowFields::typingReadsAtOnce() {
    QLineEdit* edit = fixture->form->edT;
    edit->clear();
    QTest::keyClicks(edit, "-2.5");
    QCOMPARE(model::T, -2.5);
    QTest::keyClick(edit, Qt::Key_Comma);
    QCOMPARE(Background(edit), QColor(Qt::yellow));
    QCOMPARE(model::T, -2.5);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(Background(edit), QColor(Qt::white));
}

// The automatic fit relies on both halves: a changed text is read back at once with three
// decimals, and an unchanged text runs no handler, leaving the variable as the program set it.
void TestWindowFields::programWriteRunsHandlerOnlyWhenTextChanges() {
    QLineEdit* edit = fixture->form->edDay;
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    model::WriteReal(fixture->form->Fields(), Field::edDay, 97.46666);
    QCOMPARE(edit->text(), QString("97.467"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(model::kDay, 97.467);

    model::kDay = 97.4671;
    model::WriteReal(fixture->form->Fields(), Field::edDay, 97.4671);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(model::kDay, 97.4671);

    // Qt's own rule underneath: the same text set again emits nothing.
    edit->setText("97.467");
    QCOMPARE(changes.size(), 1);

    // A write turns a yellow field white.
    edit->setText("bad");
    model::WriteReal(fixture->form->Fields(), Field::edDay, 0.0005);
    QCOMPARE(edit->text(), QString(" 0.001"));
    QCOMPARE(Background(edit), QColor(Qt::white));
}

void TestWindowFields::stepFieldInDays() {
    QLineEdit* edit = fixture->form->edDt;
    edit->setText("1440");
    QCOMPARE(model::dt, 1.0);
    edit->setText("10");
    const double tenMinutes = static_cast<double>(10.0L / 60 / 24);
    QCOMPARE(model::dt, tenMinutes);
    QTest::keyClick(edit, Qt::Key_X);
    QCOMPARE(Background(edit), QColor(Qt::yellow));
    model::ReadParams(fixture->form->Fields());
    QCOMPARE(model::dt, tenMinutes);
}

// The C library and Qt both switched to Russian must not change what the fields read or show:
// the point stays the decimal point there.
void TestWindowFields::sameUnderRussianLocale() {
    QVERIFY(UseRussianLocale());
    model::FieldSet& fields = fixture->form->Fields();
    model::WriteReal(fields, Field::edDay, 97.46666);
    QCOMPARE(fixture->form->edDay->text(), QString("97.467"));
    QCOMPARE(model::kDay, 97.467);
    model::WriteReal(fields, Field::edT0, -12.554);
    QCOMPARE(fixture->form->edT0->text(), QString("-12.554"));
    QCOMPARE(model::TGround, -12.554);
    fixture->form->edNight->setText("0,8");
    QCOMPARE(Background(fixture->form->edNight), QColor(Qt::yellow));
    fixture->form->edNight->setText("1.25");
    QCOMPARE(model::kNight, 1.25);
}

void TestWindowFields::overflowIsReportedNotYellow() {
    QLineEdit* edit = fixture->form->edDay;
    edit->setText("5");
    edit->setText("1e400");
    QCOMPARE(fixture->errors, QStringList{"Floating point overflow."});
    QCOMPARE(model::kDay, 5.0);
    QCOMPARE(Background(edit), QColor(Qt::white));
}

void TestWindowFields::longTextRefusedNotCut_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("refused");
    QTest::newRow("as long as the field holds") << 32767 << false;
    QTest::newRow("one character more") << 32768 << true;
    QTest::newRow("a hundred thousand") << 100000 << true;
}

// A pasted text longer than the field holds is refused with a message, never cut: the field
// and its variable stay as they were.
void TestWindowFields::longTextRefusedNotCut() {
    QFETCH(int, length);
    QFETCH(bool, refused);
    QLineEdit* edit = fixture->form->edDay;
    edit->setText("5");
    QApplication::clipboard()->setText(LongNumber(length));
    QSignalSpy changes(edit, &QLineEdit::textChanged);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    if (!refused) {
        QCOMPARE(edit->text().size(), length);
        QCOMPARE(model::kDay, 7.5);
        QTest::qWait(0);
        QVERIFY(fixture->errors.isEmpty());
        // Full: one more character typed is refused too.
        QTest::keyClick(edit, Qt::Key_0);
        QCOMPARE(edit->text().size(), length);
        QVERIFY(QTest::qWaitFor([&] { return !fixture->errors.isEmpty(); }));
        return;
    }
    QCOMPARE(edit->text(), QString("5"));
    QCOMPARE(model::kDay, 5.0);
    QCOMPARE(changes.size(), 0);
    QVERIFY(QTest::qWaitFor([&] { return !fixture->errors.isEmpty(); }));
    QCOMPARE(fixture->errors,
             QStringList{QStringLiteral("Текст не принят: в поле kDay помещается не больше 32767 "
                                        "знаков, а в нём было бы %1. Поле оставлено как было.")
                             .arg(length)});
}

void TestWindowFields::accessibleNames_data() {
    QTest::addColumn<QString>("label");
    QTest::newRow("edT0") << "Label2";
    QTest::newRow("edT") << "Label13";
    QTest::newRow("edNight") << "Label4";
    QTest::newRow("edDay") << "Label5";
    QTest::newRow("edDt") << "Label6";
}

// A screen reader names each field by the label beside it.
void TestWindowFields::accessibleNames() {
    QFETCH(QString, label);
    auto* edit = fixture->form->findChild<QLineEdit*>(QTest::currentDataTag());
    auto* caption = fixture->form->findChild<QLabel*>(label);
    QVERIFY(edit && caption);
    QCOMPARE(edit->accessibleName(), caption->text());
}

QTEST_MAIN(TestWindowFields)
#include "test_window_fields.moc"
