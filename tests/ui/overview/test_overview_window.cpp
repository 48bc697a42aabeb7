// The overview as a window: the keyboard reaches every control and leaves the table with Tab,
// only a click or Enter chooses the main window's month, screen readers get the labels, the
// overview follows the main window's station and month and says when its table is of another
// step, and it opens within the screen with the twelve months in view and no label cut short.

#include "overview_fixture.h"
#include "plot_view.h"
#include "plots.h"
#include "state.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

using ui::overview::OverviewWindow;

// The window started, its overview opened on the built-in station and active.
struct Opened {
    WindowFixture fixture;
    OverviewWindow* overview = nullptr;
    bool Open() {
        if (!StartUp(*fixture.form)) return false;
        overview = OpenOverview(*fixture.form);
        if (!overview || overview->Rows().empty()) return false;
        overview->activateWindow();
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == overview; });
    }
};

// The widgets Tab visits from the one with the focus, until it comes back to it.
QList<QWidget*> TabCycle(QWidget* window, Qt::KeyboardModifiers modifiers = {}) {
    QList<QWidget*> visited;
    QWidget* first = QApplication::focusWidget();
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Tab, modifiers);
        QWidget* now = QApplication::focusWidget();
        if (now == first) return visited;
        visited << now;
    }
    return visited; // never came back: a trap
}

QStringList Names(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* widget : widgets)
        names << (widget ? widget->objectName() : QStringLiteral("(none)"));
    return names;
}

// Every text a chart shows.
QStringList ChartTexts(QChartView& view) {
    QStringList texts;
    for (QGraphicsItem* item : view.scene()->items()) {
        if (!item->isVisible()) continue;
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item))
            texts << text->toPlainText();
        else if (auto* simple = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item))
            texts << simple->text();
    }
    return texts;
}

} // namespace

class TestOverviewWindow : public QObject {
    Q_OBJECT
private slots:
    void tabReachesEveryControl_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("page");
        QTest::newRow("seasonal") << 0 << QStringList{"cbQuantity"};
        QTest::newRow("mean day") << 1 << QStringList{};
        QTest::newRow("stations") << 2
                                  << QStringList{"cbStationsQuantity", "cbStationsMethod",
                                                 "lstStations", "btnAddStation"};
    }
    void tabReachesEveryControl() {
        QFETCH(int, tab);
        QFETCH(QStringList, page);
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        overview.Tabs->setCurrentIndex(tab);
        // "Пересчитать" is greyed while the table is of the step shown: Tab passes it, as it
        // passes "Убрать станцию" while the station is alone.
        QVERIFY(!overview.Buttons.front()->isEnabled());
        overview.Buttons[1]->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return overview.Buttons[1]->hasFocus(); }));
        QStringList expected;
        for (std::size_t i = 2; i < overview.Buttons.size(); ++i)
            expected << overview.Buttons[i]->objectName();
        expected << "edStep"
                 << "tblMonths"
                 << "qt_tabwidget_tabbar" << page;
        overview.Tabs->tabBar()->setObjectName("qt_tabwidget_tabbar");
        const QList<QWidget*> forward = TabCycle(&overview);
        QCOMPARE(Names(forward).mid(0, 16).join(u' '), expected.join(u' '));
        // Back the same way.
        QList<QWidget*> backward = TabCycle(&overview, Qt::ShiftModifier);
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(Names(backward), expected);
        // The buttons carry their mnemonics.
        for (QToolButton* button : overview.Buttons)
            QVERIFY2(button->text().contains(u'&'), qPrintable(button->text()));
    }

    void tableTakesTabOnlyToLeave() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        TForm1& form = *opened.fixture.form;
        overview.tblMonths->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return overview.tblMonths->hasFocus(); }));
        const int mainMonth = form.ListBox1->SelectedRow();
        QCOMPARE(mainMonth, 1);
        // The arrows move within: the overview's mean day follows, the main window does not.
        QTest::keyClick(overview.tblMonths, Qt::Key_Down);
        QTest::keyClick(overview.tblMonths, Qt::Key_Down);
        QCOMPARE(overview.tblMonths->currentIndex().row(), 2);
        QCOMPARE(overview.Month(), 3);
        QCOMPARE(form.ListBox1->SelectedRow(), 1);
        QCOMPARE(model::MonthNo, 1);
        // Tab leaves at once, Shift+Tab comes back, and neither chooses a month.
        QTest::keyClick(overview.tblMonths, Qt::Key_Tab);
        QVERIFY(!overview.tblMonths->hasFocus());
        QCOMPARE(QApplication::focusWidget(), overview.Tabs->tabBar());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(overview.tblMonths->hasFocus());
        QCOMPARE(form.ListBox1->SelectedRow(), 1);
        QCOMPARE(model::MonthNo, 1);
        // Enter chooses the month in the main window as a click in its list does.
        QTest::keyClick(overview.tblMonths, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
        QCOMPARE(form.ListBox1->SelectedRow(), 3);
        QCOMPARE(model::MonthNo, 3);
        QCOMPARE(opened.fixture.errors, QStringList());
    }

    void mnemonicsReachTheirControls_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("control");
        QTest::newRow("step") << 0 << 0x0428 << "edStep";             // Ш
        QTest::newRow("table") << 0 << 0x041C << "tblMonths";         // М
        QTest::newRow("quantity") << 0 << 0x0412 << "cbQuantity";     // В
        QTest::newRow("method") << 2 << 0x041E << "cbStationsMethod"; // О
        QTest::newRow("stations") << 2 << 0x0418 << "lstStations";    // И
    }
    void mnemonicsReachTheirControls() {
        QFETCH(int, tab);
        QFETCH(int, key);
        QFETCH(QString, control);
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        overview.Tabs->setCurrentIndex(tab);
        overview.Buttons[1]->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return overview.Buttons[1]->hasFocus(); }));
        QTest::sendKeyEvent(QTest::Click, overview.Buttons[1], Qt::Key(key),
                            QString(QChar(key).toLower()), Qt::AltModifier);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), control);
    }

    // A screen reader names each control by its label: the name itself, or (a combo box, which
    // gives its value as its name) the label it is labelled by.
    void screenReaderNames() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        const struct {
            QWidget* control;
            QString label;
        } controls[] = {
            {overview.edStep, "Шаг, мин"},        {overview.tblMonths, "Месяцы"},
            {overview.cbQuantity, "Величина"},    {overview.cbStationsQuantity, "Величина"},
            {overview.cbStationsMethod, "Метод"}, {overview.lstStations, "Станции"}};
        for (const auto& [control, label] : controls) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible);
            const QString name = accessible->text(QAccessible::Name);
            bool labelled = name == label;
            for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
                labelled = labelled || other->text(QAccessible::Name).remove(u'&') == label + u':';
            QVERIFY2(labelled, qPrintable(control->objectName() + ": " + name));
        }
    }

    void followsTheMainWindowsStation() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        TForm1& form = *opened.fixture.form;
        QCOMPARE(overview.Rows()[2].Bins(), 4);
        QVERIFY(!overview.actRecompute->isEnabled());
        // Ctrl+O in the main window: the overview computes the new station by itself.
        ui::RunHandler([&] { form.OpenStation(QFile::encodeName(kSeasons).toStdString()); });
        QVERIFY(QTest::qWaitFor(
            [&] { return !overview.Rows().empty() && overview.Rows()[2].Bins() == 2; }));
        QVERIFY(overview.lblStep->text().contains("Станция трёх сезонов"));
        QVERIFY(!overview.Stale());
        QVERIFY(!overview.lblStale->isVisible());
        QVERIFY(!overview.actRecompute->isEnabled());
        QCOMPARE(TableValue(overview, "bins", 4), std::optional<double>(8));
        // Its rows choose the new station's months in the main window.
        const int april = ShownMonths(overview).indexOf(4);
        QTest::mouseClick(overview.tblMonths->viewport(), Qt::LeftButton, {},
                          overview.tblMonths->visualRect(overview.Table->index(april, 1)).center());
        QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
        QCOMPARE(form.ListBox1->SelectedRow(), 4);
        // Back to the built-in station.
        ui::RunHandler([&] { form.actBuiltInStationExecute(); });
        QVERIFY(QTest::qWaitFor([&] { return overview.Rows()[2].Bins() == 4; }));
        QCOMPARE(overview.Month(), 1);
        QCOMPARE(opened.fixture.errors, QStringList());
    }

    void stationChangedWhileClosed() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        TForm1& form = *opened.fixture.form;
        overview.close();
        ui::RunHandler([&] { form.OpenStation(QFile::encodeName(kSeasons).toStdString()); });
        QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
        QVERIFY(overview.Stale());
        QCOMPARE(overview.Rows()[2].Bins(), 4);
        // Opened again: the station the main window shows.
        QCOMPARE(OpenOverview(form), &overview);
        QCOMPARE(overview.Rows()[2].Bins(), 2);
        QVERIFY(!overview.Stale());
    }

    void followsTheMainWindowsMonth() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        TForm1& form = *opened.fixture.form;
        ClickItem(form, 7);
        QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
        QCOMPARE(overview.Month(), 7);
        QCOMPARE(overview.Table->item(overview.tblMonths->currentIndex().row(), 1)
                     ->data(OverviewWindow::kMonthRole)
                     .toInt(),
                 7);
        QVERIFY(overview.DayPlot->chart()->title().contains(
            ui::overview::TextLocale().standaloneMonthName(7)));
        QVERIFY(overview.Caption(OverviewWindow::kDayTab)
                    .contains(ui::overview::TextLocale().standaloneMonthName(7)));
        QCOMPARE(opened.fixture.errors, QStringList());
    }

    // The step is the overview's own setting: "Пересчитать" is offered when it changed, and a
    // line says that the table is of the step before until then.
    void ownStepOffersRecompute() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        QVERIFY(!overview.actRecompute->isEnabled());
        // The main window's step is not the overview's.
        opened.fixture.form->edDt->setText("20");
        QVERIFY(!overview.actRecompute->isEnabled());
        QVERIFY(!overview.Stale());
        overview.edStep->setText("20");
        QVERIFY(overview.actRecompute->isEnabled());
        QVERIFY(overview.Stale());
        QVERIFY(overview.lblStale->isVisible());
        QVERIFY2(overview.lblStale->text().contains("20"), qPrintable(overview.lblStale->text()));
        const double atTen = overview.Rows()[0].automatic.result->kDay;
        QTest::keyClick(overview.edStep, Qt::Key_Return);
        QVERIFY(overview.Rows()[0].automatic.result->kDay != atTen);
        QVERIFY(!overview.Stale());
        QVERIFY(!overview.lblStale->isVisible());
        QVERIFY(!overview.actRecompute->isEnabled());
        QVERIFY(overview.lblStep->text().contains("20"));
        QCOMPARE(opened.fixture.errors, QStringList());
    }

    // On a screen of 1366 × 768 (tests/overview.cmake runs this one on such a screen): the window
    // within its free area, the twelve months in view, no chart text cut to "…".
    // On a projector's 1024 × 768 and on 1920 × 1080 at 2× (ctest runs it so) as on any screen:
    // the window on the screen, the twelve months with their flag, month and first value in
    // sight as it opens, every control that Tab reaches brought into sight, the validation's
    // numbers and the test years' placeholder whole.
    void reachableOnTheScreen() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        const QRect free = overview.screen()->availableGeometry();
        QVERIFY2(free.contains(overview.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(overview.frameGeometry().x())
                                .arg(overview.frameGeometry().y())
                                .arg(overview.frameGeometry().width())
                                .arg(overview.frameGeometry().height())
                                .arg(free.width())
                                .arg(free.height())));
        QCoreApplication::processEvents();
        QWidget* view = overview.Scroll->viewport();
        const auto inSight = [&](QWidget* widget, QRect rect) {
            const QRect sight(view->mapTo(&overview, QPoint()), view->size());
            return sight.contains(QRect(widget->mapTo(&overview, rect.topLeft()), rect.size()));
        };
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 3; ++column) {
                const QRect cell =
                    overview.tblMonths->visualRect(overview.Table->index(row, column));
                QVERIFY2(overview.tblMonths->viewport()->rect().contains(cell) &&
                             inSight(overview.tblMonths->viewport(), cell),
                         qPrintable(QStringLiteral("%1 %2").arg(row).arg(column)));
            }
        for (int tab = 0; tab < overview.Tabs->count(); ++tab) {
            overview.Tabs->setCurrentIndex(tab);
            overview.Buttons[1]->setFocus();
            QVERIFY(QTest::qWaitFor([&] { return overview.Buttons[1]->hasFocus(); }));
            // Each control in sight as Tab reaches it.
            int reached = 0;
            for (; reached < 60; ++reached) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* widget = QApplication::focusWidget();
                QVERIFY(widget);
                if (widget == overview.Buttons[1]) break;
                // Whole where it fits the window, else its corner.
                QRect part = widget->rect();
                if (part.height() > view->height() || part.width() > view->width())
                    part.setSize(part.size().boundedTo(QSize(40, 20)));
                QVERIFY2(inSight(widget, part), qPrintable(widget->objectName()));
            }
            QVERIFY(reached > 8 && reached < 60);
        }
        // The commands all on the screen, none over another.
        for (QToolButton* button : overview.Buttons) {
            QVERIFY2(inSight(button, button->rect()), qPrintable(button->objectName()));
            for (QToolButton* other : overview.Buttons)
                QVERIFY(other == button || !button->geometry().intersects(other->geometry()));
        }
        QVERIFY(!overview.edStep->geometry().intersects(overview.Buttons.back()->geometry()));
        // The validation's table shows its month, method, days, RMSE and bias, from a projector's
        // width up (the offscreen platform's own screen is 800 pixels wide).
        overview.Tabs->setCurrentIndex(OverviewWindow::kValidationTab);
        QVERIFY(QTest::qWaitFor([&] { return overview.tblValidation->isVisible(); }));
        QCoreApplication::processEvents();
        int numbers = 0;
        for (int column = 0; column < 5; ++column)
            numbers += overview.tblValidation->columnWidth(column);
        QVERIFY2(free.width() < 1024 || overview.tblValidation->viewport()->width() >= numbers,
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(overview.tblValidation->viewport()->width())
                                .arg(numbers)));
        const QLineEdit* years = overview.edTestYears;
        const int frame = years->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        QVERIFY(years->width() >=
                years->fontMetrics().horizontalAdvance(years->placeholderText()) + 4 + 2 * frame);
    }

    void fitsTheScreen() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        const QRect free = overview.screen()->availableGeometry();
        if (free.height() < 768 || free.width() < 1366)
            QSKIP("the screen is smaller than 1366 × 768");
        QVERIFY2(free.contains(overview.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(overview.frameGeometry().x())
                                .arg(overview.frameGeometry().y())
                                .arg(overview.frameGeometry().width())
                                .arg(overview.frameGeometry().height())));
        const QRect view = overview.tblMonths->viewport()->rect();
        for (int row = 0; row < 12; ++row) {
            const QRect cell = overview.tblMonths->visualRect(overview.Table->index(row, 1));
            QVERIFY2(view.contains(cell), qPrintable(QString::number(row)));
        }
        for (int tab = 0; tab < 3; ++tab) {
            overview.Tabs->setCurrentIndex(tab);
            ui::overview::PlotView* plot = tab == 0   ? overview.SeasonalPlot
                                           : tab == 1 ? overview.DayPlot
                                                      : overview.StationsPlot;
            QVERIFY(QTest::qWaitFor([&] { return plot->isVisible(); }));
            QCoreApplication::processEvents();
            const QStringList texts = ChartTexts(*plot);
            QVERIFY(texts.size() > 5);
            for (const QString& text : texts)
                QVERIFY2(!text.contains(u'…') && !text.contains("..."), qPrintable(text));
        }
    }
};

QTEST_MAIN(TestOverviewWindow)
#include "test_overview_window.moc"
