// The overview window itself: its command row and the step, the table above the tabs, where it
// opens, and how it follows the main window's station and month and computes them anew.

#include "overview_window.h"

#include "error_dialog.h"
#include "flow_layout.h"
#include "form1.h"
#include "long_work.h"
#include "message_text.h"
#include "overview_keys.h"
#include "overview_parts.h"
#include "plot_view.h"
#include "progress.h"
#include "state.h"
#include "station_load.h"
#include "window_font.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ui::overview {
namespace {

// The window as it opens on a screen with room for it; less where there is less.
constexpr QSize kPreferredSize(1240, 860);
// The charts keep room for their titles, labels and legend at any split: they never elide.
constexpr QSize kMinPlotSize(480, 300);

QAction* MakeAction(QWidget* owner, const char* name, const QString& text,
                    const QKeySequence& shortcut) {
    auto* action = new QAction(QString(text).remove(u'&'), owner);
    action->setObjectName(name);
    // The button shows the text with its mnemonic.
    action->setIconText(text);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    if (!shortcut.isEmpty())
        action->setToolTip(QStringLiteral("%1 (%2)").arg(
            action->text(), shortcut.toString(QKeySequence::NativeText)));
    owner->addAction(action);
    return action;
}

// Connects an action to a command of the window, which shows whatever error ends it.
template <typename Command> void OnTrigger(QAction* action, QObject* context, Command command) {
    QObject::connect(action, &QAction::triggered, context,
                     [command] { RunHandler([&] { command(); }); });
}

} // namespace

OverviewWindow::OverviewWindow(TForm1& form) : QWidget(&form, Qt::Window), form_(form) {
    setObjectName("OverviewWindow");
    setWindowTitle(OverviewWindow::tr("Обзор станции"));
    setFont(WindowFont());

    actRecompute =
        MakeAction(this, "actRecompute", OverviewWindow::tr("&Пересчитать"), RecomputeKey());
    actSaveFigure = MakeAction(this, "actSaveFigure", OverviewWindow::tr("Сохранить &рисунок…"),
                               SaveFigureKey());
    actExportAll = MakeAction(this, "actExportAll", OverviewWindow::tr("&Экспорт всего…"), {});
    actSaveCsv =
        MakeAction(this, "actSaveCsv", OverviewWindow::tr("&Таблица в CSV…"), SaveTableKey());
    actSaveSpreadsheetCsv =
        MakeAction(this, "actSaveSpreadsheetCsv", OverviewWindow::tr("Т&аблица для Excel…"), {});
    actCopyTable =
        MakeAction(this, "actCopyTable", OverviewWindow::tr("&Копировать таблицу"), CopyTableKey());
    actResetZoom =
        MakeAction(this, "actResetZoom", OverviewWindow::tr("С&бросить масштаб"), ResetZoomKey());
    actCompare = MakeAction(this, "actCompare", OverviewWindow::tr("Сравнить с &формами…"), {});
    actCompare->setToolTip(OverviewWindow::tr(
        "Добавить в таблицу Rms и MaxDev расширенной модели и эмпирических форм, подобранных к "
        "средним суткам каждого месяца"));
    MakeCompareMenu();
    // The commands wrap onto more rows where the window is narrow (a projector's 1024 pixels);
    // the step stands at the right end of the last row.
    auto* commands = new FlowLayout(2);
    for (QAction* action : {actRecompute, actSaveFigure, actExportAll, actSaveCsv,
                            actSaveSpreadsheetCsv, actCopyTable, actResetZoom, actCompare}) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("btn") + action->objectName().mid(3));
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::TabFocus);
        if (action == actCompare) button->setPopupMode(QToolButton::InstantPopup);
        commands->addWidget(button);
        Buttons.push_back(button);
    }

    edStep = new QLineEdit(this);
    edStep->setObjectName("edStep");
    edStep->setText(form.edDt->text());
    edStep->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    QLabel* stepLabel = LabelFor(OverviewWindow::tr("&Шаг, мин:"), edStep);
    lblStale = new QLabel(this);
    lblStale->setObjectName("lblStale");
    lblStale->setStyleSheet(QStringLiteral("color: #a03000"));
    lblStale->hide();
    lblStatus = new QLabel(this);
    lblStatus->setObjectName("lblStatus");
    auto* step = new QWidget(this);
    step->setObjectName("StepPart");
    auto* stepLayout = new QHBoxLayout(step);
    stepLayout->setContentsMargins(0, 0, 0, 0);
    stepLayout->setSpacing(2);
    stepLayout->addWidget(stepLabel);
    stepLayout->addWidget(edStep);
    commands->addWidget(step);
    commands->setAlignment(step, Qt::AlignRight);

    MakeMonthTable();

    Tabs = new QTabWidget(this);
    Tabs->setObjectName("Tabs");

    AddSeasonalTab();
    AddDayTab();
    AddStationsTab();
    AddValidationTab();
    for (PlotView* plot : {SeasonalPlot, DayPlot, StationsPlot, ValidationPlot})
        plot->setMinimumSize(kMinPlotSize);

    auto* tablePart = new QWidget;
    auto* tableLayout = new QVBoxLayout(tablePart);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(2);
    auto* tableHeading = new QHBoxLayout;
    tableHeading->addWidget(lblStep);
    tableHeading->addWidget(lblStale, 1);
    tableHeading->addWidget(lblStatus);
    tableLayout->addLayout(tableHeading);
    tableLayout->addWidget(tblMonths, 1);
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName("Splitter");
    Splitter->addWidget(tablePart);
    Splitter->addWidget(Tabs);
    Splitter->setStretchFactor(1, 1);
    Splitter->setChildrenCollapsible(false);
    // Everything in a view that scrolls where the screen is smaller than the window's least
    // size (1920 × 1080 at 2×): the commands and the table's twelve months come first.
    auto* content = new QWidget;
    content->setObjectName("Content");
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(commands);
    layout->addWidget(Splitter, 1);
    Scroll = new QScrollArea(this);
    Scroll->setObjectName("Scroll");
    Scroll->setFrameShape(QFrame::NoFrame);
    Scroll->setFocusPolicy(Qt::NoFocus);
    Scroll->setWidgetResizable(true);
    Scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Scroll);

    // Tab: the commands, the step, the table, the tabs and what the tab shown holds.
    for (QToolButton* button : Buttons)
        tabOrder_.push_back(button);
    for (QWidget* next : std::initializer_list<QWidget*>{
             edStep, tblMonths, Tabs->tabBar(), cbQuantity, cbStationsQuantity, cbStationsMethod,
             lstStations, btnAddStation, btnRemoveStation, edTestYears, btnValidate,
             btnStopValidation, btnValidationCsv, tblValidation})
        tabOrder_.push_back(next);
    for (std::size_t i = 1; i < tabOrder_.size(); ++i)
        setTabOrder(tabOrder_[i - 1], tabOrder_[i]);

    OnTrigger(actRecompute, this, [this] { Recompute(); });
    OnTrigger(actSaveFigure, this, [this] { SaveFigure(); });
    OnTrigger(actExportAll, this, [this] { ExportAll(); });
    OnTrigger(actSaveCsv, this, [this] { SaveTableCsv(false); });
    OnTrigger(actSaveSpreadsheetCsv, this, [this] { SaveTableCsv(true); });
    OnTrigger(actCopyTable, this, [this] { CopyTable(); });
    connect(actResetZoom, &QAction::triggered, this, [this] {
        for (PlotView* plot : {SeasonalPlot, DayPlot, StationsPlot, ValidationPlot})
            plot->ResetZoom();
    });
    connect(edStep, &QLineEdit::textChanged, this, [this] { ShowStale(); });
    connect(edStep, &QLineEdit::returnPressed, this, [this] {
        if (actRecompute->isEnabled()) actRecompute->trigger();
    });
    connect(&form, &TForm1::StationShown, this, [this] { FollowStation(); });
    connect(&form, &TForm1::MonthShown, this, [this](int month) { FollowMonth(month); });
    FillTable();
    ShowValidation();
}

void OverviewWindow::Recompute() {
    const std::string step = edStep->text().trimmed().toStdString();
    const std::shared_ptr<const LoadedStation> shared = form_.SharedStation();
    const LoadedStation* loaded = shared.get();
    const int shown = stationShown_;
    std::vector<MonthRow> rows;
    // The stations beside it at the same step, so that the chart compares like with like.
    std::vector<std::vector<MonthRow>> othersRows;
    {
        const DisabledWhile commands = form_.DisableCommands();
        LongWork work(this, OverviewWindow::tr("Обзор станции"));
        const double shares = 1.0 + static_cast<double>(others_.size());
        {
            const model::ProgressScope share(0, 1 / shares);
            const StationInput input{loaded ? &loaded->station : nullptr,
                                     loaded ? &loaded->starts : nullptr};
            {
                const model::ProgressScope part(0, beside_.empty() ? 1 : 0.5);
                rows = ComputeMonthTable(input, step);
            }
            if (!beside_.empty()) {
                const model::ProgressScope part(0.5, 1);
                ComputeComparison(input, step, rows);
            }
        }
        for (std::size_t i = 0; i < others_.size(); ++i) {
            const model::ProgressScope share((1.0 + i) / shares, (2.0 + i) / shares);
            othersRows.push_back(
                ComputeMonthTable({&others_[i].loaded->station, &others_[i].loaded->starts}, step));
        }
    }
    rows_ = std::move(rows);
    for (std::size_t i = 0; i < others_.size(); ++i)
        others_[i].rows = std::move(othersRows[i]);
    step_ = step;
    stationComputed_ = shown;
    computedStation_ = shared;
    const QLocale locale = TextLocale();
    if (loaded) {
        stationName_ = QString::fromStdString(
            station::EscapeForMessage(loaded->station.file.name, kNameChars));
        stationKey_ = QString::fromStdString(loaded->station.file.name);
        const station::StationFile& file = loaded->station.file;
        place_ = OverviewWindow::tr("широта %1°; долгота %2°; UTC%3%4")
                     .arg(locale.toString(file.latitude), locale.toString(file.longitude),
                          file.utc_offset < 0 ? locale.negativeSign() : QStringLiteral("+"),
                          locale.toString(std::abs(file.utc_offset)));
    } else {
        stationName_ = OverviewWindow::tr("Встроенная станция 2007 г.");
        stationKey_ = QStringLiteral("built-in");
        place_.clear();
    }
    // The mean day shown first is the main window's month.
    month_ = model::MonthNo >= 1 && model::MonthNo <= 12 ? model::MonthNo : 1;
    FillTable();
}

void OverviewWindow::Open() {
    if (!placed_) {
        placed_ = true;
        Place();
    }
    show();
    raise();
    activateWindow();
    if (rows_.empty() || stationComputed_ != stationShown_) Recompute();
}

bool OverviewWindow::focusNextPrevChild(bool next) {
    // The order above, whatever Qt's chain holds between: the tab widget around its bar, the
    // charts' views. A control that cannot take the focus now (greyed, on a tab not shown) is
    // passed over.
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), QApplication::focusWidget());
    if (at == tabOrder_.end()) return QWidget::focusNextPrevChild(next);
    const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
    std::ptrdiff_t index = at - tabOrder_.begin();
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        index = (index + (next ? 1 : count - 1)) % count;
        QWidget* candidate = tabOrder_[static_cast<std::size_t>(index)];
        if (candidate->isVisible() && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // Where the window scrolls, the control comes into sight, whole where it fits.
            const QRect shown(candidate->mapTo(Scroll->widget(), QPoint()), candidate->size());
            Scroll->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + 4,
                                  shown.height() / 2 + 4);
            return true;
        }
    }
    return true;
}

void OverviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        Place();
    }
}

void OverviewWindow::Place() {
    const QScreen* screen = form_.screen() ? form_.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // The frame is the window system's; before it is known, a usual one.
    QMargins frame(frameGeometry().left() - geometry().left(),
                   frameGeometry().top() - geometry().top(),
                   frameGeometry().right() - geometry().right(),
                   frameGeometry().bottom() - geometry().bottom());
    if (frame.isNull()) frame = QMargins(4, 30, 4, 4);
    const QSize room(free.width() - frame.left() - frame.right(),
                     free.height() - frame.top() - frame.bottom());
    const QSize size = kPreferredSize.boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room));
    resize(size);
    // Beside the main window where it fits, always within the free area.
    QPoint at = form_.frameGeometry().topRight() + QPoint(8, 0);
    if (at.x() + frame.left() + size.width() + frame.right() > free.right() + 1)
        at.setX(free.right() + 1 - size.width() - frame.left() - frame.right());
    at.setX(std::max(at.x(), free.left()));
    at.setY(std::clamp(
        at.y(), free.top(),
        std::max(free.top(), free.bottom() + 1 - size.height() - frame.top() - frame.bottom())));
    move(at);
    // The table shows its twelve months with its heading and scroll bar; the charts the rest.
    const int rowsHeight = 12 * tblMonths->verticalHeader()->defaultSectionSize();
    const int tableHeight = rowsHeight + tblMonths->horizontalHeader()->sizeHint().height() +
                            tblMonths->horizontalScrollBar()->sizeHint().height() +
                            2 * tblMonths->frameWidth() + lblStep->sizeHint().height() + 4;
    // Never fewer: where the screen is short, the window scrolls instead.
    Splitter->widget(0)->setMinimumHeight(tableHeight);
    Splitter->setSizes({tableHeight, std::max(1, Splitter->height() - tableHeight)});
}

void OverviewWindow::FollowStation() {
    ++stationShown_;
    // The validation is of the station shown: another one drops it, and stops a run.
    StopValidation();
    validation_.reset();
    ShowValidation();
    if (!isVisible()) {
        ShowStale();
        return;
    }
    // After the main window's handler has ended: the work runs on its own.
    QTimer::singleShot(0, this, [this] {
        if (stationComputed_ != stationShown_) RunHandler([this] { Recompute(); });
    });
}

void OverviewWindow::FollowMonth(int month) {
    if (month < 1 || month > 12 || stationComputed_ != stationShown_ || rows_.empty()) return;
    if (month != month_) {
        month_ = month;
        ShowDay();
    }
    SelectRow(month);
}

bool OverviewWindow::Stale() const {
    return !rows_.empty() && (stationComputed_ != stationShown_ ||
                              edStep->text().trimmed() != QString::fromStdString(step_));
}

void OverviewWindow::ShowStale() {
    QStringList why;
    if (!rows_.empty()) {
        if (stationComputed_ != stationShown_)
            why << OverviewWindow::tr("главное окно показывает другую станцию");
        if (edStep->text().trimmed() != QString::fromStdString(step_))
            why << OverviewWindow::tr("шаг изменён на «%1»").arg(edStep->text().trimmed());
    }
    lblStale->setText(why.isEmpty() ? QString()
                                    : OverviewWindow::tr("Таблица устарела: %1. Пересчитать: F5.")
                                          .arg(why.join(QStringLiteral("; "))));
    lblStale->setVisible(!why.isEmpty());
    actRecompute->setEnabled(rows_.empty() || !why.isEmpty());
}

QString OverviewWindow::StationTitle() const {
    return place_.isEmpty() ? stationName_ : QStringLiteral("%1 (%2)").arg(stationName_, place_);
}

} // namespace ui::overview
