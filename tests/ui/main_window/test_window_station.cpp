// A user's station in the window: opened through the file choice (Ctrl+O, the month list's
// context menu) and through the program's argument, its months in the list, its picture drawn
// by the program on the station's temperature scale, its start values in the fields, a run on
// that scale, the way back to the built-in station, and station files that cannot be used.

#include "auto_size_label.h"
#include "chart_image.h"
#include "chart_mapping.h"
#include "day_run.h"
#include "paint_box.h"
#include "param_fields.h"
#include "picture.h"
#include "saved_state.h"
#include "station_file_choice.h"
#include "station_load.h"
#include "station_model.h"
#include "translations.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

const QString kData = QStringLiteral(DIURNAL_TEST_DATA) + "/station/";
// One month with data (January, bins at 0, 6 and 12 h), and three (January, April, July, bins
// every 3 h) beside a March of two bins.
const QString kOneMonth = kData + "fixture_station.json";
const QString kSeasons = kData + "months_station.json";

std::vector<int> MonthsWithData(const QString& path) {
    return path == kOneMonth ? std::vector<int>{1} : std::vector<int>{1, 4, 7};
}

// The scales the observations call for: January of the fixture spans −6 … 2 °C, the three
// seasons about −8.3 … 26.3 °C; 5 °C to spare, then out to whole 10 °C.
chart::TemperatureScale ExpectedScale(const QString& path) {
    return path == kOneMonth ? chart::TemperatureScale{10, -20} : chart::TemperatureScale{40, -20};
}

// The station opened as the user opens it: Ctrl+O, the file chosen, the tick after the month's
// selection delivered.
bool OpenWithCtrlO(TForm1& form, const QString& path) {
    const ui::StationFileChoice previous =
        ui::SetStationFileChoice([path](QWidget*) { return path; });
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    ui::SetStationFileChoice(previous);
    return QTest::qWaitFor([&] { return !form.Timer1->Enabled(); });
}

// A menu action of the month list, as the context menu triggers it, and the tick after it.
bool Trigger(TForm1& form, QAction* action) {
    action->trigger();
    return QTest::qWaitFor([&] { return !form.Timer1->Enabled(); });
}

bool OpenThroughMenu(TForm1& form, const QString& path) {
    const ui::StationFileChoice previous =
        ui::SetStationFileChoice([path](QWidget*) { return path; });
    const bool ticked = Trigger(form, form.actOpenStation);
    ui::SetStationFileChoice(previous);
    return ticked;
}

bool Violet(QRgb p) {
    return qBlue(p) >= 140 && qBlue(p) - qGreen(p) >= 80 && qRed(p) - qGreen(p) >= 40;
}

int Column(double hour) {
    return int(std::lround(48 + 430 * hour / 24));
}
int Row(const chart::TemperatureScale& scale, double celsius) {
    return int(std::lround(27 + 457 * (scale.top - celsius) / (scale.top - scale.bottom)));
}

// The right end of the heading's ink: the last column of the strip over the chart that holds a
// dark pixel.
int HeadingRightEdge(const QImage& picture) {
    int right = -1;
    for (int y = 4; y < 25; ++y)
        for (int x = 50; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 140) right = std::max(right, x);
    return right;
}

QFont HeadingFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    return font;
}

QStringList FieldTexts(TForm1& form) {
    return {form.edT0->text(), form.edT->text(), form.edNight->text(), form.edDay->text(),
            form.edDt->text()};
}

// Where the next day's points lie on a chart of `scale`, from the model run on its own; the
// state the run changes is put back, so the window then runs the same day.
std::vector<QPoint> NextDayPixels(const chart::TemperatureScale& scale) {
    const double t = model::t;
    const double T = model::T;
    std::vector<QPoint> pixels;
    model::RunOneDay([&](double time, double temperature) {
        const QPoint pixel(ui::ToPixel(48, 478, time, model::DayStart, model::DayEnd),
                           chart::TemperatureRow(scale, temperature));
        if (QRect(0, 0, 513, 511).contains(pixel)) pixels.push_back(pixel);
    });
    model::t = t;
    model::T = T;
    return pixels;
}

bool AllRed(const QImage& chart, const std::vector<QPoint>& pixels) {
    for (const QPoint& pixel : pixels)
        if (chart.pixelColor(pixel) != kRed) return false;
    return !pixels.empty();
}

// Everything the user sees of the station shown, and the model values behind the fields.
struct Shown {
    QStringList items;
    QList<bool> enabled;
    int row = -1;
    QStringList fields;
    QStringList labels;
    QImage picture;
    QImage curves;
    chart::TemperatureScale scale;
    std::vector<double> model;
    const ui::LoadedStation* station = nullptr;

    explicit Shown(TForm1& form)
        : row(form.ListBox1->currentRow()),
          fields(FieldTexts(form)), labels{form.lblHint->text(), form.lblRez->text(),
                                           form.lblAver_dTi->text(), form.lblMaxMin->text(),
                                           form.lblDT->text()},
          picture(form.Image1->Picture()), curves(form.PaintBox1->Curves()),
          scale(form.PaintBox1->Scale()), model{model::TGround, model::T,  model::kNight,
                                                model::kDay,    model::dt, model::t},
          station(form.Station()) {
        for (int i = 0; i < form.ListBox1->count(); ++i) {
            items << form.ListBox1->item(i)->text();
            enabled << form.ListBox1->item(i)->flags().testFlag(Qt::ItemIsEnabled);
        }
    }
    bool operator==(const Shown&) const = default;
};

// Writes a station into `dir`: its JSON and, when given, its record as record.csv.
QString WriteStation(const QTemporaryDir& dir, const QByteArray& json, const QByteArray& csv) {
    const QString path = dir.filePath("station.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size()) return {};
    if (!csv.isNull()) {
        QFile record(dir.filePath("record.csv"));
        if (!record.open(QIODevice::WriteOnly) || record.write(csv) != csv.size()) return {};
    }
    return path;
}

QByteArray Json(const QByteArray& latitude = "55.75") {
    return "{\n  \"name\": \"Проба\",\n  \"latitude\": " + latitude +
           ",\n  \"longitude\": 37.62,\n  \"utc_offset\": 3,\n  \"observations\": "
           "\"record.csv\",\n  \"time_column\": \"date\",\n  \"temperature_column\": "
           "\"temperature\"\n}\n";
}

const QByteArray kRecord = "date,temperature\n"
                           "2010-01-01T00:00,-5\n2010-01-02T00:00,-6\n2010-01-03T00:00,-7\n"
                           "2010-01-01T08:00,-2\n2010-01-02T08:00,-1\n2010-01-03T08:00,-3\n"
                           "2010-01-01T14:00,1\n2010-01-02T14:00,2\n2010-01-03T14:00,0\n";

// Three July days whose warmest hour is 03:00 and coldest 15:00 on the station's clock: a record
// read on a clock twelve hours off.
QByteArray NightWarmRecord() {
    QByteArray csv = "date,temperature\n";
    for (int day = 1; day <= 3; ++day)
        for (int hour = 0; hour < 24; ++hour)
            csv += QString("2010-07-%1T%2:00,%3\n")
                       .arg(day, 2, 10, QChar('0'))
                       .arg(hour, 2, 10, QChar('0'))
                       .arg(20 + 5 * std::cos((hour - 3) * std::numbers::pi / 12))
                       .toUtf8();
    return csv;
}

QMessageBox* WarningsBox(TForm1& form) {
    return form.findChild<QMessageBox*>("StationWarnings");
}

} // namespace

class TestWindowStation : public QObject {
    Q_OBJECT
private slots:
    void init() {
        fixture.emplace();
        QVERIFY(StartUp(*fixture->form));
    }
    void cleanup() { fixture.reset(); }

    void stations_data();
    void openedWithCtrlO();
    void openedWithCtrlO_data() { stations_data(); }
    void openedFromTheArgument();
    void openedFromTheArgument_data() { stations_data(); }
    void pictureDrawnForTheMonth();
    void pictureDrawnForTheMonth_data() { stations_data(); }
    void runDrawnOnTheStationsScale();
    void monthWithoutDataCannotBeChosen();
    void anotherMonthChosen();
    void refreshRedrawsThePicture();
    void contextMenu();
    void backToTheBuiltInStation();
    void tooManyArguments();
    void beforeTheListIsFilled();
    void unusableStation_data();
    void unusableStation();
    void unusableStationInEnglish();
    void implausibleStationWarns();
    void implausibleStationWarnsInEnglish();

private:
    std::optional<WindowFixture> fixture;
};

void TestWindowStation::stations_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("one month") << kOneMonth << QString("Учебная станция");
    QTest::newRow("three seasons") << kSeasons << QString("Станция трёх сезонов");
}

// The heading names the station, months without data are there but disabled, the first month
// with data is selected with the start values fitted for it, and its sun follows on the tick.
void TestWindowStation::openedWithCtrlO() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    TForm1& form = *fixture->form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(OpenWithCtrlO(form, path));
    QCOMPARE(fixture->errors, QStringList());

    QCOMPARE(form.ListBox1->count(), 13);
    QCOMPARE(form.ListBox1->item(0)->text(), name);
    const std::vector<int> months = MonthsWithData(path);
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(form.ListBox1->item(m)->flags().testFlag(Qt::ItemIsEnabled),
                 std::count(months.begin(), months.end(), m) == 1);
    QCOMPARE(form.ListBox1->currentRow(), months.front());
    QCOMPARE(model::MonthNo, months.front());
    QVERIFY(!model::IsBuiltInStation());
    QCOMPARE(form.PaintBox1->Scale(), ExpectedScale(path));

    // The fields hold the month's fitted start values as a selection writes them.
    const station::Station station = station::LoadStation(path.toStdString());
    const station::MonthStarts starts = station::FitMonths(station);
    model::HeadlessFields expected;
    expected.SetText(model::Field::edDt, "10");
    {
        const model::StateGuard keep;
        station::SelectMonth(station, *starts[std::size_t(months.front())], months.front(),
                             expected);
    }
    for (int field = 0; field < model::kFieldCount; ++field)
        QCOMPARE(FieldTexts(form)[field],
                 QString::fromStdString(expected.Text(model::Field(field))));
    QCOMPARE(model::kDay, std::stod(expected.Text(model::Field::edDay)));
    QCOMPARE(model::T, std::stod(expected.Text(model::Field::edT)));
    QCOMPARE(model::kNight, station.file.kNight);
    // The sun of the place, drawn after the tick.
    QVERIFY(Count(Chart(form), kGreen) > 0);
    QCOMPARE(form.lblHint->text(), QString("Пройдено 0 суток"));
}

void TestWindowStation::openedFromTheArgument() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    TForm1& form = *fixture->form;
    ui::RunHandler([&] { form.OpenStationArguments({path.toStdString()}); });
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(fixture->errors, QStringList());
    QCOMPARE(form.ListBox1->item(0)->text(), name);
    QCOMPARE(form.ListBox1->currentRow(), MonthsWithData(path).front());
    QCOMPARE(form.PaintBox1->Scale(), ExpectedScale(path));
}

// Violet points where the station's scale puts the month's bins, the curve through them, the
// heading "<station>, <month>", and nothing red or green of the picture's own.
void TestWindowStation::pictureDrawnForTheMonth() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    TForm1& form = *fixture->form;
    QVERIFY(OpenThroughMenu(form, path));
    const QImage picture = form.Image1->Picture();
    QCOMPARE(picture.size(), QSize(513, 511));

    const station::Station station = station::LoadStation(path.toStdString());
    const station::MonthBins& bins = station.record.months[std::size_t(model::MonthNo)];
    const chart::TemperatureScale scale = ExpectedScale(path);
    for (std::size_t k = 0; k < bins.hours.size(); ++k) {
        const QPoint point(Column(bins.hours[k]), Row(scale, bins.means[k]));
        QVERIFY2(
            Violet(picture.pixel(point)),
            qPrintable(
                QString("bin %1 h at %2, %3").arg(bins.hours[k]).arg(point.x()).arg(point.y())));
        // The same value on the built-in scale lies elsewhere.
        QVERIFY(!Violet(picture.pixel(point.x(), Row(chart::kBuiltInScale, bins.means[k]) + 20)));
    }
    // The curve joins up over the whole day: violet in every column between 0 and 24 h.
    for (int x = Column(0) + 1; x < Column(24); ++x) {
        bool violet = false;
        for (int y = 27; y <= 484 && !violet; ++y)
            violet = Violet(picture.pixel(x, y));
        QVERIFY2(violet, qPrintable(QString("column %1").arg(x)));
    }
    const QString heading = name + ", Январь";
    QVERIFY(std::abs(HeadingRightEdge(picture) -
                     (56 + QFontMetricsF(HeadingFont()).horizontalAdvance(heading))) <= 4);
    QCOMPARE(Count(picture, kRed), 0);
    QCOMPARE(Count(picture, kGreen), 0);
}

// The red day lies on the station's scale, not on the built-in one.
void TestWindowStation::runDrawnOnTheStationsScale() {
    TForm1& form = *fixture->form;
    QVERIFY(OpenThroughMenu(form, kSeasons));
    const chart::TemperatureScale scale = ExpectedScale(kSeasons);
    const std::vector<QPoint> pixels = NextDayPixels(scale);
    const std::vector<QPoint> builtInPixels = NextDayPixels(chart::kBuiltInScale);
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QCOMPARE(fixture->errors, QStringList());
    const QImage chart = Chart(form);
    QVERIFY(AllRed(chart, pixels));
    QVERIFY(!AllRed(chart, builtInPixels));
    QCOMPARE(form.lblHint->text(), QString("Пройдено 1 суток"));
}

// A click on a month without data changes nothing: no selection, no new values.
void TestWindowStation::monthWithoutDataCannotBeChosen() {
    TForm1& form = *fixture->form;
    QVERIFY(OpenThroughMenu(form, kSeasons));
    form.edDay->setText("12.5");
    const Shown before(form);
    for (int month : {2, 3, 12})
        ClickItem(form, month);
    QVERIFY(!form.Timer1->Enabled());
    QCOMPARE(fixture->errors, QStringList());
    QVERIFY(Shown(form) == before);
}

void TestWindowStation::anotherMonthChosen() {
    TForm1& form = *fixture->form;
    QVERIFY(OpenThroughMenu(form, kSeasons));
    const QImage january = form.Image1->Picture();
    const QStringList januaryFields = FieldTexts(form);
    // The keyboard passes over the months without data.
    QTest::keyClick(form.ListBox1, Qt::Key_Down);
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(form.ListBox1->currentRow(), 4);
    QCOMPARE(model::MonthNo, 4);
    ClickItem(form, 7);
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(fixture->errors, QStringList());
    QCOMPARE(model::MonthNo, 7);
    QVERIFY(form.Image1->Picture() != january);
    QVERIFY(FieldTexts(form) != januaryFields);
    const QString heading = QString("Станция трёх сезонов, Июль");
    QVERIFY(std::abs(HeadingRightEdge(form.Image1->Picture()) -
                     (56 + QFontMetricsF(HeadingFont()).horizontalAdvance(heading))) <= 4);
    // The July sun of 48.5° north stands higher than January's: its curve reaches higher rows.
    // (January's highest green pixel is lower on the chart.)
    const QImage chart = Chart(form);
    int top = 511;
    for (int y = 0; y < 511 && top == 511; ++y)
        for (int x = 0; x < 513; ++x)
            if (chart.pixelColor(x, y) == kGreen) {
                top = y;
                break;
            }
    QVERIFY(top < 420);
}

// "Обновить подложку" draws the month's picture again, wiping the curves; the fields stay.
void TestWindowStation::refreshRedrawsThePicture() {
    TForm1& form = *fixture->form;
    QVERIFY(OpenThroughMenu(form, kOneMonth));
    const QImage picture = form.Image1->Picture();
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QVERIFY(Count(Chart(form), kRed) > 0);
    form.edDay->setText("40");
    QTest::mouseClick(form.btnRefresh, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(fixture->errors, QStringList());
    QCOMPARE(form.Image1->Picture(), picture);
    QCOMPARE(Count(Chart(form), kRed), 0);
    QVERIFY(Count(Chart(form), kGreen) > 0);
    QCOMPARE(form.edDay->text(), QString("40"));
}

void TestWindowStation::contextMenu() {
    TForm1& form = *fixture->form;
    // The list's menu is made of its actions as it opens.
    const QPoint at = form.ListBox1->visualItemRect(form.ListBox1->item(1)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at,
                            form.ListBox1->viewport()->mapToGlobal(at));
    QApplication::sendEvent(form.ListBox1->viewport(), &click);
    QVERIFY(form.MonthListMenu->isVisible());
    QCOMPARE(form.MonthListMenu->actions(), form.ListBox1->actions());
    form.MonthListMenu->hide();
    QStringList texts;
    for (const QAction* action : form.ListBox1->actions())
        texts << action->text();
    QCOMPARE(texts, QStringList({"Открыть станцию…", "Новая станция…", "Встроенная станция 2007 г.",
                                 "Недавние станции", "Обзор станции"}));
    QCOMPARE(form.actOpenStation->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    // A cancelled file choice changes nothing.
    const Shown before(form);
    OpenThroughMenu(form, QString());
    QCOMPARE(fixture->errors, QStringList());
    QVERIFY(Shown(form) == before);
}

// Back to the built-in station: the heading, every month, January's picture and fitted values
// as at start-up, the built-in scale.
void TestWindowStation::backToTheBuiltInStation() {
    TForm1& form = *fixture->form;
    const Shown atStartUp(form);
    const QImage chartAtStartUp = Chart(form);
    QVERIFY(OpenThroughMenu(form, kSeasons));
    ClickItem(form, 7);
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);

    QVERIFY(Trigger(form, form.actBuiltInStation));
    QCOMPARE(fixture->errors, QStringList());
    QVERIFY(model::IsBuiltInStation());
    QCOMPARE(form.Station(), nullptr);
    const Shown back(form);
    QCOMPARE(back.items, atStartUp.items);
    QCOMPARE(back.enabled, atStartUp.enabled);
    QCOMPARE(back.row, 1);
    QCOMPARE(back.fields, atStartUp.fields);
    QCOMPARE(back.picture, atStartUp.picture);
    QCOMPARE(back.scale, chart::kBuiltInScale);
    QCOMPARE(back.model, atStartUp.model);
    QCOMPARE(Chart(form), chartAtStartUp);
}

// A window whose start-up stopped before the month list was filled refuses to change stations.
void TestWindowStation::beforeTheListIsFilled() {
    TForm1 bare;
    ui::RunHandler([&] { bare.OpenStation(kOneMonth.toStdString()); });
    ui::RunHandler([&] { bare.actBuiltInStationExecute(); });
    QCOMPARE(fixture->errors,
             QStringList({"List index out of bounds (0)", "List index out of bounds (0)"}));
    QCOMPARE(bare.Station(), nullptr);
    QCOMPARE(bare.ListBox1->count(), 0);
}

void TestWindowStation::tooManyArguments() {
    TForm1& form = *fixture->form;
    const Shown before(form);
    ui::RunHandler([&] { form.OpenStationArguments({kOneMonth.toStdString(), "second.json"}); });
    QCOMPARE(fixture->errors,
             QStringList("Программа открывает один файл станции, а аргументов 2."));
    QVERIFY(Shown(form) == before);
}

void TestWindowStation::unusableStation_data() {
    QTest::addColumn<bool>("fromUserStation");
    QTest::addColumn<QByteArray>("json");   // null: no station file at all
    QTest::addColumn<QByteArray>("record"); // null: no record
    QTest::addColumn<QString>("message");   // after the station file's path
    const QByteArray none;
    struct Case {
        const char* name;
        QByteArray json;
        QByteArray record;
        QString message;
    };
    const Case cases[] = {
        {"missing", none, none, "\": не открывается: такого файла нет."},
        {"not JSON", "{\n  \"name\": \"x\",\n  latitude: 1\n}\n", none,
         "\", строка 3: это не JSON: разбор остановился на 3-м знаке строки."},
        {"latitude 91", Json("91"), kRecord, "\": \"latitude\" = 91 вне пределов от -90 до 90."},
        {"no time column", Json(), "when,temperature\n2010-01-01T00:00,1\n",
         "record.csv\", строка 1: в заголовке нет столбца \"date\"; в нём столбцы: \"when\", "
         "\"temperature\""},
        {"no month with data", Json(), "date,temperature\n2010-01-01T00:00,1\n",
         "record.csv\": ни в одном месяце нет трёх интервалов по 60 мин, в каждом из которых не "
         "меньше 3 значений (строк наблюдений: 1, из них без температуры: 0)"},
    };
    for (bool fromUserStation : {false, true})
        for (const Case& c : cases)
            QTest::newRow(
                qPrintable(QString(fromUserStation ? "user station, " : "built-in, ") + c.name))
                << fromUserStation << c.json << c.record << c.message;
}

// The error dialog names the file, the line where there is one, and what is wrong; the station
// shown before stays with its list, fields, labels, picture and curves.
void TestWindowStation::unusableStation() {
    QFETCH(bool, fromUserStation);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, record);
    QFETCH(QString, message);
    TForm1& form = *fixture->form;
    if (fromUserStation) QVERIFY(OpenThroughMenu(form, kSeasons));
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QCOMPARE(fixture->errors, QStringList());
    const Shown before(form);
    const QImage chart = Chart(form);

    QTemporaryDir dir;
    const QString path =
        json.isNull() ? dir.filePath("nowhere.json") : WriteStation(dir, json, record);
    QVERIFY(!path.isEmpty());
    OpenThroughMenu(form, path);
    QCOMPARE(fixture->errors.size(), 1);
    const QString kind =
        message.startsWith("record.csv") ? "Файл наблюдений \"" : "Файл станции \"";
    const QString file = message.startsWith("record.csv") ? dir.path() + "/" : path;
    QCOMPARE(fixture->errors.front(), kind + file + message);
    QVERIFY(!form.Timer1->Enabled());
    QVERIFY(Shown(form) == before);
    QCOMPARE(Chart(form), chart);
    QCOMPARE(model::IsBuiltInStation(), !fromUserStation);
}

// The station's messages in the English window are English; what() stays Russian for the
// command line.
void TestWindowStation::unusableStationInEnglish() {
    QCOMPARE(ui::InstallTranslations(*qApp, {"en"}), QString("en"));
    QTemporaryDir dir;
    const QString path = WriteStation(dir, Json("91"), kRecord);
    OpenThroughMenu(*fixture->form, path);
    // The reason within the sentence is translated with it.
    OpenThroughMenu(*fixture->form, dir.filePath("nowhere.json"));
    ui::InstallTranslations(*qApp, {"ru"});
    QCOMPARE(fixture->errors,
             QStringList({"Station file \"" + path +
                              "\": \"latitude\" = 91 is outside the range -90 to 90.",
                          "Station file \"" + dir.filePath("nowhere.json") +
                              "\" cannot be opened: no such file."}));
}

// A station whose record looks read on the wrong clock opens and is usable, and a box beside the
// window, which holds nothing up, says what to check; a plausible station, or the built-in one,
// takes the box away.
void TestWindowStation::implausibleStationWarns() {
    TForm1& form = *fixture->form;
    QTemporaryDir dir;
    const QString night = WriteStation(dir, Json(), NightWarmRecord());
    QVERIFY(!night.isEmpty());
    QVERIFY(OpenThroughMenu(form, kOneMonth));
    QCOMPARE(WarningsBox(form), nullptr);

    QVERIFY(OpenThroughMenu(form, night));
    QCOMPARE(fixture->errors, QStringList());
    QVERIFY(form.Station() != nullptr);
    QCOMPARE(form.ListBox1->currentRow(), 7);
    QMessageBox* box = WarningsBox(form);
    QVERIFY(box != nullptr);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QCOMPARE(box->icon(), QMessageBox::Warning);
    const QString text = box->text();
    QVERIFY2(text.startsWith("Станция \"Проба\" открыта, но стоит проверить:") &&
                 text.contains("Месяцы 7") && text.contains("UTC") &&
                 text.contains("\"utc_offset\""),
             qPrintable(text));
    // Every warning the station has is in the box, and only those.
    const std::vector<model::Message> warnings = form.Station()->Warnings();
    QVERIFY(!warnings.empty());
    for (const model::Message& warning : warnings)
        QVERIFY2(text.contains(QString::fromStdString(model::Text(warning))), qPrintable(text));
    QCOMPARE(text.count("\n\n"), int(warnings.size()));
    // The window goes on working under the box.
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(fixture->errors, QStringList());

    // Opened again, one box, not two.
    QVERIFY(OpenThroughMenu(form, night));
    QCOMPARE(form.findChildren<QMessageBox*>("StationWarnings").size(), 1);
    QVERIFY(OpenThroughMenu(form, kOneMonth));
    QCOMPARE(WarningsBox(form), nullptr);
    QVERIFY(OpenThroughMenu(form, night));
    QVERIFY(WarningsBox(form) != nullptr);
    QVERIFY(Trigger(form, form.actBuiltInStation));
    QCOMPARE(WarningsBox(form), nullptr);
    QCOMPARE(fixture->errors, QStringList());
}

void TestWindowStation::implausibleStationWarnsInEnglish() {
    QCOMPARE(ui::InstallTranslations(*qApp, {"en"}), QString("en"));
    QTemporaryDir dir;
    const QString night = WriteStation(dir, Json(), NightWarmRecord());
    const bool opened = OpenThroughMenu(*fixture->form, night);
    ui::InstallTranslations(*qApp, {"ru"});
    QVERIFY(opened);
    QMessageBox* box = WarningsBox(*fixture->form);
    QVERIFY(box != nullptr);
    const QString text = box->text();
    QVERIFY2(text.startsWith("Station \"Проба\" is open, but check:") &&
                 text.contains("\"utc_offset\"") && !text.contains("Месяц"),
             qPrintable(text));
}

QTEST_MAIN(TestWindowStation)
#include "test_window_station.moc"
