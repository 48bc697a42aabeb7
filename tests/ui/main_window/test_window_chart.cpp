// Tests of the window's chart: the days drawn, the sun curve, the scales and what is wiped.
#include "auto_size_label.h"
#include "chart_image.h"
#include "chart_mapping.h"
#include "day_run.h"
#include "float_error.h"
#include "one_shot_timer.h"
#include "paint_box.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>
#include <vector>

namespace {

// Where the next day's points lie on the chart, from the model run on its own; the state the
// run changes is put back, so the window then runs the same day.
std::vector<QPoint> NextDayPixels() {
    // Saved because the run below moves both on. The real run starts from the time and temperature
    // held here, so a caller must predict a day before it clicks for that day, not after.
    const double t = model::t;
    const double T = model::T;
    std::vector<QPoint> pixels;
    model::RunOneDay([&](double time, double temperature) {
        // Builds the point with the same mapping and limits the chart is expected to use: the day
        // spans columns 48 to 478, and 30 to -30 °C spans rows 27 to 484. DayStart and DayEnd are
        // read at each call, not copied before the run, so every point is placed by the limits of
        // its own day.
        pixels.emplace_back(ui::ToPixel(48, 478, time, model::DayStart, model::DayEnd),
                            ui::ToPixel(27, 484, temperature, 30, -30));
    });
    // Without this the clicked run would draw the day after the predicted one, and the comparison
    // in AllRed would fail.
    model::t = t;
    model::T = T;
    return pixels;
}

// Checks only the listed points, not the line between them, and wants the exact pen colour, so a
// blended pixel counts as a miss. An empty list gives true, which is why oneDayInJanuary checks
// the number of points first.
bool AllRed(const QImage& chart, const std::vector<QPoint>& pixels) {
    for (const QPoint& pixel : pixels)
        if (chart.pixelColor(pixel) != kRed) return false;
    return true;
}

} // namespace

// Each test drives a fresh window and then looks at the picture, the labels or the errors the
// fixture has collected. Curve tests predict the day's pixels from the model, click the button and
// compare. Label tests skip the run: they set the model's values by hand and call ShowResults.
class TestWindowChart : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again for each data row, so no row sees the
    // fields or curves of the row before it.
    void init() { fixture.emplace(); }
    void cleanup() { fixture.reset(); }

    void toPixel_data();
    void toPixel();
    void resultNumber_data();
    void resultNumber();
    void dayCount_data();
    void dayCount();
    void labelsAfterRunAndReset();
    void oneDayInJanuary();
    void secondDayContinues();
    void runWhileHelpShown();
    void curvesKeptByRepaintWipedByHelp();
    void newPictureWipesCurves();
    void buttonsBackAfterError_data();
    void buttonsBackAfterError();
    void unreadableStepNamesTheStepInUse();
    void fullStop_data();
    void fullStop();
    void standardErrorDialog();

private:
    // Optional so that the window can be built and destroyed around each test while the test
    // object itself lives on.
    std::optional<WindowFixture> fixture;
};

// The mapping is linear, takes valueA to pixelA and valueB to pixelB, and rounds halves to the
// even pixel. For 10 °C: 27 + (10 - 30) * 457 / -60 = 179.33, so 179. The value limits may run
// downwards, as the temperature and sun scales do.
void TestWindowChart::toPixel_data() {
    QTest::addColumn<int>("pixelA");
    QTest::addColumn<int>("pixelB");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("valueA");
    QTest::addColumn<double>("valueB");
    QTest::addColumn<int>("pixel");
    QTest::newRow("30 °C at the top") << 27 << 484 << 30.0 << 30.0 << -30.0 << 27;
    QTest::newRow("-30 °C at the bottom") << 27 << 484 << -30.0 << 30.0 << -30.0 << 484;
    // 27 + 30 * 457 / 60 is exactly 255.5, and 256 is the even neighbour. The last row, 44.5 to
    // 44, shows the other direction, so plain rounding up would fail there.
    QTest::newRow("0 °C: 255.5 to even") << 27 << 484 << 0.0 << 30.0 << -30.0 << 256;
    QTest::newRow("10 °C") << 27 << 484 << 10.0 << 30.0 << -30.0 << 179;
    // Unclamped this would be about -37828. The limit of 32000 either way holds for points far off
    // the chart.
    QTest::newRow("clamped above") << 27 << 484 << 5000.0 << 30.0 << -30.0 << -32000;
    QTest::newRow("clamped below") << 27 << 484 << -5000.0 << 30.0 << -30.0 << 32000;
    // The value fits a double, but multiplied by the 457 rows it would not, so the clamp has to
    // hold for an intermediate result that overflows too.
    QTest::newRow("huge") << 27 << 484 << -1e308 << 30.0 << -30.0 << 32000;
    QTest::newRow("day start") << 48 << 478 << 0.0 << 0.0 << 1.0 << 48;
    QTest::newRow("noon") << 48 << 478 << 0.5 << 0.0 << 1.0 << 263;
    QTest::newRow("day end") << 48 << 478 << 1.0 << 0.0 << 1.0 << 478;
    // Values past the limits are extended, not cut at the edge: 48 + 430 * 145 / 144 = 480.99, so
    // the last point of a day lies three columns beyond 478.
    QTest::newRow("last step of 10 min") << 48 << 478 << 145.0 / 144 << 0.0 << 1.0 << 481;
    // Time counts on from day to day, and the limits move with it, so noon of the second day falls
    // on the same column as noon of the first.
    QTest::newRow("second day") << 48 << 478 << 1.5 << 1.0 << 2.0 << 263;
    QTest::newRow("sun at 1") << 27 << 484 << 1.0 << 4.0 << 0.0 << 370;
    QTest::newRow("sun down") << 27 << 484 << 0.0 << 4.0 << 0.0 << 484;
    QTest::newRow("44.5 to even") << 0 << 89 << 0.5 << 0.0 << 1.0 << 44;
}

void TestWindowChart::toPixel() {
    QFETCH(int, pixelA);
    QFETCH(int, pixelB);
    QFETCH(double, value);
    QFETCH(double, valueA);
    QFETCH(double, valueB);
    QFETCH(int, pixel);
    QCOMPARE(ui::ToPixel(pixelA, pixelB, value, valueA, valueB), pixel);
}

// Values are cut to five significant digits and then shown with one decimal: 12345.67 becomes
// 12346 and so "12346.0", while 123456.7 needs an exponent. Halves go up here, 0.25 to 0.3, unlike
// the pixels and the day count. A small negative that rounds to zero loses its sign.
void TestWindowChart::resultNumber_data() {
    QTest::addColumn<bool>("russian");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("half up") << false << 0.25 << "0.3";
    QTest::newRow("no minus on zero") << false << -0.02 << "0.0";
    QTest::newRow("minus") << false << -0.06 << "-0.1";
    QTest::newRow("five digits") << false << 12345.67 << "12346.0";
    QTest::newRow("exponent") << false << 123456.7 << "1.2346E5";
    QTest::newRow("comma") << true << 0.25 << "0,3";
    QTest::newRow("comma in exponent") << true << 123456.7 << "1,2346E5";
}

// The deviation label shows the number with the user's decimal separator; the label grows with
// its text.
void TestWindowChart::resultNumber() {
    QFETCH(bool, russian);
    QFETCH(double, value);
    QFETCH(QString, shown);
    // The window already exists when the locale changes, so the text has to follow the separator
    // in force when the results are shown.
    if (russian) QVERIFY(UseRussianLocale());
    TForm1& form = *fixture->form;
    model::MaxDev = value;
    form.ShowResults();
    QCOMPARE(form.lblRez->text(), "Max_dT = " + shown + " гр.С");
    QCOMPARE(form.lblRez->size(), form.lblRez->sizeHint());
}

// The count is the model's time rounded to a whole number, halves to even. A day at 10 minutes
// ends at 145 / 144 = 1.007 and still counts as 1. Large counts are written out in full, without
// the exponent the temperatures get.
void TestWindowChart::dayCount_data() {
    QTest::addColumn<double>("time");
    QTest::addColumn<QString>("shown");
    QTest::newRow("after a day at 10 min") << 145.0 / 144 << "Пройдено 1 суток";
    QTest::newRow("half to even, down") << 2.5 << "Пройдено 2 суток";
    QTest::newRow("half to even, up") << 3.5 << "Пройдено 4 суток";
    QTest::newRow("many") << 123456.0 << "Пройдено 123456 суток";
}

void TestWindowChart::dayCount() {
    QFETCH(double, time);
    QFETCH(QString, shown);
    model::t = time;
    fixture->form->ShowResults();
    QCOMPARE(fixture->form->lblHint->text(), shown);
}

// The lower label shows the range and the upper one the drift; a reset leaves both alone.
void TestWindowChart::labelsAfterRunAndReset() {
    TForm1& form = *fixture->form;
    // The values are chosen so that each label has its own result: range 3 - 1 = 2.0, drift 1.5 -
    // 1 = 0.5, mean 0.44 shown as 0.4. The label names don't tell which is which: lblDT carries
    // the range and lblMaxMin the drift.
    model::Tmax = 3;
    model::Tmin = 1;
    model::Tbeg = 1;
    model::T = 1.5;
    model::Rms = 0.44;
    form.ShowResults();
    QCOMPARE(form.lblDT->text(), QString("Tmax - Tmin = 2.0 гр.С"));
    QCOMPARE(form.lblMaxMin->text(), QString("Tend - Tbeg = 0.5 гр.С"));
    QCOMPARE(form.lblAver_dTi->text(), QString("Средн. dTi = 0.4 гр.С"));
    form.ResetResultLabels();
    QCOMPARE(form.lblHint->text(), QString("Пройдено 0 суток"));
    QCOMPARE(form.lblRez->text(), QString("Max_dT = "));
    QCOMPARE(form.lblAver_dTi->text(), QString("Средн. dTi = "));
    QCOMPARE(form.lblDT->text(), QString("Tmax - Tmin = 2.0 гр.С"));
    QCOMPARE(form.lblMaxMin->text(), QString("Tend - Tbeg = 0.5 гр.С"));
    QCOMPARE(form.lblHint->size(), form.lblHint->sizeHint());
}

void TestWindowChart::oneDayInJanuary() {
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    QCOMPARE(form.lblRez->text(), QString("Max_dT = "));
    const std::vector<QPoint> day = NextDayPixels();
    QCOMPARE(day.size(), std::size_t(146)); // the start and 145 steps of 10 minutes
    // The prediction ran only the model, so the chart must still be empty. Otherwise red found
    // later would prove nothing about the click.
    QCOMPARE(Count(Chart(form), kRed), 0);

    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    const QImage chart = Chart(form);
    QVERIFY(AllRed(chart, day));
    QCOMPARE(day.front().x(), 48);
    QCOMPARE(day.back().x(), 481);
    // Nothing red left or right of the day beyond the pen's half width.
    for (int y = 0; y < chart.height(); ++y) {
        // Columns 45 and 484 are three beyond the first point at 48 and the last at 481.
        QVERIFY(chart.pixelColor(45, y) != kRed);
        QVERIFY(chart.pixelColor(484, y) != kRed);
    }
    QCOMPARE(form.lblHint->text(), QString("Пройдено 1 суток"));
    QCOMPARE(form.lblRez->text(), QString("Max_dT = 0.3 гр.С"));
    QCOMPARE(form.lblAver_dTi->text(), QString("Средн. dTi = 0.2 гр.С"));
    QCOMPARE(form.lblDT->text(), QString("Tmax - Tmin = 1.2 гр.С"));
    QCOMPARE(form.lblMaxMin->text(), QString("Tend - Tbeg = 0.0 гр.С"));
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);
    QVERIFY(fixture->errors.isEmpty());
}

// A second run starts from the first one's end, T not re-read from its field, and draws over
// the first day on the same columns.
void TestWindowChart::secondDayContinues() {
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    const std::vector<QPoint> first = NextDayPixels();
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    // Taken between the runs, as the second run overwrites T; the comparison with Tbeg below then
    // shows that the day began exactly here.
    const double end = model::T;
    const std::vector<QPoint> second = NextDayPixels();
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QCOMPARE(model::Tbeg, end);
    QCOMPARE(second.front().x(), 48);
    const QImage chart = Chart(form);
    // The first day must survive the second run, since a run adds to the curves and wipes nothing.
    QVERIFY(AllRed(chart, first));
    QVERIFY(AllRed(chart, second));
    QCOMPARE(form.lblHint->text(), QString("Пройдено 2 суток"));
}

void TestWindowChart::runWhileHelpShown() {
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QCOMPARE(form.lblHint->text(), QString("Пройдено 1 суток"));
    QCOMPARE(Count(Chart(form), kRed), 0); // the help text covers the chart
}

// Mended fault: a repaint of the window, as after another window passed over it, used to show
// the bare picture. Curves now stay until the program wipes them on purpose.
void TestWindowChart::curvesKeptByRepaintWipedByHelp() {
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    // Shown for real, unlike in the other chart tests here, because Qt ignores a repaint of a
    // hidden widget.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const std::vector<QPoint> day = NextDayPixels();
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    form.hide();
    form.show();
    form.repaint();
    QVERIFY(AllRed(Chart(form), day));

    // The first click shows the help and the second hides it again, so the chart is uncovered when
    // counted. The curves' own picture is counted as well, to tell wiped curves from covered ones.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(Count(Chart(form), kRed), 0);
    QCOMPARE(Count(form.PaintBox1->Curves(), kRed), 0);
}

void TestWindowChart::newPictureWipesCurves() {
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QVERIFY(Count(Chart(form), kRed) > 0);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 200));
    form.Image1->SetPicture(picture);
    const QImage chart = Chart(form);
    QCOMPARE(Count(chart, kRed), 0);
    // Stretched over the whole chart.
    QCOMPARE(chart.pixelColor(0, 0), QColor(0, 0, 200));
    QCOMPARE(chart.pixelColor(512, 510), QColor(0, 0, 200));
}

void TestWindowChart::buttonsBackAfterError_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("kDay beyond a double") << "edDay"
                                          << "1e400"
                                          << "Floating point overflow.";
    // The number itself is a valid double; the overflow comes up in the calculation, whereas 1e400
    // in the row above is already beyond the largest double, about 1.8e308.
    QTest::newRow("kNight that makes T overflow") << "edNight"
                                                  << "-1e300"
                                                  << "Floating point overflow.";
    QTest::newRow("step 0") << "edDt"
                            << "0"
                            << "Шаг по времени dt = 0 мин недопустим: шаг должен быть числом "
                               "больше нуля.";
    QTest::newRow("negative step") << "edDt"
                                   << "-5"
                                   << "Шаг по времени dt = -5 мин недопустим: шаг должен быть "
                                      "числом больше нуля.";
    // A day has 1440 minutes, and 1440 / 0.0000001 is 1.44 * 10^10 steps, just over the limit. The
    // message repeats the step as typed, trailing zeros included.
    QTest::newRow("ten billion steps a day")
        << "edDt"
        << "0.000000100"
        << "Шаг по времени dt = 0.000000100 мин слишком мал: в сутках было бы больше 10^10 "
           "шагов, а это минуты счёта на каждые сутки модели.";
}

// The run stops with the error in the dialog; the labels keep their texts
// and every command button is enabled again, so the next command can start.
void TestWindowChart::buttonsBackAfterError() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    QLineEdit* edit = form.findChild<QLineEdit*>(field);
    const QString good = edit->text();
    edit->setText(text);
    // Drops whatever the change of text may have reported, so that the list holds only the click's
    // own error.
    fixture->errors.clear();
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QCOMPARE(fixture->errors, QStringList{message});
    QCOMPARE(form.lblHint->text(), QString("Пройдено 0 суток"));
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);

    // With the field mended and the month chosen again, the next run goes through.
    edit->setText(good);
    // Choosing the month starts Timer1, and its tick resets the time. The wait comes before the
    // click so that the run starts from a clean day and the count ends at 1.
    ClickItem(form, 1);
    QTRY_VERIFY(!form.Timer1->Enabled());
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    // Still the one message from before: neither the tick nor the second run added another.
    QCOMPARE(fixture->errors, QStringList{message});
    QCOMPARE(form.lblHint->text(), QString("Пройдено 1 суток"));
}

// A step text that does not read leaves the step in use, and the message names that step, not
// the text.
void TestWindowChart::unreadableStepNamesTheStepInUse() {
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    // The step is taken over as the text changes, not at the click: by then the field holds "0,5",
    // which does not read because of its comma, and the 0 is still in use.
    form.edDt->setText("0");
    form.edDt->setText("0,5");
    fixture->errors.clear();
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QCOMPARE(fixture->errors,
             QStringList{"Шаг по времени dt = 0 мин недопустим: шаг должен быть числом больше "
                         "нуля."});
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);
}

// The rows lie on both sides of the full stop in character order: "!", ")" and "." itself stay as
// they are, while "/", the very next character, gets a stop, as do digits and letters. An empty
// message stays empty.
void TestWindowChart::fullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Floating point overflow"
                            << "Floating point overflow.";
    QTest::newRow("Cyrillic") << "Шаг слишком мал"
                              << "Шаг слишком мал.";
    QTest::newRow("digit") << "JPEG error #53"
                           << "JPEG error #53.";
    QTest::newRow("full stop") << "Шаг недопустим."
                               << "Шаг недопустим.";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("parenthesis") << "(5)"
                                 << "(5)";
    QTest::newRow("slash") << "a/"
                           << "a/.";
    QTest::newRow("empty") << ""
                           << "";
}

void TestWindowChart::fullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ui::WithFullStop(message), shown);
}

// Without a hook the error shows in a modal box: stop icon, one OK button, the application's
// title as caption. The box is closed from inside its own event loop.
void TestWindowChart::standardErrorDialog() {
    // Takes away the hook through which errors are otherwise collected, so that RunHandler opens
    // the real box.
    ui::SetErrorDialogHook(nullptr);
    QString title, text;
    // Starts from values the box must not have, so the comparisons fail if no box ever appears.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        // Null until the box is up; the timer then simply fires again. The properties are copied
        // before accept, which ends the box's loop.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            box->accept();
        }
    });
    // Has to run before RunHandler, which does not return until the box is closed. An interval of
    // 0 fires on each pass of the event loop, the box's own included.
    closer.start(0);
    ui::RunHandler([] { throw model::FloatError(model::kOverflowText); });
    closer.stop();
    QCOMPARE(text, QString("Floating point overflow."));
    QCOMPARE(title, QApplication::applicationDisplayName());
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

QTEST_MAIN(TestWindowChart)
#include "test_window_chart.moc"
