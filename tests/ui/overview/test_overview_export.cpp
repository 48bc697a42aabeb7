// The overview's charts and what leaves it: the series hold the table's numbers, other stations
// come and go side by side, the table goes to CSV (for scripts and for a spreadsheet) and to the
// clipboard cell by cell, the charts to PNG and SVG with their captions, and a write that fails
// leaves nothing behind.

#include "figure.h"
#include "figure_dialog.h"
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
#include <QCategoryAxis>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <algorithm>

#include <sys/stat.h>

namespace {

using ui::overview::Method;
using ui::overview::OverviewWindow;
using ui::overview::Quantity;

// Finds a line by its objectName, a fixed key such as "auto" or "station1", and not by the
// translated name in the legend. The same lookup therefore works in a Russian and an English
// window. Null means that no such line is on the chart, which stationsSideBySide uses to prove
// that a removed station is gone.
QXYSeries* Series(ui::overview::PlotView& plot, const QString& name) {
    for (QAbstractSeries* series : plot.chart()->series())
        if (series->objectName() == name) return qobject_cast<QXYSeries*>(series);
    return nullptr;
}

// The window started, its overview opened on the built-in station.
struct Opened {
    WindowFixture fixture;
    // A plain pointer taken from the form, null until Open() succeeds. The object itself must stay
    // alive while the test uses it.
    OverviewWindow* overview = nullptr;
    // Reports failure as a bool because QVERIFY returns only from the function it stands in: each
    // test wraps this call in its own QVERIFY, so a failed start ends the test itself.
    bool Open() {
        if (!StartUp(*fixture.form)) return false;
        overview = OpenOverview(*fixture.form);
        // Tests take Rows().front() or Rows()[0] without asking, so an empty table has to count as
        // a failure here.
        if (!overview || overview->Rows().empty()) return false;
        // Its shortcuts are the active window's.
        overview->activateWindow();
        // Activation comes through the event loop, not at once. Without the wait, the keys that
        // tests send next (Ctrl+S, Ctrl+0, F5, Ctrl+C) could find another window active.
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == overview; });
    }
};

// Answers the save dialog with `path` for the life of the object.
class SaveAs {
public:
    // The setter installs the new hook and hands back the one before it, so a single initialiser
    // does both. The lambda captures `path` by value, so the argument may be a temporary such as
    // dir.filePath(...).
    explicit SaveAs(const QString& path)
        : previous_(ui::SetSaveFileDialogHook(
              [path](const QString&, const QString&, const QString&) { return path; })) {}
    // Runs on an early return from a failed check too, so no later test inherits this answer.
    // Tests put the object in a block of its own when they go on to other dialogs or checks.
    ~SaveAs() { ui::SetSaveFileDialogHook(previous_); }

private:
    ui::SaveFileDialogHook previous_;
};

// Answers the figure's size (and for "export all" its format) for the life of the object.
class FigureAs {
public:
    // Without a size, FigureSize's own defaults are used; without a format, the proposed one is
    // kept.
    explicit FigureAs(ui::overview::FigureSize size = {},
                      std::optional<ui::overview::FigureFormat> format = std::nullopt)
        : previous_(ui::overview::SetFigureHook(
              [size, format](const ui::overview::FigureChoice& proposed, bool) {
                  // Starts from the proposal, so whatever is not set below stays as the window
                  // offered it.
                  ui::overview::FigureChoice choice = proposed;
                  choice.size = size;
                  if (format) choice.format = *format;
                  return std::optional(choice);
              })) {}
    ~FigureAs() { ui::overview::SetFigureHook(previous_); }

private:
    ui::overview::FigureHook previous_;
};

// Gives empty bytes both for a file that cannot be opened and for an empty one. Callers check the
// content next, and that check is what fails when the file is absent.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The table's exact value of column `key` in `month`, as its text in a file is expected.
QString Expected(OverviewWindow& overview, const char* key, int month, const QLocale& locale) {
    // A month without a value, or one the table does not list, is expected as an empty cell and
    // not as 0 or a word.
    const std::optional<double> value = TableValue(overview, key, month);
    return value ? ui::overview::ExactText(*value, locale) : QString();
}

// Every number cell of `lines` (a header, then months 1..12) against the table.
void CompareCells(OverviewWindow& overview, const QStringList& lines, QChar separator,
                  const QLocale& locale, ui::overview::Column::Place place) {
    // The same list of columns that the writer is asked for, so cell c of a line belongs to
    // columns[c]. The place decides which columns there are: the script's list ends with the
    // station and the step.
    const std::vector<ui::overview::Column> columns = ui::overview::Columns(place);
    // One header and twelve months, so lines[month] is that month's line with no offset. A failed
    // check returns from this helper only: the test is marked as failed, but its remaining lines
    // still run.
    QCOMPARE(lines.size(), 13);
    for (int month = 1; month <= 12; ++month) {
        // A plain split knows nothing of quotes, so it suits only lines whose texts do not hold
        // the separator. With commas, a quoted "Север, 2" would give two cells, and the count
        // below would not match.
        const QStringList cells = lines[month].split(separator);
        QCOMPARE(cells.size(), int(columns.size()));
        if (place == ui::overview::Column::Script) {
            QCOMPARE(cells.last(), QString("10"));
            QCOMPARE(cells[cells.size() - 2], QString("built-in"));
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Text columns have no exact number in the table to compare with.
            if (columns[c].kind != ui::overview::Column::Kind::Number) continue;
            // Compares the text itself, character by character; the block below then checks that
            // the same locale reads it back as the table's number.
            QCOMPARE(cells[int(c)], Expected(overview, columns[c].key, month, locale));
            // For an empty cell TableValue returns nothing, and dereferencing that would be
            // undefined behaviour.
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

// Every test opens a window of its own, so a changed tab, step or list of stations does not reach
// the next one. A slot named NAME_data fills the rows for NAME, which then runs once for each row
// with its values fetched by QFETCH.
class TestOverviewExport : public QObject {
    Q_OBJECT
private slots:
    void seasonalSeriesHoldTheTable_data() {
        // The quantity travels as an int, which QtTest can store without registering the enum, and
        // the test casts it back. The third column is the table's key: the method's key, an
        // underscore and the quantity, as in "auto_kDay".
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
        // The entry is found by the value stored with it and not by its position, so reordering
        // the combo box does not break the test. Nothing waits afterwards: the chart must be
        // redrawn by the time the call returns.
        overview.cbQuantity->setCurrentIndex(overview.cbQuantity->findData(quantity));
        QXYSeries* shown = Series(*overview.SeasonalPlot, series);
        QVERIFY(shown);
        // The built-in station has a fit in each of its twelve months. The loop relies on that
        // twice: at(month - 1) needs the point, and the dereferenced TableValue needs the number.
        QCOMPARE(shown->count(), 12);
        for (int month = 1; month <= 12; ++month) {
            QCOMPARE(shown->at(month - 1).x(), double(month));
            QCOMPARE(shown->at(month - 1).y(), *TableValue(overview, column, month));
        }
        // The axis holds every point and names the quantity with its unit.
        const auto* y = qobject_cast<QValueAxis*>(shown->attachedAxes().at(1));
        // The vertical axis is the second one attached to the series, hence at(1) above.
        QCOMPARE(y->titleText(), ui::overview::QuantityTitle(Quantity(quantity)));
        for (const QPointF& point : shown->points())
            QVERIFY(point.y() >= y->min() && point.y() <= y->max());
        QVERIFY(overview.SeasonalPlot->chart()->legend()->isVisible());
        // Hover shows the point's values.
        const QString hover = ui::overview::PlotView::HoverText(*shown, shown->at(6));
        // Point 6 is July, since points count from 0 and months from 1; this is why month 7 is
        // asked for below.
        QVERIFY(hover.contains(shown->name()));
        QVERIFY(hover.contains(ui::overview::NumberText(shown->at(6).y(), 3)));
        QVERIFY(hover.contains(ui::overview::TextLocale().standaloneMonthName(7)));
    }

    void zoomAndReset() {
        Opened opened;
        QVERIFY(opened.Open());
        ui::overview::PlotView& plot = *opened.overview->SeasonalPlot;
        QCOMPARE(plot.rubberBand(), QChartView::RectangleRubberBand);
        auto* x = qobject_cast<QValueAxis*>(plot.chart()->axes(Qt::Horizontal).at(0));
        // Half a month is left free on either side of the points at 1 to 12, so the first and the
        // last do not sit on the frame.
        QCOMPARE(std::pair(x->min(), x->max()), std::pair(0.5, 12.5));
        // Zooms to a square of 40 × 40 pixels in the middle. On a plot W pixels wide the axis then
        // spans 12 × 40 / W months, so it falls below 6 as soon as the plot is wider than 80
        // pixels.
        plot.chart()->zoomIn(QRectF(plot.chart()->plotArea().center(), QSizeF(40, 40)));
        QVERIFY(x->max() - x->min() < 6);
        // A right click shows the whole chart again, and so does Ctrl+0.
        QTest::mouseClick(plot.viewport(), Qt::RightButton, {}, plot.viewport()->rect().center());
        QCOMPARE(std::pair(x->min(), x->max()), std::pair(0.5, 12.5));
        // Zoomed again, because the click has already restored the range and Ctrl+0 would
        // otherwise have nothing to undo.
        plot.chart()->zoomIn(QRectF(plot.chart()->plotArea().center(), QSizeF(40, 40)));
        // The key goes to the window and not to the plot, so the shortcut has to work without the
        // chart having the focus.
        QTest::keyClick(opened.overview, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(std::pair(x->min(), x->max()), std::pair(0.5, 12.5));
    }

    void monthDay() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        // No month has been chosen yet, so the chart shows the first row's. The reference points
        // into the window's own rows and is good only while they are not computed anew.
        const ui::overview::MonthRow& january = overview.Rows().front();
        QXYSeries* observed = Series(*overview.DayPlot, "observed");
        QVERIFY(observed);
        // The built-in station has four bins a month, the same 4 that machineCsv finds in
        // January's line. The loop and the min_element calls below need this count.
        QCOMPARE(observed->count(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(observed->at(i), QPointF(january.hours[i], january.observed[i]));
        for (const char* fit : {"auto", "ls", "free"}) {
            const QXYSeries* day = Series(*overview.DayPlot, fit);
            QVERIFY(day);
            // At the start-up step of 10 minutes a day has 24 × 60 / 10 = 144 steps, so a curve of
            // 100 points or fewer would have skipped some.
            QVERIFY(day->count() > 100);
            QCOMPARE(day->at(0).x(), 0.0);
            // 0.2 h is 12 minutes, a little more than one step of 10. The curve may end at 24:00
            // or one step before it.
            QVERIFY(std::abs(day->at(day->count() - 1).x() - 24) < 0.2);
        }
        // The fitted automatic day at the sample hours: within its Rms of the observations.
        const auto* y = qobject_cast<QValueAxis*>(observed->attachedAxes().at(1));
        // Fails only when the axis reaches from -30 or below to 30 or above, a scale far too wide
        // for one day's temperatures.
        QVERIFY(y->min() > -30 || y->max() < 30);
        QVERIFY(y->min() <= *std::min_element(january.observed.begin(), january.observed.end()));
        QVERIFY(y->max() >= *std::max_element(january.observed.begin(), january.observed.end()));
        QXYSeries* sun = Series(*overview.DayPlot, "sun");
        QVERIFY(sun);
        const QAbstractAxis* sunAxis = sun->attachedAxes().at(1);
        // The sun has a scale of its own on the right, so its values do not stretch the
        // temperature axis checked above.
        QCOMPARE(sunAxis->alignment(), Qt::AlignRight);
        // The first point is midnight. Point 144 being noon means points 5 minutes apart: 144 × 5
        // = 720 minutes.
        QCOMPARE(sun->at(0).y(), 0.0);
        QVERIFY(sun->at(144).y() > 0.1); // noon
    }

    void stationsSideBySide() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        // Index 2 is the tab of the stations side by side; the add and remove buttons clicked
        // below belong to it.
        overview.Tabs->setCurrentIndex(2);
        const ui::StationFileChoice previous =
            ui::SetStationFileChoice([](QWidget*) { return kSeasons; });
        QTest::mouseClick(overview.btnAddStation, Qt::LeftButton);
        // Put back by hand straight after the click and before any check, since a failed check
        // returns and would leave the hook in place for later tests.
        ui::SetStationFileChoice(previous);
        QCOMPARE(opened.fixture.errors, QStringList());
        // The main window's station holds row 0 and the line "station0"; added ones follow from 1.
        QCOMPARE(overview.lstStations->count(), 2);
        QCOMPARE(overview.lstStations->item(1)->text(), QString("Станция трёх сезонов"));
        const QXYSeries* builtIn = Series(*overview.StationsPlot, "station0");
        const QXYSeries* added = Series(*overview.StationsPlot, "station1");
        QVERIFY(builtIn && added);
        QCOMPARE(added->name(), QString("Станция трёх сезонов"));
        QCOMPARE(builtIn->count(), 12);
        // The three months with data: their months on the axis.
        QCOMPARE(added->count(), 3);
        // x is the number of the month and not the position of the point: the second of the three
        // points stands at April, leaving the months between them free.
        QCOMPARE(added->at(1).x(), 4.0);
        // The lines must differ in colour and in marker as well, so that they can be told apart
        // without colour.
        QVERIFY(added->pen().color() != builtIn->pen().color());
        QVERIFY(added->lightMarker() != builtIn->lightMarker());
        // A new step computes the stations beside anew too.
        const QList<QPointF> atTen = added->points();
        // Typing the step is not enough; F5 below makes the window compute with it.
        overview.edStep->setText("20");
        QTest::keyClick(&overview, Qt::Key_F5);
        // The line is looked up again after each recomputation or choice, since the chart may have
        // replaced the object behind the old pointer. The points to compare with were copied out
        // for the same reason.
        added = Series(*overview.StationsPlot, "station1");
        QVERIFY(added->points() != atTen);
        // The expected numbers come from the same file, loaded and computed here without the
        // window, at the new step of 20 minutes.
        const ui::LoadedStation loaded =
            ui::LoadStationWork(QFile::encodeName(kSeasons).toStdString());
        const std::vector<ui::overview::MonthRow> rows =
            ui::overview::ComputeMonthTable({&loaded.station, &loaded.starts}, "20");
        for (int i = 0; i < 3; ++i) {
            // The rows cover all twelve months, so a point is matched through its x: the one at 4
            // belongs to rows[3].
            const int month = int(added->at(i).x());
            QCOMPARE(added->at(i).y(), *ui::overview::Value(rows[std::size_t(month - 1)],
                                                            Quantity::kDay, Method::Automatic));
        }
        // The chosen coefficient and method.
        overview.cbStationsQuantity->setCurrentIndex(
            overview.cbStationsQuantity->findData(int(Quantity::TGround)));
        overview.cbStationsMethod->setCurrentIndex(
            overview.cbStationsMethod->findData(int(Method::LeastSquares)));
        builtIn = Series(*overview.StationsPlot, "station0");
        for (int month = 1; month <= 12; ++month)
            QCOMPARE(builtIn->at(month - 1).y(), *TableValue(overview, "ls_TGround", month));
        // A station that cannot be read: its message, and the stations as they were.
        ui::SetStationFileChoice([](QWidget*) { return kStationData + "missing.json"; });
        QTest::mouseClick(overview.btnAddStation, Qt::LeftButton);
        ui::SetStationFileChoice(previous);
        // Exactly one message. The earlier check found the list empty, so this one comes from the
        // missing file.
        QCOMPARE(opened.fixture.errors.size(), 1);
        QVERIFY(opened.fixture.errors[0].contains("missing.json"));
        QCOMPARE(overview.lstStations->count(), 2);
        // The main window's station stays; the added one goes.
        overview.lstStations->setCurrentRow(0);
        // With the first row chosen, the click must change nothing, whether the button is disabled
        // or the request is turned down.
        QTest::mouseClick(overview.btnRemoveStation, Qt::LeftButton);
        QCOMPARE(overview.lstStations->count(), 2);
        overview.lstStations->setCurrentRow(1);
        QTest::mouseClick(overview.btnRemoveStation, Qt::LeftButton);
        QCOMPARE(overview.lstStations->count(), 1);
        QVERIFY(!Series(*overview.StationsPlot, "station1"));
        // Only the main window's station is left, and that one cannot be removed.
        QVERIFY(!overview.btnRemoveStation->isEnabled());
    }

    void machineCsv() {
        Opened opened;
        QVERIFY(opened.Open());
        QTemporaryDir dir;
        const QString path = dir.filePath("table.csv");
        {
            const SaveAs answer(path);
            // Ctrl+Shift+S saves the table for scripts, while Ctrl+S alone saves the figure, as in
            // figures().
            QTest::keyClick(opened.overview, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(opened.fixture.errors, QStringList());
        const QString text = QString::fromUtf8(Read(path));
        // U+FEFF is the byte order mark. A script would read it as part of the first heading, so
        // only the spreadsheet's file carries one.
        QVERIFY(!text.startsWith(QChar(0xFEFF)));
        // The file ends with a newline, which would give an empty fourteenth part; dropping it
        // leaves the 13 lines CompareCells expects.
        const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
        // The order and spelling of the keys are pinned at both ends, because scripts address the
        // columns by them.
        QVERIFY2(lines[0].startsWith("month,bins,observed_mean,observed_range,kNight,auto_kDay,"),
                 qPrintable(lines[0]));
        QVERIFY2(lines[0].endsWith(",warnings,station,step_minutes"), qPrintable(lines[0]));
        CompareCells(*opened.overview, lines, u',', QLocale::c(), ui::overview::Column::Script);
        QVERIFY(lines[1].startsWith("1,4,"));
    }

    void textCellsQuoted() {
        // Built by hand and passed straight to the writers, with no window: the texts can then
        // hold quotes and separators that the built-in station does not have.
        ui::overview::MonthRow row;
        row.month = 3;
        row.status = ui::overview::MonthStatus::Fitted;
        // Two bins with the values 1 and 2 give the start of the expected line: month 3, 2 bins,
        // mean (1 + 2) / 2 = 1.5, range 2 - 1 = 1. The fields left unset become a 0 for kNight and
        // empty cells for the coefficients.
        row.hours = {0, 12};
        row.observed = {1, 2};
        // A fit that stopped: its message for the user, its key for a script.
        row.automatic.warning = "a \"b\"; c";
        const QString csv =
            QString::fromUtf8(ui::overview::MachineCsv({row}, {"Станция \"Север\", 2", "7.5"}));
        // The name is quoted because it holds a comma and quotes, and each inner quote is doubled.
        // The step stays as it was typed, and the warning is reduced to the key "auto:stopped".
        QVERIFY2(csv.endsWith(
                     "\n3,2,1.5,1,0,,,,,,,,,,,,,auto:stopped,\"Станция \"\"Север\"\", 2\",7.5\n"),
                 qPrintable(csv));
        // For the spreadsheet: the decimal comma, semicolons, and the text quoted again.
        const QString spreadsheet = QString::fromUtf8(
            ui::overview::SpreadsheetCsv({row}, QLocale(QLocale::Russian, QLocale::Russia)));
        // Here the warning's own text is written, and its semicolon and quotes force the quoting.
        // The comparison starts after the month's name, which stands in the first cell.
        QVERIFY2(spreadsheet.endsWith(";2;1,5;1;0;;;;;;;;;;;;;\"Авто: a \"\"b\"\"; c\"\n"),
                 qPrintable(spreadsheet));
    }

    void spreadsheetCsvAndClipboardInRussian() {
        Opened opened;
        QVERIFY(opened.Open());
        // Switched after the window has opened, so the export must take the number formats in
        // force when it runs.
        UseRussianLocale();
        QTemporaryDir dir;
        const QString path = dir.filePath("table.csv");
        {
            const SaveAs answer(path);
            opened.overview->actSaveSpreadsheetCsv->trigger();
        }
        QCOMPARE(opened.fixture.errors, QStringList());
        const QByteArray bytes = Read(path);
        // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise
        // the encoding of Cyrillic headings. mid(3) below removes them so that the first heading
        // can be compared.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lines[0].startsWith("Месяц;Интервалов;"));
        CompareCells(*opened.overview, lines, u';', russian, ui::overview::Column::Spreadsheet);
        // Semicolons part the cells, so a comma in January's line is a decimal comma. Without one,
        // the comparison might have passed on whole numbers alone.
        QVERIFY(lines[1].contains(u','));

        QTest::keyClick(opened.overview, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied =
            QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(copied[0].startsWith("Месяц\tИнтервалов\t"), qPrintable(copied[0]));
        QVERIFY(copied[1].startsWith(russian.standaloneMonthName(1) + "\t4\t"));
        // The clipboard holds the spreadsheet's columns and number formats; only the separator
        // differs, a tab.
        CompareCells(*opened.overview, copied, u'\t', russian, ui::overview::Column::Spreadsheet);
    }

    void figures_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("axisTitle");
        QTest::newRow("seasonal") << 0 << "kDay, °C/сут";
        QTest::newRow("mean day") << 1 << "Температура, °C";
        QTest::newRow("stations") << 2 << "kDay, °C/сут";
    }
    // Exports one tab twice, as PNG through the shortcut and as SVG through the action, then
    // checks the first by its pixels and the second by its elements.
    void figures() {
        QFETCH(int, tab);
        QFETCH(QString, axisTitle);
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        overview.Tabs->setCurrentIndex(tab);
        // Taken before the export, so that the texts in the SVG can be compared with what the
        // window gives for this tab.
        const QString caption = overview.Caption(tab);
        QVERIFY(caption.contains("Встроенная станция 2007 г."));
        QVERIFY(caption.contains("шаг 10 мин"));
        QTemporaryDir dir;
        {
            const SaveAs answer(dir.filePath("figure.png"));
            // No format is given: the two exports differ only in the ending of the file's name,
            // and each must come out in the matching format.
            const FigureAs size({16, 12, 300});
            QTest::keyClick(&overview, Qt::Key_S, Qt::ControlModifier);
        }
        {
            const SaveAs answer(dir.filePath("figure.svg"));
            const FigureAs size({16, 12, 300});
            overview.actSaveFigure->trigger();
        }
        QCOMPARE(opened.fixture.errors, QStringList());

        // The size asked for, whatever the screen: 16 × 12 cm at 300 dots per inch.
        const QImage png(dir.filePath("figure.png"));
        // 16 / 2.54 × 300 = 1889.8 gives 1890 pixels, and 12 / 2.54 × 300 = 1417.3 gives 1417.
        QCOMPARE(png.size(), QSize(1890, 1417));
        // The resolution is stored per metre: 300 / 0.0254 = 11811. Programs that place the
        // picture get its size in centimetres from this.
        QCOMPARE(png.dotsPerMeterX(), qRound(300 / 0.0254));
        // The caption's band holds dark text, the chart under it its coloured series.
        const int band = png.height() / 12;
        // The band is the top twelfth, 1417 / 12 = 118 rows. Below it, only pixels with both
        // saturation and value above 80 count, which leaves out grey grid lines, black text and
        // the white ground.
        int dark = 0, coloured = 0;
        for (int y = 0; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x) {
                const QColor c = png.pixelColor(x, y);
                if (y < band)
                    dark += c.lightness() < 100;
                else
                    coloured += c.saturation() > 80 && c.value() > 80;
            }
        QVERIFY(dark > 500);
        QVERIFY(coloured > 1000);
        // A series in its own colour, one that no other covers: the free kNight's drawn last,
        // the observed points, the one station.
        const QColor first = tab == 0   ? ui::overview::MethodColour(Method::FreeKNight)
                             : tab == 1 ? QColor(128, 0, 160)
                                        : ui::overview::StationColour(0);
        // Counts exact matches only. Smoothed edges are mixed with the background and do not
        // count, so the limit is low.
        int drawn = 0;
        for (int y = band; y < png.height(); ++y)
            for (int x = 0; x < png.width(); ++x)
                drawn += png.pixelColor(x, y) == first;
        QVERIFY2(drawn > 100, qPrintable(QString::number(drawn)));

        // The SVG read back: the caption as its title, every text a whole string in a font list
        // that ends with the generic family.
        QXmlStreamReader svg(Read(dir.filePath("figure.svg")));
        QString title;
        QStringList texts;
        int paths = 0;
        while (!svg.atEnd()) {
            // Other tokens are passed over. Reading an element's text moves the reader to its end
            // tag, so the loop goes on from the next sibling.
            if (svg.readNext() != QXmlStreamReader::StartElement) continue;
            if (svg.name() == u"title") {
                title = svg.readElementText();
            } else if (svg.name() == u"text") {
                QVERIFY(svg.attributes().value("font-family").endsWith(u"sans-serif"));
                // A text may be split into child elements. Without this option the reader would
                // treat a child as an error, and the loop would end early.
                texts << svg.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (svg.name() == u"path" || svg.name() == u"polyline") {
                ++paths;
            }
        }
        // atEnd() is true after an error as well, so a malformed file would merely look like a
        // short one without this check.
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
        QCOMPARE(title, caption.section(u'\n', 0, 0));
        // The caption's lines as set at the figure's width, each a whole text.
        QStringList captionTexts = texts.mid(0, caption.count(u'\n') + 1);
        // A caption line too long for the figure is set as several texts, so their number is not
        // known beforehand. One text more is taken until they join to the whole caption; if they
        // never do, the loop ends with all the texts, and the comparison below shows the
        // difference. This relies on the caption's texts coming first in the file.
        while (captionTexts.join(u' ') != QString(caption).replace(u'\n', u' ') &&
               captionTexts.size() < texts.size())
            captionTexts = texts.mid(0, captionTexts.size() + 1);
        QCOMPARE(captionTexts.join(u' '), QString(caption).replace(u'\n', u' '));
        QVERIFY2(texts.contains(axisTitle), qPrintable(texts.join(u'|')));
        QVERIFY(paths > 3);
    }

    // Read by a renderer other than Qt, every text of each figure lies apart from every other.
    void svgTextsApartOutsideQt_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("station");
        QTest::newRow("seasonal") << 0 << QString();
        QTest::newRow("mean day") << 1 << QString();
        QTest::newRow("stations") << 2 << kSeasons;
        QTest::newRow("mean day of a user's station") << 1 << kSeasons;
    }
    void svgTextsApartOutsideQt() {
#ifndef DIURNAL_RSVG
        QSKIP("rsvg-convert (librsvg2-bin) is not installed");
#else
        QFETCH(int, tab);
        QFETCH(QString, station);
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        // A station is brought in the way its tab needs it: beside the built-in one for the
        // stations tab, as the main window's own for the mean day.
        if (!station.isEmpty()) {
            if (tab == 2) {
                const ui::StationFileChoice previous =
                    ui::SetStationFileChoice([&](QWidget*) { return station; });
                QTest::mouseClick(overview.btnAddStation, Qt::LeftButton);
                ui::SetStationFileChoice(previous);
            } else {
                // Opening a station finishes after this call returns, so the test waits until the
                // step's label names it; "трёх" is part of that station's name. An export made
                // earlier would still show the built-in one.
                ui::RunHandler([&] {
                    opened.fixture.form->OpenStation(QFile::encodeName(station).toStdString());
                });
                QVERIFY(QTest::qWaitFor([&] { return overview.lblStep->text().contains("трёх"); }));
            }
        }
        overview.Tabs->setCurrentIndex(tab);
        QTemporaryDir dir;
        {
            const SaveAs answer(dir.filePath("figure.svg"));
            const FigureAs size({16, 12, 300});
            overview.actSaveFigure->trigger();
        }
        QCOMPARE(opened.fixture.errors, QStringList());
        const QString svg = QString::fromUtf8(Read(dir.filePath("figure.svg")));
        // Matches a text element without children; the capture keeps the whole element, so its
        // position and font go with it to the page where it stands alone.
        const QRegularExpression element("<text [^>]*>[^<]*</text>");
        // The figure's coordinate system is reused for each single-text page. Every text then
        // lands where it stood in the figure, and the ink of different pages can be compared.
        const QRegularExpression size("<svg[^>]* viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"");
        const QRegularExpressionMatch box = size.match(svg);
        QVERIFY(box.hasMatch());
        // `ink` is the smallest rectangle round the drawn pixels, measured at four times the size.
        struct Label {
            QString text;
            QRect ink;
        };
        QList<Label> labels;
        auto it = element.globalMatch(svg);
        while (it.hasNext()) {
            const QString text = it.next().captured(0);
            // Nothing cut short at the figure's size.
            QVERIFY2(!text.contains(u'…') && !text.contains("..."), qPrintable(text));
            // The text alone on the page, rendered by rsvg at four times the size.
            QFile alone(dir.filePath("alone.svg"));
            // One file name serves every text, so the text before must be truncated away.
            QVERIFY(alone.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // All three arguments go into a single arg() call, which replaces them in one pass: a
            // percent sign and digit inside the text is not taken for a place to fill.
            alone.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                       "height=\"%2\" viewBox=\"0 0 %1 %2\">%3</svg>")
                            .arg(box.captured(1), box.captured(2), text)
                            .toUtf8());
            // Closing writes out the buffered bytes; the program started next reads the file from
            // disk.
            alone.close();
            QProcess rsvg;
            rsvg.start(DIURNAL_RSVG, {"--zoom", "4", "--background-color", "white", "-o",
                                      dir.filePath("alone.png"), dir.filePath("alone.svg")});
            // Also false when the program could not be started, so the test fails and does not
            // hang.
            QVERIFY(rsvg.waitForFinished(30000));
            // After a failed run, the picture of the text before would still lie there and be
            // measured in place of this one.
            QCOMPARE(rsvg.exitCode(), 0);
            const QImage png(dir.filePath("alone.png"));
            QRect ink;
            // Grows the rectangle pixel by pixel; a null rectangle united with a pixel is that
            // pixel. Pixels with a lightness of 200 or more are left out, so the faint rim of
            // smoothing does not make neighbours touch.
            for (int y = 0; y < png.height(); ++y)
                for (int x = 0; x < png.width(); ++x)
                    if (png.pixelColor(x, y).lightness() < 200) ink |= QRect(x, y, 1, 1);
            QVERIFY2(!ink.isEmpty(), qPrintable(text));
            labels.append({text, ink});
        }
        // A guard on the pattern: if it matched only a few elements, the comparison of pairs would
        // pass with nothing to compare.
        QVERIFY(labels.size() > 15);
        // Starting j at i + 1 compares each pair once and no text with itself.
        for (qsizetype i = 0; i < labels.size(); ++i)
            for (qsizetype j = i + 1; j < labels.size(); ++j)
                QVERIFY2(!labels[i].ink.intersects(labels[j].ink),
                         qPrintable(labels[i].text + "\n" + labels[j].text));
#endif
    }

    void pdf() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        overview.Tabs->setCurrentIndex(1);
        QTemporaryDir dir;
        {
            const SaveAs answer(dir.filePath("figure.pdf"));
            const FigureAs size({17.5, 10, 300});
            overview.actSaveFigure->trigger();
        }
        QCOMPARE(opened.fixture.errors, QStringList());
        const QByteArray pdf = Read(dir.filePath("figure.pdf"));
        QVERIFY(pdf.startsWith("%PDF-"));
        // The page is the figure: 17.5 × 10 cm in points.
        const QRegularExpression media("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]");
        // Latin-1 turns every byte into one character, so the binary parts of the file cannot
        // upset the conversion before the search.
        const QRegularExpressionMatch match = media.match(QString::fromLatin1(pdf));
        QVERIFY(match.hasMatch());
        // A point is 1/72 inch: 17.5 / 2.54 × 72 = 496.1 and 10 / 2.54 × 72 = 283.5. The margin of
        // one point allows for a page size rounded to whole points.
        QVERIFY(std::abs(match.captured(1).toDouble() - 17.5 / 2.54 * 72) < 1);
        QVERIFY(std::abs(match.captured(2).toDouble() - 10 / 2.54 * 72) < 1);
    }

    void figureSizes_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("pixels");
        // Each side is centimetres / 2.54 × dpi, rounded: 8.5 gives 1003.9, so 1004, and 7 gives
        // 826.8, so 827. In the last row 6 / 2.54 × 50 = 118.1 gives 118.
        QTest::newRow("a column, 300 dpi") << 8.5 << 7.0 << 300 << QSize(1004, 827);
        QTest::newRow("a page, 150 dpi") << 17.0 << 12.0 << 150 << QSize(1004, 709);
        QTest::newRow("the smallest") << 6.0 << 6.0 << 50 << QSize(118, 118);
    }
    void figureSizes() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, dpi);
        QFETCH(QSize, pixels);
        Opened opened;
        QVERIFY(opened.Open());
        QTemporaryDir dir;
        {
            const SaveAs answer(dir.filePath("figure.png"));
            const FigureAs size({width, height, dpi});
            opened.overview->actSaveFigure->trigger();
        }
        QCOMPARE(opened.fixture.errors, QStringList());
        const QImage png(dir.filePath("figure.png"));
        QCOMPARE(png.size(), pixels);
        // figures() checks the resolution across, this one down; a picture with two different
        // values would be shown out of proportion.
        QCOMPARE(png.dotsPerMeterY(), qRound(dpi / 0.0254));
    }

    void figureSizeRefused() {
        Opened opened;
        QVERIFY(opened.Open());
        QTemporaryDir dir;
        // A width of 2 cm, a resolution of 5000 dpi, and a pair whose product is huge: 90 cm at
        // 1200 dpi is about 42520 pixels a side. Each must be refused by itself.
        for (const ui::overview::FigureSize size :
             {ui::overview::FigureSize{2, 10, 300}, ui::overview::FigureSize{16, 12, 5000},
              ui::overview::FigureSize{90, 90, 1200}}) {
            // Emptied for each size, so that the count of one below belongs to this attempt.
            opened.fixture.errors.clear();
            const SaveAs answer(dir.filePath("figure.png"));
            const FigureAs choice(size);
            opened.overview->actSaveFigure->trigger();
            QCOMPARE(opened.fixture.errors.size(), 1);
            // A refusal must come before anything is written. The name is the same in each round,
            // so a file left by one size would fail the check here.
            QVERIFY(!QFile::exists(dir.filePath("figure.png")));
        }
    }

    // The names proposed: the station, the plot and the month, in the window's language.
    void fileNamesProposed() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        QStringList proposed;
        const ui::SaveFileDialogHook previous =
            ui::SetSaveFileDialogHook([&](const QString&, const QString& path, const QString&) {
                // Only the last part of the path is kept, since the folder proposed depends on the
                // machine.
                proposed << QFileInfo(path).fileName();
                return QString();
            });
        overview.Tabs->setCurrentIndex(1);
        overview.actSaveFigure->trigger();
        overview.Tabs->setCurrentIndex(0);
        overview.cbQuantity->setCurrentIndex(overview.cbQuantity->findData(int(Quantity::TGround)));
        overview.actSaveFigure->trigger();
        overview.actSaveCsv->trigger();
        ui::SetSaveFileDialogHook(previous);
        // The names stand in the order of the actions above: the mean day with its month, the
        // seasonal chart with its quantity, then the table.
        QCOMPARE(proposed, QStringList({"Встроенная станция 2007 г. - средние сутки - январь.png",
                                        "Встроенная станция 2007 г. - ход по месяцам - TGround.png",
                                        "Встроенная станция 2007 г. - таблица месяцев.csv"}));
        // A name with a folder's separator or a character a system refuses.
        QTemporaryDir dir;
        const QString path = dir.filePath("station.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QString text = QString::fromUtf8(Read(kOneMonth));
        text.replace(QRegularExpression("\"name\": *\"[^\"]*\""), "\"name\": \"a/b: c?\"");
        // The station's file names its observations relative to its own folder. The copy lies in
        // the temporary one, so the path is made to start at the test data.
        text.replace("\"observations\": \"", "\"observations\": \"" + kStationData);
        file.write(text.toUtf8());
        // Closed before the window opens it, so that the whole text is on disk.
        file.close();
        ui::RunHandler(
            [&] { opened.fixture.form->OpenStation(QFile::encodeName(path).toStdString()); });
        QVERIFY(QTest::qWaitFor([&] { return overview.lblStep->text().contains("a/b"); }));
        // The slash, the colon and the question mark each become one underscore and the space
        // stays: "a/b: c?" gives "a_b_ c_".
        QCOMPARE(overview.FileStem(1), QString("a_b_ c_ - средние сутки - январь"));
    }

    void exportAll() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        QTemporaryDir dir;
        const ui::overview::FolderHook previous =
            ui::overview::SetFolderHook([&](const QString&) { return dir.path(); });
        QString first, second;
        {
            // Here the format must be given, because the export is answered with a folder and
            // there is no file name whose ending could decide.
            const FigureAs choice({16, 12, 100}, ui::overview::FigureFormat::Svg);
            // Run twice into the same parent folder, so that the second run meets the folder made
            // by the first.
            first = overview.ExportAll();
            second = overview.ExportAll();
        }
        ui::overview::SetFolderHook(previous);
        QCOMPARE(opened.fixture.errors, QStringList());
        // A folder of its own each time: nothing written over.
        QCOMPARE(QFileInfo(first).fileName(),
                 QString("Встроенная станция 2007 г. - обзор - шаг 10 мин"));
        QCOMPARE(QFileInfo(second).fileName(),
                 QString("Встроенная станция 2007 г. - обзор - шаг 10 мин (2)"));
        const QStringList files = QDir(first).entryList(QDir::Files, QDir::Name);
        // 18 files in all; the 12 stands for the mean-day figures, one for each month.
        QCOMPARE(files.size(), 2 + 4 + 12);
        QVERIFY(files.contains("Встроенная станция 2007 г. - таблица месяцев.csv"));
        QVERIFY(files.contains("Встроенная станция 2007 г. - средние сутки - июль.svg"));
        QVERIFY(files.contains("Встроенная станция 2007 г. - ход по месяцам - Rms.svg"));
        // The content is looked at too, since a list of names would also accept empty files.
        QVERIFY(Read(QDir(first).filePath("Встроенная станция 2007 г. - средние сутки - июль.svg"))
                    .contains("<svg"));
        QCOMPARE(QDir(second).entryList(QDir::Files).size(), files.size());
        // The tabs as they were.
        QCOMPARE(overview.Month(), 1);
        // The export draws each month and quantity in turn, yet the user's choice must be found
        // unchanged after it.
        QCOMPARE(overview.cbQuantity->currentIndex(), 0);
    }

    // Months by name, ticks at round values whatever the zoom, markers only on the observed
    // points and the months, one colour for each method in every tab and none of them a station's.
    void chartsForReading() {
        Opened opened;
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        auto* months = qobject_cast<QCategoryAxis*>(
            overview.SeasonalPlot->chart()->axes(Qt::Horizontal).at(0));
        QVERIFY(months);
        // The labels count from 0, so 6 is July and 1 is February.
        QCOMPARE(months->categoriesLabels().size(), 12);
        QCOMPARE(months->categoriesLabels().at(6), QString("июл"));
        QCOMPARE(months->categoriesLabels().at(1), QString("фев"));
        auto* y =
            qobject_cast<QValueAxis*>(overview.SeasonalPlot->chart()->axes(Qt::Vertical).at(0));
        // True for 1, 2 or 5 times a power of ten. A step of 0.5 has log10 of -0.3, floored to -1,
        // and 0.5 / 0.1 = 5 passes; 2.5 stays 2.5 and fails. The step must be above zero for the
        // logarithm.
        const auto round = [](double step) {
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
            return std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                   std::abs(mantissa - 5) < 1e-9;
        };
        // Dynamic ticks stand at the anchor plus multiples of the interval. With the anchor at 0
        // and a round interval, every label is a round value wherever the axis begins.
        QCOMPARE(y->tickType(), QValueAxis::TicksDynamic);
        QVERIFY(round(y->tickInterval()));
        QCOMPARE(y->tickAnchor(), 0.0);
        // Whole ticks without decimals.
        if (y->tickInterval() >= 1) QCOMPARE(y->labelFormat(), QString("%.0f"));
        overview.SeasonalPlot->chart()->zoomIn(
            QRectF(overview.SeasonalPlot->chart()->plotArea().center(), QSizeF(30, 30)));
        // The interval must be chosen anew for the zoomed range, and still be round.
        QVERIFY(round(y->tickInterval()));
        // An interval shorter than the visible range puts at least one tick in view, however close
        // the zoom.
        QVERIFY(y->tickInterval() < y->max() - y->min());
        // The mean day: markers on the observations only, the models thin lines.
        for (const char* fit : {"auto", "ls", "free"}) {
            QXYSeries* day = Series(*overview.DayPlot, fit);
            QVERIFY(day->lightMarker().isNull());
            QVERIFY(!day->pointsVisible());
            QVERIFY(day->pen().widthF() <= 1.5);
            // Building the colour from rgb() drops the alpha, so the day's line may be translucent
            // and still count as the same colour as on the seasonal chart.
            QCOMPARE(QColor(day->pen().color().rgb()),
                     Series(*overview.SeasonalPlot, fit)->pen().color());
        }
        QCOMPARE(Series(*overview.DayPlot, "auto")->pen().color(),
                 ui::overview::MethodColour(Method::Automatic));
        // The least squares line is not solid, so it can be told from a solid one in a print
        // without colour.
        QVERIFY(Series(*overview.DayPlot, "ls")->pen().style() != Qt::SolidLine);
        QVERIFY(!Series(*overview.SeasonalPlot, "auto")->lightMarker().isNull());
        // The title names the step and the kNight kept.
        QVERIFY(overview.DayPlot->chart()->title().contains("шаг 10 мин"));
        QVERIFY(overview.DayPlot->chart()->title().contains(
            "kNight = " + ui::overview::NumberText(overview.Rows()[0].kNight, 3)));
        // Checks the first seven station colours against every method's, since a reader moving
        // between tabs must not take one for the other.
        for (int i = 0; i < 7; ++i)
            for (Method method : ui::overview::kMethods)
                QVERIFY(ui::overview::StationColour(i) != ui::overview::MethodColour(method));
        QVERIFY(!overview.lstStations->item(0)->icon().isNull());
    }

    // One decimal separator per language, "; " between items, the minus sign of the ticks.
    void captions_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("Russian") << "ru"
                                 << ",";
        QTest::newRow("English") << "en"
                                 << ".";
    }
    void captions() {
        QFETCH(QString, language);
        QFETCH(QString, decimal);
        // Installed before the window is opened, so that its texts are built in the row's
        // language.
        ui::InstallTranslations(*qApp, {language});
        // Declared before `opened`, so it runs after the window has been destroyed, on an early
        // return too; the next tests find Russian again.
        const auto russianAgain = qScopeGuard([] { ui::InstallTranslations(*qApp, {"ru"}); });
        Opened opened;
        QVERIFY(opened.Open());
        // The formats of the system are the other language's.
        QLocale::setDefault(QLocale(language == "ru" ? QLocale::English : QLocale::Russian));
        OverviewWindow& overview = *opened.overview;
        const QString day = overview.Caption(OverviewWindow::kDayTab);
        // Finds numbers with three decimals and captures their separator. Counts of months or
        // minutes have none and are passed over.
        const QRegularExpression number("[0-9]+([.,])[0-9]{3}");
        auto it = number.globalMatch(day);
        int numbers = 0;
        while (it.hasNext()) {
            QCOMPARE(it.next().captured(1), decimal);
            ++numbers;
        }
        // Without a minimum, a caption with no such number would pass, as the loop would have
        // compared nothing.
        QVERIFY(numbers >= 10);
        // Items apart by "; ", never by a comma after a number.
        QVERIFY2(!day.contains(QRegularExpression("[0-9], ")), qPrintable(day));
        QVERIFY(day.contains("°C/"));
        QVERIFY(day.contains("kNight = "));
        // The ticks are written by the chart itself through its own locale, so it has to be set to
        // the window's language separately from the caption.
        QCOMPARE(overview.DayPlot->chart()->locale().decimalPoint(), decimal);
        QVERIFY(overview.DayPlot->chart()->localizeNumbers());
    }

    // Under an English window with Russian formats: every word English, the months too.
    void english() {
        ui::InstallTranslations(*qApp, {"en"});
        const auto russianAgain = qScopeGuard([] { ui::InstallTranslations(*qApp, {"ru"}); });
        Opened opened;
        // Set before the window opens, the reverse of captions(): formats already in force at
        // start-up must not bring Russian month names into an English window.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QVERIFY(opened.Open());
        OverviewWindow& overview = *opened.overview;
        QCOMPARE(overview.windowTitle(), QString("Station overview"));
        // The screen's table has one column more in front than the script's file, where auto_kDay
        // is at index 5; the month's name is in column 1.
        QCOMPARE(overview.Table->horizontalHeaderItem(6)->text(), QString("Auto: kDay, °C/day"));
        // The ampersand only marks the keyboard mnemonic, so it is taken out before the
        // comparison.
        QCOMPARE(overview.Tabs->tabText(2).remove(u'&'), QString("Stations side by side"));
        const QXYSeries* automatic = Series(*overview.SeasonalPlot, "auto");
        QCOMPARE(automatic->name(), QString("Auto fit"));
        QCOMPARE(overview.Caption(0).section(u'\n', 0, 0), QString("Built-in 2007 station"));
        QCOMPARE(overview.Table->item(0, 1)->text(), QString("January"));
        QVERIFY2(overview.DayPlot->chart()->title().startsWith("Mean day: January"),
                 qPrintable(overview.DayPlot->chart()->title()));
        // Nothing in Russian anywhere.
        QStringList texts{overview.Caption(0), overview.Caption(1), overview.Caption(2)};
        // From here the visible texts are gathered from the whole tree of widgets, so a label or
        // button added later is covered without changing the test. Chart titles, series and axes
        // are not widgets and are collected separately.
        for (const QLabel* label : overview.findChildren<QLabel*>())
            texts << label->text();
        for (const QAbstractButton* button : overview.findChildren<QAbstractButton*>())
            texts << button->text() << button->toolTip();
        for (int c = 0; c < overview.Table->columnCount(); ++c)
            texts << overview.Table->horizontalHeaderItem(c)->text();
        for (int row = 0; row < overview.Table->rowCount(); ++row)
            for (int c = 0; c < overview.Table->columnCount(); ++c)
                texts << overview.Table->item(row, c)->text();
        for (int tab = 0; tab < 3; ++tab)
            texts << overview.Tabs->tabText(tab);
        for (ui::overview::PlotView* plot :
             {overview.SeasonalPlot, overview.DayPlot, overview.StationsPlot}) {
            texts << plot->chart()->title();
            for (QAbstractSeries* series : plot->chart()->series())
                texts << series->name();
            for (QAbstractAxis* axis : plot->chart()->axes())
                texts << axis->titleText();
        }
        for (const QComboBox* box : overview.findChildren<QComboBox*>())
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        // The range is Unicode's Cyrillic block, so a single letter left untranslated is enough to
        // fail.
        const QRegularExpression cyrillic("[\u0400-\u04FF]");
        for (const QString& text : texts)
            QVERIFY2(!text.contains(cyrillic), qPrintable(text));
    }

    void failedWritesLeaveNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing folder") << "missing/table.csv"
                                        << "Не удалось сохранить файл";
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
        // The pipe has to exist before the save. Opening one for writing normally blocks until
        // someone reads it, so a save that did not look at the kind of file first could hang the
        // test here.
        if (name == "pipe.csv") QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // The three ways to save are held to the same rule: one message, and a folder left as it
        // was.
        for (QAction* action : {opened.overview->actSaveCsv, opened.overview->actSaveSpreadsheetCsv,
                                opened.overview->actSaveFigure}) {
            opened.fixture.errors.clear();
            {
                const SaveAs answer(path);
                // The default size, so that the refusal comes from the path and not from the size;
                // the message is checked below.
                const FigureAs size;
                action->trigger();
            }
            QCOMPARE(opened.fixture.errors.size(), 1);
            QVERIFY2(opened.fixture.errors[0].contains(message),
                     qPrintable(opened.fixture.errors[0]));
            // Nothing but the pipe that was there.
            QCOMPARE(
                QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
                name == "pipe.csv" ? QStringList{"pipe.csv"} : QStringList());
            // The pipe must still be a pipe: a save that wrote a temporary file and renamed it
            // over the name would have put an ordinary file there. The listing above asks for
            // QDir::System because pipes are left out otherwise.
            if (name == "pipe.csv") QVERIFY(!QFileInfo(path).isFile());
        }
    }
};

// Supplies main() with a QApplication and runs the slots. The class is declared in a .cpp file, so
// the code moc generates for it has to be included below.
QTEST_MAIN(TestOverviewExport)
#include "test_overview_export.moc"
