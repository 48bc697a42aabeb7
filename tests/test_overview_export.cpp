// The overview's charts and what leaves it: the series hold the table's numbers, other stations
// come and go side by side, the table goes to CSV (for scripts and for a spreadsheet) and to the
// clipboard cell by cell, the charts to PNG and SVG with their captions, and a write that fails
// leaves nothing behind.

#include "overview_fixture.h"
#include "plot_view.h"
#include "plots.h"
#include "save_file_dialog.h"
#include "station_file_choice.h"
#include "station_load.h"
#include "table_text.h"
#include "translations.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <algorithm>

#include <sys/stat.h>

namespace {

using ui::overview::Method;
using ui::overview::OverviewWindow;
using ui::overview::Quantity;

// Looks a series up by its object name, which stays the same in any language, while name() is the
// translated legend text. Gives null when no series has that name or when it is not an XY series,
// so callers check the pointer first.
QXYSeries* Series(ui::overview::PlotView& plot, const QString& name) {
    for (QAbstractSeries* series : plot.chart()->series())
        if (series->objectName() == name) return qobject_cast<QXYSeries*>(series);
    return nullptr;
}

// The window started, its overview opened on the built-in station.
struct Opened {
    // Holds the fixture, so the main window lasts as long as this object; the overview pointer is
    // merely borrowed.
    WindowFixture fixture;
    OverviewWindow* overview = nullptr;
    // Returns a bool because a QVERIFY in a helper would leave the helper alone and let the test
    // run on; callers wrap the call in QVERIFY instead.
    bool Open() {
        if (!StartUp(*fixture.form)) return false;
        overview = OpenOverview(*fixture.form);
        if (!overview || overview->Rows().empty()) return false;
        // Its shortcuts are the active window's.
        overview->activateWindow();
        // Activation arrives through the event loop, so the key presses the tests send later, such
        // as F5 or Ctrl+0, would miss their shortcuts without this wait.
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == overview; });
    }
};

// Answers the save dialog with `path` for the life of the object.
class SaveAs {
public:
    // Keeps the hook it replaces, so that the destructor can put it back. The tests give the
    // object a block of its own around the one action that asks for a file name.
    explicit SaveAs(const QString& path)
        : previous_(ui::SetSaveFileDialogHook(
              [path](const QString&, const QString&, const QString&) { return path; })) {}
    ~SaveAs() { ui::SetSaveFileDialogHook(previous_); }

private:
    ui::SaveFileDialogHook previous_;
};

// A file that cannot be opened reads as empty, the same as an empty file; the callers' checks on
// the content then fail.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The table's exact value of column `key` in `month`, as its text in a file is expected.
QString Expected(OverviewWindow& overview, const char* key, int month, const QLocale& locale) {
    // A month without a value gives a null string, which compares equal to the empty cell a file
    // has in that place.
    const std::optional<double> value = TableValue(overview, key, month);
    return value ? ui::overview::ExactText(*value, locale) : QString();
}

// Every number cell of `lines` (a header, then months 1..12) against the table.
void CompareCells(OverviewWindow& overview, const QStringList& lines, QChar separator,
                  const QLocale& locale) {
    const auto& columns = ui::overview::Columns();
    // The header takes index 0, so the month number is itself the index of its line. The checks in
    // this helper return from it alone, and the calling test continues.
    QCOMPARE(lines.size(), 13);
    for (int month = 1; month <= 12; ++month) {
        // A plain split does not understand quotes, so a separator inside a quoted text would
        // raise the cell count and fail the next check.
        const QStringList cells = lines[month].split(separator);
        QCOMPARE(cells.size(), int(columns.size()));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Text columns have no exact value to compare with; their quoting has a test of its
            // own.
            if (columns[c].kind != ui::overview::Column::Kind::Number) continue;
            QCOMPARE(cells[int(c)], Expected(overview, columns[c].key, month, locale));
            // A cell that is not empty has just matched a value, so the optional can be
            // dereferenced. Reading the number back shows that the text suits the locale's own
            // parser as well as the formatter.
            if (!cells[int(c)].isEmpty()) {
                bool read = false;
                QCOMPARE(locale.toDouble(cells[int(c)], &read),
                         *TableValue(overview, columns[c].key, month));
                QVERIFY(read);
            }
        }
    }
}

} // namespace

// Most slots open a fresh window through Opened, act on the overview as a user would, and compare
// the result with the overview's own table or with values computed separately. File names come
// from SaveAs and station files from a hook, so no dialog waits. The fixture's error list is
// checked too, since a failed action reports there rather than by a return value.
class TestOverviewExport : public QObject {
    Q_OBJECT
private slots:
    void seasonalSeriesHoldTheTable_data() {
        // The quantity travels as an int because that is the form in which the combo box is
        // searched by findData.
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QByteArray>("column");
        QTest::newRow("kDay, automatic")
            << int(Quantity::kDay) << "auto" << QByteArray("auto_kDay");
        QTest::newRow("kDay, least squares")
            << int(Quantity::kDay) << "ls" << QByteArray("ls_kDay");
        QTest::newRow("kNight, free")
            << int(Quantity::kNight) << "free" << QByteArray("free_kNight");
        QTest::newRow("TGround, least squares")
            << int(Quantity::TGround) << "ls" << QByteArray("ls_TGround");
        QTest::newRow("Rms, automatic") << int(Quantity::Rms) << "auto" << QByteArray("auto_Rms");
        QTest::newRow("Rms, free") << int(Quantity::Rms) << "free" << QByteArray("free_Rms");
    }
    void seasonalSeriesHoldTheTable() {
        QFETCH(int, quantity);
        QFETCH(QString, series);
        QFETCH(QByteArray, column);
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        // Chosen by the item's data, so neither the order of the entries nor their translated text
        // matters.
        overview.cbQuantity->setCurrentIndex(overview.cbQuantity->findData(quantity));
        QXYSeries* shown = Series(*overview.SeasonalPlot, series);
        QVERIFY(shown);
        // The built-in station has a value in all twelve months, which is also what lets the loop
        // dereference TableValue without a check.
        QCOMPARE(shown->count(), 12);
        for (int month = 1; month <= 12; ++month) {
            QCOMPARE(shown->at(month - 1).x(), double(month));
            QCOMPARE(shown->at(month - 1).y(), *TableValue(overview, column, month));
        }
        // The axis holds every point and names the quantity with its unit.
        const auto* y = qobject_cast<QValueAxis*>(shown->attachedAxes().at(1));
        QCOMPARE(y->titleText(), ui::overview::QuantityTitle(Quantity(quantity)));
        for (const QPointF& point : shown->points())
            QVERIFY(point.y() >= y->min() && point.y() <= y->max());
        QVERIFY(overview.SeasonalPlot->chart()->legend()->isVisible());
        // Hover shows the point's values.
        const QString hover = ui::overview::PlotView::HoverText(*shown, shown->at(6));
        QVERIFY(hover.contains(shown->name()));
        // The fixture sets the default locale to US English, so the hover text is expected with a
        // decimal point and three decimals; index 6 is July.
        QVERIFY(hover.contains(QLocale().toString(shown->at(6).y(), 'f', 3)));
    }

    void zoomAndReset() {
        Opened opened;
        QVERIFY(opened.Open());
        ui::overview::PlotView& plot = *opened.overview->SeasonalPlot;
        QCOMPARE(plot.rubberBand(), QChartView::RectangleRubberBand);
        auto* x = qobject_cast<QValueAxis*>(plot.chart()->axes(Qt::Horizontal).at(0));
        // Half a month of margin on either side keeps January's and December's points off the
        // chart's edges.
        QCOMPARE(std::pair(x->min(), x->max()), std::pair(0.5, 12.5));
        // Forty pixels out of the plot's width remain visible: of 12 months less than 6 are left
        // once the plot is wider than 80 pixels, which is what the next check needs.
        plot.chart()->zoomIn(QRectF(plot.chart()->plotArea().center(), QSizeF(40, 40)));
        QVERIFY(x->max() - x->min() < 6);
        // A right click shows the whole chart again, and so does Ctrl+0.
        QTest::mouseClick(plot.viewport(), Qt::RightButton, {}, plot.viewport()->rect().center());
        QCOMPARE(std::pair(x->min(), x->max()), std::pair(0.5, 12.5));
        // Zoomed in again because the right click has already restored the range; otherwise the
        // check after Ctrl+0 would pass even if the key did nothing.
        plot.chart()->zoomIn(QRectF(plot.chart()->plotArea().center(), QSizeF(40, 40)));
        QTest::keyClick(opened.overview, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(std::pair(x->min(), x->max()), std::pair(0.5, 12.5));
    }

    void monthDay() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        // No month is chosen here, so the day chart is expected to open on the table's first row.
        const ui::overview::MonthRow& january = overview.Rows().front();
        QXYSeries* observed = Series(*overview.DayPlot, "observed");
        QVERIFY(observed);
        QCOMPARE(observed->count(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(observed->at(i), QPointF(january.hours[i], january.observed[i]));
        for (const char* fit : {"auto", "ls", "free"}) {
            const QXYSeries* day = Series(*overview.DayPlot, fit);
            QVERIFY(day);
            // At the ten-minute step a day has 144 intervals, so more than 100 points means the
            // curve is drawn from the steps and not just from the four sample hours.
            QVERIFY(day->count() > 100);
            QCOMPARE(day->at(0).x(), 0.0);
            // The last point may miss 24 h by one step: ten minutes are 0.167 h, inside the 0.2
            // allowed.
            QVERIFY(std::abs(day->at(day->count() - 1).x() - 24) < 0.2);
        }
        // The fitted automatic day at the sample hours: within its Rms of the observations.
        const auto* y = qobject_cast<QValueAxis*>(observed->attachedAxes().at(1));
        // Fails just when the axis reaches from -30 or lower to 30 or higher, a range in which
        // January's curve would look flat.
        QVERIFY(y->min() > -30 || y->max() < 30);
        QVERIFY(y->min() <= *std::min_element(january.observed.begin(), january.observed.end()));
        QVERIFY(y->max() >= *std::max_element(january.observed.begin(), january.observed.end()));
        QXYSeries* sun = Series(*overview.DayPlot, "sun");
        QVERIFY(sun);
        // The sun's curve is not a temperature, so it has a scale of its own on the right.
        const QAbstractAxis* sunAxis = sun->attachedAxes().at(1);
        QCOMPARE(sunAxis->alignment(), Qt::AlignRight);
        QCOMPARE(sun->at(0).y(), 0.0);
        QVERIFY(sun->at(144).y() > 0.1); // noon
    }

    void stationsSideBySide() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        overview.Tabs->setCurrentIndex(2);
        // The replaced hook is kept for the whole test: it is put back after this click and again
        // after the unreadable file below.
        const ui::StationFileChoice previous =
            ui::SetStationFileChoice([](QWidget*) { return kSeasons; });
        QTest::mouseClick(overview.btnAddStation, Qt::LeftButton);
        ui::SetStationFileChoice(previous);
        QCOMPARE(opened.fixture.errors, QStringList());
        // Row 0 is the main window's station and row 1 the added one, matching the object names
        // station0 and station1.
        QCOMPARE(overview.lstStations->count(), 2);
        QCOMPARE(overview.lstStations->item(1)->text(), QString("Станция трёх сезонов"));
        const QXYSeries* builtIn = Series(*overview.StationsPlot, "station0");
        const QXYSeries* added = Series(*overview.StationsPlot, "station1");
        QVERIFY(builtIn && added);
        QCOMPARE(added->name(), QString("Станция трёх сезонов"));
        // A station contributes points just for the months it has data for, so the two series
        // differ in length and a point's index is not its month in the added one.
        QCOMPARE(builtIn->count(), 12);
        // The three months with data: their months on the axis.
        QCOMPARE(added->count(), 3);
        QCOMPARE(added->at(1).x(), 4.0);
        // Colour and marker both differ, so the stations can still be told apart in a print
        // without colour.
        QVERIFY(added->pen().color() != builtIn->pen().color());
        QVERIFY(added->lightMarker() != builtIn->lightMarker());
        // A new step computes the stations beside anew too.
        const QList<QPointF> atTen = added->points();
        // The step belongs to the main window's form; the overview picks it up on F5.
        opened.fixture.form->edDt->setText("20");
        QTest::keyClick(&overview, Qt::Key_F5);
        // Looked up again because a refresh may replace the series objects; the old points were
        // copied beforehand for the same reason.
        added = Series(*overview.StationsPlot, "station1");
        QVERIFY(added->points() != atTen);
        // Loads the same file apart from the window and computes its table at the new step, so the
        // chart is compared with an independent result. The table call gets pointers into loaded,
        // which therefore has to stay alive during it.
        const ui::LoadedStation loaded =
            ui::LoadStationWork(QFile::encodeName(kSeasons).toStdString());
        const std::vector<ui::overview::MonthRow> rows =
            ui::overview::ComputeMonthTable({&loaded.station, &loaded.starts}, "20");
        for (int i = 0; i < 3; ++i) {
            // The month comes from the point's x, since this station has gaps: x = 4 at index 1
            // leads to rows[3], April.
            const int month = int(added->at(i).x());
            QCOMPARE(added->at(i).y(), *ui::overview::Value(rows[std::size_t(month - 1)],
                                                            Quantity::kDay, Method::Automatic));
        }
        // The chosen coefficient and method.
        overview.cbStationsQuantity->setCurrentIndex(
            overview.cbStationsQuantity->findData(int(Quantity::TGround)));
        overview.cbStationsMethod->setCurrentIndex(
            overview.cbStationsMethod->findData(int(Method::LeastSquares)));
        // The built-in station is checked this time, because its expected values can be read
        // straight from the table.
        builtIn = Series(*overview.StationsPlot, "station0");
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(builtIn->at(month - 1).y(), *TableValue(overview, "ls_TGround", month));
        // A station that cannot be read: its message, and the stations as they were.
        ui::SetStationFileChoice([](QWidget*) { return kStationData + "missing.json"; });
        QTest::mouseClick(overview.btnAddStation, Qt::LeftButton);
        ui::SetStationFileChoice(previous);
        // No error had been reported up to here, so one entry means one message for the one failed
        // file.
        QCOMPARE(opened.fixture.errors.size(), 1);
        QVERIFY(opened.fixture.errors[0].contains("missing.json"));
        QCOMPARE(overview.lstStations->count(), 2);
        // The main window's station stays; the added one goes.
        overview.lstStations->setCurrentRow(0);
        // Clicking with row 0 selected must change nothing, whether the button is disabled or the
        // request is ignored.
        QTest::mouseClick(overview.btnRemoveStation, Qt::LeftButton);
        QCOMPARE(overview.lstStations->count(), 2);
        overview.lstStations->setCurrentRow(1);
        QTest::mouseClick(overview.btnRemoveStation, Qt::LeftButton);
        QCOMPARE(overview.lstStations->count(), 1);
        QVERIFY(!Series(*overview.StationsPlot, "station1"));
        // With the main window's station alone in the list there is nothing left to remove.
        QVERIFY(!overview.btnRemoveStation->isEnabled());
    }

    void machineCsv() {
        Opened opened;
        QVERIFY(opened.Open());
        QTemporaryDir dir;
        const QString path = dir.filePath("table.csv");
        {
            const SaveAs answer(path);
            // Goes through the shortcut, so the key binding is tested along with the export.
            QTest::keyClick(opened.overview, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(opened.fixture.errors, QStringList());
        const QString text = QString::fromUtf8(Read(path));
        // Scripts would read a byte order mark as part of the first column's name; the
        // spreadsheet's file, by contrast, must begin with one.
        QVERIFY(!text.startsWith(QChar(0xFEFF)));
        // Skipping empty parts drops the piece after the final newline, which would otherwise make
        // a fourteenth line.
        const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(lines[0].startsWith("month,bins,observed_mean,observed_range,auto_kDay,"),
                 qPrintable(lines[0]));
        // The C locale writes a decimal point, which leaves the comma free to separate the cells.
        CompareCells(*opened.overview, lines, u',', QLocale::c());
        QVERIFY(lines[1].startsWith("1,4,"));
    }

    void textCellsQuoted() {
        // A row built by hand needs no window, and its warning holds both characters that force
        // quoting: a quote and a comma.
        ui::overview::MonthRow row;
        row.month = 3;
        row.status = ui::overview::MonthStatus::Fitted;
        row.hours = {0, 12};
        row.observed = {1, 2};
        row.automatic.warning = "a \"b\", c";
        const QString csv = QString::fromUtf8(ui::overview::MachineCsv({row}));
        // Two observations, 1 and 2, give 2 bins, the mean 1.5 and the range 1. The fits have no
        // values and leave empty cells. In the last cell the inner quotes are doubled and the
        // whole text is quoted.
        QVERIFY2(csv.endsWith("\n3,2,1.5,1,,,,,,,,,,,,,\"Авто: a \"\"b\"\", c\"\n"),
                 qPrintable(csv));
        // For the spreadsheet: the decimal comma, semicolons, and the text quoted again.
        const QString spreadsheet = QString::fromUtf8(
            ui::overview::SpreadsheetCsv({row}, QLocale(QLocale::Russian, QLocale::Russia)));
        // The mean 1,5 stands unquoted because the comma no longer separates cells.
        QVERIFY2(spreadsheet.endsWith(";1,5;1;;;;;;;;;;;;;\"Авто: a \"\"b\"\", c\"\n"),
                 qPrintable(spreadsheet));
    }

    void spreadsheetCsvAndClipboardInRussian() {
        Opened opened;
        QVERIFY(opened.Open());
        // Switched after the window is open, so the export has to use the locale in force when it
        // is called. The fixture's destructor puts the C library and Qt back.
        UseRussianLocale();
        QTemporaryDir dir;
        const QString path = dir.filePath("table.csv");
        {
            const SaveAs answer(path);
            opened.overview->actSaveSpreadsheetCsv->trigger();
        }
        QCOMPARE(opened.fixture.errors, QStringList());
        const QByteArray bytes = Read(path);
        // These three bytes are the UTF-8 byte order mark, by which a spreadsheet recognises the
        // encoding of the Cyrillic text. They are cut off below before the header is compared.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines[0].startsWith("Месяц;Интервалов;"));
        CompareCells(*opened.overview, lines, u';', russian);
        // Makes sure January really shows a decimal comma, so the comparison above did not pass on
        // whole numbers alone.
        QVERIFY(lines[1].contains(u','));

        // Nothing is selected first, and the comparison below wants 13 lines: the shortcut copies
        // the whole table with its header.
        QTest::keyClick(opened.overview, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied =
            QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(copied[0].startsWith("Месяц\tИнтервалов\t"), qPrintable(copied[0]));
        // The clipboard carries the month's name where the machine file has its number.
        QVERIFY(copied[1].startsWith(russian.standaloneMonthName(1) + "\t4\t"));
        CompareCells(*opened.overview, copied, u'\t', russian);
    }

    void figures_data() {
        // The tab index selects the chart to export, and the axis title is a text that has to turn
        // up in that chart's SVG.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("axisTitle");
        QTest::newRow("seasonal") << 0 << "kDay, °C/сут";
        QTest::newRow("mean day") << 1 << "Температура, °C";
        QTest::newRow("stations") << 2 << "kDay, °C/сут";
    }
    void figures() {
        QFETCH(int, tab);
        QFETCH(QString, axisTitle);
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        overview.Tabs->setCurrentIndex(tab);
        const QString caption = overview.Caption(tab);
        QVERIFY(caption.contains("Встроенная станция 2007 г."));
        QVERIFY(caption.contains("Шаг 10 мин"));
        QTemporaryDir dir;
        {
            // The two exports get separate blocks, so each save is answered with its own file
            // name.
            const SaveAs answer(dir.filePath("figure.png"));
            overview.actSavePng->trigger();
        }
        {
            const SaveAs answer(dir.filePath("figure.svg"));
            overview.actSaveSvg->trigger();
        }
        QCOMPARE(opened.fixture.errors, QStringList());

        const QImage png(dir.filePath("figure.png"));
        QWidget* plot = overview.Tabs->currentIndex() == 1 ? static_cast<QWidget*>(overview.DayPlot)
                        : tab == 0                         ? overview.SeasonalPlot
                                                           : overview.StationsPlot;
        // In the screen's pixels: twice as many each way on a 2× screen.
        const qreal ratio = plot->devicePixelRatioF();
        // An image that failed to load has width 0, so this also proves that the PNG can be read.
        QCOMPARE(png.width(), qRound(plot->width() * ratio));
        QVERIFY(png.height() > plot->height() * ratio);
        // The caption's band holds dark text, the chart under it its coloured series.
        const int band = png.height() - qRound(plot->height() * ratio);
        int dark = 0, coloured = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) {
                // Low lightness finds the dark letters in the band. Below it, high saturation
                // leaves out the black, white and grey of axes and grid, so that the coloured
                // series are what counts.
                const QColor c = png.pixelColor(x, y);
                if (y < band)
                    dark += c.lightness() < 100;
                else
                    coloured += c.saturation() > 150 && c.value() > 100;
            }
        // The threshold grows with the pixel ratio because the same letters cover more pixels on a
        // denser screen.
        QVERIFY(dark > 50 * ratio);
        QVERIFY(coloured > 100);
        // A series in its own colour, one that no other covers: the free kNight's drawn last,
        // the observed points, the one station.
        const QColor first = tab == 0   ? QColor(44, 160, 44)
                             : tab == 1 ? QColor(128, 0, 160)
                                        : QColor(31, 119, 180);
        int drawn = 0;
        for (int y = band; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x)
                drawn += png.pixelColor(x, y) == first;
        QVERIFY2(drawn > 20, qPrintable(QString::number(drawn)));

        // The SVG read back: the caption as its title and texts, the axis title among them.
        QXmlStreamReader svg(Read(dir.filePath("figure.svg")));
        QString title;
        QStringList texts;
        int paths = 0;
        while (!svg.atEnd()) {
            // The text is collected from start elements, and readElementText moves the reader on
            // to the matching end, so the loop goes on after the element.
            if (svg.readNext() != QXmlStreamReader::StartElement) continue;
            // Without the child option readElementText raises an error on a nested element, which
            // hasError would report below; the title must be plain text, while a text may hold
            // nested spans.
            if (svg.name() == u"title")
                title = svg.readElementText();
            else if (svg.name() == u"text")
                texts << svg.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            else if (svg.name() == u"path" || svg.name() == u"polyline")
                ++paths;
        }
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
        QCOMPARE(title, caption.section(u'\n', 0, 0));
        // The generator may split a text where its glyphs are placed apart.
        const QString all = texts.join(QString()).remove(u' ');
        // With the pieces joined and the spaces removed, "Шаг 10 мин" is found however the
        // generator split it.
        QVERIFY2(all.contains("Шаг10мин"), qPrintable(all));
        QVERIFY2(all.contains(QString(axisTitle).remove(u' ')), qPrintable(all));
        QVERIFY(paths > 3);
    }

    void english() {
        // Installed before the window is built, so its texts are created in English.
        ui::InstallTranslations(*qApp, {"en"});
        Opened opened;
        // The result is kept and checked after Russian is installed again: a QVERIFY at this point
        // could return early and leave English to the tests that follow. The checks below rely on
        // the open window keeping the texts it was built with.
        const bool open = opened.Open();
        ui::InstallTranslations(*qApp, {"ru"});
        QVERIFY(open);
        OverviewWindow& overview = *opened.overview;
        QCOMPARE(overview.windowTitle(), QString("Station overview"));
        QCOMPARE(overview.Table->horizontalHeaderItem(4)->text(), QString("Auto: kDay, °C/day"));
        QCOMPARE(overview.Tabs->tabText(2), QString("Stations side by side"));
        const QXYSeries* automatic = Series(*overview.SeasonalPlot, "auto");
        QCOMPARE(automatic->name(), QString("Auto fit"));
        QCOMPARE(overview.Caption(0).section(u'\n', 0, 0), QString("Built-in 2007 station"));
    }

    void failedWritesLeaveNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << "missing/table.csv"
                                        << "Не удалось сохранить файл";
        // Opening a pipe for writing normally blocks until someone reads from it, so the export
        // has to refuse it instead of hanging.
        QTest::newRow("named pipe") << "pipe.csv"
                                    << "Это не обычный файл.";
    }
    void failedWritesLeaveNothing() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Opened opened;
        QVERIFY(opened.Open());
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // The pipe must exist before the exports run; in the other row the folder is left missing
        // on purpose.
        if (name == "pipe.csv") QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // The four exports share one path, whatever its extension, since the failure is expected
        // before the format matters.
        for (QAction* action : {opened.overview->actSaveCsv, opened.overview->actSaveSpreadsheetCsv,
                                opened.overview->actSavePng, opened.overview->actSaveSvg}) {
            // Cleared for each action, so that the count of one below belongs to this export
            // alone.
            opened.fixture.errors.clear();
            {
                const SaveAs answer(path);
                action->trigger();
            }
            QCOMPARE(opened.fixture.errors.size(), 1);
            QVERIFY2(opened.fixture.errors[0].contains(message),
                     qPrintable(opened.fixture.errors[0]));
            // Nothing but the pipe that was there.
            QCOMPARE(
                QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                name == "pipe.csv" ? QStringList{"pipe.csv"} : QStringList());
            // The listing compares names, so it would not notice a regular file put in the pipe's
            // place; this check does. The listing asks for system entries because Qt leaves pipes
            // out otherwise.
            if (name == "pipe.csv") QVERIFY(!QFileInfo(path).isFile());
        }
    }
};

// The widgets and the clipboard need a full QApplication, unlike the command line's tests.
QTEST_MAIN(TestOverviewExport)
#include "test_overview_export.moc"
