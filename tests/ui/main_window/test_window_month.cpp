// Choosing a month in the list and "Обновить подложку": the picture, the fields and the model
// state of the month, the green sun curve on the tick, and what a failed picture leaves.

#include "auto_size_label.h"
#include "chart_image.h"
#include "chart_mapping.h"
#include "jpeg_loader.h"
#include "list_box.h"
#include "number_text.h"
#include "paint_box.h"
#include "sun.h"
#include "tables.h"
#include "window_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// The extent of the pixels of one colour: the highest row is the curve's peak.
QRect Extent(const QImage& chart, const QColor& colour) {
    QRect extent;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x)
            if (chart.pixelColor(x, y) == colour) extent |= QRect(x, y, 1, 1);
    return extent;
}

QString PicturePath(const QString& dir, int month) {
    return dir + "/" + QString::fromStdString(model::AverName[month]) + ".jpg";
}

QString Shown(double value) {
    return QString::fromStdString(model::FormatFixed3(value));
}

struct SunCoefficients {
    double a, b, d;
    bool operator==(const SunCoefficients&) const = default;
};
SunCoefficients Sun() {
    return {model::a, model::b, model::d};
}
SunCoefficients SunOf(int month) {
    const SunCoefficients kept = Sun();
    model::Refresh_abd(month);
    const SunCoefficients of = Sun();
    model::a = kept.a;
    model::b = kept.b;
    model::d = kept.d;
    return of;
}

QStringList Fields(TForm1& form) {
    return {form.edT0->text(), form.edT->text(), form.edNight->text(), form.edDay->text(),
            form.edDt->text()};
}

} // namespace

class TestWindowMonth : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void selectMonth_data();
    void selectMonth();
    void sunCurveFollowsTheStep_data();
    void sunCurveFollowsTheStep();
    void heading();
    void refreshWithHeadingDoesNothing();
    void refreshWipesCurvesKeepsFields();
    void missingPictureKeepsPreviousMonth();
    void clickSameItemKeyboardAndCode();
    void failedPictureFromTheKeyboard();
    void selectionStays_data();
    void selectionStays();
    void sunCurveGuard_data();
    void sunCurveGuard();

private:
    bool Tick() {
        return QTest::qWaitFor([&] { return !fixture->form->Timer1->Enabled(); });
    }
    std::optional<WindowFixture> fixture;
};

void TestWindowMonth::init() {
    fixture.emplace();
    QVERIFY(StartUp(*fixture->form));
    fixture->form->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture->form.get()));
    QVERIFY(fixture->errors.isEmpty());
}

void TestWindowMonth::selectMonth_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("peakRow"); // −1: not checked
    QTest::newRow("January") << 1 << "Aver_Jan.jpg" << 458;
    QTest::newRow("March") << 3 << "Aver_Mar.jpg" << 423;
    QTest::newRow("June") << 6 << "Aver_Jun.jpg" << 388;
    QTest::newRow("October") << 10 << "Aver_Okt.jpg" << -1;
    QTest::newRow("December") << 12 << "Aver_Dec.jpg" << 461;
}

void TestWindowMonth::selectMonth() {
    QFETCH(int, month);
    QFETCH(QString, file);
    QFETCH(int, peakRow);
    TForm1& form = *fixture->form;
    if (month == 1) ClickItem(form, 2); // away from January first, so that the click changes it
    QVERIFY(Tick());
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QVERIFY(Count(Chart(form), kRed) > 0);
    QSignalSpy ticks(form.Timer1, &ui::OneShotTimer::Tick);

    ClickItem(form, month);
    // Before the tick: the month is in place, the chart bare, model time and labels untouched.
    QVERIFY(form.Timer1->Enabled());
    QCOMPARE(form.Image1->Picture(),
             ui::LoadJpegPicture((kPicturesDir + "/" + file).toStdString()));
    QCOMPARE(model::MonthNo, month);
    QCOMPARE(model::CurDate, model::Date15[month]);
    QCOMPARE(Fields(form),
             (QStringList{Shown(model::Fit_TGround[month]), Shown(model::Fit_T0[month]),
                          Shown(model::Fit_kNight[month]), Shown(model::Fit_kDay[month]), "10"}));
    QCOMPARE(model::TGround, model::Fit_TGround[month]);
    QCOMPARE(model::T, model::Fit_T0[month]);
    QCOMPARE(model::kNight, model::Fit_kNight[month]);
    QCOMPARE(model::kDay, model::Fit_kDay[month]);
    QCOMPARE(model::dt, 10.0 / 60 / 24);
    QVERIFY(Sun() == SunOf(month));
    QCOMPARE(Count(Chart(form), kRed), 0);
    QCOMPARE(Count(Chart(form), kGreen), 0);
    QVERIFY(model::t > 1);
    QCOMPARE(form.lblHint->text(), QString("Пройдено 1 суток"));

    QVERIFY(Tick());
    QCOMPARE(ticks.size(), 1); // enabled twice by the selection, ticked once
    QCOMPARE(model::t, 0.0);
    QCOMPARE(form.lblHint->text(), QString("Пройдено 0 суток"));
    QCOMPARE(form.lblRez->text(), QString("Max_dT = "));
    QCOMPARE(form.lblAver_dTi->text(), QString("Средн. dTi = "));
    const QImage chart = Chart(form);
    // From column 48 to column 481 (x ≈ 1.00694) along the bottom row, and no further than
    // the pen's width.
    QCOMPARE(chart.pixelColor(48, 484), kGreen);
    QCOMPARE(chart.pixelColor(481, 484), kGreen);
    const QRect sun = Extent(chart, kGreen);
    QVERIFY(sun.left() >= 46);
    QVERIFY(sun.right() <= 483);
    QVERIFY(sun.bottom() <= 486);
    if (peakRow >= 0)
        QVERIFY2(std::abs(sun.top() - peakRow) <= 1, qPrintable(QString::number(sun.top())));
    QVERIFY(fixture->errors.isEmpty());
}

void TestWindowMonth::sunCurveFollowsTheStep_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("endColumn");
    QTest::addColumn<int>("peakRow");
    // A step of a day or more: one segment along the bottom row, midnight having no sun in any
    // month; it leaves the chart at its right edge.
    QTest::newRow("one day") << "1440" << 478 << 484;
    QTest::newRow("two days") << "2880" << 512 << 484;
    // 289 segments, the last ending at x ≈ 1.00347.
    QTest::newRow("5 minutes") << "5" << 479 << 458;
}

void TestWindowMonth::sunCurveFollowsTheStep() {
    QFETCH(QString, step);
    QFETCH(int, endColumn);
    QFETCH(int, peakRow);
    TForm1& form = *fixture->form;
    form.edDt->setText(step);
    QTest::mouseClick(form.btnRefresh, Qt::LeftButton);
    QVERIFY(Tick());
    const QImage chart = Chart(form);
    QCOMPARE(chart.pixelColor(48, 484), kGreen);
    QCOMPARE(chart.pixelColor(endColumn, 484), kGreen);
    const QRect sun = Extent(chart, kGreen);
    QVERIFY(sun.left() >= 46);
    QVERIFY(sun.right() <= endColumn + 2);
    QVERIFY2(std::abs(sun.top() - peakRow) <= 1, qPrintable(QString::number(sun.top())));
}

// The heading has no month: the picture and the month stay, the fields get the month's fitted
// values again over any edit, and the sun curve is drawn over what the chart shows.
void TestWindowMonth::heading() {
    TForm1& form = *fixture->form;
    ClickItem(form, 4);
    QVERIFY(Tick());
    const QImage april = form.Image1->Picture();
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    form.edDay->setText("50");
    form.PaintBox1->Clear(); // only the red day shall be there when the heading is chosen
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    const int red = Count(Chart(form), kRed);
    QVERIFY(red > 0);

    ClickItem(form, 0);
    QVERIFY(Tick());
    QCOMPARE(form.ListBox1->SelectedRow(), 0);
    QCOMPARE(model::MonthNo, 4);
    QCOMPARE(model::CurDate, model::Date15[4]);
    QCOMPARE(form.Image1->Picture(), april);
    QCOMPARE(form.edDay->text(), Shown(model::Fit_kDay[4]));
    QCOMPARE(model::kDay, model::Fit_kDay[4]);
    const QImage chart = Chart(form);
    QVERIFY(Count(chart, kGreen) > 0);
    QVERIFY(Count(chart, kRed) > red / 2); // the sun curve crosses the day, never wipes it
    QCOMPARE(model::t, 0.0);
    QCOMPARE(form.lblHint->text(), QString("Пройдено 0 суток"));
    QVERIFY(fixture->errors.isEmpty());
}

void TestWindowMonth::refreshWithHeadingDoesNothing() {
    TForm1& form = *fixture->form;
    ClickItem(form, 0);
    QVERIFY(Tick());
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    const QImage before = Chart(form);
    const double t = model::t;
    QTest::mouseClick(form.btnRefresh, Qt::LeftButton);
    QVERIFY(!form.Timer1->Enabled());
    QCOMPARE(Chart(form), before);
    QCOMPARE(model::t, t);
    QCOMPARE(form.lblHint->text(), QString("Пройдено 1 суток"));
}

// The button reloads the picture of the selected month, wiping every curve, and redraws the sun;
// the fields and the parameters stay as the user left them.
void TestWindowMonth::refreshWipesCurvesKeepsFields() {
    TForm1& form = *fixture->form;
    form.edDay->setText("50");
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    const QString range = form.lblDT->text();
    const QString drift = form.lblMaxMin->text();
    const SunCoefficients sun = Sun();
    model::CurDate = 0;
    QTest::mouseClick(form.btnRefresh, Qt::LeftButton);
    QCOMPARE(model::CurDate, model::Date15[1]);
    QCOMPARE(Count(Chart(form), kRed), 0);
    QCOMPARE(Count(Chart(form), kGreen), 0);
    QVERIFY(Tick());
    QVERIFY(Count(Chart(form), kGreen) > 0);
    QCOMPARE(model::t, 0.0);
    QCOMPARE(form.lblHint->text(), QString("Пройдено 0 суток"));
    QCOMPARE(form.lblRez->text(), QString("Max_dT = "));
    QCOMPARE(form.lblAver_dTi->text(), QString("Средн. dTi = "));
    QCOMPARE(form.lblDT->text(), range);
    QCOMPARE(form.lblMaxMin->text(), drift);
    QCOMPARE(form.edDay->text(), QString("50"));
    QCOMPARE(model::kDay, 50.0);
    QVERIFY(Sun() == sun);
}

// A picture that does not load leaves the whole previous month: number, date, fields, model
// and sun coefficients stay together, and the list goes back to it; once the picture is there,
// choosing the month again works. The directory's name has a blank and Cyrillic letters.
void TestWindowMonth::missingPictureKeepsPreviousMonth() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString dir = scratch.path() + "/подложки за 2007";
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(QFile::copy(PicturePath(kPicturesDir, 1), PicturePath(dir, 1)));
    fixture.emplace();
    TForm1& form = *fixture->form;
    QVERIFY(StartUpIn(form, dir));
    QVERIFY(fixture->errors.isEmpty());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QStringList fields = Fields(form);
    const SunCoefficients sun = Sun();
    const QImage january = form.Image1->Picture();
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    const double t = model::t;

    ClickItem(form, 3);
    QCOMPARE(fixture->errors, QStringList{"Cannot open file \"" + PicturePath(dir, 3) +
                                          "\". No such file or directory."});
    QCOMPARE(form.ListBox1->SelectedRow(), 1);
    QCOMPARE(model::MonthNo, 1);
    QCOMPARE(model::CurDate, model::Date15[1]);
    QCOMPARE(Fields(form), fields);
    QCOMPARE(model::kDay, model::Fit_kDay[1]);
    QVERIFY(Sun() == sun);
    QCOMPARE(form.Image1->Picture(), january);
    QVERIFY(!form.Timer1->Enabled());
    QCOMPARE(model::t, t);
    QVERIFY(Count(Chart(form), kRed) > 0);

    // Not a JPEG file: the decoder's own error, the same month kept.
    QFile text(PicturePath(dir, 3));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture\n");
    text.close();
    ClickItem(form, 3);
    QCOMPARE(fixture->errors.size(), 2);
    QCOMPARE(fixture->errors.back(), QString("JPEG error #53."));
    QCOMPARE(model::MonthNo, 1);
    QCOMPARE(form.ListBox1->SelectedRow(), 1);
    // "Обновить подложку" then reloads the month that is shown, not the one that failed.
    QTest::mouseClick(form.btnRefresh, Qt::LeftButton);
    QVERIFY(Tick());
    QCOMPARE(fixture->errors.size(), 2);
    QCOMPARE(form.Image1->Picture(), january);
    QCOMPARE(model::CurDate, model::Date15[1]);

    QVERIFY(QFile::remove(PicturePath(dir, 3)));
    QVERIFY(QFile::copy(PicturePath(kPicturesDir, 3), PicturePath(dir, 3)));
    ClickItem(form, 3);
    QVERIFY(Tick());
    QCOMPARE(fixture->errors.size(), 2);
    QCOMPARE(model::MonthNo, 3);
    QCOMPARE(model::CurDate, model::Date15[3]);
    QCOMPARE(form.edDay->text(), Shown(model::Fit_kDay[3]));
    QVERIFY(Sun() == SunOf(3));
    QCOMPARE(model::t, 0.0);
}

// The user's click on the selected item selects the month again; a key that moves the
// selection selects the next one; a selection made in code selects nothing.
void TestWindowMonth::clickSameItemKeyboardAndCode() {
    TForm1& form = *fixture->form;
    QSignalSpy clicks(form.ListBox1, &ui::ListBox::Click);
    form.edDay->setText("50");
    ClickItem(form, 1);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(form.edDay->text(), Shown(model::Fit_kDay[1]));
    QVERIFY(Tick());

    // A double click counts as two clicks: Qt delivers its second press as a double-click event.
    QWidget* items = form.ListBox1->viewport();
    const QPoint january = form.ListBox1->visualItemRect(form.ListBox1->item(1)).center();
    QTest::mousePress(items, Qt::LeftButton, {}, january);
    QTest::mouseRelease(items, Qt::LeftButton, {}, january);
    QTest::mouseDClick(items, Qt::LeftButton, {}, january);
    QTest::mouseRelease(items, Qt::LeftButton, {}, january);
    QCOMPARE(clicks.size(), 3);
    QVERIFY(Tick());

    form.ListBox1->setFocus();
    QTest::keyClick(form.ListBox1, Qt::Key_Down);
    QCOMPARE(clicks.size(), 4);
    QCOMPARE(model::MonthNo, 2);
    QVERIFY(Tick());

    form.ListBox1->setCurrentRow(7);
    QCOMPARE(clicks.size(), 4);
    QCOMPARE(model::MonthNo, 2);
    QVERIFY(!form.Timer1->Enabled());
}

// A key that moves the list onto a month without a picture: the list comes back to the month
// that stays loaded, and the next key moves on from there.
void TestWindowMonth::failedPictureFromTheKeyboard() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const int month : {1, 3})
        QVERIFY(QFile::copy(PicturePath(kPicturesDir, month), PicturePath(dir.path(), month)));
    fixture.emplace();
    TForm1& form = *fixture->form;
    QVERIFY(StartUpIn(form, dir.path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.ListBox1->setFocus();
    QTest::keyClick(form.ListBox1, Qt::Key_Down);
    QCOMPARE(fixture->errors, QStringList{"Cannot open file \"" + PicturePath(dir.path(), 2) +
                                          "\". No such file or directory."});
    QCOMPARE(form.ListBox1->SelectedRow(), 1);
    QCOMPARE(form.ListBox1->currentRow(), 1);
    QCOMPARE(model::MonthNo, 1);
    QTest::keyClick(form.ListBox1, Qt::Key_Down);
    QCOMPARE(fixture->errors.size(), 2);
    QCOMPARE(form.ListBox1->SelectedRow(), 1);
    QTest::keyClick(form.ListBox1, Qt::Key_End);
    QCOMPARE(fixture->errors.size(), 3);
    QCOMPARE(form.ListBox1->SelectedRow(), 1);
}

void TestWindowMonth::selectionStays_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("selected");
    QTest::newRow("Ctrl+click on the selected month") << "ctrl-click 4" << 4;
    QTest::newRow("click below the last month") << "click below" << 4;
    QTest::newRow("Ctrl+click below the last month") << "ctrl-click below" << 4;
    QTest::newRow("Ctrl+Space on the selected month") << "ctrl-space" << 4;
    QTest::newRow("Ctrl+click on another month") << "ctrl-click 6" << 6;
}

// Single selection that stays: once a month is chosen, no click empties the list's selection,
// which would leave the sun curve drawn over old curves and "Обновить подложку" doing nothing.
void TestWindowMonth::selectionStays() {
    QFETCH(QString, gesture);
    QFETCH(int, selected);
    TForm1& form = *fixture->form;
    ClickItem(form, 4);
    QVERIFY(Tick());
    QListWidget* list = form.ListBox1;
    const QPoint below = list->visualItemRect(list->item(12)).bottomLeft() + QPoint(20, 8);
    QVERIFY(list->viewport()->rect().contains(below));
    QVERIFY(!list->itemAt(below));
    const QPoint item = list->visualItemRect(list->item(gesture.back().digitValue())).center();
    if (gesture == "click below")
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    else if (gesture == "ctrl-click below")
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, below);
    else if (gesture == "ctrl-space")
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, item);
    QCOMPARE(form.ListBox1->SelectedRow(), selected);
    QCOMPARE(list->selectedItems().size(), 1);
    QVERIFY(Tick());
    QCOMPARE(model::MonthNo, selected);
    QVERIFY(fixture->errors.isEmpty());
    QTest::mouseClick(form.btnRefresh, Qt::LeftButton);
    QVERIFY(form.Timer1->Enabled());
    QVERIFY(Tick());
    QCOMPARE(model::CurDate, model::Date15[selected]);
}

void TestWindowMonth::sunCurveGuard_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("error");
    QTest::newRow("zero") << "0"
                          << "Шаг по времени dt = 0 мин недопустим: шаг должен быть числом "
                             "больше нуля.";
    QTest::newRow("negative") << "-10"
                              << "Шаг по времени dt = -10 мин недопустим: шаг должен быть "
                                 "числом больше нуля.";
    // Named as it was typed, not as the double it reads as ("1e-07").
    QTest::newRow("ten billion steps a day")
        << "0.000000100"
        << "Шаг по времени dt = 0.000000100 мин слишком мал: в сутках было бы больше 10^10 "
           "шагов, а это минуты счёта на каждые сутки модели.";
}

// A step that would never reach the day's end draws nothing and is reported; model time and
// the labels are not reset, and no further tick comes.
void TestWindowMonth::sunCurveGuard() {
    QFETCH(QString, step);
    QFETCH(QString, error);
    TForm1& form = *fixture->form;
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    form.edDt->setText(step);
    QTest::mouseClick(form.btnRefresh, Qt::LeftButton);
    QVERIFY(Tick());
    QCOMPARE(fixture->errors, QStringList{error});
    QCOMPARE(Count(Chart(form), kGreen), 0);
    QVERIFY(model::t > 1);
    QCOMPARE(form.lblHint->text(), QString("Пройдено 1 суток"));
}

QTEST_MAIN(TestWindowMonth)
#include "test_window_month.moc"
