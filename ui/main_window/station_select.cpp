// A user's station in the window: opening one (Ctrl+O, the month list's context menu with the
// stations opened last, the program's argument), its months' pictures drawn by the program, and
// the way back to the built-in station.

#include "form1.h"

#include "chart_image.h"
#include "error_dialog.h"
#include "float_error.h"
#include "jpeg_loader.h"
#include "list_box.h"
#include "long_work.h"
#include "message_text.h"
#include "month_items.h"
#include "observed_day.h"
#include "paint_box.h"
#include "picture.h"
#include "recent_stations.h"
#include "state.h"
#include "station_file_choice.h"
#include "station_load.h"
#include "tables.h"
#include "window_font.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>

namespace {

constexpr int kHeadingRow = 0;
constexpr int kItemCount = 13; // the heading and twelve months
constexpr int kJanuary = 1;
// The station's name in the month list's heading and the picture's heading: the user's text,
// with control characters shown as escapes and a name of a page's length cut.
constexpr std::size_t kNameChars = 200;

QString StationName(const ui::LoadedStation& loaded) {
    return QString::fromStdString(station::EscapeForMessage(loaded.station.file.name, kNameChars));
}

constexpr const char* kWarningsName = "StationWarnings";

// The station's warnings in a box beside the window, or none for a plausible station; the box of
// a station shown before goes. The box does not hold the window: the station is usable, the
// warnings only say what to check in its file and record.
void ShowWarnings(QWidget* window, const ui::LoadedStation& loaded) {
    delete window->findChild<QMessageBox*>(kWarningsName, Qt::FindDirectChildrenOnly);
    const std::vector<model::Message> warnings = loaded.Warnings();
    if (warnings.empty()) return;
    QStringList texts;
    for (const model::Message& warning : warnings)
        texts.append(ui::WithFullStop(ui::MessageText(warning)));
    auto* box = new QMessageBox(
        QMessageBox::Warning, QApplication::applicationDisplayName(),
        QCoreApplication::translate("TForm1", "Станция \"%1\" открыта, но стоит проверить:")
                .arg(StationName(loaded)) +
            "\n\n" + texts.join("\n\n"),
        QMessageBox::Ok, window);
    box->setObjectName(kWarningsName);
    box->setFont(ui::WindowFont());
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

} // namespace

void TForm1::CreateStationActions() {
    actOpenStation = new QAction(tr("Открыть станцию…"), this);
    actOpenStation->setObjectName("actOpenStation");
    actOpenStation->setShortcut(QKeySequence::Open);
    actBuiltInStation = new QAction(tr("Встроенная станция 2007 г."), this);
    actBuiltInStation->setObjectName("actBuiltInStation");
    actRecentStations = new QAction(tr("Недавние станции"), this);
    actRecentStations->setObjectName("actRecentStations");
    RecentStationsMenu = new QMenu(this);
    RecentStationsMenu->setObjectName("RecentStationsMenu");
    actRecentStations->setMenu(RecentStationsMenu);
    // The window holds the actions so that Ctrl+O works wherever the focus is; the month list
    // shows them in its context menu.
    addAction(actOpenStation);
    ListBox1->addAction(actOpenStation);
    ListBox1->addAction(actBuiltInStation);
    ListBox1->addAction(actRecentStations);
    connect(actOpenStation, &QAction::triggered, this,
            [this] { ui::RunHandler([this] { actOpenStationExecute(); }); });
    connect(actBuiltInStation, &QAction::triggered, this,
            [this] { ui::RunHandler([this] { actBuiltInStationExecute(); }); });
    // Read when shown: another copy of the program may have opened a station since.
    connect(RecentStationsMenu, &QMenu::aboutToShow, this, [this] {
        ui::FillRecentStationsMenu(*RecentStationsMenu, [this](const std::string& path) {
            ui::RunHandler([&] { OpenStation(path); });
        });
    });

    // The menu is made of the list's actions each time it opens, whoever added them. It pops up
    // rather than running a loop of its own, and the right button that opens it selects nothing.
    MonthListMenu = new QMenu(this);
    MonthListMenu->setObjectName("MonthListMenu");
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        MonthListMenu->clear();
        MonthListMenu->addActions(ListBox1->actions());
        // A list places its menu in the coordinates of its viewport, for the mouse and the Menu
        // key alike.
        MonthListMenu->popup(ListBox1->viewport()->mapToGlobal(at));
    });
}

void TForm1::actOpenStationExecute() {
    const QString path = ui::ChooseStationFile(this);
    if (!path.isEmpty()) OpenStation(QFile::encodeName(path).toStdString());
}

void TForm1::OpenStation(const std::string& path) {
    std::shared_ptr<const ui::LoadedStation> loaded;
    {
        const ui::DisabledWhile commands = DisableCommands();
        ui::LongWork work(this, tr("Загрузка станции"));
        loaded = std::make_shared<const ui::LoadedStation>(ui::LoadStationWork(path));
    }
    ShowStation(std::move(loaded));
    ui::AddRecentStation(path);
}

void TForm1::OpenStationArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return;
    if (arguments.size() > 1)
        throw model::UserError(tr("Программа открывает один файл станции, а аргументов %1")
                                   .arg(arguments.size())
                                   .toStdString());
    OpenStation(arguments.front());
}

// A start-up that stopped before the month list was filled leaves nothing to show a station in.
void TForm1::RequireMonthList() const {
    if (ListBox1->count() < kItemCount)
        throw model::UserError(
            tr("List index out of bounds (%1)").arg(ListBox1->count()).toStdString());
}

void TForm1::ShowStation(std::shared_ptr<const ui::LoadedStation> loaded) {
    RequireMonthList();
    const int month = loaded->FirstMonth();
    station_ = std::move(loaded);
    PaintBox1->SetScale(station_->scale);
    ListBox1->item(kHeadingRow)->setText(StationName(*station_));
    for (int m = 1; m < ListBox1->count(); ++m) {
        QListWidgetItem* item = ListBox1->item(m);
        const Qt::ItemFlags usable = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        item->setFlags(station_->HasData(m) ? item->flags() | usable : item->flags() & ~usable);
    }
    ListBox1->setCurrentRow(month);
    ListBox1Click();
    ShowWarnings(this, *station_);
}

void TForm1::actBuiltInStationExecute() {
    RequireMonthList();
    // January's picture first: when it cannot be loaded, the station shown stays.
    const std::string january =
        model::StartDir + QDir::separator().toLatin1() + model::AverName[kJanuary] + ".jpg";
    ui::LoadJpegPicture(january);

    station_.reset();
    delete findChild<QMessageBox*>(kWarningsName, Qt::FindDirectChildrenOnly);
    model::SelectBuiltInStation();
    PaintBox1->SetScale(chart::kBuiltInScale);
    ListBox1->item(kHeadingRow)->setText(ui::MonthListHeading());
    for (int m = 1; m < ListBox1->count(); ++m) {
        QListWidgetItem* item = ListBox1->item(m);
        item->setFlags(item->flags() | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    ListBox1->setCurrentRow(kJanuary);
    ListBox1Click();
}

QImage TForm1::StationPicture(int m, QSize size) const {
    const station::MonthBins& bins = station_->station.record.months[static_cast<std::size_t>(m)];
    return chart::DrawPicture(
        {StationName(*station_), chart::StationLegend(station_->station.file.bin_minutes),
         station_->scale, bins.hours, bins.means, chart::BinsCurve(bins.hours, bins.means),
         chart::StationHeadingEnd(m)},
        size);
}

void TForm1::SelectStationMonth(int m) {
    station::SelectMonth(station_->station, station_->starts[static_cast<std::size_t>(m)].value(),
                         m, fields_);
}
