// Taking the chart and the results out of the window.
#include "chart_export.h"

#include "auto_size_label.h"
#include "chart_image.h"
#include "error_dialog.h"
#include "form1.h"
#include "long_work.h"
#include "observed_day.h"
#include "paint_box.h"
#include "save_file.h"
#include "save_file_dialog.h"
#include "state.h"
#include "station_load.h"
#include "window_keys.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QStandardPaths>

#include <span>
#include <utility>

namespace ui {
namespace {

// The density a saved chart declares: the window's 96 dots per inch times the screen's ratio,
// so that a viewer shows it at the size it had on screen.
constexpr double kDotsPerMeterAt1x = 96 / 0.0254;

template <typename Command> void Connect(QAction* action, ChartExport* owner, Command command) {
    QObject::connect(action, &QAction::triggered, owner,
                     [owner, command] { RunHandler([&] { (owner->*command)(); }); });
}

} // namespace

ChartExport::ChartExport(TForm1& form) : QObject(&form), form_(form) {
    menu_ = new QMenu(&form);
    menu_->setObjectName("ChartMenu");
    saveChart_ = menu_->addAction(tr("Сохранить график…"));
    saveChart_->setObjectName("actSaveChart");
    saveChart_->setShortcut(SaveChartKey());
    saveCsv_ = menu_->addAction(tr("Сохранить расчет (CSV)…"));
    saveCsv_->setObjectName("actSaveCsv");
    saveCsv_->setShortcut(SaveCsvKey());
    // Until a day has been run there is nothing to write.
    saveCsv_->setEnabled(false);
    menu_->addSeparator();
    copy_ = menu_->addAction(tr("Копировать результаты"));
    copy_->setObjectName("actCopyResults");
    copy_->setShortcut(CopyResultsKey());
    // The shortcuts work anywhere in the window; in a field Ctrl+C copies the field's selection.
    form.addActions({saveChart_, saveCsv_, copy_});
    Connect(saveChart_, this, &ChartExport::SaveChart);
    Connect(saveCsv_, this, &ChartExport::SaveCsv);
    Connect(copy_, this, &ChartExport::CopyResults);

    // The paint box lets the clicks through to the picture below it.
    form.Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(form.Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(form_.Image1->mapToGlobal(at)); });
    // The chart never has the keyboard focus; the Menu key on a control without a menu of its
    // own (a button) opens the chart's menu instead, which reaches the window unanswered.
    form.installEventFilter(this);
}

bool ChartExport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() == QContextMenuEvent::Keyboard) {
            menu_->popup(request->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

model::Observer ChartExport::Recorded(model::Observer drawing) {
    return [this, drawing = std::move(drawing), started = false](double t, double T) mutable {
        // The first point comes before the first step: the state is the day's start.
        if (!started) {
            started = true;
            dayStart_.emplace();
        }
        if (drawing) drawing(t, T);
    };
}

void ChartExport::DayDrawn() {
    if (!dayStart_) return;
    const std::span<const double> hours = model::SampleHours();
    const std::span<const double> observed = model::ObservedValues();
    lastDay_.emplace(DrawnDay{*std::exchange(dayStart_, std::nullopt),
                              {hours.begin(), hours.end()},
                              {observed.begin(), observed.end()},
                              model::Ti});
    saveCsv_->setEnabled(true);
}

QImage ChartExport::ChartPicture() const {
    const QWidget& picture = *form_.Image1;
    const qreal ratio = picture.devicePixelRatioF();
    QImage chart(qRound(picture.width() * ratio), qRound(picture.height() * ratio),
                 QImage::Format_RGB32);
    chart.setDevicePixelRatio(ratio);
    chart.setDotsPerMeterX(qRound(kDotsPerMeterAt1x * ratio));
    chart.setDotsPerMeterY(qRound(kDotsPerMeterAt1x * ratio));
    // What shows where there is no picture: the window's background.
    chart.fill(picture.palette().color(QPalette::Window));
    QPainter painter(&chart);
    // Without their backgrounds: rendered on its own, a widget would be filled with the
    // window's colour first, and the curves' layer would cover the picture.
    const QWidget::RenderFlags noBackground;
    form_.Image1->render(&painter, {}, {}, noBackground);
    form_.PaintBox1->render(&painter, {}, {}, noBackground);
    return chart;
}

QString ChartExport::ResultsText() const {
    QStringList lines;
    for (const QLabel* label :
         {form_.lblHint, form_.lblRez, form_.lblAver_dTi, form_.lblMaxMin, form_.lblDT})
        lines << label->text().trimmed();
    const struct {
        const QLabel* name;
        const QLineEdit* field;
        const QLabel* unit;
    } fields[] = {{form_.Label2, form_.edT0, form_.Label8},
                  {form_.Label13, form_.edT, form_.Label14},
                  {form_.Label4, form_.edNight, form_.Label10},
                  {form_.Label5, form_.edDay, form_.Label11},
                  {form_.Label6, form_.edDt, form_.Label7}};
    for (const auto& [name, field, unit] : fields)
        lines << QStringLiteral("%1 = %2 %3").arg(name->text(), field->text(), unit->text());
    return lines.join(u'\n') + u'\n';
}

QString ChartExport::ProposedPath(int location, const QString& suffix) const {
    QString folder =
        QStandardPaths::writableLocation(static_cast<QStandardPaths::StandardLocation>(location));
    if (folder.isEmpty()) folder = QDir::homePath();
    const int month = model::MonthNo;
    const QString name =
        month >= 1 && month <= 12 ? QLocale().standaloneMonthName(month) : tr("график");
    return QDir(folder).filePath(name + u'.' + suffix);
}

void ChartExport::SaveChart() {
    const QString path = AskSaveFileName(&form_, tr("Сохранить график"),
                                         ProposedPath(QStandardPaths::PicturesLocation, "png"),
                                         tr("Рисунки PNG (*.png)"));
    if (path.isEmpty()) return;
    // Encoded in memory first: the encoder does not tell a write that failed part way.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!ChartPicture().save(&buffer, "PNG"))
        throw model::UserError(tr("Не удалось записать рисунок PNG.").toStdString());
    SaveFile(
        path, [&](QIODevice& file) { WriteAll(file, png.constData(), png.size()); },
        InputsOf(form_.Station()));
}

void ChartExport::SaveCsv() {
    if (!lastDay_) return;
    const QString path = AskSaveFileName(&form_, tr("Сохранить расчет"),
                                         ProposedPath(QStandardPaths::DocumentsLocation, "csv"),
                                         tr("Таблицы CSV (*.csv)"));
    if (path.isEmpty()) return;
    // The day is run again to be written, as long as it took to draw.
    const DisabledWhile commands = form_.DisableCommands();
    LongWork work(&form_, tr("Сохранение расчета"));
    SaveFile(
        path, [&](QIODevice& file) { WriteDayCsv(*lastDay_, file); }, InputsOf(form_.Station()));
}

void ChartExport::CopyResults() {
    QGuiApplication::clipboard()->setText(ResultsText());
}

} // namespace ui
