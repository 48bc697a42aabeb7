// Taking the chart and the results out of the window: the chart's menu, the PNG, the CSV of the
// last day, the copied results, and writes that fail.

#include "auto_size_label.h"
#include "chart_export.h"
#include "chart_image.h"
#include "day_run.h"
#include "number_text.h"
#include "observed_day.h"
#include "save_file_dialog.h"
#include "saved_state.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// Answers the save dialog with a path chosen beforehand and keeps what it was asked.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(QString answer) {
        previous_ =
            ui::SetSaveFileDialogHook([this, answer = std::move(answer)](
                                          const QString&, const QString& proposed, const QString&) {
                proposals << proposed;
                return answer;
            });
    }
    ~FileDialogAnswer() { ui::SetSaveFileDialogHook(previous_); }
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    QStringList proposals;

private:
    ui::SaveFileDialogHook previous_;
};

QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Files may be at most `bytes` long while it lives; writing past it fails with EFBIG, as a full
// disk fails a write part way through a file.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active = false;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

const QString kCsvHeader = "t_days,hour,T,sample_hour,observed_T,model_T";

} // namespace

class TestWindowExport : public QObject {
    Q_OBJECT
private slots:
    void init() {
        fixture.emplace();
        folder.emplace();
        QVERIFY(StartUp(*fixture->form));
    }
    void cleanup() {
        fixture.reset();
        folder.reset();
    }

    void chartMenu();
    void savesChartAsShown_data();
    void savesChartAsShown();
    void savesLastDayAsCsv();
    void csvOfADayWithFewerStepsThanSamples();
    void copiesResults();
    void failedWrites_data();
    void failedWrites();
    void cancelledDialogWritesNothing();

private:
    std::optional<WindowFixture> fixture;
    std::optional<QTemporaryDir> folder; // a fresh one for each test
};

void TestWindowExport::chartMenu() {
    TForm1& form = *fixture->form;
    QWidget* chart = form.Image1;
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(200, 200),
                            chart->mapToGlobal(QPoint(200, 200)));
    QApplication::sendEvent(chart, &click);
    QMenu* menu = form.Export->Menu();
    QVERIFY(menu->isVisible());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text();
    QCOMPARE(texts, (QStringList{"Сохранить график…", "Сохранить расчет (CSV)…",
                                 "Копировать результаты", "Обзор станции", "Руководство"}));
    QCOMPARE(form.Export->SaveChartAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(form.Export->SaveCsvAction()->shortcut(),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QCOMPARE(form.Export->CopyAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    // No day yet, nothing to write.
    QVERIFY(!form.Export->SaveCsvAction()->isEnabled());
    menu->hide();
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QVERIFY(form.Export->SaveCsvAction()->isEnabled());
}

void TestWindowExport::savesChartAsShown_data() {
    QTest::addColumn<bool>("russian");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << false << "January.png";
    QTest::newRow("Russian") << true << "январь.png";
}

// Ctrl+S: the chart with its picture, sun curve and red day, pixel for pixel as on screen, even
// with the help text over it; proposed as the month's name in the user's pictures folder.
void TestWindowExport::savesChartAsShown() {
    QFETCH(bool, russian);
    QFETCH(QString, name);
    if (russian) QVERIFY(UseRussianLocale());
    TForm1& form = *fixture->form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    const QImage shown = Chart(form).convertToFormat(QImage::Format_RGB32);
    QVERIFY(Count(shown, kRed) > 0 && Count(shown, kGreen) > 0);
    QTest::mouseClick(form.Button1, Qt::LeftButton); // the help text now covers the chart

    const QString path = folder->filePath("chart.png");
    FileDialogAnswer answer(path);
    form.btnCalc->setFocus();
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));
    QCOMPARE(answer.proposals,
             QStringList{QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                             .filePath(name)});
    QImage saved(path, "PNG");
    QCOMPARE(saved.size(), QSize(513, 511));
    QVERIFY(saved.convertToFormat(QImage::Format_RGB32) == shown);
    QCOMPARE(saved.dotsPerMeterX(), 3780); // 96 dots per inch
}

// The CSV holds the drawn day exactly: the rows of the same day run on its own, the samples at
// the observation hours beside the observed values; the window's state is left as it was.
void TestWindowExport::savesLastDayAsCsv() {
    TForm1& form = *fixture->form;
    std::vector<std::pair<double, double>> expected;
    {
        const model::StateGuard keep;
        model::ReadParams(form.Fields());
        model::RunOneDay([&](double t, double T) { expected.emplace_back(t, T); });
    }
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    const std::vector<double> samples = model::Ti;
    const std::span<const double> januaryMeans = model::ObservedValues();
    const std::vector<double> observed(januaryMeans.begin(), januaryMeans.end());
    QCOMPARE(observed.size(), std::size_t(4));
    // Another month chosen since does not lose the day: it is still the last one drawn.
    ClickItem(form, 2);
    QVERIFY(QTest::qWaitFor([&] { return !form.Timer1->Enabled(); }));
    const double t = model::t;
    const double T = model::T;
    const double kDay = model::kDay;

    const QString path = folder->filePath("day.csv");
    FileDialogAnswer answer(path);
    form.Export->SaveCsvAction()->trigger();
    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));
    QCOMPARE(QFileInfo(answer.proposals.value(0)).fileName(), "February.csv");

    const QStringList lines = Read(path).split('\n');
    QCOMPARE(lines.value(0), kCsvHeader);
    QCOMPARE(lines.size(), int(expected.size()) + 2); // the header, the rows, the last newline
    QCOMPARE(lines.last(), QString());
    const char* hours[] = {"0", "6", "12", "18"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto [rowT, rowTemperature] = expected[i];
        QStringList cells{QString::fromStdString(model::FormatShortest(rowT)),
                          QString::fromStdString(model::FormatShortest(rowT * 24)),
                          QString::fromStdString(model::FormatShortest(rowTemperature))};
        if (i < 4)
            cells << hours[i] << QString::fromStdString(model::FormatShortest(observed[i]))
                  << QString::fromStdString(model::FormatShortest(samples[i]));
        else
            cells << ""
                  << ""
                  << "";
        QCOMPARE(lines[int(i) + 1], cells.join(','));
    }
    // The window's state is February's, as before the export.
    QCOMPARE(model::MonthNo, 2);
    QCOMPARE(model::t, t);
    QCOMPARE(model::T, T);
    QCOMPARE(model::kDay, kDay);
}

// A step of a whole day gives two rows; the four samples still each get a row.
void TestWindowExport::csvOfADayWithFewerStepsThanSamples() {
    TForm1& form = *fixture->form;
    form.edDt->setText("1440");
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    QVERIFY2(fixture->errors.isEmpty(), qPrintable(fixture->errors.join('\n')));
    const QString path = folder->filePath("long step.csv");
    FileDialogAnswer answer(path);
    form.Export->SaveCsvAction()->trigger();
    const QStringList lines = Read(path).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[1].startsWith("0,0,"));
    QVERIFY(lines[2].startsWith("1,24,"));
    QVERIFY(lines[3].startsWith(",,,12,"));
    QVERIFY(lines[4].startsWith(",,,18,"));
}

// Ctrl+C outside the fields: the result labels top to bottom, then the fields with their units.
void TestWindowExport::copiesResults() {
    TForm1& form = *fixture->form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    form.edDt->setText("10.0");
    QApplication::clipboard()->clear();
    form.btnCalc->setFocus();
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    const QString expected = QStringList{"Пройдено 1 суток",
                                         "Max_dT = 0.3 гр.С",
                                         "Средн. dTi = 0.2 гр.С",
                                         "Tend - Tbeg = 0.0 гр.С",
                                         "Tmax - Tmin = 1.2 гр.С",
                                         "TGround = " + form.edT0->text() + " гр.C",
                                         "T0 = " + form.edT->text() + " гр.C",
                                         "kNight = " + form.edNight->text() + " 1/сут",
                                         "kDay = " + form.edDay->text() + " гр.C/сут",
                                         "dt = 10.0 мин",
                                         ""}
                                 .join('\n');
    QCOMPARE(QApplication::clipboard()->text(), expected);

    // In a field Ctrl+C copies the field's selection, as everywhere.
    form.edDay->setFocus();
    form.edDay->selectAll();
    QTest::keyClick(form.edDay, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), form.edDay->text());
}

void TestWindowExport::failedWrites_data() {
    QTest::addColumn<bool>("csv");
    QTest::addColumn<QString>("target"); // relative to the test's folder, or absolute
    QTest::addColumn<long>("sizeLimit"); // bytes a file may hold, 0 for no limit
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("pipe"); // a named pipe has the name
    QTest::newRow("chart, no such folder")
        << false << "missing/chart.png" << 0L << "папки \"" << false;
    QTest::newRow("table, no such folder")
        << true << "missing/day.csv" << 0L << "папки \"" << false;
    QTest::newRow("chart, disk full part way")
        << false << "full.png" << 4096L << "File too large" << false;
    QTest::newRow("table, disk full part way")
        << true << "full.csv" << 4096L << "File too large" << false;
    // Never a real device here: run as root, a save that renamed its file over /dev/full would
    // replace the machine's device.
    QTest::newRow("named pipe") << true << "pipe.csv" << 0L << "Это не обычный файл." << true;
}

// The error dialog names the file and the cause; a file already under that name keeps its
// content, and no partly written file is left in the folder.
void TestWindowExport::failedWrites() {
    QFETCH(bool, csv);
    QFETCH(QString, target);
    QFETCH(long, sizeLimit);
    QFETCH(QString, cause);
    QFETCH(bool, pipe);
    TForm1& form = *fixture->form;
    form.edDt->setText("0.1"); // a table of some 14,400 rows, 700 KB
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    const QString path = QDir(folder->path()).absoluteFilePath(target);
    const bool inFolder = !target.contains('/');
    if (pipe)
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (inFolder)
        QVERIFY(Write(path, "old"));
    const QStringList before = QDir(folder->path()).entryList(QDir::Files);

    FileDialogAnswer answer(path);
    {
        std::optional<FileSizeLimit> limit;
        if (sizeLimit > 0) {
            limit.emplace(rlim_t(sizeLimit));
            QVERIFY(limit->active);
        }
        (csv ? form.Export->SaveCsvAction() : form.Export->SaveChartAction())->trigger();
    }
    QCOMPARE(fixture->errors.size(), 1);
    const QString message = fixture->errors[0];
    QVERIFY2(message.startsWith("Не удалось сохранить файл \"" + path + "\". "),
             qPrintable(message));
    QVERIFY2(message.contains(cause), qPrintable(message));
    if (pipe)
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    else if (inFolder)
        QCOMPARE(Read(path), "old");
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), before);
    QCOMPARE(CommandButtonsEnabled(form), kAllCommands);
}

void TestWindowExport::cancelledDialogWritesNothing() {
    TForm1& form = *fixture->form;
    QTest::mouseClick(form.btnCalc, Qt::LeftButton);
    FileDialogAnswer answer("");
    form.Export->SaveChartAction()->trigger();
    form.Export->SaveCsvAction()->trigger();
    QCOMPARE(answer.proposals.size(), 2);
    QVERIFY(fixture->errors.isEmpty());
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
}

QTEST_MAIN(TestWindowExport)
#include "test_window_export.moc"
