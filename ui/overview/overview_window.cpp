#include "overview_window.h"

#include "error_dialog.h"
#include "figure.h"
#include "float_error.h"
#include "form1.h"
#include "list_box.h"
#include "long_work.h"
#include "message_text.h"
#include "overview_keys.h"
#include "plot_view.h"
#include "progress.h"
#include "save_file.h"
#include "save_file_dialog.h"
#include "state.h"
#include "station_file_choice.h"
#include "station_load.h"
#include "table_columns.h"
#include "table_text.h"
#include "window_font.h"

#include <QAbstractAxis>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <atomic>
#include <cmath>
#include <exception>
#include <string_view>

namespace ui::overview {
namespace {

// The station's name in lists and captions: the user's text, escaped and cut like the main
// window's heading.
constexpr std::size_t kNameChars = 200;
// On screen the table shows what the fields show: three decimals. The files hold every digit.
constexpr int kShownDecimals = 3;
// A file name proposed: the station, the plot and the month, cut to this many characters.
constexpr int kStemChars = 120;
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

// A label for a control: its mnemonic reaches the control, and a screen reader names the control
// by the label, not by its value.
QLabel* LabelFor(const QString& text, QWidget* control) {
    auto* label = new QLabel(text);
    label->setBuddy(control);
    control->setAccessibleName(QString(text).remove(u'&').remove(u':'));
    return label;
}

QString StepText(const std::string& step) {
    return OverviewWindow::tr("шаг %1 мин").arg(QString::fromStdString(step));
}

// A text fit for a file name on any system: no separators of folders, no characters a system
// refuses, no dots or spaces at the ends.
QString FileNameText(QString text) {
    for (QChar& c : text)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = u'_';
    text = text.simplified().left(kStemChars);
    while (text.endsWith(u'.') || text.endsWith(u' '))
        text.chop(1);
    while (text.startsWith(u'.') || text.startsWith(u' '))
        text.remove(0, 1);
    return text.isEmpty() ? QStringLiteral("_") : text;
}

const char* QuantityKey(Quantity quantity) {
    switch (quantity) {
    case Quantity::kDay:
        return "kDay";
    case Quantity::kNight:
        return "kNight";
    case Quantity::TGround:
        return "TGround";
    case Quantity::Rms:
        return "Rms";
    }
    return "";
}

// A name that no file or folder in `folder` has yet: `stem`, or `stem (2)`, `stem (3)` ….
QString FreeName(const QDir& folder, const QString& stem) {
    QString name = stem;
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1 (%2)").arg(stem).arg(n);
    return name;
}

void Write(const QString& path, const QByteArray& data, const std::vector<std::string>& inputs) {
    SaveFile(
        path, [&](QIODevice& file) { WriteAll(file, data.constData(), data.size()); }, inputs);
}

// The compare menu's choices beside the fits one by one.
constexpr int kCompareNone = -1;
constexpr int kCompareAll = -2;

std::vector<Compared> ComparedOf(int choice) {
    if (choice == kCompareAll) return {std::begin(kCompared), std::end(kCompared)};
    if (choice >= 0 && choice < static_cast<int>(kComparedCount))
        return {kCompared[static_cast<std::size_t>(choice)]};
    return {};
}

int ChoiceOf(const std::vector<Compared>& beside) {
    if (beside.empty()) return kCompareNone;
    if (beside.size() == kComparedCount) return kCompareAll;
    return static_cast<int>(beside.front());
}

// The test years as typed: "2019" or "2018-2020" (or with an en dash); nothing when empty.
// Throws a UserError for anything else.
std::optional<station::TestYears> ParseTestYears(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return std::nullopt;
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
    const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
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
    std::atomic<bool> stop{false};
    std::atomic<double> done{0};
    std::optional<station::SkillReport> report;
    std::exception_ptr failure;
    QString station;
};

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
    mnuCompare = new QMenu(this);
    mnuCompare->setObjectName("mnuCompare");
    auto* compareGroup = new QActionGroup(mnuCompare);
    const auto addChoice = [&](const QString& text, int choice) {
        QAction* item = mnuCompare->addAction(text);
        item->setCheckable(true);
        item->setData(choice);
        item->setActionGroup(compareGroup);
        connect(item, &QAction::triggered, this,
                [this, choice] { RunHandler([&] { SetCompared(ComparedOf(choice)); }); });
    };
    addChoice(OverviewWindow::tr("Ни с чем"), kCompareNone);
    addChoice(OverviewWindow::tr("Со всеми"), kCompareAll);
    mnuCompare->addSeparator();
    for (std::size_t i = 0; i < kComparedCount; ++i)
        addChoice(ComparedName(kCompared[i]), static_cast<int>(i));
    actCompare->setMenu(mnuCompare);
    CheckCompared();
    auto* commands = new QHBoxLayout;
    commands->setSpacing(2);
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
    commands->addStretch(1);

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
    commands->addWidget(stepLabel);
    commands->addWidget(edStep);

    tblMonths = new QTableView(this);
    tblMonths->setObjectName("tblMonths");
    Table = new QStandardItemModel(this);
    Table->setSortRole(kValueRole);
    tblMonths->setModel(Table);
    tblMonths->setSortingEnabled(true);
    tblMonths->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblMonths->setSelectionMode(QAbstractItemView::SingleSelection);
    tblMonths->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table; the arrows move within it.
    tblMonths->setTabKeyNavigation(false);
    tblMonths->verticalHeader()->hide();
    tblMonths->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    tblMonths->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lblStep = LabelFor(OverviewWindow::tr("&Месяцы:"), tblMonths);
    lblStep->setObjectName("lblStep");
    tblMonths->setAccessibleName(OverviewWindow::tr("Месяцы"));

    Tabs = new QTabWidget(this);
    Tabs->setObjectName("Tabs");

    auto* seasonal = new QWidget;
    cbQuantity = new QComboBox(seasonal);
    cbQuantity->setObjectName("cbQuantity");
    for (Quantity quantity : kQuantities)
        cbQuantity->addItem(QuantityTitle(quantity), static_cast<int>(quantity));
    SeasonalPlot = new PlotView(seasonal);
    SeasonalPlot->setObjectName("SeasonalPlot");
    auto* seasonalChoice = new QHBoxLayout;
    seasonalChoice->addWidget(LabelFor(OverviewWindow::tr("&Величина:"), cbQuantity));
    seasonalChoice->addWidget(cbQuantity);
    seasonalChoice->addStretch(1);
    auto* seasonalLayout = new QVBoxLayout(seasonal);
    seasonalLayout->addLayout(seasonalChoice);
    seasonalLayout->addWidget(SeasonalPlot, 1);
    Tabs->addTab(seasonal, OverviewWindow::tr("&Ход по месяцам"));

    DayPlot = new PlotView;
    DayPlot->setObjectName("DayPlot");
    Tabs->addTab(DayPlot, OverviewWindow::tr("&Средние сутки месяца"));

    auto* stations = new QWidget;
    cbStationsQuantity = new QComboBox(stations);
    cbStationsQuantity->setObjectName("cbStationsQuantity");
    for (Quantity quantity : kQuantities)
        cbStationsQuantity->addItem(QuantityTitle(quantity), static_cast<int>(quantity));
    cbStationsMethod = new QComboBox(stations);
    cbStationsMethod->setObjectName("cbStationsMethod");
    for (Method method : kMethods)
        cbStationsMethod->addItem(MethodName(method), static_cast<int>(method));
    lstStations = new QListWidget(stations);
    lstStations->setObjectName("lstStations");
    lstStations->setMaximumWidth(260);
    btnAddStation = new QPushButton(OverviewWindow::tr("&Добавить станцию…"), stations);
    btnAddStation->setObjectName("btnAddStation");
    btnRemoveStation = new QPushButton(OverviewWindow::tr("&Убрать станцию"), stations);
    btnRemoveStation->setObjectName("btnRemoveStation");
    StationsPlot = new PlotView(stations);
    StationsPlot->setObjectName("StationsPlot");
    auto* choice = new QHBoxLayout;
    choice->addWidget(LabelFor(OverviewWindow::tr("В&еличина:"), cbStationsQuantity));
    choice->addWidget(cbStationsQuantity);
    choice->addWidget(LabelFor(OverviewWindow::tr("Мет&од:"), cbStationsMethod));
    choice->addWidget(cbStationsMethod);
    choice->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addWidget(LabelFor(OverviewWindow::tr("Станц&ии:"), lstStations));
    side->addWidget(lstStations, 1);
    side->addWidget(btnAddStation);
    side->addWidget(btnRemoveStation);
    auto* body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(StationsPlot, 1);
    auto* stationsLayout = new QVBoxLayout(stations);
    stationsLayout->addLayout(choice);
    stationsLayout->addLayout(body, 1);
    Tabs->addTab(stations, OverviewWindow::tr("Ста&нции рядом"));

    auto* validation = new QWidget;
    edTestYears = new QLineEdit(validation);
    edTestYears->setObjectName("edTestYears");
    edTestYears->setPlaceholderText(OverviewWindow::tr("последний год записи"));
    edTestYears->setMaximumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("0000-0000000000")));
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
    auto* validationBody = new QSplitter(Qt::Horizontal, validation);
    validationBody->addWidget(tblValidation);
    validationBody->addWidget(ValidationPlot);
    validationBody->setChildrenCollapsible(false);
    validationBody->setStretchFactor(1, 1);
    auto* validationLayout = new QVBoxLayout(validation);
    validationLayout->addLayout(validationChoice);
    validationLayout->addWidget(validationBody, 1);
    Tabs->addTab(validation, OverviewWindow::tr("Проверка по &годам"));
    validationTimer_ = new QTimer(this);
    validationTimer_->setInterval(200);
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(commands);
    layout->addWidget(Splitter, 1);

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
    connect(btnValidate, &QPushButton::clicked, this,
            [this] { RunHandler([this] { StartValidation(); }); });
    connect(edTestYears, &QLineEdit::returnPressed, this, [this] {
        if (btnValidate->isEnabled()) btnValidate->click();
    });
    connect(btnStopValidation, &QPushButton::clicked, this, [this] { StopValidation(); });
    connect(btnValidationCsv, &QPushButton::clicked, this,
            [this] { RunHandler([this] { SaveValidationCsv(); }); });
    connect(validationTimer_, &QTimer::timeout, this, [this] {
        if (validationRun_)
            lblValidation->setText(OverviewWindow::tr("Проверка идёт: %1 %")
                                       .arg(std::lround(100 * validationRun_->done.load())));
    });
    connect(edStep, &QLineEdit::textChanged, this, [this] { ShowStale(); });
    connect(edStep, &QLineEdit::returnPressed, this, [this] {
        if (actRecompute->isEnabled()) actRecompute->trigger();
    });
    connect(cbQuantity, &QComboBox::currentIndexChanged, this, [this] { ShowSeasonal(); });
    connect(cbStationsQuantity, &QComboBox::currentIndexChanged, this, [this] { ShowStations(); });
    connect(cbStationsMethod, &QComboBox::currentIndexChanged, this, [this] { ShowStations(); });
    connect(btnAddStation, &QPushButton::clicked, this, [this] {
        RunHandler([this] {
            const QString path = ChooseStationFile(this);
            if (!path.isEmpty()) AddStation(QFile::encodeName(path).toStdString());
        });
    });
    connect(btnRemoveStation, &QPushButton::clicked, this,
            [this] { RunHandler([this] { RemoveStation(lstStations->currentRow()); }); });
    // The arrows show a month's day here; a click or Enter chooses it in the main window too.
    connect(tblMonths->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid()) return;
                const int month = Table->item(current.row(), 0)->data(kMonthRole).toInt();
                if (month != month_ && month >= 1 && month <= 12) {
                    month_ = month;
                    ShowDay();
                }
            });
    const auto chosen = [this](const QModelIndex& index) {
        if (index.isValid()) RowChosen(Table->item(index.row(), 0)->data(kMonthRole).toInt());
    };
    connect(tblMonths, &QAbstractItemView::clicked, this, chosen);
    connect(tblMonths, &QAbstractItemView::activated, this, chosen);
    connect(&form, &TForm1::StationShown, this, [this] { FollowStation(); });
    connect(&form, &TForm1::MonthShown, this, [this](int month) { FollowMonth(month); });
    FillTable();
    ShowValidation();
}

OverviewWindow::~OverviewWindow() {
    // A run still going reads on by itself, for nobody: it is told to stop.
    if (validationRun_) validationRun_->stop = true;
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

void OverviewWindow::SelectRow(int month) {
    for (int row = 0; row < Table->rowCount(); ++row) {
        if (Table->item(row, 0)->data(kMonthRole).toInt() != month) continue;
        following_ = true;
        tblMonths->selectionModel()->setCurrentIndex(
            Table->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        following_ = false;
        return;
    }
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

void OverviewWindow::FillTable() {
    const QLocale locale;
    const QLocale words = TextLocale();
    const std::vector<Column> columns = Columns(Column::Screen, beside_);
    Table->clear();
    QStringList headings;
    for (const Column& column : columns)
        headings << QCoreApplication::translate("Overview", column.title);
    Table->setHorizontalHeaderLabels(headings);
    for (std::size_t c = 0; c < columns.size(); ++c)
        Table->horizontalHeaderItem(static_cast<int>(c))
            ->setData(QString::fromLatin1(columns[c].key), kKeyRole);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const MonthRow& row : rows_) {
        QList<QStandardItem*> items;
        const QString warnings = Warnings(row);
        for (const Column& column : columns) {
            auto* item = new QStandardItem;
            item->setData(row.month, kMonthRole);
            switch (column.kind) {
            case Column::Kind::Alert:
                item->setData(warnings.isEmpty() ? 0 : 1, kValueRole);
                if (!warnings.isEmpty()) {
                    item->setIcon(warning);
                    item->setToolTip(warnings);
                    item->setData(warnings, Qt::AccessibleTextRole);
                }
                break;
            case Column::Kind::Month:
                item->setText(words.standaloneMonthName(row.month));
                item->setData(row.month, kValueRole);
                break;
            case Column::Kind::Number:
                if (const std::optional<double> value = column.number(row)) {
                    item->setText(column.key == std::string_view("bins")
                                      ? locale.toString(row.Bins())
                                      : FixedText(*value, kShownDecimals, locale));
                    item->setData(*value, kValueRole);
                    item->setToolTip(ExactText(*value, locale));
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                } else if (const FitOutcome<ComparedResult>* fit = ComparedOutcome(column, row)) {
                    // A fit beside the model's that stopped: why, in the empty cell's tool tip.
                    item->setToolTip(fit->warning);
                }
                break;
            case Column::Kind::Flag: {
                const bool edge = row.freeKNight.result && row.freeKNight.result->kNightAtEdge;
                item->setText(edge ? OverviewWindow::tr("да") : QString());
                item->setData(edge ? 1 : 0, kValueRole);
                break;
            }
            case Column::Kind::Warning:
                item->setText(warnings);
                item->setToolTip(warnings);
                item->setData(warnings, kValueRole);
                break;
            case Column::Kind::Station:
            case Column::Kind::Step:
                break;
            }
            if (row.status != MonthStatus::Fitted) item->setForeground(Qt::gray);
            items << item;
        }
        Table->appendRow(items);
    }
    tblMonths->resizeColumnsToContents();
    // The warnings' column as wide as the view leaves it; a cell's tool tip holds all of it.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].kind == Column::Kind::Warning) {
            const int warnings = static_cast<int>(c);
            tblMonths->setColumnWidth(warnings, std::min(tblMonths->columnWidth(warnings), 400));
        }
    lblStep->setText(
        rows_.empty()
            ? OverviewWindow::tr("&Месяцы:")
            : OverviewWindow::tr("&Месяцы: %1; %2")
                  .arg(QString(stationName_).replace(QStringLiteral("&"), QStringLiteral("&&")),
                       StepText(step_)));
    const bool filled = !rows_.empty();
    for (QAction* action :
         {actSaveFigure, actExportAll, actSaveCsv, actSaveSpreadsheetCsv, actCopyTable})
        action->setEnabled(filled);
    btnAddStation->setEnabled(filled);
    ShowStale();
    ShowSeasonal();
    ShowDay();
    ShowStations();
    if (filled) SelectRow(month_);
}

void OverviewWindow::ShowSeasonal() {
    SeasonalPlot->Show(FigureChart(kSeasonalTab));
}

void OverviewWindow::ShowDay() {
    DayPlot->Show(FigureChart(kDayTab));
}

void OverviewWindow::ShowStations() {
    lstStations->clear();
    int index = 0;
    if (!rows_.empty())
        lstStations->addItem(
            new QListWidgetItem(QIcon(QPixmap::fromImage(StationSwatch(index++))), stationName_));
    for (const Other& other : others_)
        lstStations->addItem(
            new QListWidgetItem(QIcon(QPixmap::fromImage(StationSwatch(index++))), other.name));
    btnRemoveStation->setEnabled(!others_.empty());
    StationsPlot->Show(FigureChart(kStationsTab));
}

QChart* OverviewWindow::FigureChart(int tab, bool asShown) const {
    const QString step = QString::fromStdString(step_);
    QChart* chart = nullptr;
    if (tab == kDayTab) {
        if (rows_.empty()) return new QChart;
        chart = MonthDayChart(rows_[static_cast<std::size_t>(month_ - 1)], step);
    } else if (tab == kValidationTab) {
        if (!validation_) return new QChart;
        chart = ValidationChart(*validation_);
    } else if (tab == kStationsTab) {
        std::vector<StationRows> stations;
        if (!rows_.empty()) stations.push_back({stationName_, &rows_});
        for (const Other& other : others_)
            stations.push_back({other.name, &other.rows});
        chart = StationsChart(stations,
                              static_cast<Quantity>(cbStationsQuantity->currentData().toInt()),
                              static_cast<Method>(cbStationsMethod->currentData().toInt()), step);
    } else {
        chart =
            SeasonalChart(rows_, static_cast<Quantity>(cbQuantity->currentData().toInt()), step);
    }
    // Zoomed as the screen shows it: the same axes in the same order.
    const PlotView* plot = tab == kDayTab          ? DayPlot
                           : tab == kStationsTab   ? StationsPlot
                           : tab == kValidationTab ? ValidationPlot
                                                   : SeasonalPlot;
    if (asShown && plot && plot->chart() && plot->Zoomed()) {
        const QList<QAbstractAxis*> shown = plot->chart()->axes();
        const QList<QAbstractAxis*> made = chart->axes();
        for (qsizetype i = 0; i < std::min(shown.size(), made.size()); ++i) {
            const auto* from = qobject_cast<const QValueAxis*>(shown[i]);
            auto* to = qobject_cast<QValueAxis*>(made[i]);
            if (from && to) to->setRange(from->min(), from->max());
        }
    }
    return chart;
}

void OverviewWindow::RowChosen(int month) {
    if (month < 1 || month > 12 || following_) return;
    if (month != month_) {
        month_ = month;
        ShowDay();
    }
    // The main window follows only while it shows the station of the table and takes input:
    // not while a command of its own runs. The month it shows already is left as it is, with
    // the days drawn over it.
    if (LongWork::Running() || stationComputed_ != stationShown_ || !form_.btnCalc->isEnabled() ||
        form_.ListBox1->SelectedRow() == month)
        return;
    QListWidgetItem* item = form_.ListBox1->item(month);
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
    form_.ListBox1->setCurrentRow(month);
    RunHandler([this] { form_.ListBox1Click(); });
}

QString OverviewWindow::StationTitle() const {
    return place_.isEmpty() ? stationName_ : QStringLiteral("%1 (%2)").arg(stationName_, place_);
}

QString OverviewWindow::Caption(int tab) const {
    const QLocale locale = TextLocale();
    const auto number = [](double value) { return NumberText(value, kShownDecimals); };
    const auto with = [&](const QString& name, double value, Quantity quantity) {
        return QStringLiteral("%1 = %2 %3").arg(name, number(value), QuantityUnit(quantity));
    };
    QStringList lines{StationTitle()};
    const QString step = StepText(step_);
    if (tab == kDayTab && !rows_.empty()) {
        const MonthRow& row = rows_[static_cast<std::size_t>(month_ - 1)];
        QStringList head{locale.standaloneMonthName(month_), step};
        if (row.status == MonthStatus::Fitted)
            head << OverviewWindow::tr("kNight месяца у Автоподбора и МНК: %1")
                        .arg(with(QStringLiteral("kNight"), row.kNight, Quantity::kNight));
        lines << head.join(QStringLiteral("; "));
        const auto fitLine = [&](Method method, const QStringList& values) {
            QString line =
                QStringLiteral("%1: %2").arg(MethodName(method), values.join(QStringLiteral("; ")));
            const QString reason = NoAnswer(row, method);
            if (!reason.isEmpty())
                line += QStringLiteral(" — ") + OverviewWindow::tr("нет ответа: %1").arg(reason);
            lines << line;
        };
        if (const auto& fit = row.automatic.result)
            fitLine(Method::Automatic, {with(QStringLiteral("kDay"), fit->kDay, Quantity::kDay),
                                        with(QStringLiteral("Rms"), fit->Rms, Quantity::Rms)});
        if (const auto& fit = row.leastSquares.result)
            fitLine(Method::LeastSquares,
                    {with(QStringLiteral("kDay"), fit->kDay, Quantity::kDay),
                     with(QStringLiteral("TGround"), fit->TGround, Quantity::TGround),
                     with(QStringLiteral("Rms"), fit->Rms, Quantity::Rms)});
        if (const auto& fit = row.freeKNight.result)
            fitLine(Method::FreeKNight,
                    {with(QStringLiteral("kDay"), fit->kDay, Quantity::kDay),
                     with(QStringLiteral("kNight"), fit->kNight, Quantity::kNight),
                     with(QStringLiteral("TGround"), fit->TGround, Quantity::TGround),
                     with(QStringLiteral("Rms"), fit->Rms, Quantity::Rms)});
        if (row.status == MonthStatus::NoSun)
            lines << OverviewWindow::tr("Солнце не восходит: подбора нет");
        if (row.status == MonthStatus::NoData)
            lines << OverviewWindow::tr("Нет данных: подбора нет");
    } else if (tab == kValidationTab) {
        lines[0] = validationStation_;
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
    } else if (tab == kStationsTab) {
        QStringList names{StationTitle()};
        for (const Other& other : others_)
            names << other.name;
        lines[0] = names.join(QStringLiteral("; "));
        lines << QStringLiteral("%1: %2; %3; %4")
                     .arg(OverviewWindow::tr("Год по месяцам"), cbStationsQuantity->currentText(),
                          cbStationsMethod->currentText(), step);
    } else {
        QStringList methods;
        for (Method method : kMethods)
            methods << MethodName(method);
        lines << QStringLiteral("%1: %2; %3; %4")
                     .arg(OverviewWindow::tr("Год по месяцам"), cbQuantity->currentText(),
                          methods.join(QStringLiteral("; ")), step);
        lines << OverviewWindow::tr(
            "Автоподбор и МНК — при kNight месяца; пустые значки — подбор без ответа");
    }
    return lines.join(u'\n');
}

QString OverviewWindow::FileStem(int tab) const {
    const QLocale locale = TextLocale();
    QStringList parts{stationName_};
    switch (tab) {
    case kSeasonalTab:
        parts << OverviewWindow::tr("ход по месяцам")
              << QString::fromLatin1(
                     QuantityKey(static_cast<Quantity>(cbQuantity->currentData().toInt())));
        break;
    case kDayTab:
        parts << OverviewWindow::tr("средние сутки") << locale.standaloneMonthName(month_);
        break;
    case kValidationTab:
        parts[0] = validationStation_;
        parts << OverviewWindow::tr("проверка");
        if (validation_) parts << YearsText(validation_->test);
        break;
    case kStationsTab:
        parts << OverviewWindow::tr("станции рядом")
              << QString::fromLatin1(
                     QuantityKey(static_cast<Quantity>(cbStationsQuantity->currentData().toInt())))
              << QString::fromLatin1(
                     MethodKey(static_cast<Method>(cbStationsMethod->currentData().toInt())));
        break;
    default:
        parts << OverviewWindow::tr("таблица месяцев");
        break;
    }
    return FileNameText(parts.join(QStringLiteral(" - ")));
}

QString OverviewWindow::ProposedPath(int location, const QString& stem,
                                     const QString& suffix) const {
    QString folder =
        QStandardPaths::writableLocation(static_cast<QStandardPaths::StandardLocation>(location));
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(stem + u'.' + suffix);
}

void OverviewWindow::SaveTableCsv(bool spreadsheet) {
    if (rows_.empty()) return;
    const QString path =
        AskSaveFileName(this,
                        spreadsheet ? OverviewWindow::tr("Сохранить таблицу для Excel")
                                    : OverviewWindow::tr("Сохранить таблицу"),
                        ProposedPath(QStandardPaths::DocumentsLocation, FileStem(-1), "csv"),
                        OverviewWindow::tr("Таблицы CSV (*.csv)"));
    if (path.isEmpty()) return;
    Write(path,
          spreadsheet ? SpreadsheetCsv(rows_, QLocale(), beside_)
                      : MachineCsv(rows_, {stationKey_, QString::fromStdString(step_)}, beside_),
          InputsOf(form_.Station()));
}

void OverviewWindow::CopyTable() {
    if (rows_.empty()) return;
    QGuiApplication::clipboard()->setText(ClipboardText(rows_, QLocale(), beside_));
}

void OverviewWindow::WriteFigure(int tab, const QString& path, const FigureChoice& choice) const {
    Write(path, FigureBytes(FigureChart(tab), Caption(tab), choice.size, choice.format),
          InputsOf(form_.Station()));
}

void OverviewWindow::SaveFigure() {
    if (rows_.empty()) return;
    const int tab = Tabs->currentIndex();
    if (tab == kValidationTab && !validation_)
        throw model::UserError(
            OverviewWindow::tr("Проверки ещё нет: сначала «Запустить проверку».").toStdString());
    QStringList filters{OverviewWindow::tr("Рисунки PNG (*.png)"),
                        OverviewWindow::tr("Рисунки SVG (*.svg)"),
                        OverviewWindow::tr("Документы PDF (*.pdf)")};
    // The format chosen last first.
    filters.move(static_cast<int>(figure_.format), 0);
    const QString path = AskSaveFileName(
        this, OverviewWindow::tr("Сохранить рисунок"),
        ProposedPath(QStandardPaths::PicturesLocation, FileStem(tab), Suffix(figure_.format)),
        filters.join(QStringLiteral(";;")));
    if (path.isEmpty()) return;
    FigureChoice proposed = figure_;
    proposed.format = FormatOf(path);
    const std::optional<FigureChoice> choice = AskFigure(this, proposed, false);
    if (!choice) return;
    figure_ = *choice;
    WriteFigure(tab, path, *choice);
}

QString OverviewWindow::ExportAll() {
    if (rows_.empty()) return {};
    const QString parent =
        AskFolder(this, OverviewWindow::tr("Экспорт всего: папка"),
                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (parent.isEmpty()) return {};
    const std::optional<FigureChoice> choice = AskFigure(this, figure_, true);
    if (!choice) return {};
    figure_ = *choice;
    // A new folder of its own: nothing of the user's is overwritten.
    QDir into(parent);
    const QString name = FreeName(into, FileNameText(stationName_ + QStringLiteral(" - ") +
                                                     OverviewWindow::tr("обзор") +
                                                     QStringLiteral(" - ") + StepText(step_)));
    if (!into.mkdir(name))
        throw model::UserError(OverviewWindow::tr("Не удалось создать папку \"%1\".")
                                   .arg(into.filePath(name))
                                   .toStdString());
    const QDir folder(into.filePath(name));
    const QString suffix = Suffix(choice->format);
    int written = 0;
    const auto save = [&](const QString& stem, const QByteArray& data) {
        Write(folder.filePath(stem), data, InputsOf(form_.Station()));
        ++written;
    };
    const DisabledWhile commands = form_.DisableCommands();
    LongWork work(this, OverviewWindow::tr("Экспорт всего"));
    save(FileStem(-1) + QStringLiteral(".csv"),
         MachineCsv(rows_, {stationKey_, QString::fromStdString(step_)}, beside_));
    save(FileStem(-1) + QStringLiteral(" - Excel.csv"), SpreadsheetCsv(rows_, QLocale(), beside_));
    if (validation_)
        save(FileStem(kValidationTab) + QStringLiteral(".csv"),
             ValidationCsv(*validation_, validationStation_));
    // The choices of the tabs as the user left them, put back afterwards.
    const int quantity = cbQuantity->currentIndex();
    const int stationsQuantity = cbStationsQuantity->currentIndex();
    const int month = month_;
    const auto restore = qScopeGuard([&] {
        const QSignalBlocker a(cbQuantity), b(cbStationsQuantity);
        cbQuantity->setCurrentIndex(quantity);
        cbStationsQuantity->setCurrentIndex(stationsQuantity);
        month_ = month;
    });
    const int figures = 4 + 12 + (others_.empty() ? 0 : 4) + (validation_ ? 1 : 0);
    int done = 0;
    const auto figure = [&](int tab) {
        const model::ProgressScope share(double(done) / figures, double(done + 1) / figures);
        save(FileStem(tab) + u'.' + suffix,
             FigureBytes(FigureChart(tab, false), Caption(tab), choice->size, choice->format));
        ++done;
    };
    for (int i = 0; i < cbQuantity->count(); ++i) {
        const QSignalBlocker block(cbQuantity);
        cbQuantity->setCurrentIndex(i);
        figure(kSeasonalTab);
    }
    for (const MonthRow& row : rows_) {
        if (row.observed.empty()) continue;
        month_ = row.month;
        figure(kDayTab);
    }
    if (!others_.empty())
        for (int i = 0; i < cbStationsQuantity->count(); ++i) {
            const QSignalBlocker block(cbStationsQuantity);
            cbStationsQuantity->setCurrentIndex(i);
            figure(kStationsTab);
        }
    if (validation_) figure(kValidationTab);
    lblStatus->setText(
        OverviewWindow::tr("Записано файлов: %1, в папку «%2»").arg(written).arg(name));
    return folder.path();
}

void OverviewWindow::AddStation(const std::string& path) {
    if (rows_.empty()) return;
    Other other;
    {
        const DisabledWhile commands = form_.DisableCommands();
        LongWork work(this, OverviewWindow::tr("Загрузка станции"));
        {
            const model::ProgressScope share(0, 0.5);
            other.loaded = std::make_shared<const LoadedStation>(LoadStationWork(path));
        }
        const model::ProgressScope share(0.5, 1);
        const LoadedStation& loaded = *other.loaded;
        other.name =
            QString::fromStdString(station::EscapeForMessage(loaded.station.file.name, kNameChars));
        other.rows = ComputeMonthTable({&loaded.station, &loaded.starts}, step_);
    }
    others_.push_back(std::move(other));
    ShowStations();
}

void OverviewWindow::RemoveStation(int index) {
    // The first station is the one the table shows.
    if (index < 1 || index > static_cast<int>(others_.size())) return;
    others_.erase(others_.begin() + (index - 1));
    ShowStations();
}

void OverviewWindow::CheckCompared() {
    const int choice = ChoiceOf(beside_);
    for (QAction* item : mnuCompare->actions())
        if (item->isCheckable()) item->setChecked(item->data().toInt() == choice);
}

void OverviewWindow::SetCompared(std::vector<Compared> beside) {
    // The menu shows the choice in force, whatever ends this.
    const auto check = qScopeGuard([this] { CheckCompared(); });
    if (!beside.empty() && !rows_.empty() && !rows_.front().comparedFitted) {
        std::vector<MonthRow> rows = rows_;
        {
            const DisabledWhile commands = form_.DisableCommands();
            LongWork work(this, OverviewWindow::tr("Сравнение с формами"));
            const LoadedStation* loaded = computedStation_.get();
            ComputeComparison(
                {loaded ? &loaded->station : nullptr, loaded ? &loaded->starts : nullptr}, step_,
                rows);
        }
        rows_ = std::move(rows);
    }
    beside_ = std::move(beside);
    FillTable();
}

QString OverviewWindow::NothingToValidate() const {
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

void OverviewWindow::StartValidation() {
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
    const station::StationFile file = form_.Station()->station.file;
    auto run = std::make_shared<ValidationRun>();
    run->station = QString::fromStdString(station::EscapeForMessage(file.name, kNameChars));
    validationRun_ = run;
    validation_.reset();
    ShowValidation();
    SetValidationRunning(true);
    lblValidation->setText(OverviewWindow::tr("Проверка идёт: %1 %").arg(0));
    QThread* thread = QThread::create([run, file, years] {
        try {
            run->report = station::ValidateStation(file, years, [&run](double done) {
                run->done = done;
                if (run->stop) throw model::Cancelled("stopped");
            });
        } catch (...) {
            run->failure = std::current_exception();
        }
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // A run still going when the program ends is stopped and waited for, so that it never reads
    // on while the libraries it uses are torn down.
    connect(qApp, &QCoreApplication::aboutToQuit, thread, [thread, run] {
        run->stop = true;
        thread->wait();
    });
    connect(thread, &QThread::finished, this, [this, run] { ValidationEnded(run); });
    thread->start();
}

void OverviewWindow::StopValidation() {
    if (!validationRun_) return;
    validationRun_->stop = true;
    // The run ends on its own; its end is of no interest any more.
    validationRun_.reset();
    SetValidationRunning(false);
    lblValidation->setText(OverviewWindow::tr("Проверка остановлена."));
}

void OverviewWindow::ValidationEnded(const std::shared_ptr<ValidationRun>& run) {
    if (run != validationRun_) return;
    validationRun_.reset();
    if (run->failure) {
        QString why;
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
        lblValidation->setText(why);
        return;
    }
    validation_ = std::move(run->report);
    validationStation_ = run->station;
    ShowValidation();
}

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
        for (const station::SkillRow& row : validation_->overall)
            add(row);
        tblValidation->resizeColumnsToContents();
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
    ValidationPlot->Show(FigureChart(kValidationTab));
}

void OverviewWindow::SaveValidationCsv() {
    if (!validation_) return;
    const QString path = AskSaveFileName(
        this, OverviewWindow::tr("Сохранить таблицу проверки"),
        ProposedPath(QStandardPaths::DocumentsLocation, FileStem(kValidationTab), "csv"),
        OverviewWindow::tr("Таблицы CSV (*.csv)"));
    if (path.isEmpty()) return;
    Write(path, ValidationCsv(*validation_, validationStation_), InputsOf(form_.Station()));
}

} // namespace ui::overview
