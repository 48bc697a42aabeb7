#include "overview_window.h"

#include "error_dialog.h"
#include "float_error.h"
#include "form1.h"
#include "list_box.h"
#include "long_work.h"
#include "message_text.h"
#include "plot_export.h"
#include "plot_view.h"
#include "plots.h"
#include "progress.h"
#include "save_file.h"
#include "save_file_dialog.h"
#include "state.h"
#include "station_file_choice.h"
#include "station_load.h"
#include "table_columns.h"
#include "table_text.h"
#include "window_font.h"
#include "window_keys.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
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
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <string_view>

namespace ui::overview {
namespace {

enum Tab { kSeasonalTab, kDayTab, kStationsTab };
// The station's name in lists and captions: the user's text, escaped and cut like the main
// window's heading.
constexpr std::size_t kNameChars = 200;
// On screen the table shows what the fields show: three decimals. The files hold every digit.
constexpr int kShownDecimals = 3;

QAction* MakeAction(QWidget* owner, const char* name, const QString& text,
                    const QKeySequence& shortcut) {
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    if (!shortcut.isEmpty())
        action->setToolTip(
            QStringLiteral("%1 (%2)").arg(text, shortcut.toString(QKeySequence::NativeText)));
    owner->addAction(action);
    return action;
}

// Connects an action to a command of the window, which shows whatever error ends it.
template <typename Command> void OnTrigger(QAction* action, QObject* context, Command command) {
    QObject::connect(action, &QAction::triggered, context,
                     [command] { RunHandler([&] { command(); }); });
}

QString StepText(const std::string& step) {
    return OverviewWindow::tr("Шаг %1 мин").arg(QString::fromStdString(step));
}

} // namespace

OverviewWindow::OverviewWindow(TForm1& form) : QWidget(&form, Qt::Window), form_(form) {
    setObjectName("OverviewWindow");
    setWindowTitle(OverviewWindow::tr("Обзор станции"));
    setFont(WindowFont());
    resize(1000, 760);

    auto* toolbar = new QToolBar(this);
    actRecompute =
        MakeAction(this, "actRecompute", OverviewWindow::tr("Пересчитать"), RecomputeKey());
    actSaveCsv = MakeAction(this, "actSaveCsv", OverviewWindow::tr("Сохранить таблицу (CSV)…"),
                            SaveCsvKey());
    actSaveSpreadsheetCsv = MakeAction(this, "actSaveSpreadsheetCsv",
                                       OverviewWindow::tr("CSV для Excel…"), SaveSpreadsheetKey());
    actCopyTable = MakeAction(this, "actCopyTable", OverviewWindow::tr("Копировать таблицу"),
                              QKeySequence::Copy);
    actSavePng =
        MakeAction(this, "actSavePng", OverviewWindow::tr("График в PNG…"), SaveChartKey());
    actSavePng->setShortcuts({SaveChartKey(), SavePngKey()});
    actSaveSvg = MakeAction(this, "actSaveSvg", OverviewWindow::tr("График в SVG…"), SaveSvgKey());
    actResetZoom =
        MakeAction(this, "actResetZoom", OverviewWindow::tr("Сбросить масштаб"), ResetZoomKey());
    toolbar->addActions({actRecompute, actSaveCsv, actSaveSpreadsheetCsv, actCopyTable, actSavePng,
                         actSaveSvg, actResetZoom});
    lblStep = new QLabel(this);
    lblStep->setObjectName("lblStep");

    tblMonths = new QTableView(this);
    tblMonths->setObjectName("tblMonths");
    Table = new QStandardItemModel(this);
    Table->setSortRole(kValueRole);
    tblMonths->setModel(Table);
    tblMonths->setSortingEnabled(true);
    tblMonths->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblMonths->setSelectionMode(QAbstractItemView::SingleSelection);
    tblMonths->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblMonths->verticalHeader()->hide();

    Tabs = new QTabWidget(this);
    Tabs->setObjectName("Tabs");

    auto* seasonal = new QWidget;
    cbQuantity = new QComboBox(seasonal);
    cbQuantity->setObjectName("cbQuantity");
    for (Quantity quantity : kQuantities)
        cbQuantity->addItem(QuantityTitle(quantity), static_cast<int>(quantity));
    SeasonalPlot = new PlotView(seasonal);
    SeasonalPlot->setObjectName("SeasonalPlot");
    auto* seasonalLayout = new QVBoxLayout(seasonal);
    seasonalLayout->addWidget(cbQuantity, 0, Qt::AlignLeft);
    seasonalLayout->addWidget(SeasonalPlot, 1);
    Tabs->addTab(seasonal, OverviewWindow::tr("Ход по месяцам"));

    DayPlot = new PlotView;
    DayPlot->setObjectName("DayPlot");
    Tabs->addTab(DayPlot, OverviewWindow::tr("Средние сутки месяца"));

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
    lstStations->setMaximumWidth(240);
    btnAddStation = new QPushButton(OverviewWindow::tr("Добавить станцию…"), stations);
    btnAddStation->setObjectName("btnAddStation");
    btnRemoveStation = new QPushButton(OverviewWindow::tr("Убрать станцию"), stations);
    btnRemoveStation->setObjectName("btnRemoveStation");
    StationsPlot = new PlotView(stations);
    StationsPlot->setObjectName("StationsPlot");
    auto* choice = new QHBoxLayout;
    choice->addWidget(cbStationsQuantity);
    choice->addWidget(cbStationsMethod);
    choice->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addWidget(lstStations, 1);
    side->addWidget(btnAddStation);
    side->addWidget(btnRemoveStation);
    auto* body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(StationsPlot, 1);
    auto* stationsLayout = new QVBoxLayout(stations);
    stationsLayout->addLayout(choice);
    stationsLayout->addLayout(body, 1);
    Tabs->addTab(stations, OverviewWindow::tr("Станции рядом"));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(tblMonths);
    splitter->addWidget(Tabs);
    splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(lblStep);
    layout->addWidget(splitter, 1);

    OnTrigger(actRecompute, this, [this] { Recompute(); });
    OnTrigger(actSaveCsv, this, [this] { SaveTableCsv(false); });
    OnTrigger(actSaveSpreadsheetCsv, this, [this] { SaveTableCsv(true); });
    OnTrigger(actCopyTable, this, [this] { CopyTable(); });
    OnTrigger(actSavePng, this, [this] { SavePlot(false); });
    OnTrigger(actSaveSvg, this, [this] { SavePlot(true); });
    connect(actResetZoom, &QAction::triggered, this, [this] {
        for (PlotView* plot : {SeasonalPlot, DayPlot, StationsPlot})
            plot->ResetZoom();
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
    connect(tblMonths->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid()) return;
                RowChosen(Table->item(current.row(), 0)->data(kMonthRole).toInt());
            });
    FillTable();
}

OverviewWindow::~OverviewWindow() = default;

void OverviewWindow::Recompute() {
    const std::string step = form_.edDt->text().toStdString();
    const LoadedStation* loaded = form_.Station();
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
            rows = ComputeMonthTable(input, step);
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
    shownInForm_ = loaded;
    if (loaded) {
        stationName_ = QString::fromStdString(
            station::EscapeForMessage(loaded->station.file.name, kNameChars));
        const station::StationFile& file = loaded->station.file;
        place_ = OverviewWindow::tr("широта %1°, долгота %2°, UTC%3%4")
                     .arg(QLocale().toString(file.latitude), QLocale().toString(file.longitude),
                          file.utc_offset < 0 ? QStringLiteral("−") : QStringLiteral("+"),
                          QLocale().toString(std::abs(file.utc_offset)));
    } else {
        stationName_ = OverviewWindow::tr("Встроенная станция 2007 г.");
        place_.clear();
    }
    // The mean day shown first is the main window's month.
    month_ = model::MonthNo >= 1 && model::MonthNo <= 12 ? model::MonthNo : 1;
    FillTable();
}

void OverviewWindow::FillTable() {
    const QLocale locale;
    Table->clear();
    QStringList headings;
    for (const Column& column : Columns())
        headings << QCoreApplication::translate("Overview", column.title);
    Table->setHorizontalHeaderLabels(headings);
    for (const MonthRow& row : rows_) {
        QList<QStandardItem*> items;
        for (const Column& column : Columns()) {
            auto* item = new QStandardItem;
            item->setData(row.month, kMonthRole);
            switch (column.kind) {
            case Column::Kind::Month:
                item->setText(locale.standaloneMonthName(row.month));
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
                }
                break;
            case Column::Kind::Flag: {
                const bool edge = row.freeKNight.result && row.freeKNight.result->kNightAtEdge;
                item->setText(edge ? OverviewWindow::tr("да") : QString());
                item->setData(edge ? 1 : 0, kValueRole);
                break;
            }
            case Column::Kind::Warning:
                item->setText(Warnings(row));
                item->setToolTip(item->text());
                item->setData(item->text(), kValueRole);
                break;
            }
            if (row.status != MonthStatus::Fitted) item->setForeground(Qt::gray);
            items << item;
        }
        Table->appendRow(items);
    }
    tblMonths->resizeColumnsToContents();
    lblStep->setText(rows_.empty() ? QString()
                                   : QStringLiteral("%1 — %2").arg(stationName_, StepText(step_)));
    const bool filled = !rows_.empty();
    for (QAction* action :
         {actSaveCsv, actSaveSpreadsheetCsv, actCopyTable, actSavePng, actSaveSvg})
        action->setEnabled(filled);
    btnAddStation->setEnabled(filled);
    ShowSeasonal();
    ShowDay();
    ShowStations();
}

void OverviewWindow::ShowSeasonal() {
    const auto quantity = static_cast<Quantity>(cbQuantity->currentData().toInt());
    SeasonalPlot->Show(SeasonalChart(rows_, quantity));
}

void OverviewWindow::ShowDay() {
    if (rows_.empty()) {
        DayPlot->Show(new QChart);
        return;
    }
    DayPlot->Show(MonthDayChart(rows_[static_cast<std::size_t>(month_ - 1)]));
}

void OverviewWindow::ShowStations() {
    lstStations->clear();
    std::vector<StationRows> stations;
    if (!rows_.empty()) {
        stations.push_back({stationName_, &rows_});
        lstStations->addItem(stationName_);
    }
    for (const Other& other : others_) {
        stations.push_back({other.name, &other.rows});
        lstStations->addItem(other.name);
    }
    btnRemoveStation->setEnabled(!others_.empty());
    const auto quantity = static_cast<Quantity>(cbStationsQuantity->currentData().toInt());
    const auto method = static_cast<Method>(cbStationsMethod->currentData().toInt());
    StationsPlot->Show(StationsChart(stations, quantity, method));
}

void OverviewWindow::RowChosen(int month) {
    if (month < 1 || month > 12) return;
    if (month != month_) {
        month_ = month;
        ShowDay();
    }
    // The main window follows only while it shows the station of the table and takes input:
    // not while a command of its own runs. The month it shows already is left as it is, with
    // the days drawn over it.
    if (LongWork::Running() || form_.Station() != shownInForm_ || !form_.btnCalc->isEnabled() ||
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
    const QLocale locale;
    QStringList lines{StationTitle()};
    const QString year = OverviewWindow::tr("Год по месяцам");
    const QString step = StepText(step_);
    if (tab == kDayTab && !rows_.empty()) {
        const MonthRow& row = rows_[static_cast<std::size_t>(month_ - 1)];
        lines << locale.standaloneMonthName(month_);
        QStringList fits;
        const auto number = [&](double value) { return FixedText(value, kShownDecimals, locale); };
        if (row.automatic.result)
            fits << OverviewWindow::tr("%1: kDay = %2, kNight = %3, Rms = %4")
                        .arg(MethodName(Method::Automatic), number(row.automatic.result->kDay),
                             number(row.kNight), number(row.automatic.result->Rms));
        for (Method method : {Method::LeastSquares, Method::FreeKNight}) {
            const auto& outcome =
                method == Method::LeastSquares ? row.leastSquares : row.freeKNight;
            if (outcome.result)
                fits << OverviewWindow::tr("%1: kDay = %2, kNight = %3, TGround = %4, Rms = %5")
                            .arg(MethodName(method), number(outcome.result->kDay),
                                 number(outcome.result->kNight), number(outcome.result->TGround),
                                 number(outcome.result->Rms));
        }
        lines << step + QStringLiteral("; ") + fits.join(QStringLiteral("; "));
    } else if (tab == kStationsTab) {
        QStringList names{stationName_};
        for (const Other& other : others_)
            names << other.name;
        lines[0] = names.join(QStringLiteral(", "));
        lines << year;
        lines << QStringLiteral("%1, %2; %3")
                     .arg(cbStationsQuantity->currentText(), cbStationsMethod->currentText(), step);
    } else {
        QStringList methods;
        for (Method method : kMethods)
            methods << MethodName(method);
        lines << year;
        lines << QStringLiteral("%1; %2; %3")
                     .arg(cbQuantity->currentText(), methods.join(QStringLiteral(", ")), step);
    }
    return lines.join(u'\n');
}

QString OverviewWindow::ProposedPath(int location, const QString& name,
                                     const QString& suffix) const {
    QString folder =
        QStandardPaths::writableLocation(static_cast<QStandardPaths::StandardLocation>(location));
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(name + u'.' + suffix);
}

void OverviewWindow::SaveTableCsv(bool spreadsheet) {
    if (rows_.empty()) return;
    const QString path = AskSaveFileName(
        this,
        spreadsheet ? OverviewWindow::tr("Сохранить таблицу: CSV для Excel")
                    : OverviewWindow::tr("Сохранить таблицу"),
        ProposedPath(QStandardPaths::DocumentsLocation, OverviewWindow::tr("обзор"), "csv"),
        OverviewWindow::tr("Таблицы CSV (*.csv)"));
    if (path.isEmpty()) return;
    const QByteArray text = spreadsheet ? SpreadsheetCsv(rows_, QLocale()) : MachineCsv(rows_);
    SaveFile(path, [&](QIODevice& file) { WriteAll(file, text.constData(), text.size()); });
}

void OverviewWindow::CopyTable() {
    if (rows_.empty()) return;
    QGuiApplication::clipboard()->setText(ClipboardText(rows_, QLocale()));
}

void OverviewWindow::SavePlot(bool svg) {
    if (rows_.empty()) return;
    const int tab = Tabs->currentIndex();
    PlotView* plot = tab == kDayTab ? DayPlot : tab == kStationsTab ? StationsPlot : SeasonalPlot;
    const QString name =
        tab == kDayTab ? QLocale().standaloneMonthName(month_) : OverviewWindow::tr("обзор");
    const QString path =
        AskSaveFileName(this, OverviewWindow::tr("Сохранить график"),
                        ProposedPath(QStandardPaths::PicturesLocation, name, svg ? "svg" : "png"),
                        svg ? OverviewWindow::tr("Рисунки SVG (*.svg)")
                            : OverviewWindow::tr("Рисунки PNG (*.png)"));
    if (path.isEmpty()) return;
    QByteArray data;
    if (svg) {
        data = PlotSvg(*plot, Caption(tab));
    } else {
        // Encoded in memory first: the encoder does not tell a write that failed part way.
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        if (!PlotPicture(*plot, Caption(tab)).save(&buffer, "PNG"))
            throw model::UserError(
                OverviewWindow::tr("Не удалось записать рисунок PNG.").toStdString());
    }
    SaveFile(path, [&](QIODevice& file) { WriteAll(file, data.constData(), data.size()); });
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

} // namespace ui::overview
