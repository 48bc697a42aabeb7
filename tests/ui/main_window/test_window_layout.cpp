// Tests of the window's layout: its controls, their places and the order of the focus.
#include "auto_size_label.h"
#include "chart_image.h"
#include "list_box.h"
#include "one_shot_timer.h"
#include "paint_box.h"
#include "window_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Kept as an int column in the table and cast back in controls(). Only Label changes what is
// checked there; the other four kinds all take the same path, an exact comparison of the
// rectangle.
enum class Kind { Label, Button, Edit, GroupBox, Other };

// Tries the classes in turn, as qobject_cast gives null for a widget of another class. A widget
// that matches none of them yields a null QString, which compares equal to the "" of its row, so
// the text of such a control is not tested by controls().
QString ShownText(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
    return {};
}

// Compared line by line and exactly with the memo's text, so the empty entries and the spaces at
// the ends of some lines count. A change of the help has to be made here in the same way, with one
// entry for each line break.
const QStringList kHelpLines{
    "Моделируем изменение температуры T(t) в приземном слое.",
    "Уравнение теплового баланса",
    "               dT",
    "  c*Ro*----- = -h*(T - TGround) + (1-Alfa)*S*Sin( Fi(t) ), где",
    "               dt",
    "  c - теплоемкость воздуха, Дж/кг/К",
    "  Ro - «поверхностная» плотность воздуха, кг/м3*м",
    "  h - коэффициент теплопередачи, Вт/м2/К",
    "  TGround - температура почвы «без Солнца», гр.С",
    "  Alfa - альбедо",
    "  S - солнечная постоянная, Вт/м2",
    "  Fi(t) - высота Солнца над горизонтом. Солнце под горизонтом -> Fi(t) = 0.",
    "",
    "Математически решаем",
    "   dT",
    "  ----- + kNight*(T - TGround) = kDay*Sin( Fi(t) ),  T = T0 при t=0",
    "   dt",
    "",
    "   При kNight > 0 всегда имеется периодическое решение.",
    "   Гипербола (зеленого цвета) снизу картинки - это синус от высоты ",
    "Солнца над горизонтом (правая часть математического уравнения).",
    "   Графики от 15 января, 15 февраля и т.д. (фиолетового цвета) - это сутки, ",
    "усредненные за месяц (соответственно - январь, февраль и т.д. 2007 года).",
    "   Кривая красного цвета - это решение дифференциального уравнения при",
    "конкретных значениях подгоночных параметров.",
    "   Надо подобрать подгоночные параметры так, чтобы красная кривая была ",
    "как можно ближе к фиолетовой.",
    "",
    "Еще есть подсказки по списку, кнопкам и окнам ввода.",
    "",
    "Чтобы закрыть этот текст, нажмите еще раз кнопку «Справка».",
};

// Presses Tab from the first widget of the chain and lists where the focus goes.
QStringList FocusChain(TForm1& form, int steps) {
    // The window must already be active: without an active window QApplication::focusWidget() is
    // null and the next line would dereference it. focusOrder() waits for the activation before it
    // calls this.
    form.btnRefresh->setFocus();
    QStringList names{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < steps; ++i) {
        // The key goes to whichever widget has the focus at that moment, so each press continues
        // from the previous stop. With the starting widget, a number of steps gives one name more:
        // 10 presses list 11 names.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each row of a data-driven
// one, so every row of controls() gets a newly built window and nothing typed or shown in one test
// reaches the next. A function with the suffix _data fills the table for the test of the same
// name.
class TestWindowLayout : public QObject {
    Q_OBJECT
private slots:
    void init() { fixture.emplace(); }
    // Also runs after window(), which has already emptied the optional; resetting an empty one
    // does nothing.
    void cleanup() { fixture.reset(); }

    void window();
    void controls_data();
    void controls();
    void hintsOnExactlyTenControls();
    void helpText();
    void helpToggle();
    void focusOrder_data();
    void focusOrder();
    void listItemsAreSixteenPixelsHigh();
    void timerTicksOnceHoweverOftenEnabled();
    void dialogAndToolTipsInTheWindowsFont();

private:
    // Optional so that the window can be built and destroyed for each test instead of living as
    // long as the test object.
    std::optional<WindowFixture> fixture;
};

// Checks the window as constructed, before anything shows it, and that the global Form1 follows
// its lifetime: it points to the window while that exists and is null afterwards.
void TestWindowLayout::window() {
    TForm1& form = *fixture->form;
    QCOMPARE(Form1, &form);
    QCOMPARE(form.windowTitle(),
             QString("Нуль-мерная динамическая модель суточных изменений приземной температуры"));
    QCOMPARE(form.size(), QSize(692, 599));
    QCOMPARE(form.minimumSize(), form.maximumSize()); // the user cannot resize it
    QCOMPARE(form.pos(), QPoint(254, 52));
    QVERIFY(!form.isVisible());
    QCOMPARE(form.font().family(), QString("MS Sans Serif"));
    QCOMPARE(form.font().pixelSize(), 13);
    // The field sets no font of its own: it has the window's, passed down through its group box.
    QCOMPARE(form.edDay->font(), form.font());
    // This ends the life of the window, so the reference above must not be used any more. New
    // checks of the form belong before this line.
    fixture.reset();
    QCOMPARE(Form1, nullptr);
}

// The tag of each row is the object name by which controls() finds the widget. Geometry is
// relative to the named parent: edT0 at (64, 24) in GroupBox1, itself at (8, 520), lies at (72,
// 544) in the window. The texts are those of a window on which StartUp() has not been called, so
// the result labels still have their first captions.
void TestWindowLayout::controls_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::newRow("Image1") << int(Kind::Other) << QString("Form1") << QRect(0, 0, 513, 511)
                            << QString("") << QString("");
    // The same rectangle as Image1, so the two overlap completely and their order among the
    // siblings decides which is on top; helpText() checks that order.
    QTest::newRow("PaintBox1") << int(Kind::Other) << QString("Form1") << QRect(0, 0, 513, 511)
                               << QString("") << QString("");
    // In the rows of labels only the corner is compared, here (528, 40). The width and height, 84
    // by 16, are not used by controls(), which takes the label's own size hint instead.
    QTest::newRow("Label1") << int(Kind::Label) << QString("Form1") << QRect(528, 40, 84, 16)
                            << QString("Выбери день") << QString("");
    QTest::newRow("lblHint") << int(Kind::Label) << QString("Form1") << QRect(528, 360, 116, 16)
                             << QString("Пройдено 0 суток") << QString("");
    QTest::newRow("lblRez") << int(Kind::Label) << QString("Form1") << QRect(528, 404, 61, 16)
                            << QString("Max dTi = ") << QString("");
    QTest::newRow("lblMaxMin") << int(Kind::Label) << QString("Form1") << QRect(528, 449, 81, 16)
                               << QString("Tmax -Tmin =") << QString("");
    QTest::newRow("lblDT") << int(Kind::Label) << QString("Form1") << QRect(528, 472, 88, 16)
                           << QString("Tend - Tbeg = ") << QString("");
    QTest::newRow("Label9") << int(Kind::Label) << QString("Form1") << QRect(528, 382, 158, 16)
                            << QString("Глобал. характеристики") << QString("");
    QTest::newRow("lblAver_dTi") << int(Kind::Label) << QString("Form1") << QRect(528, 427, 80, 16)
                                 << QString("Средн. dTi = ") << QString("");
    QTest::newRow("btnRefresh") << int(Kind::Button) << QString("Form1") << QRect(528, 296, 153, 25)
                                << QString("Обновить подложку")
                                << QString(
                                       "Обновит подложку и все параметры. Счет начнется с нуля.");
    QTest::newRow("btnCalc") << int(Kind::Button) << QString("Form1") << QRect(528, 328, 153, 25)
                             << QString("Расчет на 1 сутки")
                             << QString("Обновит параметры, кроме Т. Счет будет продолжен.");
    QTest::newRow("ListBox1")
        << int(Kind::Other) << QString("Form1") << QRect(536, 56, 129, 233) << QString("")
        << QString("Обновит подложку, выведет уже подобранные параметры. Счет начнется с нуля.");
    QTest::newRow("GroupBox1") << int(Kind::GroupBox) << QString("Form1") << QRect(8, 520, 481, 73)
                               << QString("Подгоночные параметры") << QString("");
    QTest::newRow("Label2") << int(Kind::Label) << QString("GroupBox1") << QRect(8, 24, 53, 16)
                            << QString("TGround") << QString("");
    QTest::newRow("Label4") << int(Kind::Label) << QString("GroupBox1") << QRect(256, 24, 38, 16)
                            << QString("kNight") << QString("");
    QTest::newRow("Label5") << int(Kind::Label) << QString("GroupBox1") << QRect(376, 24, 32, 16)
                            << QString("kDay") << QString("");
    // The units stand under their fields: the fields of this box start at y = 24 and are 24 high,
    // so the line below them begins at 48.
    QTest::newRow("Label8") << int(Kind::Label) << QString("GroupBox1") << QRect(104, 48, 26, 16)
                            << QString("гр.C") << QString("");
    QTest::newRow("Label10") << int(Kind::Label) << QString("GroupBox1") << QRect(336, 48, 33, 16)
                             << QString("1/сут") << QString("");
    QTest::newRow("Label11") << int(Kind::Label) << QString("GroupBox1") << QRect(424, 48, 52, 16)
                             << QString("гр.C/сут") << QString("");
    QTest::newRow("Label13") << int(Kind::Label) << QString("GroupBox1") << QRect(136, 24, 16, 16)
                             << QString("T0") << QString("");
    QTest::newRow("Label14") << int(Kind::Label) << QString("GroupBox1") << QRect(200, 48, 26, 16)
                             << QString("гр.C") << QString("");
    // Despite its name this field belongs to the caption "TGround": Label2 stands at x = 8 and the
    // field follows at x = 64. The least-squares test likewise reads the fitted TGround from it.
    QTest::newRow("edT0") << int(Kind::Edit) << QString("GroupBox1") << QRect(64, 24, 57, 24)
                          << QString("-23")
                          << QString("Добейся предела по Т_, а затем сделай сдвиг на Т-Т_.");
    QTest::newRow("edNight") << int(Kind::Edit) << QString("GroupBox1") << QRect(304, 24, 57, 24)
                             << QString("0.8")
                             << QString("Пока kNight > 0, существует периодическое решение.");
    QTest::newRow("edDay") << int(Kind::Edit) << QString("GroupBox1") << QRect(416, 24, 57, 24)
                           << QString("97.47") << QString("коэффициент при синусе");
    // The field of the caption "T0", which stands at x = 136 just before it. It holds the starting
    // temperature, while edT0 holds TGround; exchanging the two by their names would break both
    // rows.
    QTest::newRow("edT") << int(Kind::Edit) << QString("GroupBox1") << QRect(160, 24, 57, 24)
                         << QString("1.68") << QString("Начальное условие для расчета ОДУ");
    QTest::newRow("GroupBox2") << int(Kind::GroupBox) << QString("Form1")
                               << QRect(496, 520, 193, 73) << QString("Вычислительный параметр")
                               << QString("");
    QTest::newRow("Label6") << int(Kind::Label) << QString("GroupBox2") << QRect(46, 25, 11, 16)
                            << QString("dt") << QString("");
    QTest::newRow("Label7") << int(Kind::Label) << QString("GroupBox2") << QRect(112, 49, 25, 16)
                            << QString("мин") << QString("");
    QTest::newRow("edDt") << int(Kind::Edit) << QString("GroupBox2") << QRect(64, 25, 57, 24)
                          << QString("10") << QString("Шаг по времени при счете ОДУ");
    QTest::newRow("Button1") << int(Kind::Button) << QString("Form1") << QRect(528, 8, 153, 25)
                             << QString("Справка") << QString("Выводит/ убирает Справку");
    // Two pixels taller than the chart's widgets, so the help covers them entirely when it is
    // shown. The text is empty here because ShownText() does not read a text editor; helpText()
    // checks the contents.
    QTest::newRow("Memo1") << int(Kind::Other) << QString("Form1") << QRect(0, 0, 513, 513)
                           << QString("") << QString("");
    QTest::newRow("btnAutoPodbor")
        << int(Kind::Button) << QString("Form1") << QRect(528, 496, 153, 25)
        << QString("Автоподбор") << QString("Обновит параметры, кроме Т. Счет будет продолжен.");
}

// Labels fit their text, so their size depends on the font that stands in for MS Sans Serif;
// the sizes of the table are those of that font.
void TestWindowLayout::controls() {
    QFETCH(int, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    // The search is recursive, so controls inside the group boxes are found from the form too. The
    // parent is then checked by name, as a rectangle means nothing without the widget it is
    // measured from.
    auto* widget = fixture->form->findChild<QWidget*>(QTest::currentDataTag());
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    if (Kind(kind) == Kind::Label) {
        // The cast proves the class and not just the caption: a plain QLabel would fail here even
        // if it had the right text and place.
        QVERIFY(qobject_cast<ui::AutoSizeLabel*>(widget));
        QCOMPARE(widget->pos(), geometry.topLeft());
        QCOMPARE(widget->size(), widget->sizeHint());
    } else {
        QCOMPARE(widget->geometry(), geometry);
    }
    QCOMPARE(ShownText(widget), text);
    QCOMPARE(widget->toolTip(), hint);
}

// Catches what the table cannot: a hint on a widget that has no row there, such as an inner part
// of a control. Ten is the number of rows with a hint, so a new hint needs both its row and this
// count changed.
void TestWindowLayout::hintsOnExactlyTenControls() {
    QStringList withHint;
    for (QWidget* widget : fixture->form->findChildren<QWidget*>())
        if (!widget->toolTip().isEmpty()) withHint << widget->objectName();
    QCOMPARE(withHint.size(), 10);
    // Asked separately because findChildren() does not return the form itself.
    QVERIFY(fixture->form->toolTip().isEmpty());
}

void TestWindowLayout::helpText() {
    QPlainTextEdit* memo = fixture->form->Memo1;
    QCOMPARE(memo->toPlainText().split('\n'), kHelpLines);
    // isHidden() rather than !isVisible(): the form has not been shown, so nothing in it is
    // visible and the latter would hold even for a memo left open.
    QVERIFY(memo->isHidden());
    QVERIFY(!memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // It lies over the chart: later siblings are drawn above earlier ones.
    const auto place = [&](QObject* child) { return fixture->form->children().indexOf(child); };
    QVERIFY(place(fixture->form->Image1) < place(fixture->form->PaintBox1));
    QVERIFY(place(fixture->form->PaintBox1) < place(memo));
    memo->show();
    // childAt() skips hidden widgets, hence the show() above. It returns the deepest widget at the
    // point, which in a text editor is its viewport, so the memo is looked for among the
    // ancestors. The point (100, 100) lies within the chart, the paint box and the memo alike.
    QVERIFY(memo->isAncestorOf(fixture->form->childAt(100, 100)));
}

void TestWindowLayout::helpToggle() {
    TForm1& form = *fixture->form;
    // Needed for isVisible() below: a child counts as visible only when its window is shown.
    form.show();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QVERIFY(form.Memo1->isVisible());
    // The keys are sent straight to the memo, wherever the focus is. The help accepts typing, in
    // keeping with the check in helpText() that it is not read-only.
    QTest::keyClicks(form.Memo1, "abc");
    QVERIFY(form.Memo1->toPlainText().contains("abc"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QVERIFY(form.Memo1->isHidden());
    QVERIFY(fixture->errors.isEmpty());
}

// Each list begins and ends with btnRefresh. The return to the start closes the circle, so a
// control added to the chain anywhere shows up as a mismatch.
void TestWindowLayout::focusOrder_data() {
    QTest::addColumn<bool>("helpShown");
    QTest::addColumn<QStringList>("expected");
    // The order is not that of the places on screen: edT comes after edDay although it stands to
    // the left of it, at x = 160 against 416.
    const QStringList fields{"edT0", "edNight", "edDay", "edT", "edDt", "Button1"};
    QTest::newRow("help hidden") << false
                                 << QStringList{"btnRefresh", "btnCalc", "ListBox1"} + fields +
                                        QStringList{"btnAutoPodbor", "btnRefresh"};
    // The memo takes its turn only while it is shown, between Button1 and btnAutoPodbor. The row
    // also requires that Tab leaves the memo instead of being typed into it.
    QTest::newRow("help shown") << true
                                << QStringList{"btnRefresh", "btnCalc", "ListBox1"} + fields +
                                       QStringList{"Memo1", "btnAutoPodbor", "btnRefresh"};
}

void TestWindowLayout::focusOrder() {
    QFETCH(bool, helpShown);
    QFETCH(QStringList, expected);
    TForm1& form = *fixture->form;
    form.show();
    form.activateWindow();
    // Activation is asynchronous, and FocusChain() needs a focus widget from its first step.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Set directly and not by a click on Button1, so that showing the help does not depend on the
    // button's handler.
    form.Memo1->setVisible(helpShown);
    // The first name is listed without a key press, so the number of presses is one less than that
    // of names: 11 names with the help hidden take 10, and 12 with it shown take 11.
    QCOMPARE(FocusChain(form, int(expected.size()) - 1), expected);
}

void TestWindowLayout::listItemsAreSixteenPixelsHigh() {
    QListWidget* list = fixture->form->ListBox1;
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    // The rows are added by hand because the test does not call StartUp(). Without them the loop
    // below could have nothing to check.
    list->addItems({"Усредн. за 2007 г.", "15 января", "15 февраля"});
    list->show();
    for (int row = 0; row < list->count(); ++row)
        QCOMPARE(list->visualItemRect(list->item(row)).height(), 16);
}

// Enabling the timer again before its tick must not restart or add a tick: the tick comes once
// and the timer is disabled after it.
void TestWindowLayout::timerTicksOnceHoweverOftenEnabled() {
    ui::OneShotTimer* timer = fixture->form->Timer1;
    QVERIFY(!timer->Enabled());
    QCOMPARE(timer->Interval(), 10);
    QSignalSpy ticks(timer, &ui::OneShotTimer::Tick);
    timer->SetEnabled(true);
    timer->SetEnabled(true);
    QVERIFY(timer->Enabled());
    // Runs the event loop until the first Tick; the timer cannot fire while the test's own code
    // runs, so both calls above come before it.
    QVERIFY(ticks.wait());
    QCOMPARE(ticks.size(), 1);
    QVERIFY(!timer->Enabled());
    // The timer can be used again after its tick, and switching it off before the next one takes
    // effect at once, with no turn of the event loop.
    timer->SetEnabled(true);
    timer->SetEnabled(false);
    QVERIFY(!timer->Enabled());
}

// The error dialog and the tool tips are windows of their own: they are given the window's
// font rather than the system's. The texts are read from the widgets that show them.
void TestWindowLayout::dialogAndToolTipsInTheWindowsFont() {
    TForm1& form = *fixture->form;
    const QFont font = form.font();
    // A precondition of the test: if the application's font equalled the window's, the comparisons
    // below would pass even for a dialog or a tip that was never given the font.
    QVERIFY(QApplication::font().family() != font.family() ||
            QApplication::font().pixelSize() != font.pixelSize());
    {
        const std::unique_ptr<QMessageBox> box = ui::MakeErrorDialog("Floating point overflow");
        // The dialog ends the message with a full stop: "Floating point overflow" goes in and
        // "Floating point overflow." is shown.
        QCOMPARE(box->text(), QString("Floating point overflow."));
        const QList<QLabel*> labels = box->findChildren<QLabel*>();
        // A message box can hold other labels, such as the one for its icon, so the right one is
        // picked by its text. The check after the search must stay before the iterator is
        // dereferenced.
        const auto text = std::find_if(labels.begin(), labels.end(), [](QLabel* label) {
            return label->text() == "Floating point overflow.";
        });
        QVERIFY(text != labels.end());
        QCOMPARE((*text)->font().family(), font.family());
        QCOMPARE((*text)->font().pixelSize(), font.pixelSize());
    }

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QToolTip::showText(form.btnCalc->mapToGlobal(QPoint(5, 5)), form.btnCalc->toolTip(),
                       form.btnCalc);
    QWidget* tip = nullptr;
    // The tip is a top-level widget and not a child of the form, so it is sought among the
    // application's windows, again and again until it is visible. Its class is private to Qt,
    // which is why it is recognised by name instead of by a cast.
    QVERIFY(QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible()) tip = widget;
        return tip != nullptr;
    }));
    QCOMPARE(tip->font().family(), font.family());
    QCOMPARE(tip->font().pixelSize(), font.pixelSize());
    QToolTip::hideText();
}

// Supplies main() with the QApplication that widgets need before they are created. The moc file is
// included after it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestWindowLayout)
#include "test_window_layout.moc"
