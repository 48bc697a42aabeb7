// The stations opened last, in the month list's context menu and in the user's settings.

#include "list_box.h"
#include "recent_stations.h"
#include "station_file_choice.h"
#include "station_load.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

const QString kData = QStringLiteral(DIURNAL_TEST_DATA) + "/station/";
const QString kOneMonth = kData + "fixture_station.json";
const QString kSeasons = kData + "months_station.json";

bool OpenWithCtrlO(TForm1& form, const QString& path) {
    const ui::StationFileChoice previous =
        ui::SetStationFileChoice([path](QWidget*) { return path; });
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    ui::SetStationFileChoice(previous);
    return QTest::qWaitFor([&] { return !form.Timer1->Enabled(); });
}

// The commands of the submenu as it shows.
QList<QAction*> RecentMenu(TForm1& form) {
    form.RecentStationsMenu->popup(form.mapToGlobal(QPoint(600, 100)));
    QList<QAction*> actions = form.RecentStationsMenu->actions();
    form.RecentStationsMenu->close();
    return actions;
}

QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions)
        texts << action->text();
    return texts;
}

} // namespace

class TestWindowRecent : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void inTheMonthListMenu();
    void openedAndChosenAgain();
    void keptAcrossWindows();
    void failedOpenNotKept();
    void atMostEightMostRecentFirst();
    void namesThatCannotBeKept();
    void oversizedSettingsNeitherReadNorWritten();

private:
    std::optional<WindowFixture> fixture;
};

// Each test from no recent stations, in the settings of the fixture's own.
void TestWindowRecent::init() {
    fixture.emplace();
    QSettings(QSettings::IniFormat, QSettings::UserScope, "diurnal-temp", "diurnal-temp").clear();
    QVERIFY(StartUp(*fixture->form));
    // Shown and active, for Ctrl+O to reach it.
    fixture->form->show();
    QVERIFY(QTest::qWaitForWindowActive(fixture->form.get()));
}

// "Недавние станции" is a submenu of the month list's menu; empty, it says so.
void TestWindowRecent::inTheMonthListMenu() {
    TForm1& form = *fixture->form;
    form.ListBox1->setFocus();
    const QPoint at = form.ListBox1->visualItemRect(form.ListBox1->item(1)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                            form.ListBox1->viewport()->mapToGlobal(at));
    QApplication::sendEvent(form.ListBox1->viewport(), &event);
    QVERIFY(form.MonthListMenu->isVisible());
    QVERIFY(form.MonthListMenu->actions().contains(form.actRecentStations));
    QCOMPARE(form.actRecentStations->menu(), form.RecentStationsMenu);
    QCOMPARE(form.actRecentStations->text(), QString("Недавние станции"));
    form.MonthListMenu->close();

    const QList<QAction*> none = RecentMenu(form);
    QCOMPARE(Texts(none), QStringList{"Нет недавних станций"});
    QVERIFY(!none.front()->isEnabled());
}

// Each station opened comes first; choosing one opens it again and brings it to the front.
void TestWindowRecent::openedAndChosenAgain() {
    TForm1& form = *fixture->form;
    QVERIFY(OpenWithCtrlO(form, kOneMonth));
    QVERIFY(OpenWithCtrlO(form, kSeasons));
    QCOMPARE(Texts(RecentMenu(form)), (QStringList{kSeasons, kOneMonth}));

    const QList<QAction*> recent = RecentMenu(form);
    recent[1]->trigger();
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));
    QVERIFY(form.Station());
    QCOMPARE(form.ListBox1->item(0)->text(), QString("Учебная станция"));
    QCOMPARE(Texts(RecentMenu(form)), (QStringList{kOneMonth, kSeasons}));
}

// Kept in the settings: a window made later, as at the next start, offers them.
void TestWindowRecent::keptAcrossWindows() {
    QVERIFY(OpenWithCtrlO(*fixture->form, kSeasons));
    fixture.emplace();
    QVERIFY(StartUp(*fixture->form));
    QCOMPARE(Texts(RecentMenu(*fixture->form)), QStringList{kSeasons});
}

// A station that cannot be used is reported and not remembered.
void TestWindowRecent::failedOpenNotKept() {
    TForm1& form = *fixture->form;
    QVERIFY(OpenWithCtrlO(form, kOneMonth));
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.json");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{ \"name\": ");
    file.close();
    QVERIFY(OpenWithCtrlO(form, broken));
    QCOMPARE(fixture->errors.size(), 1);
    QCOMPARE(Texts(RecentMenu(form)), QStringList{kOneMonth});
}

// Eight at most, the newest first, each once; relative names made absolute.
void TestWindowRecent::atMostEightMostRecentFirst() {
    for (int i = 0; i < 10; ++i)
        ui::AddRecentStation(QString("/data/station%1.json").arg(i).toStdString());
    ui::AddRecentStation("/data/station5.json");
    QCOMPARE(ui::RecentStations(),
             (QStringList{"/data/station5.json", "/data/station9.json", "/data/station8.json",
                          "/data/station7.json", "/data/station6.json", "/data/station4.json",
                          "/data/station3.json", "/data/station2.json"}));
    ui::AddRecentStation("relative/станция.json");
    QCOMPARE(ui::RecentStations().front(), QDir::current().filePath("relative/станция.json"));
    QCOMPARE(ui::RecentStations().size(), ui::kRecentStationCount);
}

// A name whose bytes are no text is not kept; an "&" shows as itself in the menu.
void TestWindowRecent::namesThatCannotBeKept() {
    ui::AddRecentStation("/data/a&b.json");
    ui::AddRecentStation("/data/\xff\xfe.json");
    QCOMPARE(ui::RecentStations(), QStringList{"/data/a&b.json"});
    const QList<QAction*> recent = RecentMenu(*fixture->form);
    QCOMPARE(recent.size(), 1);
    QCOMPARE(recent.front()->text(), QString("/data/a&&b.json"));
}

// A settings file far larger than eight names make is not read (the settings library would read
// it whole, at every opening of the menu) and not written over: the list is empty, the file stays.
void TestWindowRecent::oversizedSettingsNeitherReadNorWritten() {
    ui::AddRecentStation("/data/kept.json");
    const QString path =
        QSettings(QSettings::IniFormat, QSettings::UserScope, "diurnal-temp", "diurnal-temp")
            .fileName();
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QVERIFY(file.write("[padding]\n" + QByteArray(300 * 1024, 'x') + "=1\n") > 300 * 1024);
    file.close();
    const qint64 size = QFileInfo(path).size();
    QCOMPARE(ui::RecentStations(), QStringList());
    QCOMPARE(Texts(RecentMenu(*fixture->form)), QStringList{"Нет недавних станций"});
    ui::AddRecentStation("/data/other.json");
    QCOMPARE(QFileInfo(path).size(), size);
    QVERIFY(QFile::remove(path));
    ui::AddRecentStation("/data/other.json");
    QCOMPARE(ui::RecentStations(), QStringList{"/data/other.json"});
}

QTEST_MAIN(TestWindowRecent)
#include "test_window_recent.moc"
