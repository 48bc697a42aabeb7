// A user's station's picture in the window and in the saved chart: its legend whole within the
// picture, and a long station name cut so that the month stays in the heading.

#include "chart_export.h"
#include "chart_image.h"
#include "list_box.h"
#include "station_file_choice.h"
#include "window_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

const QString kRecord = QStringLiteral(DIURNAL_TEST_DATA) + "/station/months_record.csv";

// A station with data in January, April and July, bins every `binMinutes`, named `name`.
QByteArray StationJson(const QString& name, int binMinutes) {
    return QStringLiteral(R"({
  "name": "%1",
  "latitude": 48.5,
  "longitude": 2.3,
  "utc_offset": 1,
  "observations": "%2",
  "time_column": "time",
  "temperature_column": "t_air",
  "bin_minutes": %3,
  "min_count": 1
})")
        .arg(name, kRecord)
        .arg(binMinutes)
        .toUtf8();
}

bool Dark(QRgb pixel) {
    return qGray(pixel) < 160;
}

// The rows of the legend line under the hour labels, and the strip of the heading over the
// chart.
constexpr int kLegendTop = 494, kLegendBottom = 511;
constexpr int kHeadingTop = 2, kHeadingBottom = 26;

// Whether any of the columns [left, right) holds ink in the rows [top, bottom).
bool Ink(const QImage& picture, int left, int right, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (Dark(picture.pixel(x, y))) return true;
    return false;
}

QImage Strip(const QImage& picture, int top, int bottom) {
    return picture.copy(0, top, picture.width(), bottom - top);
}

} // namespace

class TestWindowStationPicture : public QObject {
    Q_OBJECT
private slots:
    void init() {
        fixture.emplace();
        QVERIFY(StartUp(*fixture->form));
        // Shown and active, for Ctrl+O to reach it.
        fixture->form->show();
        QVERIFY(QTest::qWaitForWindowActive(fixture->form.get()));
    }
    void cleanup() { fixture.reset(); }

    void legendWhole_data();
    void legendWhole();
    void longNameKeepsTheMonth();

private:
    // Opens the station as Ctrl+O does; false when it did not show.
    bool Open(const QByteArray& json) {
        const QString path = dir_.filePath("station.json");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size()) return false;
        file.close();
        const ui::StationFileChoice previous =
            ui::SetStationFileChoice([path](QWidget*) { return path; });
        QTest::keyClick(fixture->form.get(), Qt::Key_O, Qt::ControlModifier);
        ui::SetStationFileChoice(previous);
        return QTest::qWaitFor([&] { return !fixture->form->Timer1->Enabled(); }) &&
               fixture->errors.isEmpty() && fixture->form->Station();
    }

    QTemporaryDir dir_;
    std::optional<WindowFixture> fixture;
};

void TestWindowStationPicture::legendWhole_data() {
    QTest::addColumn<int>("binMinutes");
    QTest::newRow("hourly") << 60;
    QTest::newRow("three-hourly") << 180;
    QTest::newRow("six-hourly") << 360;
}

// Mended fault: the legend ran past the picture's right edge ("…в 60 ми"), on screen and in
// the saved chart. Its text now ends short of the edge, in both.
void TestWindowStationPicture::legendWhole() {
    QFETCH(int, binMinutes);
    QVERIFY(Open(StationJson("Станция", binMinutes)));
    TForm1& form = *fixture->form;
    for (const QImage& picture : {form.Image1->Picture(), form.Export->ChartPicture()}) {
        QCOMPARE(picture.size(), QSize(513, 511));
        QVERIFY(Ink(picture, 80, 400, kLegendTop, kLegendBottom)); // the legend is there
        QVERIFY(!Ink(picture, 509, 513, kLegendTop, kLegendBottom));
    }
}

// Mended fault: a long name pushed the month out of the heading. The name is cut, the month
// stays: two months' headings differ, and two names that differ only past the cut do not.
void TestWindowStationPicture::longNameKeepsTheMonth() {
    const QString longName = QString("Очень длинное название станции ").repeated(6);
    QVERIFY(Open(StationJson(longName + "А", 180)));
    TForm1& form = *fixture->form;
    const QImage january = Strip(form.Image1->Picture(), kHeadingTop, kHeadingBottom);
    const QImage saved = Strip(form.Export->ChartPicture(), kHeadingTop, kHeadingBottom);
    ClickItem(form, 4);
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    QCOMPARE(model::MonthNo, 4);
    const QImage april = Strip(form.Image1->Picture(), kHeadingTop, kHeadingBottom);

    QVERIFY(january != april);
    QVERIFY(saved == january);
    QVERIFY(!Ink(january, 480, 513, 0, january.height())); // within the chart's width

    QVERIFY(Open(StationJson(longName + "Б", 180)));
    QVERIFY(Strip(form.Image1->Picture(), kHeadingTop, kHeadingBottom) == january);
}

QTEST_MAIN(TestWindowStationPicture)
#include "test_window_station_picture.moc"
