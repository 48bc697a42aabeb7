// The dialog "Новая станция" driven through its real widgets: a record written by the test made
// into a station (Ctrl+N, the month list's menu, a drop, the program's argument), in Russian and
// in English; its head shown as read with the chosen columns marked; the live count and the
// first problem; settings changed in the dialog; and saving that is refused with nothing written.

#include "file_kind.h"
#include "likely_columns.h"
#include "recent_stations.h"
#include "record_file_choice.h"
#include "record_reading.h"
#include "save_file_dialog.h"
#include "station_dialog.h"
#include "translations.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

#include <sys/stat.h>

namespace {

// January with bins at 0, 8 and 14 h (three values each) and July at 0, 6, 12 and 18 h; one
// row without a temperature and one time given twice.
const QByteArray kRecord = "date,temperature\n"
                           "2010-01-01T00:00,-5\n2010-01-02T00:00,-6\n2010-01-03T00:00,-7\n"
                           "2010-01-01T08:00,-2\n2010-01-02T08:00,-1\n2010-01-03T08:00,-3\n"
                           "2010-01-01T14:00,1\n2010-01-02T14:00,2\n2010-01-03T14:00,0\n"
                           "2010-01-03T14:00,9\n"
                           "2010-07-01T00:00,15\n2010-07-02T00:00,16\n2010-07-03T00:00,14\n"
                           "2010-07-01T06:00,17\n2010-07-02T06:00,18\n2010-07-03T06:00,16\n"
                           "2010-07-01T12:00,24\n2010-07-02T12:00,25\n2010-07-03T12:00,26\n"
                           "2010-07-01T18:00,21\n2010-07-02T18:00,NA\n2010-07-03T18:00,20\n";

// The same values as a Russian spreadsheet writes them: ";", decimal commas, day first.
QByteArray SemicolonRecord() {
    QByteArray text = "Дата;Т\n";
    for (const QByteArray& line : kRecord.split('\n').mid(1)) {
        if (line.isEmpty()) continue;
        const QList<QByteArray> fields = line.split(',');
        const QByteArray date = fields[0];
        QByteArray value = fields[1];
        value.replace('.', ',');
        text += date.mid(8, 2) + '.' + date.mid(5, 2) + '.' + date.left(4) + ' ' + date.mid(11) +
                ';' + value + '\n';
    }
    return text;
}

// The same values as a weather model's export gives them: a preamble with the place and the
// clock, a blank line, then the hourly table.
QByteArray PreambleRecord() {
    QByteArray text = "latitude,longitude,elevation,utc_offset_seconds,timezone,"
                      "timezone_abbreviation\n"
                      "55.75,37.62,150.0,10800,Europe/Moscow,MSK\n"
                      "\n"
                      "time,temperature_2m (°C)\n";
    return text + kRecord.mid(kRecord.indexOf('\n') + 1);
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString Expected(const QString& language, const char* russian, const char* english) {
    return language == "en" ? QString::fromUtf8(english) : QString::fromUtf8(russian);
}

ui::StationDialog* OpenDialog(TForm1& form) {
    return form.findChild<ui::StationDialog*>();
}

// Waits for the dialog's count of the whole record, which runs on a thread of its own.
bool Counted(ui::StationDialog& dialog) {
    return QTest::qWaitFor([&] { return !dialog.Counting(); });
}

// Waits for the head of the record as the settings read it, which runs on a thread of its own.
bool Previewed(ui::StationDialog& dialog) {
    return QTest::qWaitFor([&] { return !dialog.Previewing(); });
}

// A user's choice in a list that is not typed into: the arrow keys, as far as the item is.
void Choose(QComboBox* box, const QString& data) {
    const int wanted = box->findData(data);
    QVERIFY2(wanted >= 0, qPrintable(data));
    box->setFocus();
    while (box->currentIndex() < wanted)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > wanted)
        QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentIndex(), wanted);
}

// Text typed into a field over what it held, the typing ended with Enter. A letter that is not
// ASCII comes as a key event with its text, as a Russian keyboard sends it.
void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(edit, Qt::Key_Return);
}

void TypeName(ui::StationDialog& dialog, const QString& name) {
    Type(dialog.edName, name);
    Type(dialog.edLatitude, "55.75");
    Type(dialog.edLongitude, "37.62");
    Type(dialog.edUtcOffset, "3");
}

QStringList Headers(const QTableWidget& table) {
    QStringList headers;
    for (int c = 0; c < table.columnCount(); ++c)
        headers << table.horizontalHeaderItem(c)->text();
    return headers;
}

QJsonObject ReadJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QList<bool> EnabledMonths(TForm1& form) {
    QList<bool> enabled;
    for (int m = 1; m < form.ListBox1->count(); ++m)
        enabled << form.ListBox1->item(m)->flags().testFlag(Qt::ItemIsEnabled);
    return enabled;
}

QList<bool> JanuaryAndJuly() {
    QList<bool> months(12, false);
    months[0] = months[6] = true;
    return months;
}

// A record chosen in the file dialog that Ctrl+N opens.
ui::StationDialog* NewStationWithCtrlN(TForm1& form, const QString& record) {
    // A shortcut reaches the active window only; a dialog closed before may have left none.
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) return nullptr;
    const ui::RecordFileChoice previous =
        ui::SetRecordFileChoice([record](QWidget*) { return record; });
    QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
    ui::SetRecordFileChoice(previous);
    ui::StationDialog* dialog = nullptr;
    const bool shown =
        QTest::qWaitFor([&] { return (dialog = OpenDialog(form)) && dialog->isVisible(); });
    return shown && Previewed(*dialog) ? dialog : nullptr;
}

// A file dropped on the window from a file manager.
bool Drop(TForm1& form, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(300, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    return drop.isAccepted();
}

} // namespace

class TestWindowNewStation : public QObject {
    Q_OBJECT
private slots:
    void init() {
        scratch.emplace();
        QVERIFY(scratch->isValid());
        dir.setPath(scratch->path());
        record = dir.filePath("hourly.csv");
        stationFile = dir.filePath("hourly.json");
        Write(record, kRecord);
    }
    void cleanup() {
        fixture.reset();
        ui::InstallTranslations(*qApp, {"ru"});
        scratch.reset();
    }

    void makesAStation_data();
    void makesAStation();
    void headShownAsRead();
    void countAndFirstProblem();
    void settingsReadTheRecordAgain();
    void recognisedSourceFillsThePlace();
    void refusedWithNothingWritten_data();
    void refusedWithNothingWritten();
    void unusableStationKeepsTheDialog();
    void existingFileIsAskedFor();
    void openedFromTheMenuDropAndArgument_data();
    void openedFromTheMenuDropAndArgument();
    void stationFileDroppedOrNamedIsOpened();
    void keyboardReachesEveryControl();
    void labelsNameTheirFields();
    void previewRowsOneLineHigh();
    void clockAndSignsCheckedBeforeSaving();
    void previewBounded_data();
    void previewBounded();
    void severalStationsOffered();
    void countStopsWithTheDialog_data();
    void countStopsWithTheDialog();
    void fileKind_data();
    void fileKind();
    void likelyColumns_data();
    void likelyColumns();

private:
    // The window started up, shown and active as a user has it, unless `shown` is false: then
    // it is as the program has it while it reads its arguments.
    void Start(const QString& language = "ru", bool shown = true) {
        QCOMPARE(ui::InstallTranslations(*qApp, {language}),
                 language == "en" ? language : QString());
        fixture.emplace();
        QVERIFY(StartUp(*fixture->form));
        if (!shown) return;
        fixture->form->show();
        QVERIFY(QTest::qWaitForWindowActive(fixture->form.get()));
    }

    std::optional<QTemporaryDir> scratch;
    QDir dir; // the scratch folder of the test
    QString record;
    QString stationFile;
    std::optional<WindowFixture> fixture;
};

void TestWindowNewStation::makesAStation_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("Russian") << "ru";
    QTest::newRow("English") << "en";
}

// The whole way, as a user goes it: Ctrl+N, the record chosen, the place typed, "Сохранить
// станцию"; the window shows the station and the file holds it, its record named relative to it.
void TestWindowNewStation::makesAStation() {
    QFETCH(QString, language);
    Start(language);
    TForm1& form = *fixture->form;
    ui::StationDialog* dialog = NewStationWithCtrlN(form, record);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isModal());
    QCOMPARE(dialog->windowTitle(), Expected(language, "Новая станция", "New station"));
    QCOMPARE(dialog->btnSave->text().remove(u'&'),
             Expected(language, "Сохранить станцию", "Save station"));
    QCOMPARE(QDir::fromNativeSeparators(dialog->edStationFile->text()), stationFile);

    TypeName(*dialog, "Проба");
    QVERIFY(Counted(*dialog));
    QTest::mouseClick(dialog->btnSave, Qt::LeftButton);
    QCOMPARE(fixture->errors, QStringList());
    QVERIFY(QTest::qWaitFor([&] { return OpenDialog(form) == nullptr; }));
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));

    QCOMPARE(form.ListBox1->item(0)->text(), QString("Проба"));
    QCOMPARE(EnabledMonths(form), JanuaryAndJuly());
    QCOMPARE(form.ListBox1->currentRow(), 1);
    QVERIFY(form.Station());

    const QJsonObject json = ReadJson(stationFile);
    QCOMPARE(json.value("name").toString(), QString("Проба"));
    QCOMPARE(json.value("latitude").toDouble(), 55.75);
    QCOMPARE(json.value("longitude").toDouble(), 37.62);
    QCOMPARE(json.value("utc_offset").toDouble(), 3.0);
    QCOMPARE(json.value("observations").toString(), QString("hourly.csv"));
    QCOMPARE(json.value("temperature_column").toString(), QString("temperature"));
    QCOMPARE(json.value("time_column").toVariant().toStringList(), QStringList{"date"});
    // Among the recent stations, first, as a station opened with Ctrl+O is.
    QCOMPARE(ui::RecentStations().value(0), QFileInfo(stationFile).absoluteFilePath());
}

// The table shows the rows as the reader splits them, the header's names above, the chosen
// columns marked in words and colour.
void TestWindowNewStation::headShownAsRead() {
    Start();
    ui::StationDialog* dialog = NewStationWithCtrlN(*fixture->form, record);
    QVERIFY(dialog);
    const QTableWidget& table = *dialog->tblPreview;
    QCOMPARE(table.columnCount(), 2);
    QVERIFY(table.rowCount() >= 20);
    QCOMPARE(table.item(0, 0)->text(), QString("2010-01-01T00:00"));
    QCOMPARE(table.item(0, 1)->text(), QString("-5"));
    QCOMPARE(Headers(table), (QStringList{"date\n(время)", "temperature\n(температура)"}));
    QVERIFY(table.item(3, 0)->background() != table.item(3, 1)->background());
    QCOMPARE(dialog->lstTimeColumns->item(0)->checkState(), Qt::Checked);
    QCOMPARE(dialog->lstTimeColumns->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(dialog->cbTemperatureColumn->currentText(), QString("temperature"));
    QCOMPARE(dialog->cbDelimiter->currentData().toString(), QString(","));
    QCOMPARE(dialog->cbFormat->currentData().toString(), QString("csv"));
}

// The count of the whole record, the repeated time and the row without a value among it; a time
// that does not read is the first problem, with its line.
void TestWindowNewStation::countAndFirstProblem() {
    Start();
    ui::StationDialog* dialog = NewStationWithCtrlN(*fixture->form, record);
    QVERIFY(dialog);
    QVERIFY(Counted(*dialog));
    QCOMPARE(dialog->lblCounts->text().section(u'\n', 0, 0),
             QString("Строк прочитано: 22, пропущено: 1, повторов: 1"));
    QCOMPARE(dialog->lblProblem->text(), QString("Ошибок нет"));
    QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return OpenDialog(*fixture->form) == nullptr; }));

    Write(record, kRecord + "2010-07-31T25:00,3\n");
    dialog = NewStationWithCtrlN(*fixture->form, record);
    QVERIFY(dialog);
    QVERIFY(Counted(*dialog));
    QVERIFY2(dialog->lblProblem->text().contains("24"), qPrintable(dialog->lblProblem->text()));
    QVERIFY2(dialog->lblProblem->text().contains("25:00"), qPrintable(dialog->lblProblem->text()));
}

// A record in another layout: read wrong as it comes, read right once the separator, decimal
// mark and time format are set in the dialog; the file written holds those keys.
void TestWindowNewStation::settingsReadTheRecordAgain() {
    Write(record, SemicolonRecord());
    Start();
    TForm1& form = *fixture->form;
    ui::StationDialog* dialog = NewStationWithCtrlN(form, record);
    QVERIFY(dialog);

    Choose(dialog->cbDelimiter, ";");
    QVERIFY(Previewed(*dialog));
    QCOMPARE(dialog->tblPreview->columnCount(), 2);
    QCOMPARE(dialog->tblPreview->item(0, 1)->text(), QString("-5"));
    Choose(dialog->cbDecimal, ",");
    QVERIFY(Previewed(*dialog));
    Type(dialog->cbTimeFormat->lineEdit(), "%d.%m.%Y %H:%M");
    QVERIFY(Previewed(*dialog));
    if (dialog->lstTimeColumns->item(0)->checkState() != Qt::Checked)
        dialog->lstTimeColumns->item(0)->setCheckState(Qt::Checked);
    QVERIFY(Previewed(*dialog));
    QCOMPARE(dialog->cbTemperatureColumn->currentText(), QString("Т"));
    TypeName(*dialog, "Точка с запятой");
    QVERIFY(Counted(*dialog));
    QCOMPARE(dialog->lblCounts->text().section(u'\n', 0, 0),
             QString("Строк прочитано: 22, пропущено: 1, повторов: 1"));

    QTest::mouseClick(dialog->btnSave, Qt::LeftButton);
    QCOMPARE(fixture->errors, QStringList());
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(EnabledMonths(form), JanuaryAndJuly());
    const QJsonObject json = ReadJson(stationFile);
    QCOMPARE(json.value("delimiter").toString(), QString(";"));
    QCOMPARE(json.value("decimal").toString(), QString(","));
    QCOMPARE(json.value("time_format").toString(), QString("%d.%m.%Y %H:%M"));
}

// A source recognised from the file's head: its preset reads the record, the place comes from
// the head, and the station file names the source.
void TestWindowNewStation::recognisedSourceFillsThePlace() {
    Write(record, PreambleRecord());
    Start();
    TForm1& form = *fixture->form;
    ui::StationDialog* dialog = NewStationWithCtrlN(form, record);
    QVERIFY(dialog);
    QVERIFY2(dialog->lblSource->text().endsWith("open-meteo"),
             qPrintable(dialog->lblSource->text()));
    QCOMPARE(dialog->cbFormat->currentData().toString(), QString("open-meteo"));
    QCOMPARE(dialog->edLatitude->text(), QString("55.75"));
    QCOMPARE(dialog->edLongitude->text(), QString("37.62"));
    QCOMPARE(dialog->cbTimeZone->currentText(), QString("+03:00"));
    QCOMPARE(Headers(*dialog->tblPreview),
             (QStringList{"time\n(время)", "temperature_2m (°C)\n(температура)"}));
    QCOMPARE(dialog->tblPreview->item(0, 1)->text(), QString("-5"));

    Type(dialog->edName, "Модель");
    Type(dialog->edUtcOffset, "3");
    QVERIFY(Counted(*dialog));
    QCOMPARE(dialog->lblProblem->text(), QString("Ошибок нет"));
    QTest::mouseClick(dialog->btnSave, Qt::LeftButton);
    QCOMPARE(fixture->errors, QStringList());
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(EnabledMonths(form), JanuaryAndJuly());
    const QJsonObject json = ReadJson(stationFile);
    QCOMPARE(json.value("format").toString(), QString("open-meteo"));
    QCOMPARE(json.value("latitude").toDouble(), 55.75);
    QCOMPARE(json.value("name").toString(), QString("Модель"));
}

void TestWindowNewStation::refusedWithNothingWritten_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("utcOffset");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field"); // that keeps the focus
    QTest::newRow("no name") << ""
                             << "55.75"
                             << "3"
                             << "Назовите станцию: название пусто."
                             << "edName";
    QTest::newRow("latitude empty") << "Проба"
                                    << ""
                                    << "3"
                                    << "Широта: поле пусто; нужно число с точкой, например 55.75."
                                    << "edLatitude";
    QTest::newRow("latitude not a number")
        << "Проба"
        << "55,75"
        << "3"
        << "Широта: \"55,75\" не число; нужно число с точкой, например 55.75."
        << "edLatitude";
    QTest::newRow("latitude beyond the pole") << "Проба"
                                              << "95"
                                              << "3"
                                              << "Широта: 95 вне пределов от -90 до 90."
                                              << "edLatitude";
    QTest::newRow("no standard time")
        << "Проба"
        << "55.75"
        << ""
        << "Укажите поясное время станции в часах от UTC: часы записи не называют пояс, по "
           "которому его можно узнать."
        << "edUtcOffset";
}

// What cannot make a station is told, the dialog stays open with what was typed, and no file is
// written.
void TestWindowNewStation::refusedWithNothingWritten() {
    QFETCH(QString, name);
    QFETCH(QString, latitude);
    QFETCH(QString, utcOffset);
    QFETCH(QString, message);
    QFETCH(QString, field);
    Start();
    TForm1& form = *fixture->form;
    ui::StationDialog* dialog = NewStationWithCtrlN(form, record);
    QVERIFY(dialog);
    TypeName(*dialog, "x");
    dialog->edName->clear();
    if (!name.isEmpty()) Type(dialog->edName, name);
    dialog->edLatitude->clear();
    if (!latitude.isEmpty()) Type(dialog->edLatitude, latitude);
    dialog->edUtcOffset->clear();
    if (!utcOffset.isEmpty()) Type(dialog->edUtcOffset, utcOffset);
    QTest::mouseClick(dialog->btnSave, Qt::LeftButton);
    QCOMPARE(fixture->errors, QStringList{message});
    QCOMPARE(OpenDialog(form), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->edLatitude->text(), latitude);
    QCOMPARE(dialog->focusWidget()->objectName(), field);
    QVERIFY(!QFile::exists(stationFile));
    QCOMPARE(form.Station(), nullptr);
}

// A record the reader stops at is not made a station: the message names the record and its
// line, the dialog stays, no file is left, the built-in station stays shown.
void TestWindowNewStation::unusableStationKeepsTheDialog() {
    Write(record, kRecord + "2010-07-31T25:00,3\n");
    Start();
    TForm1& form = *fixture->form;
    ui::StationDialog* dialog = NewStationWithCtrlN(form, record);
    QVERIFY(dialog);
    TypeName(*dialog, "Проба");
    QTest::mouseClick(dialog->btnSave, Qt::LeftButton);
    QCOMPARE(fixture->errors.size(), 1);
    QVERIFY2(fixture->errors.front().contains("hourly.csv"), qPrintable(fixture->errors.front()));
    QVERIFY2(fixture->errors.front().contains("24"), qPrintable(fixture->errors.front()));
    QCOMPARE(OpenDialog(form), dialog);
    QVERIFY(!QFile::exists(stationFile));
    QCOMPARE(dir.entryList(QDir::Files), QStringList{"hourly.csv"});
    QCOMPARE(form.Station(), nullptr);
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);
}

// A station file already there is replaced only when the user confirms it in the save dialog:
// cancelled, the old file stays as it was.
void TestWindowNewStation::existingFileIsAskedFor() {
    Write(stationFile, "old");
    Start();
    ui::StationDialog* dialog = NewStationWithCtrlN(*fixture->form, record);
    QVERIFY(dialog);
    TypeName(*dialog, "Проба");
    QStringList proposed;
    QString answer;
    const ui::SaveFileDialogHook previous =
        ui::SetSaveFileDialogHook([&](const QString&, const QString& path, const QString&) {
            proposed << path;
            return answer;
        });
    QTest::mouseClick(dialog->btnSave, Qt::LeftButton);
    QCOMPARE(proposed, QStringList{stationFile});
    QCOMPARE(ReadJson(stationFile), QJsonObject());
    QFile old(stationFile);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    QCOMPARE(OpenDialog(*fixture->form), dialog);

    answer = dir.filePath("other.json");
    QTest::mouseClick(dialog->btnSave, Qt::LeftButton);
    ui::SetSaveFileDialogHook(previous);
    QCOMPARE(fixture->errors, QStringList());
    QCOMPARE(ReadJson(dir.filePath("other.json")).value("observations").toString(),
             QString("hourly.csv"));
}

void TestWindowNewStation::openedFromTheMenuDropAndArgument_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("month list's menu") << "menu";
    QTest::newRow("dropped") << "drop";
    QTest::newRow("argument") << "argument";
}

// Every way to a new station opens the same dialog for the record; the menu holds the command
// beside "Открыть станцию…".
void TestWindowNewStation::openedFromTheMenuDropAndArgument() {
    QFETCH(QString, way);
    Start("ru", way != "argument");
    TForm1& form = *fixture->form;
    const QList<QAction*> menu = form.ListBox1->actions();
    QCOMPARE(menu.indexOf(form.actNewStation), menu.indexOf(form.actOpenStation) + 1);
    if (way == "menu") {
        const ui::RecordFileChoice previous =
            ui::SetRecordFileChoice([this](QWidget*) { return record; });
        form.actNewStation->trigger();
        ui::SetRecordFileChoice(previous);
    } else if (way == "drop") {
        QVERIFY(Drop(form, record));
    } else {
        // As the program does it: the arguments read, then the window shown.
        form.OpenFileArguments({QFile::encodeName(record).toStdString()});
        form.show();
    }
    ui::StationDialog* dialog = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (dialog = OpenDialog(form)) && dialog->isVisible(); }));
    QVERIFY(dialog->lblRecord->text().contains(QDir::toNativeSeparators(record)));
    QCOMPARE(fixture->errors, QStringList());
    QCOMPARE(form.Station(), nullptr);
}

// A station file handed over in the same ways is opened as Ctrl+O opens it, without the dialog.
void TestWindowNewStation::stationFileDroppedOrNamedIsOpened() {
    Start();
    TForm1& form = *fixture->form;
    Write(stationFile, "{\"name\": \"Проба\", \"latitude\": 55.75, \"longitude\": 37.62, "
                       "\"utc_offset\": 3, \"observations\": \"hourly.csv\", \"time_column\": "
                       "\"date\", \"temperature_column\": \"temperature\"}\n");
    QVERIFY(Drop(form, stationFile));
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(fixture->errors, QStringList());
    QCOMPARE(form.ListBox1->item(0)->text(), QString("Проба"));
    QCOMPARE(OpenDialog(form), nullptr);

    form.actBuiltInStation->trigger();
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(form.Station(), nullptr);
    form.OpenFileArguments({QFile::encodeName(stationFile).toStdString()});
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(fixture->errors, QStringList());
    QVERIFY(form.Station());
    QCOMPARE(OpenDialog(form), nullptr);
}

namespace {

// The control that has the focus, taken as the list box whose typing field it is.
QWidget* Focused(QWidget& dialog) {
    QWidget* focus = dialog.focusWidget();
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget())) return focus->parentWidget();
    return focus;
}

} // namespace

// The focus starts on the first setting; Tab goes through every control in the order the eye
// reads them and comes round; Shift+Tab goes back; in the table Tab leaves and the arrows move.
void TestWindowNewStation::keyboardReachesEveryControl() {
    Start();
    ui::StationDialog* dialog = NewStationWithCtrlN(*fixture->form, record);
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    const QList<QWidget*> order{
        dialog->cbFormat,    dialog->cbDelimiter,         dialog->cbEncoding,
        dialog->cbDecimal,   dialog->lstTimeColumns,      dialog->cbTimeFormat,
        dialog->cbTimeZone,  dialog->cbTemperatureColumn, dialog->cbUnit,
        dialog->edName,      dialog->edLatitude,          dialog->edLongitude,
        dialog->edUtcOffset, dialog->edStationFile,       dialog->btnChooseFile,
        dialog->btnSave,     dialog->btnCancel,           dialog->tblPreview};
    QCOMPARE(Focused(*dialog), dialog->cbFormat);
    QList<QWidget*> reached{Focused(*dialog)};
    for (int i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << Focused(*dialog);
    }
    QCOMPARE(reached, order + QList<QWidget*>{dialog->cbFormat});

    // Back from the first setting to the table; the arrows move within it, Tab leaves it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(Focused(*dialog), dialog->tblPreview);
    dialog->tblPreview->setCurrentCell(0, 0);
    QTest::keyClick(dialog->tblPreview, Qt::Key_Down);
    QTest::keyClick(dialog->tblPreview, Qt::Key_Right);
    QCOMPARE(dialog->tblPreview->currentRow(), 1);
    QCOMPARE(dialog->tblPreview->currentColumn(), 1);
    QCOMPARE(Focused(*dialog), dialog->tblPreview);
    QTest::keyClick(dialog->tblPreview, Qt::Key_Tab);
    QCOMPARE(Focused(*dialog), dialog->cbFormat);
    // The list of time columns takes Tab only to leave as well.
    dialog->lstTimeColumns->setFocus();
    QTest::keyClick(dialog->lstTimeColumns, Qt::Key_Tab);
    QCOMPARE(Focused(*dialog), dialog->cbTimeFormat);
    // Space ticks the current time column, which reads the record again.
    dialog->lstTimeColumns->setFocus();
    dialog->lstTimeColumns->setCurrentRow(1);
    QTest::keyClick(dialog->lstTimeColumns, Qt::Key_Space);
    QCOMPARE(dialog->lstTimeColumns->item(1)->checkState(), Qt::Checked);
    QVERIFY(Previewed(*dialog));
}

// Every field has a label with a key of its own (Alt and the underlined letter), and a screen
// reader names the field by that label, the list boxes too, whose value is told apart.
void TestWindowNewStation::labelsNameTheirFields() {
    Start();
    ui::StationDialog* dialog = NewStationWithCtrlN(*fixture->form, record);
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QSet<QKeyCombination> keys;
    QSet<QWidget*> labelled;
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        if (!field) continue;
        labelled << field;
        const QKeySequence key = QKeySequence::mnemonic(label->text());
        QVERIFY2(!key.isEmpty(), qPrintable(label->text()));
        QVERIFY2(!keys.contains(key[0]), qPrintable(label->text()));
        keys << key[0];
        QString name = label->text();
        name.remove(u'&');
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);

        // A row shown only for some files (the station of a file of several) takes no key while
        // it is hidden.
        if (!field->isVisible()) continue;
        dialog->btnCancel->setFocus();
        // As a keyboard sends it: the letter's key with its text, Cyrillic or not.
        QTest::sendKeyEvent(QTest::Click, dialog, key[0].key(),
                            QString(QChar(key[0].key())).toLower(), key[0].keyboardModifiers());
        QVERIFY2(Focused(*dialog) == field, qPrintable(label->text()));
    }
    QCOMPARE(labelled.size(), 15);
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog->cbDelimiter)->text(QAccessible::Value),
             dialog->cbDelimiter->currentText());
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog->tblPreview)->text(QAccessible::Name),
             QString("Первые строки записи"));
    for (QPushButton* button : {dialog->btnSave, dialog->btnChooseFile})
        QVERIFY2(!QKeySequence::mnemonic(button->text()).isEmpty(), qPrintable(button->text()));
}

// The head's rows are a line of text high, as in a spreadsheet, rather than the style's roomy
// default, under which a few of the twenty rows showed.
void TestWindowNewStation::previewRowsOneLineHigh() {
    Start();
    ui::StationDialog* dialog = NewStationWithCtrlN(*fixture->form, record);
    QVERIFY(dialog);
    const QTableWidget& table = *dialog->tblPreview;
    QVERIFY(table.rowCount() >= 20);
    const int line = table.fontMetrics().height();
    QVERIFY2(table.rowHeight(0) <= line + 8, qPrintable(QString::number(table.rowHeight(0))));
    QVERIFY(table.rowHeight(0) >= line);
    QCOMPARE(table.rowHeight(table.rowCount() - 1), table.rowHeight(0));
}

// The clock and the signs are checked as the opened station would check them, once the place is
// given and before anything is saved: a longitude of the wrong sign puts the warmest hour at
// night; the right one clears the warning.
void TestWindowNewStation::clockAndSignsCheckedBeforeSaving() {
    Start();
    TForm1& form = *fixture->form;
    ui::StationDialog* dialog = NewStationWithCtrlN(form, record);
    QVERIFY(dialog);
    QVERIFY(Counted(*dialog));
    QVERIFY2(dialog->lblWarnings->text().contains("когда заданы широта, долгота"),
             qPrintable(dialog->lblWarnings->text()));
    Type(dialog->edName, "Проба");
    Type(dialog->edLatitude, "55.75");
    Type(dialog->edLongitude, "-142.38");
    Type(dialog->edUtcOffset, "3");
    QVERIFY(Counted(*dialog));
    const QString warnings = dialog->lblWarnings->text();
    QVERIFY2(warnings.startsWith("Стоит проверить до сохранения:"), qPrintable(warnings));
    QVERIFY2(warnings.contains("Месяцы 1, 7: самое тёплое время суток"), qPrintable(warnings));
    QVERIFY(!QFile::exists(stationFile));
    QCOMPARE(form.Station(), nullptr);

    Type(dialog->edLongitude, "37.62");
    QVERIFY(Counted(*dialog));
    QCOMPARE(dialog->lblWarnings->text(),
             QString("Предупреждений нет: часы записи и знаки координат правдоподобны"));
    QVERIFY2(dialog->lblCounts->text().startsWith(
                 QString("Строк прочитано: 22, пропущено: 1, повторов: 1\nЧасы записи: ")),
             qPrintable(dialog->lblCounts->text()));
}

// An archive's download of two stations (IEM's station column) is never merged: the dialog lists
// the stations to choose from, says that the reading is refused until one is chosen, and then
// reads that one alone on the clock the file states, before anything is saved.
void TestWindowNewStation::severalStationsOffered() {
    QByteArray text = "station,valid,lon,lat,tmpc,dwpc\n";
    for (const QByteArray station : {"AAA", "BBB"})
        for (int day = 1; day <= 3; ++day)
            for (int hour = 0; hour < 24; hour += 6)
                text += station + ",2021-01-0" + QByteArray::number(day) + ' ' +
                        QByteArray::number(hour).rightJustified(2, '0') + ":53,-87.75,41.78," +
                        QByteArray::number(hour / 2 + (station == "BBB" ? 5 : 0)) + ".00,-9.00\n";
    Write(record, text);
    Start();
    ui::StationDialog* dialog = NewStationWithCtrlN(*fixture->form, record);
    QVERIFY(dialog);
    QVERIFY(Counted(*dialog));
    QVERIFY(dialog->cbStationId->isVisible());
    QCOMPARE(dialog->cbStationId->count(), 2);
    QCOMPARE(dialog->cbStationId->itemText(1), QString("BBB"));
    QVERIFY2(dialog->lblProblem->text().contains("BBB"), qPrintable(dialog->lblProblem->text()));
    dialog->cbStationId->setFocus();
    QTest::keyClick(dialog->cbStationId, Qt::Key_Down);
    QTest::keyClick(dialog->cbStationId, Qt::Key_Down);
    QCOMPARE(dialog->cbStationId->currentText(), QString("BBB"));
    QVERIFY(Previewed(*dialog));
    QVERIFY(Counted(*dialog));
    QCOMPARE(dialog->lblProblem->text(), QString("Ошибок нет"));
    const QString counts = dialog->lblCounts->text();
    QVERIFY2(counts.startsWith("Строк прочитано: 12,"), qPrintable(counts));
    QVERIFY2(counts.contains("Часы записи: UTC (iem)"), qPrintable(counts));
    QVERIFY(dialog->cbStationId->isVisible());
    QVERIFY(!QFile::exists(stationFile));
}

void TestWindowNewStation::previewBounded_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("problem");
    QByteArray wide = "date,temperature";
    for (int c = 0; c < 200000; ++c)
        wide += ",c" + QByteArray::number(c);
    wide += '\n';
    QTest::newRow("a header of 200 002 columns") << wide + "2010-01-01T00:00,-5\n"
                                                 << ui::kPreviewColumns << "первых 1 МБ";
    QTest::newRow("rows after two million blank lines")
        << "date,temperature\n" + QByteArray(2'000'000, '\n') +
               kRecord.mid(kRecord.indexOf('\n') + 1)
        << 2 << "первых 1 МБ";
}

// However wide a record's header or however far its first row, the dialog shows at most so many
// columns and reads at most its first megabyte for the head, and says so.
void TestWindowNewStation::previewBounded() {
    QFETCH(QByteArray, text);
    QFETCH(int, columns);
    QFETCH(QString, problem);
    Write(record, text);
    Start();
    ui::StationDialog* dialog = NewStationWithCtrlN(*fixture->form, record);
    QVERIFY(dialog);
    QCOMPARE(dialog->tblPreview->columnCount(), columns);
    QVERIFY(dialog->lstTimeColumns->count() <= ui::kPreviewColumns + 2);
    QVERIFY(dialog->cbTemperatureColumn->count() <= ui::kPreviewColumns + 2);
    QVERIFY2(dialog->lblProblem->text().contains(problem), qPrintable(dialog->lblProblem->text()));
    // A message about the head names the record, never the copy read in its place.
    QVERIFY(!dialog->lblProblem->text().contains(QDir::tempPath() + "/"));
}

void TestWindowNewStation::countStopsWithTheDialog_data() {
    QTest::addColumn<bool>("windowCloses");
    QTest::newRow("dialog cancelled") << false;
    QTest::newRow("window closed") << true;
}

// The count of a long record stops when its dialog goes, by "Отмена" or with the window, rather
// than reading the record to its end.
void TestWindowNewStation::countStopsWithTheDialog() {
    QFETCH(bool, windowCloses);
    const QByteArray body = kRecord.mid(kRecord.indexOf('\n') + 1);
    QByteArray text = "date,temperature\n";
    text.reserve(40'000'000);
    while (text.size() < 40'000'000)
        text += body;
    Write(record, text);
    Start();
    ui::StationDialog* dialog = NewStationWithCtrlN(*fixture->form, record);
    QVERIFY(dialog);
    QVERIFY(dialog->Counting());
    const int stopped = ui::StationDialog::ReadingsStopped();
    if (windowCloses)
        fixture.reset();
    else
        QTest::mouseClick(dialog->btnCancel, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([] { return ui::StationDialog::ReadingsRunning() == 0; }));
    QCOMPARE(ui::StationDialog::ReadingsStopped(), stopped + 1);
}

void TestWindowNewStation::fileKind_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("station");
    QTest::newRow("record") << "r.csv" << kRecord << false;
    QTest::newRow("record without an extension") << "r" << QByteArray("a;b\n1;2\n") << false;
    QTest::newRow("preamble of comments") << "r.txt" << QByteArray("# {x}\nа;б\n") << false;
    QTest::newRow("station by its name") << "s.JSON" << QByteArray("date,t\n") << true;
    QTest::newRow("station by its contents") << "s.txt" << QByteArray("\n  {\"name\": 1}") << true;
    QTest::newRow("station after a byte-order mark") << "s" << QByteArray("\xEF\xBB\xBF{}") << true;
    QTest::newRow("missing: the station reader says so") << "none.csv" << QByteArray() << true;
    QTest::newRow("named pipe: never opened here") << "pipe.csv" << QByteArray("fifo") << true;
}

// A file is a station file by its name or its first character; a record otherwise. A named pipe
// is not opened to look (the open would wait for a writer).
void TestWindowNewStation::fileKind() {
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(bool, station);
    const QString path = dir.filePath(name);
    if (contents == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (!contents.isNull())
        Write(path, contents);
    QCOMPARE(ui::IsStationFile(path), station);
}

void TestWindowNewStation::likelyColumns_data() {
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("temperature");
    QTest::newRow("time and temperature") << QStringList{"date", "temperature"} << 0 << 1;
    QTest::newRow("named anywhere")
        << QStringList{"station", "pressure", "Temp_C", "DateTime"} << 3 << 2;
    QTest::newRow("Russian names") << QStringList{"Станция", "Дата", "Т"} << 1 << 2;
    QTest::newRow("unnamed: first and second") << QStringList{"a", "b", "c"} << 0 << 1;
    QTest::newRow("one column: no temperature") << QStringList{"date;T"} << 0 << -1;
    QTest::newRow("no header") << QStringList{} << -1 << -1;
}

// Where a source names no columns, the time is the column named like one and the temperature
// the column named like one, else the first and the next.
void TestWindowNewStation::likelyColumns() {
    QFETCH(QStringList, header);
    QFETCH(int, time);
    QFETCH(int, temperature);
    std::vector<std::string> names;
    for (const QString& name : header)
        names.push_back(name.toStdString());
    const ui::LikelyColumns likely = ui::GuessColumns(names);
    QCOMPARE(likely.time, time);
    QCOMPARE(likely.temperature, temperature);
}

QTEST_MAIN(TestWindowNewStation)
#include "test_window_new_station.moc"
