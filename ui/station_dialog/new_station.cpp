// A station made from a record in the window: Ctrl+N and the month list's context menu, a file
// dropped on the window, and the program's argument. Each ends in the dialog "Новая станция",
// except a station file dropped or named, which is opened as Ctrl+O opens it.

#include "form1.h"

#include "error_dialog.h"
#include "file_kind.h"
#include "list_box.h"
#include "long_work.h"
#include "recent_stations.h"
#include "record_file_choice.h"
#include "station_dialog.h"
#include "station_load.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>

namespace {

// The one local file a drag carries, or an empty text: several files or a web address are not
// taken.
QString DraggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

void TForm1::CreateNewStationAction() {
    actNewStation = new QAction(tr("Новая станция…"), this);
    actNewStation->setObjectName("actNewStation");
    actNewStation->setShortcut(QKeySequence::New);
    addAction(actNewStation);
    // Beside "Открыть станцию…" in the month list's context menu.
    ListBox1->insertAction(actBuiltInStation, actNewStation);
    connect(actNewStation, &QAction::triggered, this,
            [this] { ui::RunHandler([this] { actNewStationExecute(); }); });
    setAcceptDrops(true);
}

void TForm1::actNewStationExecute() {
    const QString path = ui::ChooseRecordFile(this);
    if (!path.isEmpty()) OpenNewStationDialog(path);
}

void TForm1::OpenNewStationDialog(const QString& path) {
    // A station saved there is opened as Ctrl+O opens one, and is among the recent ones after.
    auto* dialog = new ui::StationDialog(
        path,
        [this](std::shared_ptr<const ui::LoadedStation> loaded) {
            const std::string file = loaded->station.file.path;
            ShowStation(std::move(loaded));
            ui::AddRecentStation(file);
        },
        this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal and not waited for: the window stays as it is behind the dialog, and the
    // dialog's own handlers show its errors. Before the window is shown (the program's argument),
    // the dialog waits for it, so that it opens over the window rather than before it.
    if (isVisible())
        dialog->open();
    else
        QTimer::singleShot(0, dialog, &QDialog::open);
}

void TForm1::OpenFileArguments(const std::vector<std::string>& arguments) {
    if (arguments.size() == 1) {
        const QString path = QFile::decodeName(QByteArray::fromStdString(arguments.front()));
        if (!ui::IsStationFile(path)) {
            OpenNewStationDialog(path);
            return;
        }
    }
    OpenStationArguments(arguments);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFile(event->mimeData()).isEmpty() && !ui::LongWork::Running())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty() || ui::LongWork::Running()) return;
    event->acceptProposedAction();
    ui::RunHandler([&] {
        if (ui::IsStationFile(path))
            OpenStation(QFile::encodeName(path).toStdString());
        else
            OpenNewStationDialog(path);
    });
}
