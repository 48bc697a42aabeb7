// The overview's tab "Проверка по годам": the main window's station validated on a thread of its
// own (each method's hours rebuilt from the test years' daily extremes), shown as a table and a
// chart, and saved as CSV.

#include "overview_window.h"

#include "error_dialog.h"
#include "float_error.h"
#include "form1.h"
#include "message_text.h"
#include "overview_parts.h"
#include "plot_view.h"
#include "save_file_dialog.h"
#include "station_load.h"
#include "table_columns.h"
#include "table_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <functional>

namespace ui::overview {

// The splitter of the validation's table and chart: it gives the table the width of its columns
// whenever it is laid out anew or the table filled, until the user moves it.
class WideningSplitter : public QSplitter {
public:
    // The splitter knows nothing of its contents; widen works out the sizes and sets them.
    // QSplitter emits splitterMoved for a dragged handle and not for setSizes, so widening does
    // not count as the user's move.
    WideningSplitter(QWidget* parent, std::function<void(WideningSplitter&)> widen)
        : QSplitter(Qt::Horizontal, parent), widen_(std::move(widen)) {
        connect(this, &QSplitter::splitterMoved, this, [this] { moved_ = true; });
    }
    void Widen() {
        if (!moved_) widen_(*this);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // The base class lays the children out first, so that widen_ reads the new sizes and not
        // those from before the resize.
        QSplitter::resizeEvent(event);
        Widen();
    }

private:
    std::function<void(WideningSplitter&)> widen_;
    // Never set back: once the user has dragged the handle, the chosen width holds for the
    // splitter's life.
    bool moved_ = false;
};

namespace {

// The test years as typed: "2019" or "2018-2020" (or with an en dash); nothing when empty.
// Throws a UserError for anything else.
std::optional<station::TestYears> ParseTestYears(const QString& typed) {
    const QString text = typed.trimmed();
    // With nothing typed no years are passed to ValidateStation; the field's placeholder tells the
    // user that this means the last year of the record.
    if (text.isEmpty()) return std::nullopt;
    // Anchored at both ends, so extra text is refused. "2018 - 2020" captures 2018 and 2020,
    // "2019" leaves the second group empty. At most four digits are taken, so toInt can't
    // overflow.
    static const QRegularExpression years(
        QStringLiteral(R"(^([0-9]{1,4})\s*(?:[-–]\s*([0-9]{1,4}))?$)"));
    const QRegularExpressionMatch match = years.match(text);
    if (!match.hasMatch())
        throw model::UserError(
            OverviewWindow::tr("Проверочные годы «%1» — не год и не два года через дефис "
                               "(2019 или 2018-2020).")
                .arg(text)
                .toStdString());
    const int first = match.captured(1).toInt();
    // A single year is a range of one: "2019" gives 2019 to 2019.
    const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
    // "2020-2018" is refused rather than swapped; equal years pass.
    if (first > last)
        throw model::UserError(
            OverviewWindow::tr("Проверочные годы «%1»: первый год позже последнего.")
                .arg(text)
                .toStdString());
    return station::TestYears{first, last};
}

} // namespace

// A validation running on its thread: what it shares with the window, which may be gone when
// it ends.
struct OverviewWindow::ValidationRun {
    // Set by the window's thread and read by the run each time it reports progress, hence atomic.
    std::atomic<bool> stop{false};
    // The share done, from 0 to 1, written by the run and read by the window's timer.
    std::atomic<double> done{0};
    // This and failure are not atomic: the run writes them, and the window reads them only after
    // the thread has finished.
    std::optional<station::SkillReport> report;
    std::exception_ptr failure;
    // The escaped name, fixed when the run starts, so that the result keeps it even if another
    // station is opened meanwhile.
    QString station;
};

void OverviewWindow::AddValidationTab() {
    auto* validation = new QWidget;
    edTestYears = new QLineEdit(validation);
    edTestYears->setObjectName("edTestYears");
    edTestYears->setPlaceholderText(OverviewWindow::tr("последний год записи"));
    // Wide enough for two years and for its placeholder, whole.
    const int chrome = edTestYears->sizeHint().width() - 17 * fontMetrics().horizontalAdvance(u'x');
    edTestYears->setFixedWidth(
        chrome + std::max(fontMetrics().horizontalAdvance(QStringLiteral("0000-0000000000")),
                          fontMetrics().horizontalAdvance(edTestYears->placeholderText())));
    btnValidate = new QPushButton(OverviewWindow::tr("&Запустить проверку"), validation);
    btnValidate->setObjectName("btnValidate");
    btnStopValidation = new QPushButton(OverviewWindow::tr("&Остановить"), validation);
    btnStopValidation->setObjectName("btnStopValidation");
    btnStopValidation->setEnabled(false);
    btnValidationCsv = new QPushButton(OverviewWindow::tr("Таблицу пров&ерки в CSV…"), validation);
    btnValidationCsv->setObjectName("btnValidationCsv");
    lblValidation = new QLabel(validation);
    lblValidation->setObjectName("lblValidation");
    lblValidation->setWordWrap(true);
    lblValidation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    tblValidation = new QTableView(validation);
    tblValidation->setObjectName("tblValidation");
    ValidationTable = new QStandardItemModel(this);
    tblValidation->setModel(ValidationTable);
    tblValidation->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblValidation->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblValidation->setTabKeyNavigation(false);
    tblValidation->verticalHeader()->hide();
    tblValidation->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    tblValidation->setAccessibleName(OverviewWindow::tr("Проверка по месяцам и методам"));
    ValidationPlot = new PlotView(validation);
    ValidationPlot->setObjectName("ValidationPlot");
    auto* validationChoice = new QHBoxLayout;
    validationChoice->addWidget(LabelFor(OverviewWindow::tr("Проверочные го&ды:"), edTestYears));
    validationChoice->addWidget(edTestYears);
    validationChoice->addWidget(btnValidate);
    validationChoice->addWidget(btnStopValidation);
    validationChoice->addWidget(btnValidationCsv);
    // Beside the controls, so that the chart keeps the room the other tabs' charts have.
    validationChoice->addWidget(lblValidation, 1);
    // Runs on resizes and after each fill, until the handle is dragged. It only ever widens the
    // table, so a table already wide enough is left alone.
    auto* validationBody = new WideningSplitter(validation, [this](WideningSplitter& splitter) {
        // The table as wide as its columns, as far as the chart keeps its least width.
        const int wanted = tblValidation->horizontalHeader()->length() +
                           2 * tblValidation->frameWidth() +
                           tblValidation->verticalScrollBar()->sizeHint().width();
        const QList<int> sizes = splitter.sizes();
        // A resize may come before both children are in the splitter, and then there is nothing to
        // share out.
        if (sizes.size() != 2 || sizes[0] >= wanted) return;
        const int total = sizes[0] + sizes[1];
        // With 1000 pixels in all, a table that wants 600 and a chart that needs 500, the table
        // gets 500. If that is no more than it has, nothing changes.
        const int table = std::min(wanted, total - ValidationPlot->minimumWidth());
        if (table > sizes[0]) splitter.setSizes({table, total - table});
    });
    validationBody->setObjectName("ValidationSplitter");
    validationBody->addWidget(tblValidation);
    validationBody->addWidget(ValidationPlot);
    validationBody->setChildrenCollapsible(false);
    // Extra width from a larger window goes to the chart.
    validationBody->setStretchFactor(1, 1);
    validationSplitter_ = validationBody;
    auto* validationLayout = new QVBoxLayout(validation);
    validationLayout->addLayout(validationChoice);
    validationLayout->addWidget(validationBody, 1);
    Tabs->addTab(validation, OverviewWindow::tr("Проверка по &годам"));
    // The run only stores its progress; this timer fetches it five times a second, so the label is
    // touched on the window's own thread.
    validationTimer_ = new QTimer(this);
    validationTimer_->setInterval(200);
    connect(btnValidate, &QPushButton::clicked, this,
            [this] { RunHandler([this] { StartValidation(); }); });
    // Enter goes through the button, so it does nothing while the button is disabled and gets the
    // same error handling as a click.
    connect(edTestYears, &QLineEdit::returnPressed, this, [this] {
        if (btnValidate->isEnabled()) btnValidate->click();
    });
    connect(btnStopValidation, &QPushButton::clicked, this, [this] { StopValidation(); });
    connect(btnValidationCsv, &QPushButton::clicked, this,
            [this] { RunHandler([this] { SaveValidationCsv(); }); });
    connect(validationTimer_, &QTimer::timeout, this, [this] {
        // The share becomes a whole percentage: 0.426 is shown as 43.
        if (validationRun_)
            lblValidation->setText(OverviewWindow::tr("Проверка идёт: %1 %")
                                       .arg(std::lround(100 * validationRun_->done.load())));
    });
}

OverviewWindow::~OverviewWindow() {
    // A run still going reads on by itself, for nobody: it is told to stop.
    if (validationRun_) validationRun_->stop = true;
}

// Returns the reason why the station can't be validated, or an empty string if it can. The callers
// use it both as the test and as the message.
QString OverviewWindow::NothingToValidate() const {
    // No loaded station means that the built-in one is in use.
    const LoadedStation* loaded = form_.Station();
    if (!loaded)
        return OverviewWindow::tr(
            "Встроенная станция — это средние сутки месяцев без почасовой записи по годам: "
            "проверять не на чем. Откройте станцию с почасовой записью не короче двух лет.");
    if (loaded->station.file.observations.empty())
        return OverviewWindow::tr("У станции «%1» нет почасовой записи: проверять не на чем. "
                                  "Нужна почасовая запись не короче двух лет.")
            .arg(QString::fromStdString(
                station::EscapeForMessage(loaded->station.file.name, kNameChars)));
    return {};
}

// Sets all the controls for one of two states. Starting also needs a station with hourly records,
// and saving needs a finished result, so neither is switched on merely because no run is going.
void OverviewWindow::SetValidationRunning(bool running) {
    btnValidate->setEnabled(!running && NothingToValidate().isEmpty());
    edTestYears->setEnabled(!running);
    btnStopValidation->setEnabled(running);
    btnValidationCsv->setEnabled(!running && validation_.has_value());
    if (running)
        validationTimer_->start();
    else
        validationTimer_->stop();
}

// Checks the station and the years first, so that a refusal leaves the previous result in place.
// Only then does it drop that result, switch the controls and start the thread.
void OverviewWindow::StartValidation() {
    // One run at a time; a run that was stopped no longer counts, even if its thread is still
    // winding down.
    if (validationRun_) return;
    const QString nothing = NothingToValidate();
    if (!nothing.isEmpty()) {
        lblValidation->setText(nothing);
        return;
    }
    std::optional<station::TestYears> years;
    try {
        years = ParseTestYears(edTestYears->text());
    } catch (const model::UserError& error) {
        // Said where the years are typed, as the validation's other refusals are.
        lblValidation->setText(ErrorText(error));
        return;
    }
    // A copy, so that the thread does not depend on the station the main window holds. Station()
    // is not null here, as NothingToValidate would have given a reason.
    const station::StationFile file = form_.Station()->station.file;
    auto run = std::make_shared<ValidationRun>();
    run->station = QString::fromStdString(station::EscapeForMessage(file.name, kNameChars));
    // Set before ShowValidation, which looks at it to tell a run in progress from an idle tab.
    validationRun_ = run;
    validation_.reset();
    ShowValidation();
    SetValidationRunning(true);
    // Shown at once, as the timer's first tick is still 200 ms away.
    lblValidation->setText(OverviewWindow::tr("Проверка идёт: %1 %").arg(0));
    // The thread's function holds run, file and years by value and not the window, so it can
    // outlast the window.
    QThread* thread = QThread::create([run, file, years] {
        try {
            run->report = station::ValidateStation(file, years, [&run](double done) {
                run->done = done;
                // The progress callback is the only place where a stop takes effect: the exception
                // leaves ValidateStation from inside, so a stop waits for the next report of
                // progress.
                if (run->stop) throw model::Cancelled("stopped");
            });
        } catch (...) {
            // An exception that left the thread's function would end the program, so it is kept
            // and thrown again in ValidationEnded.
            run->failure = std::current_exception();
        }
    });
    // The thread has no parent to delete it, so it deletes itself once finished.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // A run still going when the program ends is stopped and waited for, so that it never reads
    // on while the libraries it uses are torn down.
    connect(qApp, &QCoreApplication::aboutToQuit, thread, [thread, run] {
        run->stop = true;
        thread->wait();
    });
    // With the window as context the call comes on the window's thread, and not at all once the
    // window is gone. It is connected before the start, so that even a very short run is not
    // missed.
    connect(thread, &QThread::finished, this, [this, run] { ValidationEnded(run); });
    thread->start();
}

// Does not wait for the thread. The window lets go of the run at once, so that a new one can start
// while the old one is still on its way to the next progress report.
void OverviewWindow::StopValidation() {
    if (!validationRun_) return;
    validationRun_->stop = true;
    // The run ends on its own; its end is of no interest any more.
    validationRun_.reset();
    SetValidationRunning(false);
    lblValidation->setText(OverviewWindow::tr("Проверка остановлена."));
}

// Takes over the result or the failure of a finished run, on the window's thread.
void OverviewWindow::ValidationEnded(const std::shared_ptr<ValidationRun>& run) {
    // The end of a stopped run arrives late. If run A was stopped and B started, A's end does not
    // match validationRun_ and is ignored, so it can't replace or end B.
    if (run != validationRun_) return;
    // Cleared before ShowValidation, which would otherwise leave the controls as for a run still
    // going.
    validationRun_.reset();
    if (run->failure) {
        QString why;
        // Thrown again only to sort it by type. Cancelled is tried before std::exception, so that
        // a stop is not reported as a failure.
        try {
            std::rethrow_exception(run->failure);
        } catch (const model::Cancelled&) {
            why = OverviewWindow::tr("Проверка остановлена.");
        } catch (const std::exception& error) {
            why = OverviewWindow::tr("Проверка не выполнена: %1").arg(ErrorText(error));
        } catch (...) {
            why = OverviewWindow::tr("Проверка не выполнена: %1").arg(UnknownErrorText());
        }
        ShowValidation();
        // Has to follow ShowValidation, which writes its own text into the same label when there
        // is no result.
        lblValidation->setText(why);
        return;
    }
    // The thread is done with the report, so it can be moved out without a lock.
    validation_ = std::move(run->report);
    validationStation_ = run->station;
    ShowValidation();
}

// Brings the whole tab in line with validation_ and validationRun_: controls, table, label and
// chart. It serves a finished result, a run just started and an idle tab alike, and may be called
// again at will, as the table is rebuilt each time.
void OverviewWindow::ShowValidation() {
    SetValidationRunning(validationRun_ != nullptr);
    const QLocale locale;
    const QLocale words = TextLocale();
    ValidationTable->clear();
    ValidationTable->setHorizontalHeaderLabels(
        {OverviewWindow::tr("Месяц"), OverviewWindow::tr("Метод"), OverviewWindow::tr("Дней"),
         OverviewWindow::tr("RMSE, °C"), OverviewWindow::tr("Смещение, °C"),
         OverviewWindow::tr("Медиана RMSE дня, °C"), OverviewWindow::tr("Ошибка времени макс., ч"),
         OverviewWindow::tr("|Ошибка| времени макс., ч")});
    if (validation_) {
        const auto add = [&](const station::SkillRow& row) {
            QList<QStandardItem*> items;
            // Month 0 marks a summary row over all months; it has no month name and is set in bold
            // below.
            auto* month = new QStandardItem(row.month == 0 ? OverviewWindow::tr("Все месяцы")
                                                           : words.standaloneMonthName(row.month));
            month->setData(row.month, kMonthRole);
            items << month << new QStandardItem(DailyMethodTitle(row.method));
            auto* days = new QStandardItem(locale.toString(row.days));
            days->setData(static_cast<double>(row.days), kValueRole);
            days->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << days;
            for (const double value :
                 {row.rmse, row.bias, row.medianDayRmse, row.maxTimeError, row.maxTimeAbsError}) {
                auto* item = new QStandardItem;
                // A value that is not finite leaves an empty cell without tool tip, as it does in
                // the CSV.
                if (std::isfinite(value)) {
                    item->setText(FixedText(value, kShownDecimals, locale));
                    item->setData(value, kValueRole);
                    item->setToolTip(ExactText(value, locale));
                }
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                items << item;
            }
            if (row.month == 0) {
                QFont bold = font();
                bold.setBold(true);
                for (QStandardItem* item : items)
                    item->setFont(bold);
            }
            ValidationTable->appendRow(items);
        };
        for (const station::SkillRow& row : validation_->rows)
            add(row);
        // The summary rows come after the months, in the same order as in the saved CSV.
        for (const station::SkillRow& row : validation_->overall)
            add(row);
        QStringList fitYears;
        for (const int year : validation_->fitYears)
            fitYears << QString::number(year);
        lblValidation->setText(
            OverviewWindow::tr("%1: проверочные годы %2, подбор по годам %3; дней проверено %4, "
                               "пропущено %5 (значения не покрывают сутки)")
                .arg(validationStation_, YearsText(validation_->test),
                     fitYears.join(QStringLiteral(", ")))
                .arg(validation_->testDays)
                .arg(validation_->daysLeftOut));
    } else if (!validationRun_) {
        const QString nothing = NothingToValidate();
        lblValidation->setText(
            nothing.isEmpty()
                ? OverviewWindow::tr("Каждый день проверочных лет восстанавливается по своим "
                                     "минимуму и максимуму каждым методом, коэффициенты модели "
                                     "подбираются по остальным годам: «Запустить проверку».")
                : nothing);
    }
    tblValidation->resizeColumnsToContents();
    // The columns have to be sized first, because widening measures their total length.
    validationSplitter_->Widen();
    // Called without a result too, so that the chart does not keep showing the previous
    // validation.
    ValidationPlot->Show(FigureChart(kValidationTab));
}

void OverviewWindow::SaveValidationCsv() {
    // The button is disabled without a result; this covers a call by another way.
    if (!validation_) return;
    const QString path = AskSaveFileName(
        this, OverviewWindow::tr("Сохранить таблицу проверки"),
        ProposedPath(QStandardPaths::DocumentsLocation, FileStem(kValidationTab), "csv"),
        OverviewWindow::tr("Таблицы CSV (*.csv)"));
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty()) return;
    // The name saved is that of the station validated, which may not be the one loaded by now.
    Write(path, ValidationCsv(*validation_, validationStation_), InputsOf(form_.Station()));
}

// The lines that describe the validation: the station's name first, then the years and the day
// counts, which are added only when there is a result.
QStringList OverviewWindow::ValidationCaption() const {
    QStringList lines{validationStation_};
    if (validation_) {
        QStringList fitYears;
        for (const int year : validation_->fitYears)
            fitYears << QString::number(year);
        lines << OverviewWindow::tr("Проверка: RMSE по месяцам; проверочные годы %1; подбор по "
                                    "годам %2")
                     .arg(YearsText(validation_->test), fitYears.join(QStringLiteral(", ")));
        lines << OverviewWindow::tr("Дней проверено: %1; пропущено: %2")
                     .arg(validation_->testDays)
                     .arg(validation_->daysLeftOut);
    }
    return lines;
}

} // namespace ui::overview
