// The window under the system's language, as the program sets it up: run once per language with
// LANG and LANGUAGE set by the test's registration and the language the window must speak in
// DIURNAL_EXPECTED_LANGUAGE ("en" or "ru").

#include "auto_size_label.h"
#include "error_dialog.h"
#include "guide_window.h"
#include "picture.h"
#include "translations.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

#include <memory>
#include <optional>

namespace {

bool English() {
    return qEnvironmentVariable("DIURNAL_EXPECTED_LANGUAGE") == u"en";
}

QString Expected(const QString& russian, const QString& english) {
    return English() ? english : russian;
}

// Every text of the window a user can see or hear: captions, titles, hints, names for screen
// readers, menus and their commands, the list's heading and the help. The dates of the list are
// left out: they are written as the system writes dates, which may be Russian under English
// messages (LANGUAGE=en with LANG=ru_RU).
QStringList WindowTexts(TForm1& form) {
    QStringList texts{form.windowTitle()};
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        texts << widget->toolTip() << widget->accessibleName();
        if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
        if (auto* button = qobject_cast<QPushButton*>(widget)) texts << button->text();
        if (auto* box = qobject_cast<QGroupBox*>(widget)) texts << box->title();
        if (auto* menu = qobject_cast<QMenu*>(widget)) texts << menu->title();
    }
    for (QAction* action : form.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    texts << form.ListBox1->item(0)->text();
    texts << form.Memo1->toPlainText().split(u'\n');
    texts.removeAll(QString());
    return texts;
}

} // namespace

class TestWindowLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { fixture.reset(); }

    void controls_data();
    void controls();
    void helpText();
    void resultLabels();
    void errors_data();
    void errors();
    void noRussianLeftInEnglish();
    void qtStandardTexts();
    void guide();
    void stationPictureTexts();

private:
    std::optional<WindowFixture> fixture;
};

// As the program does it: the system's languages, before the window is created.
void TestWindowLanguage::initTestCase() {
    QCOMPARE(ui::InstallTranslations(*qApp), English() ? QString("en") : QString());
}

void TestWindowLanguage::init() {
    fixture.emplace();
    // Numbers as the system writes them, not as the fixture sets them for other tests.
    QLocale::setDefault(QLocale::system());
    QVERIFY(StartUp(*fixture->form));
    QVERIFY(fixture->errors.isEmpty());
}

void TestWindowLanguage::controls_data() {
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");
    QTest::newRow("btnRefresh") << "Обновить подложку"
                                << "Refresh background";
    QTest::newRow("btnCalc") << "Расчет на 1 сутки"
                             << "Run 1 day";
    QTest::newRow("btnAutoPodbor") << "Автоподбор"
                                   << "Auto fit";
    QTest::newRow("Button1") << "Справка"
                             << "Help";
    QTest::newRow("Label1") << "Выбери день"
                            << "Choose a day";
    QTest::newRow("Label8") << "гр.C"
                            << "°C";
    QTest::newRow("Label11") << "гр.C/сут"
                             << "°C/day";
    QTest::newRow("Label7") << "мин"
                            << "min";
    QTest::newRow("GroupBox1") << "Подгоночные параметры"
                               << "Fit parameters";
    QTest::newRow("hint of edDt") << "Шаг по времени при счете ОДУ"
                                  << "Time step of the ODE integration";
    QTest::newRow("month list heading") << "Усредн. за 2007 г."
                                        << "2007 averages";
    QTest::newRow("lblHint") << "Пройдено 0 суток"
                             << "Days run: 0";
}

void TestWindowLanguage::controls() {
    QFETCH(QString, russian);
    QFETCH(QString, english);
    TForm1& form = *fixture->form;
    const QString tag = QTest::currentDataTag();
    QString shown;
    if (tag == "hint of edDt") {
        shown = form.edDt->toolTip();
    } else if (tag == "month list heading") {
        shown = form.ListBox1->item(0)->text();
    } else {
        QWidget* widget = form.findChild<QWidget*>(tag);
        QVERIFY(widget);
        if (auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
        if (auto* button = qobject_cast<QPushButton*>(widget)) shown = button->text();
        if (auto* box = qobject_cast<QGroupBox*>(widget)) shown = box->title();
    }
    QCOMPARE(shown, Expected(russian, english));
}

void TestWindowLanguage::helpText() {
    const QStringList lines = fixture->form->Memo1->toPlainText().split(u'\n');
    QCOMPARE(lines.size(), 31);
    QCOMPARE(lines[0],
             Expected("Моделируем изменение температуры T(t) в приземном слое.",
                      "We model the change of the temperature T(t) in the surface layer."));
    QCOMPARE(lines[2], QString("               dT"));
    QCOMPARE(lines[30], Expected("Чтобы закрыть этот текст, нажмите еще раз кнопку «Справка».",
                                 "To close this text, press the “Help” button again."));
}

// Two days run: the day count and the four results with the system's decimal separator
// (a comma under Russian, a point under English and C) and the unit of the language.
void TestWindowLanguage::resultLabels() {
    TForm1& form = *fixture->form;
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QVERIFY(fixture->errors.isEmpty());
    QCOMPARE(form.lblHint->text(), Expected("Пройдено 2 суток", "Days run: 2"));
    const QString number = QStringLiteral("-?\\d+") +
                           QRegularExpression::escape(QLocale::system().decimalPoint()) + "\\d";
    const QString unit = Expected(" гр\\.С", " °C");
    const QList<std::pair<ui::AutoSizeLabel*, QString>> labels{
        {form.lblRez, "Max_dT = "},
        {form.lblAver_dTi, Expected("Средн\\. dTi = ", "RMS dTi = ")},
        {form.lblDT, "Tmax - Tmin = "},
        {form.lblMaxMin, "Tend - Tbeg = "},
    };
    for (const auto& [label, name] : labels)
        QVERIFY2(
            QRegularExpression("^" + name + number + unit + "$").match(label->text()).hasMatch(),
            qPrintable(label->text()));
}

void TestWindowLanguage::errors_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("english");
    QTest::newRow("step refused by the day's run")
        << "edDt"
        << "0"
        << "btnCalc"
        << "Шаг по времени dt = 0 мин недопустим: шаг должен быть числом больше нуля."
        << "The time step dt = 0 min is not allowed: the step must be a number greater than zero.";
    QTest::newRow("fit refused before it starts")
        << "edNight"
        << "0"
        << "btnAutoPodbor"
        << "Автоподбор невозможен: периодическое решение достигается только при 0 < kNight·dt < 2 "
           "(dt в сутках), а здесь kNight = 0, dt = 10 мин, kNight·dt = 0."
        << "Auto fit not possible: a periodic solution is reached only for 0 < kNight·dt < 2 "
           "(dt in days), but here kNight = 0, dt = 10 min, kNight·dt = 0.";
    QTest::newRow("overflow of the arithmetic") << "edNight"
                                                << "-1e300"
                                                << "btnCalc"
                                                << "Floating point overflow."
                                                << "Floating point overflow.";
}

// Through the real fields and buttons, and the dialog's text as it would be shown.
void TestWindowLanguage::errors() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, button);
    QFETCH(QString, russian);
    QFETCH(QString, english);
    TForm1& form = *fixture->form;
    auto* edit = form.findChild<QLineEdit*>(field);
    QVERIFY(edit);
    edit->setText(value);
    fixture->errors.clear();
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(fixture->errors, QStringList{Expected(russian, english)});
}

void TestWindowLanguage::noRussianLeftInEnglish() {
    if (!English()) QSKIP("English only");
    QStringList russian;
    for (const QString& text : WindowTexts(*fixture->form))
        if (text.contains(QRegularExpression("\\p{Cyrillic}"))) russian << text;
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(u'\n')));
}

// Mended fault: under a Russian system the file dialogs and the progress dialog spoke English.
// Qt's own texts now follow the window's language; the error dialog keeps its "OK".
void TestWindowLanguage::qtStandardTexts() {
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    auto* lookIn = files.findChild<QLabel*>("lookInLabel");
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), Expected("Перейти к:", "Look in:"));
    QProgressDialog progress;
    auto* cancel = progress.findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), Expected("Отменить", "Cancel"));
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QCOMPARE(menu->actions().front()->text().remove(u'&').section(u'\t', 0, 0),
             Expected("Отменить действие", "Undo"));
    const std::unique_ptr<QMessageBox> box = ui::MakeErrorDialog("x");
    QCOMPARE(box->button(QMessageBox::Ok)->text(), QString("OK"));
}

void TestWindowLanguage::guide() {
    const ui::GuideWindow* guide = ui::ShowGuide(*fixture->form);
    QCOMPARE(guide->windowTitle(), Expected("Руководство", "Guide"));
    QCOMPARE(fixture->form->actGuide->text(), Expected("Руководство", "Guide"));
    const QString text = guide->Text()->toPlainText();
    QVERIFY(text.contains(Expected("Клавиши", "Keys")));
    if (English()) {
        QStringList russian;
        for (const QString& line : text.split(u'\n'))
            if (line.contains(QRegularExpression("\\p{Cyrillic}"))) russian << line;
        QVERIFY2(russian.isEmpty(), qPrintable(russian.join(u'\n')));
    }
}

// What the window draws on a user's station's picture: the month, the hour axis's unit and the
// legend.
void TestWindowLanguage::stationPictureTexts() {
    QCOMPARE(chart::StationHeadingEnd(1), Expected(", Январь", ", January"));
    QCOMPARE(QCoreApplication::translate("Chart", "ч"), Expected("ч", "h"));
    QCOMPARE(chart::StationLegend(60),
             Expected("фиолетовая кривая: интерполяция по средним наблюдений за интервалы в 60 мин",
                      "violet curve: interpolation of the observation means over 60 min bins"));
}

QTEST_MAIN(TestWindowLanguage)
#include "test_window_language.moc"
