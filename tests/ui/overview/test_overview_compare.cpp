// The overview beside the command line's other fits: the extended model and the empirical shapes
// in the table with the numbers of `diurnal-temp-cli fit --model extended` and `--method NAME`,
// none of them until asked; and the tab "Проверка по годам" with the numbers of `validate`'s
// computation, run off the window's thread, stopped, refused with a line that says why.

#include "cli_runner.h"
#include "daily/daily_skill.h"
#include "figure_dialog.h"
#include "overview_fixture.h"
#include "plot_view.h"
#include "plots.h"
#include "save_file_dialog.h"
#include "station_file.h"
#include "table_text.h"

#include <QChart>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXYSeries>

#include <cmath>
#include <map>
#include <numbers>

namespace {

using ui::overview::Compared;
using ui::overview::OverviewWindow;

// The table's column of the heading key `key`, or -1.
int ColumnOfKey(OverviewWindow& overview, const QString& key) {
    for (int c = 0; c < overview.Table->columnCount(); ++c)
        if (overview.Table->horizontalHeaderItem(c)->data(OverviewWindow::kKeyRole).toString() ==
            key)
            return c;
    return -1;
}

const QStandardItem* Cell(OverviewWindow& overview, int column, int month) {
    for (int row = 0; row < overview.Table->rowCount(); ++row)
        if (overview.Table->item(row, 0)->data(OverviewWindow::kMonthRole).toInt() == month)
            return overview.Table->item(row, column);
    return nullptr;
}

// The compare menu's choice of this text, as the user picks it.
bool Choose(OverviewWindow& overview, const QString& text) {
    for (QAction* action : overview.mnuCompare->actions())
        if (action->text() == text) {
            action->trigger();
            return true;
        }
    return false;
}

// The command line's line of each month it fitted, by month.
std::map<int, QJsonObject> FitLines(const QStringList& args) {
    std::map<int, QJsonObject> lines;
    for (const QJsonObject& line : RunCli(QStringList{"fit", "--all"} + args).lines)
        if (line.contains("Rms")) lines[line["month"].toInt()] = line;
    return lines;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A station at 50° N, 10° E with an hourly record of the years `first`..`last` on its own clock:
// a daily wave warmest at 15:00 on a seasonal mean, its mean and swing changing from day to day.
QString HourlyStation(const QTemporaryDir& dir, int first, int last) {
    QByteArray record = "time,temperature\n";
    const double pi = std::numbers::pi;
    for (QDate date(first, 1, 1); date.year() <= last; date = date.addDays(1)) {
        const int day = static_cast<int>(date.toJulianDay() % 100000);
        const double mean =
            8 - 12 * std::cos(2 * pi * (date.dayOfYear() - 15) / 365.0) + 1.5 * std::sin(day * 1.3);
        const double swing = 4 + 2 * std::sin(day * 0.7);
        for (int hour = 0; hour < 24; ++hour)
            record += QStringLiteral("%1T%2:00,%3\n")
                          .arg(date.toString(Qt::ISODate))
                          .arg(hour, 2, 10, QChar('0'))
                          .arg(mean - swing * std::cos(2 * pi * (hour - 3) / 24), 0, 'f', 2)
                          .toUtf8();
    }
    Write(dir.filePath("hourly.csv"), record);
    Write(dir.filePath("station.json"),
          R"({"name": "Синтетическая", "latitude": 50, "longitude": 10, "utc_offset": 1,
              "observations": "hourly.csv", "time_column": "time",
              "temperature_column": "temperature"})");
    return dir.filePath("station.json");
}

// The same place with a daily record only.
QString DailyStation(const QTemporaryDir& dir) {
    Write(dir.filePath("daily.csv"), "date,tmin,tmax\n2019-01-10,-7.5,-1.25\n2019-07-01,12.5,27\n");
    Write(dir.filePath("daily_only.json"),
          R"({"name": "Суточная", "latitude": 50, "longitude": 10, "utc_offset": 1,
              "daily": "daily.csv"})");
    return dir.filePath("daily_only.json");
}

// The main window started, `station` opened in it (none: the built-in one), its overview open.
struct Opened {
    WindowFixture fixture;
    OverviewWindow* overview = nullptr;
    bool Open(const QString& station, const QString& step = "10") {
        TForm1& form = *fixture.form;
        if (!StartUp(form)) return false;
        if (!station.isEmpty()) {
            ui::RunHandler([&] { form.OpenStation(QFile::encodeName(station).toStdString()); });
            if (!QTest::qWaitFor([&] { return !form.Timer1->Enabled(); })) return false;
        }
        form.edDt->setText(step);
        overview = OpenOverview(form);
        return overview && !overview->Rows().empty();
    }
};

} // namespace

class TestOverviewCompare : public QObject {
    Q_OBJECT
private slots:
    void comparedEqualsCommandLine_data() {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("step");
        QTest::newRow("built-in") << QString() << "10";
        QTest::newRow("three seasons") << kSeasons << "10";
        // Three bins: every shape of three parameters is refused, the others fit.
        QTest::newRow("one month, 15 min") << kOneMonth << "15";
    }
    void comparedEqualsCommandLine() {
        QFETCH(QString, station);
        QFETCH(QString, step);
        Opened opened;
        QVERIFY(opened.Open(station, step));
        OverviewWindow& overview = *opened.overview;
        // Nothing beside the model's fits at first: the table as ever.
        const int columns =
            static_cast<int>(ui::overview::Columns(ui::overview::Column::Screen).size());
        QCOMPARE(overview.Table->columnCount(), columns);
        QVERIFY(overview.ComparedShown().empty());
        QVERIFY(!overview.Rows().front().comparedFitted);

        QVERIFY(Choose(overview, "Со всеми"));
        QCOMPARE(opened.fixture.errors, QStringList());
        QCOMPARE(overview.ComparedShown().size(), ui::overview::kComparedCount);
        QCOMPARE(overview.Table->columnCount(),
                 columns + 2 * static_cast<int>(ui::overview::kComparedCount));

        QStringList args{"--step", step};
        if (!station.isEmpty()) args << "--station" << station;
        const struct {
            const char* key;
            QStringList method;
        } fits[] = {{"extended", {"--model", "extended"}},
                    {"parton_logan", {"--method", "parton-logan"}},
                    {"linvill", {"--method", "linvill"}},
                    {"wave", {"--method", "wave"}},
                    {"cesaraccio", {"--method", "cesaraccio"}},
                    {"harmonic", {"--method", "harmonic"}},
                    {"harmonic2", {"--method", "harmonic2"}}};
        int compared = 0, refused = 0;
        for (const auto& [key, method] : fits) {
            const std::map<int, QJsonObject> lines = FitLines(args + method);
            for (const char* value : {"Rms", "MaxDev"}) {
                const int column = ColumnOfKey(overview, QStringLiteral("%1_%2").arg(key, value));
                QVERIFY2(column >= 0, key);
                for (int month = 1; month <= 12; ++month) {
                    const QStandardItem* cell = Cell(overview, column, month);
                    QVERIFY(cell);
                    const QVariant shown = cell->data(OverviewWindow::kValueRole);
                    const auto line = lines.find(month);
                    if (line == lines.end()) {
                        // No line of the command line: no number here either.
                        QVERIFY2(!shown.isValid(),
                                 qPrintable(QStringLiteral("%1 %2").arg(key).arg(month)));
                        if (overview.Rows()[static_cast<std::size_t>(month - 1)].status ==
                            ui::overview::MonthStatus::Fitted) {
                            // A refused fit says why in its cell's tool tip.
                            QVERIFY(!cell->toolTip().isEmpty());
                            ++refused;
                        }
                        continue;
                    }
                    QVERIFY2(shown.isValid(),
                             qPrintable(QStringLiteral("%1 %2").arg(key).arg(month)));
                    QCOMPARE(shown.toDouble(), line->second[value].toDouble());
                    ++compared;
                }
            }
        }
        // The month of three bins is too short for any of them; the others fit.
        if (station == kOneMonth)
            QVERIFY(refused > 0);
        else
            QVERIFY(compared > 0);

        // The files hold what the screen does: the script's CSV ends with the same keys.
        const QByteArray csv =
            ui::overview::MachineCsv(overview.Rows(), {"s", step}, overview.ComparedShown());
        QVERIFY(csv.left(csv.indexOf('\n')).endsWith("harmonic2_Rms,harmonic2_MaxDev"));

        // One of them alone, then none: the table as ever again.
        QVERIFY(Choose(overview, "Линвилл"));
        QCOMPARE(overview.Table->columnCount(), columns + 2);
        QVERIFY(ColumnOfKey(overview, "linvill_Rms") == columns);
        QVERIFY(Choose(overview, "Ни с чем"));
        QCOMPARE(overview.Table->columnCount(), columns);
        QCOMPARE(opened.fixture.errors, QStringList());
    }

    // The validation of a station of three years: the table and the chart hold the numbers of
    // the computation `validate` prints, for the default test year and for years typed.
    void validationEqualsValidate_data() {
        QTest::addColumn<QString>("years");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("default: the last year") << QString() << 2018 << 2018;
        QTest::newRow("typed") << "2016-2017" << 2016 << 2017;
    }
    void validationEqualsValidate() {
        QFETCH(QString, years);
        QFETCH(int, first);
        QFETCH(int, last);
        const QTemporaryDir dir;
        const QString station = HourlyStation(dir, 2016, 2018);
        Opened opened;
        QVERIFY(opened.Open(station));
        OverviewWindow& overview = *opened.overview;
        overview.Tabs->setCurrentIndex(OverviewWindow::kValidationTab);
        QVERIFY(overview.btnValidate->isEnabled());
        QVERIFY(!overview.btnStopValidation->isEnabled());
        overview.edTestYears->setText(years);
        QTest::mouseClick(overview.btnValidate, Qt::LeftButton);
        QVERIFY(overview.ValidationRunning());
        QVERIFY(!overview.btnValidate->isEnabled());
        QVERIFY(overview.btnStopValidation->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return !overview.ValidationRunning(); }, 120000));
        QVERIFY2(overview.Validation().has_value(), qPrintable(overview.lblValidation->text()));
        QVERIFY(overview.btnValidate->isEnabled());
        QVERIFY(!overview.btnStopValidation->isEnabled());
        QVERIFY(overview.btnValidationCsv->isEnabled());

        const station::SkillReport expected = station::ValidateStation(
            station::ReadStationFile(QFile::encodeName(station).toStdString()),
            years.isEmpty() ? std::nullopt : std::optional<station::TestYears>({first, last}));
        QCOMPARE(overview.Validation()->test.first, first);
        QCOMPARE(overview.Validation()->test.last, last);
        std::vector<station::SkillRow> rows = expected.rows;
        rows.insert(rows.end(), expected.overall.begin(), expected.overall.end());
        QCOMPARE(overview.ValidationTable->rowCount(), static_cast<int>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const int row = static_cast<int>(i);
            const station::SkillRow& skill = rows[i];
            QCOMPARE(
                overview.ValidationTable->item(row, 0)->data(OverviewWindow::kMonthRole).toInt(),
                skill.month);
            QCOMPARE(overview.ValidationTable->item(row, 1)->text(),
                     ui::overview::DailyMethodTitle(skill.method));
            QCOMPARE(
                overview.ValidationTable->item(row, 2)->data(OverviewWindow::kValueRole).toDouble(),
                static_cast<double>(skill.days));
            const double figures[] = {skill.rmse, skill.bias, skill.medianDayRmse,
                                      skill.maxTimeError, skill.maxTimeAbsError};
            for (int c = 0; c < 5; ++c)
                QCOMPARE(overview.ValidationTable->item(row, 3 + c)
                             ->data(OverviewWindow::kValueRole)
                             .toDouble(),
                         figures[c]);
        }
        // The summary line names the years, the chart one line of RMSE per method and month.
        QVERIFY(overview.lblValidation->text().contains(ui::overview::YearsText({first, last})));
        QChart* chart = overview.ValidationPlot->chart();
        QCOMPARE(chart->series().size(), 5);
        for (QAbstractSeries* series : chart->series()) {
            const auto* line = qobject_cast<QXYSeries*>(series);
            QVERIFY(line);
            QCOMPARE(line->count(), 12);
            for (const QPointF& point : line->points()) {
                const auto skill = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
                    return r.month == qRound(point.x()) &&
                           model::DailyMethodName(r.method) == line->objectName().toStdString();
                });
                QVERIFY(skill != rows.end());
                QCOMPARE(point.y(), skill->rmse);
            }
        }
        // Its CSV holds the same rows, the summary's last.
        const QByteArray csv = ui::overview::ValidationCsv(*overview.Validation(), "s");
        QCOMPARE(csv.count('\n'), static_cast<qsizetype>(rows.size() + 1));
        QVERIFY(csv.contains("\nall,model,"));
        if (years.isEmpty()) {
            // Drawn: each method's line in its colour on the screen's chart.
            QCoreApplication::processEvents();
            const QImage drawn = overview.ValidationPlot->grab().toImage();
            for (const model::DailyMethod method : model::DailyMethods())
                QVERIFY2(Count(drawn, ui::overview::DailyMethodColour(method)) > 20,
                         model::DailyMethodName(method).data());
            // Exported as the other tabs are: its CSV, its figure (Ctrl+S), and in "Экспорт
            // всего…" both beside the table's files.
            const QTemporaryDir out;
            const auto answer = [](const QString& path) {
                return ui::SetSaveFileDialogHook(
                    [path](const QString&, const QString&, const QString&) { return path; });
            };
            ui::SaveFileDialogHook previous = answer(out.filePath("v.csv"));
            QTest::mouseClick(overview.btnValidationCsv, Qt::LeftButton);
            ui::SetSaveFileDialogHook(previous);
            QFile written(out.filePath("v.csv"));
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(),
                     ui::overview::ValidationCsv(*overview.Validation(), "Синтетическая"));
            const ui::overview::FigureHook figureHook =
                ui::overview::SetFigureHook([](const ui::overview::FigureChoice& proposed, bool) {
                    ui::overview::FigureChoice choice = proposed;
                    choice.size = {8, 6, 100};
                    choice.format = ui::overview::FigureFormat::Png;
                    return std::optional(choice);
                });
            previous = answer(out.filePath("v.png"));
            ui::RunHandler([&] { overview.SaveFigure(); });
            ui::SetSaveFileDialogHook(previous);
            QImage figure(out.filePath("v.png"));
            QVERIFY(!figure.isNull());
            QVERIFY(Count(figure, ui::overview::DailyMethodColour(model::DailyMethod::Model)) > 0);
            const ui::overview::FolderHook folderHook =
                ui::overview::SetFolderHook([&](const QString&) { return out.path(); });
            const QString folder = overview.ExportAll();
            ui::overview::SetFolderHook(folderHook);
            ui::overview::SetFigureHook(figureHook);
            const QStringList files = QDir(folder).entryList(QDir::Files);
            QVERIFY2(files.contains("Синтетическая - проверка - 2018.csv"),
                     qPrintable(files.join(u'|')));
            QVERIFY(files.contains("Синтетическая - проверка - 2018.png"));
            QCOMPARE(overview.Caption(OverviewWindow::kValidationTab).split(u'\n').value(0),
                     QString("Синтетическая"));
        }
        // A new station in the main window drops the result.
        ui::RunHandler([&] { opened.fixture.form->actBuiltInStationExecute(); });
        QVERIFY(!overview.Validation().has_value());
        QVERIFY(!overview.btnValidate->isEnabled());
        QCOMPARE(opened.fixture.errors, QStringList());
    }

    // Where there is nothing to validate on, the tab says why in one line, and the button stays
    // usable wherever trying makes sense.
    void validationSaysWhy_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("years");
        QTest::addColumn<bool>("canRun");
        QTest::addColumn<QString>("line");
        QTest::newRow("built-in") << "built-in" << QString() << false
                                  << "Встроенная станция — это средние сутки месяцев без "
                                     "почасовой записи";
        QTest::newRow("daily record only")
            << "daily" << QString() << false << "Встроенная станция — это средние сутки";
        QTest::newRow("one year") << "one year" << QString() << true
                                  << "в нём один год (2018), а один год проверить нельзя";
        QTest::newRow("years without values") << "two years"
                                              << "2030" << true << "за проверочные годы 2030";
        QTest::newRow("not years") << "two years"
                                   << "последний" << true << "не год и не два года через дефис";
        QTest::newRow("years reversed") << "two years"
                                        << "2018-2017" << true << "первый год позже последнего";
    }
    void validationSaysWhy() {
        QFETCH(QString, kind);
        QFETCH(QString, years);
        QFETCH(bool, canRun);
        QFETCH(QString, line);
        const QTemporaryDir dir;
        QString station;
        if (kind == "daily") station = DailyStation(dir);
        if (kind == "one year") station = HourlyStation(dir, 2018, 2018);
        if (kind == "two years") station = HourlyStation(dir, 2017, 2018);
        Opened opened;
        QVERIFY(opened.Open(station));
        OverviewWindow& overview = *opened.overview;
        if (kind == "daily") {
            // The window refuses a station without an hourly record, saying why, and keeps the
            // built-in one, which the tab speaks of.
            QCOMPARE(opened.fixture.errors.size(), 1);
            QVERIFY2(opened.fixture.errors[0].contains("только суточная запись"),
                     qPrintable(opened.fixture.errors[0]));
            QVERIFY(!opened.fixture.form->Station());
            opened.fixture.errors.clear();
        }
        overview.Tabs->setCurrentIndex(OverviewWindow::kValidationTab);
        QCOMPARE(overview.btnValidate->isEnabled(), canRun);
        if (canRun) {
            overview.edTestYears->setText(years);
            QTest::mouseClick(overview.btnValidate, Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&] { return !overview.ValidationRunning(); }, 120000));
            // The buttons come back after the error.
            QVERIFY(overview.btnValidate->isEnabled());
            QVERIFY(overview.edTestYears->isEnabled());
            QVERIFY(!overview.btnStopValidation->isEnabled());
        }
        QVERIFY(!overview.Validation().has_value());
        QVERIFY(!overview.btnValidationCsv->isEnabled());
        QVERIFY2(overview.lblValidation->text().contains(line),
                 qPrintable(overview.lblValidation->text()));
        QVERIFY(overview.lblValidation->isVisible());
        QCOMPARE(overview.ValidationTable->rowCount(), 0);
        QCOMPARE(opened.fixture.errors, QStringList());
    }

    // "Остановить" ends a run at once: the buttons come back, nothing is shown, and a new run
    // gives the whole result.
    void validationStops() {
        const QTemporaryDir dir;
        const QString station = HourlyStation(dir, 2016, 2018);
        Opened opened;
        QVERIFY(opened.Open(station));
        OverviewWindow& overview = *opened.overview;
        overview.Tabs->setCurrentIndex(OverviewWindow::kValidationTab);
        QTest::mouseClick(overview.btnValidate, Qt::LeftButton);
        QVERIFY(overview.ValidationRunning());
        QTest::mouseClick(overview.btnStopValidation, Qt::LeftButton);
        QVERIFY(!overview.ValidationRunning());
        QVERIFY(overview.btnValidate->isEnabled());
        QVERIFY(!overview.btnStopValidation->isEnabled());
        QVERIFY(overview.lblValidation->text().contains("остановлена"));
        QVERIFY(!overview.Validation().has_value());
        QTest::mouseClick(overview.btnValidate, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !overview.ValidationRunning(); }, 120000));
        QVERIFY(overview.Validation().has_value());
        QCOMPARE(overview.Validation()->overall.size(), std::size_t{5});
        QCOMPARE(opened.fixture.errors, QStringList());
    }

    // The keyboard reaches the new controls: the tab and the field by their mnemonics, the
    // compare button by its own.
    void mnemonics() {
        Opened opened;
        QVERIFY(opened.Open({}));
        OverviewWindow& overview = *opened.overview;
        overview.activateWindow();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &overview; }));
        overview.Buttons[1]->setFocus();
        const auto alt = [&](char16_t key) {
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                Qt::Key(QChar(key).unicode()), QString(QChar(key).toLower()),
                                Qt::AltModifier);
        };
        alt(u'Г'); // the tab "Проверка по годам"
        QVERIFY(QTest::qWaitFor(
            [&] { return overview.Tabs->currentIndex() == OverviewWindow::kValidationTab; }));
        alt(u'Д'); // its field of the test years
        QVERIFY(QTest::qWaitFor([&] { return overview.edTestYears->hasFocus(); }));
        QVERIFY(overview.Buttons.back()->text().contains(u'&'));
        QCOMPARE(overview.Buttons.back()->defaultAction(), overview.actCompare);
    }
};

QTEST_MAIN(TestOverviewCompare)
#include "test_overview_compare.moc"
