// The program's start-up: tables, the month list, January selected and drawn, the window at the
// top left corner; and a start-up that stops at a missing picture.

#include "auto_size_label.h"
#include "chart_image.h"
#include "list_box.h"
#include "month_items.h"
#include "number_text.h"
#include "sun.h"
#include "tables.h"
#include "window_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

const QColor kGreen(0, 128, 0);

QStringList Items(QListWidget* list) {
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->text();
    return items;
}

int GreenPixels(TForm1& form) {
    const QImage chart = form.grab(QRect(0, 0, 513, 511)).toImage();
    int count = 0;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x)
            count += chart.pixelColor(x, y) == kGreen;
    return count;
}

QString PicturePath(const QString& dir, int month) {
    return dir + "/" + QString::fromStdString(model::AverName[month]) + ".jpg";
}

QString Shown(double value) {
    return QString::fromStdString(model::FormatFixed3(value));
}

} // namespace

class TestWindowStartup : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture.emplace(); }
    void cleanup() { fixture.reset(); }

    void complete();
    void russianMonthItems();
    void dayAndMonth_data();
    void dayAndMonth();
    void withoutPictures();
    void directoryNameNotUtf8();
    void selectionBeforeStartUp();

private:
    std::optional<WindowFixture> fixture;
};

// Started in another directory than the program's, the pictures are read where it started;
// the directory may change afterwards.
void TestWindowStartup::complete() {
    TForm1& form = *fixture->form;
    QVERIFY(StartUp(form));
    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));
    QCOMPARE(QString::fromStdString(model::StartDir), kPicturesDir);
    QCOMPARE(form.pos(), QPoint(0, 0));
    QCOMPARE(form.ListBox1->count(), 13);
    QCOMPARE(form.ListBox1->item(0)->text(), QString("Усредн. за 2007 г."));
    QCOMPARE(form.ListBox1->item(1)->text(), QString("January 15"));
    QCOMPARE(form.ListBox1->item(12)->text(), QString("December 15"));
    QCOMPARE(form.ListBox1->SelectedRow(), 1);
    QCOMPARE(model::MonthNo, 1);
    QCOMPARE(model::CurDate, model::Date15[1]);
    QCOMPARE(form.edT0->text(), Shown(model::Fit_TGround[1]));
    QCOMPARE(form.edT->text(), Shown(model::Fit_T0[1]));
    QCOMPARE(form.edNight->text(), Shown(model::Fit_kNight[1]));
    QCOMPARE(form.edDay->text(), Shown(model::Fit_kDay[1]));
    QCOMPARE(form.edDt->text(), QString("10"));
    QCOMPARE(model::TGround, model::Fit_TGround[1]);
    QCOMPARE(model::T, model::Fit_T0[1]);
    QCOMPARE(model::kNight, model::Fit_kNight[1]);
    QCOMPARE(model::kDay, model::Fit_kDay[1]);
    QCOMPARE(model::dt, 10.0 / 1440);
    const double a = model::a, b = model::b, d = model::d;
    model::Refresh_abd(1);
    QCOMPARE(a, model::a);
    QCOMPARE(b, model::b);
    QCOMPARE(d, model::d);
    QCOMPARE(model::t, 0.0);
    QCOMPARE(form.lblHint->text(), QString("Пройдено 0 суток"));
    QCOMPARE(form.lblRez->text(), QString("Max_dT = ")); // "Max dTi = " at creation
    QCOMPARE(form.lblAver_dTi->text(), QString("Средн. dTi = "));
    QCOMPARE(form.lblMaxMin->text(), QString("Tmax -Tmin ="));
    QCOMPARE(form.lblDT->text(), QString("Tend - Tbeg = "));
    QCOMPARE(form.Image1->Picture().size(), QSize(513, 511));
    QVERIFY(GreenPixels(form) > 0);
    QVERIFY(form.Memo1->isHidden());
}

void TestWindowStartup::russianMonthItems() {
    UseRussianLocale();
    QVERIFY(StartUp(*fixture->form));
    QCOMPARE(Items(fixture->form->ListBox1),
             (QStringList{"Усредн. за 2007 г.", "15 января", "15 февраля", "15 марта", "15 апреля",
                          "15 мая", "15 июня", "15 июля", "15 августа", "15 сентября", "15 октября",
                          "15 ноября", "15 декабря"}));
}

void TestWindowStartup::dayAndMonth_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << "15 января";
    QTest::newRow("American") << QLocale(QLocale::English, QLocale::UnitedStates) << "January 15";
    QTest::newRow("British") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "15 January";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "15. Januar";
    QTest::newRow("Ukrainian") << QLocale(QLocale::Ukrainian, QLocale::Ukraine) << "15 січня";
    QTest::newRow("Spanish, words between")
        << QLocale(QLocale::Spanish, QLocale::Spain) << "15 de enero";
    QTest::newRow("Latvian, year first")
        << QLocale(QLocale::Latvian, QLocale::Latvia) << "15. janvāris";
    QTest::newRow("Chinese, closing word")
        << QLocale(QLocale::Chinese, QLocale::China) << "1月15日";
    QTest::newRow("Korean, closing word")
        << QLocale(QLocale::Korean, QLocale::SouthKorea) << "1월 15일";
}

// The day and the month of the locale's long date: no weekday, no year, no cut word.
void TestWindowStartup::dayAndMonth() {
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(ui::DayAndMonthText(ui::DateOfSerial(model::DaySerial(2005, 1, 15)), locale), text);
}

// January's picture missing: the error is shown, the steps before the picture have taken
// effect, the rest of start-up has not, and the window stays where it was created. Once the
// pictures are there, a choice in the list works as usual.
void TestWindowStartup::withoutPictures() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TForm1& form = *fixture->form;
    QVERIFY(StartUpIn(form, dir.path()));
    QCOMPARE(fixture->errors, QStringList{"Cannot open file \"" + PicturePath(dir.path(), 1) +
                                          "\". No such file or directory."});
    QCOMPARE(form.pos(), QPoint(254, 52));
    QCOMPARE(form.ListBox1->count(), 13);
    QCOMPARE(form.ListBox1->SelectedRow(), 1);
    QCOMPARE(model::MonthNo, 1);
    QCOMPARE(model::CurDate, model::Date15[1]);
    QCOMPARE(form.edDay->text(), Shown(model::Fit_kDay[1]));
    QCOMPARE(model::kDay, model::Fit_kDay[1]);
    QCOMPARE(model::T, model::Fit_T0[1]);
    QCOMPARE(model::dt, 0.0); // the step was never read
    QCOMPARE(model::a, 0.0);
    QVERIFY(form.Image1->Picture().isNull());
    QVERIFY(!form.Timer1->Enabled());
    QCOMPARE(form.lblRez->text(), QString("Max dTi = "));

    for (int month = 1; month <= 12; ++month)
        QVERIFY(QFile::copy(PicturePath(kPicturesDir, month), PicturePath(dir.path(), month)));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The button alone would draw the sun with a step that was never read: refused.
    QTest::mouseClick(form.btnRefresh, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(fixture->errors.size(), 2);
    QVERIFY2(fixture->errors[1].startsWith("Шаг по времени dt = 0 мин недопустим"),
             qPrintable(fixture->errors[1]));
    QCOMPARE(GreenPixels(form), 0);

    QListWidget* list = form.ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(5)).center());
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(fixture->errors.size(), 2);
    QCOMPARE(model::MonthNo, 5);
    QCOMPARE(model::dt, 10.0 / 1440);
    QVERIFY(GreenPixels(form) > 0);
    QCOMPARE(form.lblRez->text(), QString("Max_dT = "));
    QCOMPARE(form.pos(), QPoint(254, 52));
}

// Started in a directory whose name is no valid UTF-8 (possible on Linux, and what an old
// archive unpacks to): the name's bytes are kept, so January's picture is found there. A
// missing picture in it is reported with the bad byte shown, not lost.
void TestWindowStartup::directoryNameNotUtf8() {
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    namespace fs = std::filesystem;
    const std::string name = "\xcf\xee\xe3\xee\xe4\xe0 2007"; // "Погода" in Windows-1251
    const fs::path dir = fs::path(QFile::encodeName(scratch.path()).toStdString()) / name;
    QVERIFY(fs::create_directory(dir));
    for (const int month : {1, 5})
        fs::copy_file(QFile::encodeName(PicturePath(kPicturesDir, month)).toStdString(),
                      dir / (model::AverName[month] + ".jpg"));

    TForm1& form = *fixture->form;
    const QString previous = QDir::currentPath();
    QCOMPARE(::chdir(dir.c_str()), 0);
    ui::RunHandler([&] { form.FormCreate(); });
    QDir::setCurrent(previous);
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));
    QCOMPARE(model::StartDir, dir.string());
    QCOMPARE(form.Image1->Picture().size(), QSize(513, 511));
    QCOMPARE(form.pos(), QPoint(0, 0));

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QListWidget* list = form.ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(5)).center());
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QVERIFY(fixture->errors.isEmpty());
    QCOMPARE(model::MonthNo, 5);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    QCOMPARE(fixture->errors,
             QStringList{"Cannot open file \"" + scratch.path() +
                         "/\\xcf\\xee\\xe3\\xee\\xe4\\xe0 2007/Aver_Feb.jpg\". No such file or "
                         "directory."});
}

// Before start-up the list is empty: asking for its first item fails (no full stop after the
// parenthesis, which sorts before it), nothing is loaded and no tick follows.
void TestWindowStartup::selectionBeforeStartUp() {
    TForm1& form = *fixture->form;
    QTest::mouseClick(form.btnRefresh, Qt::LeftButton);
    QCOMPARE(fixture->errors, QStringList{"List index out of bounds (0)"});
    QVERIFY(!form.Timer1->Enabled());
    QVERIFY(form.Image1->Picture().isNull());
    QCOMPARE(model::MonthNo, 0);
}

QTEST_MAIN(TestWindowStartup)
#include "test_window_startup.moc"
