// The overview's table of months: the same numbers as the command line's fit lines for the same
// station and step, sorting, a row choosing the main window's month, and a main window that the
// overview leaves as it was, whether it ends, fails or is cancelled.

#include "auto_size_label.h"
#include "chart_export.h"
#include "cli_runner.h"
#include "day_run.h"
#include "overview_fixture.h"
#include "plot_view.h"
#include "plots.h"
#include "state.h"
#include "table_text.h"

#include <QChart>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QXYSeries>

#include <algorithm>
#include <map>

namespace {

using ui::overview::OverviewWindow;

// The command line's line of each month, by month; a month it refused has none.
std::map<int, QJsonObject> FitLines(const QStringList& args) {
    // A run that prints no lines gives an empty map rather than an error, so a caller has to make
    // sure that it compared something.
    const CliOutcome outcome = RunCli(QStringList{"fit", "--all"} + args);
    std::map<int, QJsonObject> lines;
    // A later line of the same month would replace the earlier one. A line without "month" lands
    // under 0, which lookups of months 1 to 12 don't find.
    for (const QJsonObject& line : outcome.lines)
        lines[line["month"].toInt()] = line;
    return lines;
}

// The three seasons' record (8 bins a day) as a station with the place and keys `keys`
// (JSON members), written into `dir`; returns its path.
QString SeasonStation(const QTemporaryDir& dir, const QString& keys) {
    // The file goes when `dir` is destroyed, so the caller keeps `dir` alive for as long as the
    // station is in use.
    const QString path = dir.filePath("station.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    // Both placeholders are filled in one pass, so a percent sign in `keys` is not taken for a
    // placeholder. The template puts a comma after `keys`, which must therefore hold at least one
    // member and end without a comma. Bins of 180 minutes give 1440 / 180 = 8 a day.
    file.write(QStringLiteral(R"({%1, "utc_offset": 1, "observations": "%2",
        "time_column": "time", "temperature_column": "t_air", "bin_minutes": 180,
        "min_count": 2})")
                   .arg(keys, kStationData + "months_record.csv")
                   .toUtf8());
    // The QFile closes as it goes out of scope here, so the text is on disk before the caller
    // hands the path to anyone.
    return path;
}

// Everything of the main window a user sees or the next command starts from.
struct WindowState {
    QImage chart;
    QStringList texts;
    // Copies of the model's values, which live outside the form: a snapshot stays as it was taken
    // while the model moves on.
    double t, T, TGround, kNight, kDay, dt;
    int month;
    QStringList enabled;

    // Take a snapshot only when the window is at rest, with its timer off; one taken during a run
    // would differ from the next for that reason alone.
    explicit WindowState(TForm1& form)
        : chart(Chart(form)), t(model::t), T(model::T), TGround(model::TGround),
          kNight(model::kNight), kDay(model::kDay), dt(model::dt), month(model::MonthNo),
          enabled(CommandButtonsEnabled(form)) {
        // The texts go into one list in a fixed order, so two snapshots compare position by
        // position.
        for (QLabel* label :
             {form.lblHint, form.lblRez, form.lblAver_dTi, form.lblMaxMin, form.lblDT})
            texts << label->text();
        for (QLineEdit* field : {form.edT0, form.edT, form.edNight, form.edDay, form.edDt})
            texts << field->text();
        // The chosen row travels as text with the others, so a changed selection alone makes two
        // snapshots unequal.
        texts << QString::number(form.ListBox1->SelectedRow());
    }
    // The doubles are compared exactly, without a tolerance: the values have to be left alone, not
    // merely recomputed to nearly the same. The picture is compared by its pixels.
    bool operator==(const WindowState& other) const {
        return chart == other.chart && texts == other.texts && t == other.t && T == other.T &&
               TGround == other.TGround && kNight == other.kNight && kDay == other.kDay &&
               dt == other.dt && month == other.month && enabled == other.enabled;
    }
};

// Sorts as a user would, by a mouse click on the header, so that the header's own handling is
// tested too. The window has to be shown and the table to have a row.
void ClickHeader(OverviewWindow& overview, int column) {
    QHeaderView* header = overview.tblMonths->horizontalHeader();
    // A column out of view has no place to click. Scrolling comes first because the position below
    // is relative to what the header currently shows.
    overview.tblMonths->scrollTo(overview.Table->index(0, column));
    // The middle of the section, away from its edges, where a press would resize the column. A
    // section at 120 that is 80 wide is clicked at 160.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Finds a column by its key, so the tests don't depend on the order of columns. An unknown key
// gives -1, for which the table has no item.
int ColumnOf(const char* key) {
    const auto& columns = ui::overview::Columns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (std::string_view(columns[c].key) == key) return static_cast<int>(c);
    return -1;
}

} // namespace

// Qt Test runs each private slot as a test, with the rows of the slot of the same name ending in
// _data where there is one. Each test builds its own fixture and starts the window before anything
// else. After opening a station a test waits for the main window's timer to stop, since until then
// the state it would read is still changing.
class TestOverviewTable : public QObject {
    Q_OBJECT
private slots:
    // An empty station means the built-in one, for which no --station is passed. The step is kept
    // as text because the same characters go to the command line and into the window's field.
    void equalsCommandLine_data() {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("step");
        QTest::newRow("built-in, default step") << QString() << "10";
        QTest::newRow("built-in, 7.5 min") << QString() << "7.5";
        QTest::newRow("three seasons") << kSeasons << "10";
        QTest::newRow("one month, 15 min") << kOneMonth << "15";
    }
    // Computes the same months twice, through the window and through the command line, and
    // compares them value by value. A month that one side fits and the other does not is a failure
    // as well.
    void equalsCommandLine() {
        QFETCH(QString, station);
        QFETCH(QString, step);
        WindowFixture fixture;
        TForm1& form = *fixture.form;
        QVERIFY(StartUp(form));
        QStringList args{"--step", step};
        if (!station.isEmpty()) {
            ui::RunHandler([&] { form.OpenStation(QFile::encodeName(station).toStdString()); });
            QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
            args << "--station" << station;
        }
        // The step has to be in the field before the overview opens, because opening it computes
        // the table with that step.
        form.edDt->setText(step);
        OverviewWindow* overview = OpenOverview(form);
        QVERIFY(overview);
        QCOMPARE(fixture.errors, QStringList());
        QCOMPARE(ShownMonths(*overview), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

        // One run for each group of columns: the default method, least squares, and least squares
        // with kNight free as well.
        const std::map<int, QJsonObject> automatic = FitLines(args);
        const std::map<int, QJsonObject> fixed =
            FitLines(args + QStringList{"--method", "least-squares"});
        const std::map<int, QJsonObject> free =
            FitLines(args + QStringList{"--method", "least-squares", "--free-knight"});
        // Pairs each run with its columns: the prefix and the command line's key together make the
        // column's key, so "ls_" and "Rms" give "ls_Rms". The maps are held by reference and have
        // to outlive the array.
        const struct {
            const std::map<int, QJsonObject>& lines;
            const char* prefix;
            QStringList keys;
        } fits[] = {{automatic, "auto_", {"kDay", "Rms", "MaxDev"}},
                    {fixed, "ls_", {"kDay", "TGround", "Rms"}},
                    {free, "free_", {"kDay", "kNight", "TGround", "T0", "Rms"}}};
        int compared = 0;
        for (int month = 1; month <= 12; ++month) {
            for (const auto& [lines, prefix, keys] : fits) {
                const auto line = lines.find(month);
                // A month counts as fitted only if it has a line and that line is not marked
                // "no_data"; a refused month has no line at all.
                const bool fitted = line != lines.end() && !line->second.contains("no_data");
                for (const QString& key : keys) {
                    const QByteArray column = prefix + key.toLatin1();
                    const std::optional<double> shown = TableValue(*overview, column, month);
                    // Checked in both directions: a number in the table where the command line has
                    // none fails just like a missing one.
                    QVERIFY2(shown.has_value() == fitted,
                             column + " of month " + QByteArray::number(month));
                    if (!fitted) continue;
                    // QCOMPARE allows doubles a tiny relative difference, so this asks for the
                    // same value at full precision, not for the same rounded text.
                    QCOMPARE(*shown, line->second[key].toDouble());
                    ++compared;
                }
            }
            const auto line = free.find(month);
            // The table holds numbers, so the command line's true or false is compared as 1 or 0.
            if (line != free.end() && !line->second.contains("no_data"))
                QCOMPARE(TableValue(*overview, "free_kNight_at_edge", month),
                         std::optional<double>(line->second["kNight_at_edge"].toBool() ? 1 : 0));
        }
        // One month fitted by the three runs gives 3 + 3 + 5 = 11 comparisons. Without this check
        // the test would pass when the command line printed nothing and the table was empty.
        QVERIFY(compared >= 11);
        // On screen the numbers show three decimals of the very same values.
        const QStandardItem* kDay = overview->Table->item(0, ColumnOf("auto_kDay"));
        // kValueRole holds the unrounded number and the item's text is its display form, so the
        // text is rebuilt from the number with three decimals.
        QCOMPARE(kDay->text(),
                 ui::overview::FixedText(kDay->data(OverviewWindow::kValueRole).toDouble(), 3,
                                         QLocale()));
    }

    void monthsWithoutDataShownAsSuch() {
        WindowFixture fixture;
        TForm1& form = *fixture.form;
        QVERIFY(StartUp(form));
        ui::RunHandler([&] { form.OpenStation(QFile::encodeName(kSeasons).toStdString()); });
        QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
        OverviewWindow* overview = OpenOverview(form);
        QVERIFY(overview);
        // The table is not sorted here, so a month is in row month - 1: March in row 2, April in
        // row 3.
        const int warnings = ColumnOf("warnings");
        // March has two bins: shown with them, but without a fit.
        QCOMPARE(overview->Table->item(2, warnings)->text(), QString("нет данных"));
        QCOMPARE(TableValue(*overview, "bins", 3), std::optional<double>(2));
        QCOMPARE(TableValue(*overview, "auto_kDay", 3), std::nullopt);
        QCOMPARE(TableValue(*overview, "bins", 4), std::optional<double>(8));
        QCOMPARE(overview->Table->item(3, warnings)->text(), QString());
        // The figures name the station and its place.
        QCOMPARE(overview->Caption(0).section(u'\n', 0, 0),
                 QString("Станция трёх сезонов (широта 48,5°; долгота 2,3°; UTC+1)"));
    }

    void sorting() {
        WindowFixture fixture;
        TForm1& form = *fixture.form;
        QVERIFY(StartUp(form));
        OverviewWindow* overview = OpenOverview(form);
        QVERIFY(overview);
        // Header clicks need a window that is laid out, so it is shown before the first one.
        overview->show();
        const int column = ColumnOf("auto_kDay");
        // Reads the column in the order the rows are shown. The value is dereferenced unchecked,
        // which needs a fit in every month; the built-in station is used here for that.
        const auto values = [&] {
            QList<double> kDays;
            for (int month : ShownMonths(*overview))
                kDays << *TableValue(*overview, "auto_kDay", month);
            return kDays;
        };
        ClickHeader(*overview, column);
        QList<double> ascending = values();
        QVERIFY(std::is_sorted(ascending.begin(), ascending.end()));
        // If the values were all equal, both order checks would pass without any sorting, so the
        // ends have to differ.
        QVERIFY(ascending.front() < ascending.back());
        // A second click on the same header turns the order round; read from the back, the values
        // then have to rise.
        ClickHeader(*overview, column);
        QList<double> descending = values();
        QVERIFY(std::is_sorted(descending.rbegin(), descending.rend()));
        // Sorting may move rows but not lose or repeat one: put in order again, the months are
        // still 1 to 12.
        QList<int> months = ShownMonths(*overview);
        std::sort(months.begin(), months.end());
        QCOMPARE(months, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        ClickHeader(*overview, ColumnOf("month"));
        QCOMPARE(ShownMonths(*overview), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    }

    void rowChoosesMonth() {
        WindowFixture fixture;
        TForm1& form = *fixture.form;
        QVERIFY(StartUp(form));
        OverviewWindow* overview = OpenOverview(form);
        QVERIFY(overview);
        overview->show();
        // Sorted, so that the row is not the month's number.
        ClickHeader(*overview, ColumnOf("auto_kDay"));
        const QList<int> shown = ShownMonths(*overview);
        int row = 0;
        // Looks for a row that tells a month from a row number. With months 1, 2, 7 shown first,
        // row 0 is passed as January, row 1 because 2 is its own number, and row 2 is taken, since
        // 7 is not 3. January is passed wherever it stands because it is already chosen, so a
        // click on it would prove nothing.
        while (row < shown.size() && (shown[row] == row + 1 || shown[row] == 1))
            ++row;
        QVERIFY(row < shown.size());
        const int month = shown[row];
        QTableView* table = overview->tblMonths;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(overview->Table->index(row, 0)).center());
        // Choosing a month starts the main window's timer; its list, model and chart are read only
        // once that has stopped.
        QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
        QCOMPARE(form.ListBox1->SelectedRow(), month);
        QCOMPARE(model::MonthNo, month);
        QCOMPARE(overview->Month(), month);
        QVERIFY(overview->DayPlot->chart()->title().contains(
            ui::overview::TextLocale().standaloneMonthName(month)));
        // Kept for comparison with the same month reached through the list. January is chosen in
        // between, so that the second choice is a real change.
        const WindowState chosen(form);
        // The same as a click on the month in the list.
        ClickItem(form, 1);
        QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
        ClickItem(form, month);
        QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
        QVERIFY(WindowState(form) == chosen);
        // Back to January, the month the overview's mean day showed first.
        const int january = ShownMonths(*overview).indexOf(1);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(overview->Table->index(january, 0)).center());
        QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
        QCOMPARE(form.ListBox1->SelectedRow(), 1);
        QCOMPARE(overview->Month(), 1);
        QCOMPARE(fixture.errors, QStringList());
    }

    void monthWithoutSun() {
        // The three seasons' record at 85° north: January lies in the polar night.
        QTemporaryDir dir;
        const QString path =
            SeasonStation(dir, R"("name": "Полярная", "latitude": 85, "longitude": 2.3)");
        WindowFixture fixture;
        TForm1& form = *fixture.form;
        QVERIFY(StartUp(form));
        ui::RunHandler([&] { form.OpenStation(QFile::encodeName(path).toStdString()); });
        QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
        QCOMPARE(fixture.errors, QStringList());
        OverviewWindow* overview = OpenOverview(form);
        QVERIFY(overview);
        const int warnings = ColumnOf("warnings");
        QCOMPARE(overview->Table->item(0, warnings)->text(), QString("Солнце не восходит"));
        // The eight bins are there, so it is the sun and not a lack of data that leaves January
        // without a fit.
        QCOMPARE(TableValue(*overview, "bins", 1), std::optional<double>(8));
        QCOMPARE(TableValue(*overview, "auto_kDay", 1), std::nullopt);
        QCOMPARE(TableValue(*overview, "free_kDay", 1), std::nullopt);
        // July of the same station is fitted, which shows that the reason belongs to the month and
        // not to the whole station.
        QVERIFY(TableValue(*overview, "auto_kDay", 7).has_value());
    }

    // A kNight of 0.01: the fits' numbers are no answer (TGround hundreds of degrees off), and
    // the warnings say so beside them, as the command line's "ill_conditioned" does.
    void undeterminedFitsFlagged() {
        QTemporaryDir dir;
        const QString path = SeasonStation(
            dir, R"("name": "Медленная", "latitude": 48.5, "longitude": 2.3, "kNight": 0.01)");
        WindowFixture fixture;
        TForm1& form = *fixture.form;
        QVERIFY(StartUp(form));
        ui::RunHandler([&] { form.OpenStation(QFile::encodeName(path).toStdString()); });
        QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
        OverviewWindow* overview = OpenOverview(form);
        QVERIFY(overview);
        // Asked for one month, the command line prints one line, so July is lines[0] here but row
        // 6 in the table.
        const CliOutcome cli = RunCli({"fit", "--station", path, "--month", "7"});
        QCOMPARE(cli.lines.size(), 1);
        QVERIFY(cli.lines[0]["ill_conditioned"].toBool());
        const QString warnings = overview->Table->item(6, ColumnOf("warnings"))->text();
        // Each method's warning has its own prefix and the two are joined by a semicolon, so both
        // methods have to be flagged.
        QVERIFY2(warnings.startsWith("Авто: ") && warnings.contains("; МНК: "),
                 qPrintable(warnings));
        QCOMPARE(TableValue(*overview, "auto_kDay", 7),
                 std::optional<double>(cli.lines[0]["kDay"].toDouble()));
        // The mark at the left of the row, the warnings in its tool tip.
        const QStandardItem* flag = overview->Table->item(6, ColumnOf("flag"));
        QCOMPARE(ColumnOf("flag"), 0);
        QVERIFY(!flag->icon().isNull());
        QCOMPARE(flag->toolTip(), warnings);
        // On the chart the month is a hollow point beside the line, its reason in its tool tip.
        overview->show();
        overview->Tabs->setCurrentIndex(0);
        ui::overview::PlotView& plot = *overview->SeasonalPlot;
        QXYSeries* line = nullptr;
        QXYSeries* hollow = nullptr;
        // The series are told apart by object name, not by their position in the chart, which may
        // hold others.
        for (QAbstractSeries* series : plot.chart()->series()) {
            if (series->objectName() == "auto") line = qobject_cast<QXYSeries*>(series);
            if (series->objectName() == "auto_flagged") hollow = qobject_cast<QXYSeries*>(series);
        }
        QVERIFY(line && hollow);
        // The horizontal value of a point is its month's number, a whole number that a double
        // holds exactly, so == is sound.
        const auto july = [](const QXYSeries* series) {
            for (const QPointF& point : series->points())
                if (point.x() == 7) return true;
            return false;
        };
        // July belongs to the hollow series alone; in both, the line would still run through a
        // value that is no answer.
        QVERIFY(!july(line));
        QVERIFY(july(hollow));
        QPointF point;
        for (const QPointF& p : hollow->points())
            if (p.x() == 7) point = p;
        const QString reason = overview->Rows()[6].automatic.warning;
        QVERIFY(!reason.isEmpty());
        QVERIFY(ui::overview::PlotView::HoverText(*hollow, point).contains(reason));
        // The point's place on the screen is known only once the window is laid out and painted.
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        const QImage shown = plot.grab().toImage();
        // From the value to the chart's coordinates, then to the scene's, then to the view's,
        // which are those of the grabbed picture before scaling.
        const QPointF at =
            plot.mapFromScene(plot.chart()->mapToScene(plot.chart()->mapToPosition(point, hollow)));
        // The picture is in device pixels while the point is in logical ones: at a ratio of 2, the
        // point (100, 50) is pixel (200, 100).
        const qreal ratio = shown.devicePixelRatio();
        const QColor centre = shown.pixelColor((at * ratio).toPoint());
        QCOMPARE(centre, QColor(Qt::white));
        // Its ring in the method's colour.
        const QColor blue = ui::overview::MethodColour(ui::overview::Method::Automatic);
        int ring = 0;
        // Samples 13 places on a horizontal line through the centre, from 6 to the left to 6 to
        // the right.
        for (int dx = -6; dx <= 6; ++dx) {
            const QColor c = shown.pixelColor((at * ratio).toPoint() + QPoint(int(dx * ratio), 0));
            // The sum is compared with 90 first, and the result adds 1 or 0 to the count.
            // Differences of 20, 30 and 30 make 80 and count; 30 each make 90 and don't. The
            // margin lets in pixels blended with the background by smoothing.
            ring += std::abs(c.red() - blue.red()) + std::abs(c.green() - blue.green()) +
                        std::abs(c.blue() - blue.blue()) <
                    90;
        }
        // A line through the centre crosses the ring on the left and on the right, hence at least
        // two.
        QVERIFY(ring >= 2);
        // The script's CSV says it by key.
        const QStringList csv =
            QString::fromUtf8(ui::overview::MachineCsv(overview->Rows(), {"Медленная", "10"}))
                .split(u'\n');
        QVERIFY2(csv[7].contains("auto:ill_conditioned:"), qPrintable(csv[7]));
    }

    void mainWindowUntouched() {
        WindowFixture fixture;
        TForm1& form = *fixture.form;
        QVERIFY(StartUp(form));
        // Two days are run first, so that the state to be kept differs from that of a fresh start;
        // a reset by the overview would then be seen.
        QTest::mouseClick(form.btnCalc, Qt::LeftButton);
        QTest::mouseClick(form.btnCalc, Qt::LeftButton);
        const WindowState before(form);
        QVERIFY(OpenOverview(form));
        QCOMPARE(form.Overview->Rows().size(), std::size_t(12));
        QVERIFY(WindowState(form) == before);
        // The next day goes on from where the second one ended.
        const double t = model::t;
        // A snapshot covers only what it lists. Running one more day also shows that the count of
        // days and the model's time carry on instead of starting again.
        QTest::mouseClick(form.btnCalc, Qt::LeftButton);
        QCOMPARE(model::t > t, true);
        QCOMPARE(form.lblHint->text(), form.tr("Пройдено %1 суток").arg(3));
        QCOMPARE(fixture.errors, QStringList());
    }

    void cancelLeavesEverything() {
        WindowFixture fixture;
        TForm1& form = *fixture.form;
        QVERIFY(StartUp(form));
        // A step so small that the table takes seconds, well past the progress dialog's delay.
        form.edDt->setText("0.005");
        QTest::mouseClick(form.btnCalc, Qt::LeftButton);
        const WindowState before(form);
        // OpenOverview returns only when the computation has ended, so the cancelling has to be
        // set up beforehand. The timer fires while the computation lets events through.
        QTimer poll;
        bool cancelled = false;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = form.findChild<QProgressDialog*>();
            // The dialog can exist before it is visible; until it is, the timer simply tries again
            // 5 ms later.
            if (!dialog || !dialog->isVisible()) return;
            poll.stop();
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            cancelled = true;
        });
        poll.start();
        OverviewWindow* overview = OpenOverview(form);
        // Shows that the button was really pressed; otherwise the checks below would be about a
        // computation that ran to its end.
        QVERIFY(cancelled);
        QVERIFY(overview);
        QCOMPARE(fixture.errors, QStringList{"Обзор станции: прервано пользователем."});
        // Cancelling leaves no partial table: no rows, and so nothing to save.
        QVERIFY(overview->Rows().empty());
        QCOMPARE(overview->Table->rowCount(), 0);
        QVERIFY(!overview->actSaveCsv->isEnabled());
        QVERIFY(WindowState(form) == before);
    }

    void stepThatIsNoNumber() {
        WindowFixture fixture;
        TForm1& form = *fixture.form;
        QVERIFY(StartUp(form));
        // A digit followed by the letter O: the whole text has to be refused, not read as 1 up to
        // the letter.
        form.edDt->setText("1O");
        // Taken after the wrong text is entered, so the comparison also shows that the overview
        // does not correct the field.
        const WindowState before(form);
        OverviewWindow* overview = OpenOverview(form);
        QVERIFY(overview);
        QCOMPARE(fixture.errors,
                 QStringList{"Шаг по времени \"1O\" не число: обзор не рассчитан."});
        QVERIFY(overview->Rows().empty());
        QVERIFY(WindowState(form) == before);
    }

    void openedFromTheMenus() {
        WindowFixture fixture;
        TForm1& form = *fixture.form;
        QVERIFY(StartUp(form));
        // The same action object is in both menus, so triggering it once stands for either.
        QVERIFY(form.ListBox1->actions().contains(form.actOverview));
        QVERIFY(form.Export->Menu()->actions().contains(form.actOverview));
        form.actOverview->trigger();
        QVERIFY(form.Overview);
        QCOMPARE(form.Overview->Rows().size(), std::size_t(12));
        QCOMPARE(form.Overview->windowTitle(), QString("Обзор станции"));
    }
};

// Supplies main with the application object that widgets need. The .moc is included because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestOverviewTable)
#include "test_overview_table.moc"
