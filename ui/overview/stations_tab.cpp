// The overview's tab "Станции рядом": other stations' years beside the main window's, one
// quantity of one method; stations added from their files and removed, and the chart's caption.

#include "overview_window.h"

#include "error_dialog.h"
#include "form1.h"
#include "long_work.h"
#include "message_text.h"
#include "overview_parts.h"
#include "plot_view.h"
#include "progress.h"
#include "station_file_choice.h"
#include "station_load.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ui::overview {

// Builds the tab with the two choices above, the station list and its buttons at the left, and the
// chart taking the spare width. The list is left empty here: ShowStations fills it, together with
// the chart.
void OverviewWindow::AddStationsTab() {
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
    // Both connections come after the lists are filled, since the first item added to an empty
    // combo box already emits currentIndexChanged.
    connect(cbStationsQuantity, &QComboBox::currentIndexChanged, this, [this] { ShowStations(); });
    connect(cbStationsMethod, &QComboBox::currentIndexChanged, this, [this] { ShowStations(); });
    connect(btnAddStation, &QPushButton::clicked, this, [this] {
        RunHandler([this] {
            const QString path = ChooseStationFile(this);
            // A cancelled choice gives an empty path and changes nothing. encodeName turns the
            // name into the bytes the system uses for files, which AddStation takes as a
            // std::string.
            if (!path.isEmpty()) AddStation(QFile::encodeName(path).toStdString());
        });
    });
    // With no row selected currentRow is -1, which RemoveStation ignores.
    connect(btnRemoveStation, &QPushButton::clicked, this,
            [this] { RunHandler([this] { RemoveStation(lstStations->currentRow()); }); });
}

void OverviewWindow::ShowStations() {
    lstStations->clear();
    // Counts the rows as they are added, so a station's swatch number equals its row: 0 for the
    // main station, 1 for others_[0]. The swatches match the chart only while its series come in
    // this same order. Removing a station moves those after it up by one, and they take new
    // colours.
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

// Loads a station and computes its months into a local Other, which joins others_ only when both
// steps are done. An exception from either therefore leaves the list and the chart as they were.
void OverviewWindow::AddStation(const std::string& path) {
    // Without the main station's months there is nothing to compare with, and row 0 of the list
    // would not be the main station, as RemoveStation assumes.
    if (rows_.empty()) return;
    Other other;
    {
        // This guard and the LongWork live to the end of the block, so both are gone before the
        // list and the chart are refreshed.
        const DisabledWhile commands = form_.DisableCommands();
        LongWork work(this, OverviewWindow::tr("Загрузка станции"));
        {
            // Loading has the first half of the progress and the month table the second. The inner
            // block ends this share before the next one begins.
            const model::ProgressScope share(0, 0.5);
            other.loaded = std::make_shared<const LoadedStation>(LoadStationWork(path));
        }
        const model::ProgressScope share(0.5, 1);
        const LoadedStation& loaded = *other.loaded;
        other.name =
            QString::fromStdString(station::EscapeForMessage(loaded.station.file.name, kNameChars));
        // The pointers lead into the object held by other.loaded, which stays at its address when
        // other is moved into others_. The months are computed at the window's own step_, the same
        // step the caption names for all the stations.
        other.rows = ComputeMonthTable({&loaded.station, &loaded.starts}, step_);
    }
    others_.push_back(std::move(other));
    ShowStations();
}

// Takes a row of the list, not an index into others_. The list has one row more than others_ has
// stations, so the last valid row equals others_.size().
void OverviewWindow::RemoveStation(int index) {
    // The first station is the one the table shows.
    if (index < 1 || index > static_cast<int>(others_.size())) return;
    // Row 1 is others_[0]: with three stations added, the rows to remove are 1 to 3, and row 3
    // erases others_[2].
    others_.erase(others_.begin() + (index - 1));
    ShowStations();
}

// Two lines: the stations, the main one first and the others in the order of the list, then the
// quantity, the method and the step. The choices are read from the lists as they stand, so the
// caption follows the current selection.
QStringList OverviewWindow::StationsCaption() const {
    QStringList names{StationTitle()};
    for (const Other& other : others_)
        names << other.name;
    QStringList lines{names.join(QStringLiteral("; "))};
    lines << QStringLiteral("%1: %2; %3; %4")
                 .arg(OverviewWindow::tr("Год по месяцам"), cbStationsQuantity->currentText(),
                      cbStationsMethod->currentText(), StepText(step_));
    return lines;
}

} // namespace ui::overview
