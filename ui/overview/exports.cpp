// The overview's exports: each tab's chart built anew (as the screen shows it or whole) with its
// caption, the names proposed for files, the table to CSV and the clipboard, the chart shown as
// a figure, and everything at once into a folder of its own.

#include "overview_window.h"

#include "figure.h"
#include "form1.h"
#include "long_work.h"
#include "message_text.h"
#include "overview_parts.h"
#include "plot_view.h"
#include "progress.h"
#include "save_file_dialog.h"
#include "station_load.h"
#include "table_text.h"

#include <QAbstractAxis>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabWidget>
#include <QValueAxis>

namespace ui::overview {
namespace {

// A name that no file or folder in `folder` has yet: `stem`, or `stem (2)`, `stem (3)` ….
QString FreeName(const QDir& folder, const QString& stem) {
    QString name = stem;
    // With "A" and "A (2)" taken, the loop ends at "A (3)". The name is only found free, not
    // reserved: if a folder of that name appears before ExportAll creates its own, mkdir fails and
    // the user gets the error.
    for (int n = 2; folder.exists(name); ++n)
        name = QStringLiteral("%1 (%2)").arg(stem).arg(n);
    return name;
}

} // namespace

// Builds a new chart on each call from the rows, month_ and the current entries of the tab's
// lists. To draw another quantity or month, a caller has to change those first, as ExportAll does.
QChart* OverviewWindow::FigureChart(int tab, bool asShown) const {
    const QString step = QString::fromStdString(step_);
    QChart* chart = nullptr;
    if (tab == kDayTab) {
        // An empty chart rather than null, since callers pass the result straight on without a
        // check.
        if (rows_.empty()) return new QChart;
        chart = MonthDayChart(rows_[static_cast<std::size_t>(month_ - 1)], step);
    } else if (tab == kValidationTab) {
        if (!validation_) return new QChart;
        chart = ValidationChart(*validation_);
    } else if (tab == kStationsTab) {
        // The window's own station comes first, then the others in their order. The entries point
        // at the rows instead of copying them, so rows_ and others_ must stay unchanged while the
        // chart is built.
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
    // Without a zoom the new chart keeps the ranges it was built with; with asShown false it keeps
    // them even when the screen is zoomed.
    if (asShown && plot && plot->chart() && plot->Zoomed()) {
        const QList<QAbstractAxis*> shown = plot->chart()->axes();
        const QList<QAbstractAxis*> made = chart->axes();
        // Axes are paired by position, so this holds only while both charts add theirs in the same
        // order. The shorter list sets the end, and a pair in which either is not a value axis is
        // left as built.
        for (qsizetype i = 0; i < std::min(shown.size(), made.size()); ++i) {
            const auto* from = qobject_cast<const QValueAxis*>(shown[i]);
            auto* to = qobject_cast<QValueAxis*>(made[i]);
            if (from && to) to->setRange(from->min(), from->max());
        }
    }
    return chart;
}

QString OverviewWindow::Caption(int tab) const {
    QStringList lines;
    // DayCaption indexes rows_, so the day tab without rows falls through to the seasonal caption
    // instead.
    if (tab == kDayTab && !rows_.empty())
        lines = DayCaption();
    else if (tab == kValidationTab)
        lines = ValidationCaption();
    else if (tab == kStationsTab)
        lines = StationsCaption();
    else
        lines = SeasonalCaption();
    return lines.join(u'\n');
}

QString OverviewWindow::FileStem(int tab) const {
    const QLocale locale = TextLocale();
    // The parts are joined with " - " and then pass through FileNameText. Since the month or the
    // quantity is among them, each figure of one export gets a name of its own, provided the lists
    // and month_ are set before this is called.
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
        // A validation keeps the name of the station it was run for, so its file is named after
        // that one and not after stationName_.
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
    // The table is no tab: its exports pass -1 and land here.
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
    // writableLocation returns an empty string when the system has no such folder; the home folder
    // stands in for it.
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
    // The spreadsheet form is written by the user's locale, the machine form carries the station's
    // key and the step instead. Both get beside_, so the compared columns on show go into the file
    // too.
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
    // FigureChart would return an empty chart here, and a blank figure would be saved; the user is
    // told what to do first instead.
    if (tab == kValidationTab && !validation_)
        throw model::UserError(
            OverviewWindow::tr("Проверки ещё нет: сначала «Запустить проверку».").toStdString());
    // The order must follow the values of the format's enum, because the value is used as an index
    // below: a format of value 2 moves the PDF filter to the front, giving PDF, PNG, SVG.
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
    // The path the user settled on decides the format, even against the one remembered. figure_ is
    // replaced only after the second dialog is accepted, so cancelling either leaves the last
    // choice as it was.
    proposed.format = FormatOf(path);
    const std::optional<FigureChoice> choice = AskFigure(this, proposed, false);
    if (!choice) return;
    figure_ = *choice;
    WriteFigure(tab, path, *choice);
}

// Returns the path of the new folder, or an empty string when there are no rows or a dialog was
// cancelled. Both questions come before mkdir, so cancelling leaves no empty folder behind.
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
    // Counts a file only once Write has returned. Tables count as well as figures: two tables and
    // 16 figures are reported as 18.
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
    // The loops below change these choices because FigureChart, Caption and FileStem read them.
    // The guard puts them back on every way out, an exception included, and being declared after
    // `commands` and `work` it runs before either of them ends.
    const auto restore = qScopeGuard([&] {
        const QSignalBlocker a(cbQuantity), b(cbStationsQuantity);
        cbQuantity->setCurrentIndex(quantity);
        cbStationsQuantity->setCurrentIndex(stationsQuantity);
        month_ = month;
    });
    // The total for the progress shares: with no other stations and no validation it is 16, so the
    // first figure takes 0 to 1/16. The fours must match the number of entries in the two quantity
    // lists, or the shares run past 1 or stop short. Twelve is the most the months can give;
    // skipped ones leave the end below 1.
    const int figures = 4 + 12 + (others_.empty() ? 0 : 4) + (validation_ ? 1 : 0);
    int done = 0;
    const auto figure = [&](int tab) {
        const model::ProgressScope share(double(done) / figures, double(done + 1) / figures);
        // Passing false exports the whole range, whatever zoom the screen has.
        save(FileStem(tab) + u'.' + suffix,
             FigureBytes(FigureChart(tab, false), Caption(tab), choice->size, choice->format));
        ++done;
    };
    for (int i = 0; i < cbQuantity->count(); ++i) {
        // With signals blocked, nothing connected to the list reacts while the export steps
        // through its entries.
        const QSignalBlocker block(cbQuantity);
        cbQuantity->setCurrentIndex(i);
        figure(kSeasonalTab);
    }
    for (const MonthRow& row : rows_) {
        // A month without observations gets no figure, and `done` does not advance for it.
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

} // namespace ui::overview
