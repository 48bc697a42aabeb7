// The part of the dialog "Новая станция" that reads the record: the first rows as the reader
// splits them with the time and temperature columns marked, and how the record is read (source,
// separator, encoding, decimal mark, time columns and format, clock, unit), read anew at a change.

#include "station_dialog.h"

#include "error_dialog.h"
#include "record/record.h"
#include "record_reading.h"
#include "station_dialog_parts.h"
#include "time_zone_names.h"

#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>

namespace ui {

namespace {

// The marks of the chosen columns in the table, pale enough to read the values through.
const QColor kTimeColumnColour(204, 229, 255);
const QColor kTemperatureColumnColour(255, 214, 204);
// The time format's item that stands for the reader's default, ISO 8601 in its usual forms.
const QString kIsoTimes = QStringLiteral("ISO 8601");
// The formats of the archives' exports, offered for the time column(s); any other may be typed.
const char* const kTimeFormats[] = {"%Y-%m-%d %H:%M", "%d.%m.%Y %H:%M", "%Y%m%d%H",
                                    "%Y %m %d %H",    "%Y-%m-%d %H",    "%m/%d/%Y %H:%M"};
// Converter names as ICU knows them: those of the records users meet most; any other may be typed.
const char* const kEncodings[] = {"UTF-8",  "windows-1251", "UTF-16",
                                  "KOI8-R", "IBM866",       "ISO-8859-1"};

// Shows `text` as the current text of an editable list; an unknown text stays as typed.
void SetEditText(QComboBox* box, const QString& text) {
    if (box->currentText() != text) box->setEditText(text);
}

void SelectData(QComboBox* box, const QString& data) {
    box->setCurrentIndex(box->findData(data));
}

// A list of names the user picks from or types into; typing finds a name anywhere in it.
QComboBox* MakeEditableList(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->completer()->setFilterMode(Qt::MatchContains);
    box->completer()->setCompletionMode(QCompleter::PopupCompletion);
    box->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    return box;
}

QComboBox* MakeChoice(QWidget* parent, const char* name,
                      const std::vector<std::pair<QString, QString>>& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const auto& [text, data] : items)
        box->addItem(text, data);
    return box;
}

} // namespace

void StationDialog::MakeReadingControls() {
    tblPreview = new QTableWidget(this);
    tblPreview->setObjectName("tblPreview");
    tblPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPreview->setSelectionMode(QAbstractItemView::NoSelection);
    tblPreview->setAccessibleName(tr("Первые строки записи"));
    tblPreview->setMinimumHeight(200);
    // Tab leaves the table for the next control; the arrows move within it.
    tblPreview->setTabKeyNavigation(false);
    // Rows one line of text high, as in a spreadsheet, rather than the style's roomy default.
    tblPreview->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblPreview->verticalHeader()->setDefaultSectionSize(tblPreview->fontMetrics().height() + 6);

    // How the record is read.
    std::vector<std::pair<QString, QString>> formats;
    for (const char* format : station::kFormats)
        formats.emplace_back(QString::fromLatin1(format), QString::fromLatin1(format));
    formats.front().first = tr("csv (простой CSV)");
    cbFormat = MakeChoice(this, "cbFormat", formats);
    lblSource = new QLabel(this);
    lblSource->setObjectName("lblSource");
    cbDelimiter = MakeChoice(this, "cbDelimiter",
                             {{tr(", (запятая)"), ","},
                              {tr("; (точка с запятой)"), ";"},
                              {tr("табуляция"), "\t"},
                              {tr("| (черта)"), "|"},
                              {tr("пробелы"), " "}});
    QStringList encodings;
    for (const char* encoding : kEncodings)
        encodings << QString::fromLatin1(encoding);
    cbEncoding = MakeEditableList(this, "cbEncoding", encodings);
    cbDecimal = MakeChoice(this, "cbDecimal", {{tr(". (точка)"), "."}, {tr(", (запятая)"), ","}});
    lstTimeColumns = new QListWidget(this);
    lstTimeColumns->setObjectName("lstTimeColumns");
    lstTimeColumns->setToolTip(
        tr("Отметьте столбцы даты и времени; отмеченные соединяются через пробел слева направо"));
    lstTimeColumns->setMaximumHeight(90);
    lstTimeColumns->setTabKeyNavigation(false);
    QStringList timeFormats{kIsoTimes};
    for (const char* format : kTimeFormats)
        timeFormats << QString::fromLatin1(format);
    cbTimeFormat = MakeEditableList(this, "cbTimeFormat", timeFormats);
    cbTimeFormat->setToolTip(
        tr("Как записано время: %d день, %m месяц, %Y год, %H час, %M минута"));
    // The first, empty item: times without an offset are in the station's standard time.
    cbTimeZone = MakeEditableList(this, "cbTimeZone", QStringList{QString()} + TimeZoneNames());
    cbTimeZone->lineEdit()->setPlaceholderText(tr("поясное время станции"));
    cbTimeZone->setToolTip(tr("Часы записи: UTC, смещение вида +07:00 или пояс вида "
                              "Europe/Moscow с переходами на летнее время"));
    cbTemperatureColumn = new QComboBox(this);
    cbTemperatureColumn->setObjectName("cbTemperatureColumn");
    cbUnit = MakeChoice(this, "cbUnit", {{"°C", "C"}, {"°F", "F"}, {"K", "K"}});
    cbStationId = new QComboBox(this);
    cbStationId->setObjectName("cbStationId");
}

void StationDialog::FormatChanged() {
    // A source's preset decides every key anew: what the user set for another source goes.
    options_ = {};
    options_.format = cbFormat->currentData().toString().toStdString();
    Reread();
}

std::vector<std::string> StationDialog::TimeColumns() const {
    std::vector<std::string> columns;
    for (int i = 0; i < lstTimeColumns->count(); ++i)
        if (lstTimeColumns->item(i)->checkState() == Qt::Checked)
            columns.push_back(lstTimeColumns->item(i)->text().toStdString());
    return columns;
}

void StationDialog::SettingChanged(QObject* control) {
    // Only the key of the control the user changed is set: the others stay the source's.
    station::RecordOptions& o = options_;
    const auto text = [](QComboBox* box) { return box->currentText().trimmed().toStdString(); };
    const auto data = [](QComboBox* box) { return box->currentData().toString().toStdString(); };
    if (control == cbDelimiter) {
        o.delimiter = data(cbDelimiter);
    } else if (control == cbDecimal) {
        o.decimal = data(cbDecimal);
    } else if (control == cbUnit) {
        o.temperature_unit = data(cbUnit);
    } else if (control == cbStationId) {
        if (cbStationId->currentIndex() < 0) return;
        o.station_id = text(cbStationId);
    } else if (control == cbTemperatureColumn) {
        if (cbTemperatureColumn->currentIndex() < 0) return;
        o.temperature_column = text(cbTemperatureColumn);
    } else if (control == lstTimeColumns) {
        const std::vector<std::string> columns = TimeColumns();
        if (columns.empty())
            o.time_column.reset();
        else
            o.time_column = columns;
    } else if (control == cbEncoding) {
        // A name typed and left as it was shown reads nothing anew.
        if (text(cbEncoding).empty() || QString::fromStdString(text(cbEncoding)) == shownEncoding_)
            return;
        o.encoding = text(cbEncoding);
    } else if (control == cbTimeFormat) {
        const QString format = cbTimeFormat->currentText().trimmed();
        if (format == shownTimeFormat_) return;
        if (format == kIsoTimes || format.isEmpty())
            o.time_format.reset();
        else
            o.time_format = format.toStdString();
    } else if (control == cbTimeZone) {
        const QString zone = cbTimeZone->currentText().trimmed();
        if (zone == shownTimeZone_) return;
        if (zone.isEmpty())
            o.time_zone.reset();
        else
            o.time_zone = zone.toStdString();
    }
    Reread();
}

void StationDialog::Reread() {
    ++generation_;
    if (previewing_) {
        previewAgain_ = true;
        return;
    }
    previewing_ = true;
    previewAgain_ = false;
    btnSave->setEnabled(false);
    auto view = std::make_shared<RecordHeadView>();
    const QString copyDir = scratch_->isValid() ? scratch_->path() : QString();
    RunOffThread([view, record = record_, options = options_,
                  copyDir] { *view = ReadRecordHead(record, options, copyDir); },
                 [this, view](std::exception_ptr failure) {
                     previewing_ = false;
                     if (previewAgain_) {
                         Reread();
                         return;
                     }
                     btnSave->setEnabled(true);
                     if (failure) {
                         try {
                             std::rethrow_exception(failure);
                         } catch (const std::exception& error) {
                             lblProblem->setText(ErrorText(error));
                         } catch (...) {
                             lblProblem->setText(UnknownErrorText());
                         }
                         return;
                     }
                     ShowHead(*view);
                 });
}

void StationDialog::ShowHead(const RecordHeadView& view) {
    const station::RecordPreview& preview = view.preview;
    const station::RecordSettings& settings = preview.settings;
    *head_ = view.head;
    // The file's head may name the station and its place: taken once, never over what was typed.
    if (!placeFromHead_) {
        placeFromHead_ = true;
        if (head_->name && edName->text().isEmpty()) edName->setText(FromUtf8(*head_->name));
        if (head_->latitude && edLatitude->text().isEmpty())
            edLatitude->setText(NumberText(*head_->latitude));
        if (head_->longitude && edLongitude->text().isEmpty())
            edLongitude->setText(NumberText(*head_->longitude));
    }

    const QSignalBlocker blockFormat(cbFormat), blockDelimiter(cbDelimiter),
        blockEncoding(cbEncoding), blockDecimal(cbDecimal), blockColumns(lstTimeColumns),
        blockTemperature(cbTemperatureColumn), blockTimeFormat(cbTimeFormat), blockZone(cbTimeZone),
        blockUnit(cbUnit);
    SelectData(cbFormat, FromUtf8(settings.format));
    lblSource->setText(head_->format.empty()
                           ? tr("Источник не распознан: файл читается как простой CSV")
                           : tr("Распознан источник: %1").arg(FromUtf8(head_->format)));
    SelectData(cbDelimiter, settings.blankRuns ? QStringLiteral(" ")
                                               : QString(QChar::fromLatin1(settings.delimiter)));
    shownEncoding_ =
        settings.encoding.empty() ? QStringLiteral("UTF-8") : FromUtf8(settings.encoding);
    SetEditText(cbEncoding, shownEncoding_);
    SelectData(cbDecimal, QString(QChar::fromLatin1(settings.decimal)));
    shownTimeFormat_ = settings.time_format.empty() ? kIsoTimes : FromUtf8(settings.time_format);
    SetEditText(cbTimeFormat, shownTimeFormat_);
    shownTimeZone_ = FromUtf8(settings.time_zone);
    SetEditText(cbTimeZone, shownTimeZone_);
    SelectData(cbUnit, QString(QChar::fromLatin1(settings.temperature_unit)));

    // The columns to choose from: as many as the table shows, and a chosen one beyond them.
    std::vector<int> listed;
    const int columnCount = static_cast<int>(preview.columns.size());
    for (int c = 0; c < std::min(columnCount, kPreviewColumns); ++c)
        listed.push_back(c);
    for (int c : preview.timeColumns)
        if (c >= kPreviewColumns) listed.push_back(c);
    if (preview.temperatureColumn >= kPreviewColumns) listed.push_back(preview.temperatureColumn);
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    QStringList columns;
    for (int c : listed)
        columns << FromUtf8(preview.columns[static_cast<std::size_t>(c)]);
    QStringList shown;
    for (int i = 0; i < lstTimeColumns->count(); ++i)
        shown << lstTimeColumns->item(i)->text();
    if (shown != columns) {
        lstTimeColumns->clear();
        cbTemperatureColumn->clear();
        for (const QString& column : columns) {
            auto* item = new QListWidgetItem(column, lstTimeColumns);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
        cbTemperatureColumn->addItems(columns);
    }
    const auto position = [&listed](int column) {
        const auto at = std::find(listed.begin(), listed.end(), column);
        return at == listed.end() ? -1 : static_cast<int>(at - listed.begin());
    };
    for (int i = 0; i < lstTimeColumns->count(); ++i) {
        const bool chosen =
            std::find(preview.timeColumns.begin(), preview.timeColumns.end(),
                      listed[static_cast<std::size_t>(i)]) != preview.timeColumns.end();
        lstTimeColumns->item(i)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    }
    cbTemperatureColumn->setCurrentIndex(position(preview.temperatureColumn));

    // Without a zone's standard offset to fall back on, the station's standard time must be given.
    const std::optional<double> zoneOffset = StandardOffsetHours(cbTimeZone->currentText());
    edUtcOffset->setPlaceholderText(zoneOffset ? NumberText(*zoneOffset) : QString());

    ShowPreviewTable(preview);
    QString problem = preview.problem ? ProblemText(preview.problem->message) : QString();
    if (view.cut && preview.rows.size() < static_cast<std::size_t>(kPreviewRows))
        problem +=
            (problem.isEmpty() ? QString() : QStringLiteral("\n")) +
            tr("Показано то, что нашлось в первых %L1 МБ записи").arg(kHeadBytes / (1 << 20));
    lblProblem->setText(problem);
    emit Previewed();
    Count();
}

void StationDialog::ShowPreviewTable(const station::RecordPreview& preview) {
    const std::vector<int>& timeColumns = preview.timeColumns;
    const int columnCount = std::min(static_cast<int>(preview.columns.size()), kPreviewColumns);
    const int rowCount = std::min(static_cast<int>(preview.rows.size()), kPreviewRows);
    tblPreview->clear();
    tblPreview->setColumnCount(columnCount);
    tblPreview->setRowCount(rowCount);
    for (int c = 0; c < columnCount; ++c) {
        const bool time = std::find(timeColumns.begin(), timeColumns.end(), c) != timeColumns.end();
        const bool temperature = c == preview.temperatureColumn;
        QString heading = FromUtf8(preview.columns[static_cast<std::size_t>(c)]);
        // The marks are words as well as colours, for whoever cannot tell the colours apart.
        if (time) heading += u'\n' + tr("(время)");
        if (temperature) heading += u'\n' + tr("(температура)");
        auto* header = new QTableWidgetItem(heading);
        if (time || temperature) {
            QFont bold = header->font();
            bold.setBold(true);
            header->setFont(bold);
        }
        tblPreview->setHorizontalHeaderItem(c, header);
        for (int r = 0; r < rowCount; ++r) {
            const std::vector<std::string>& row = preview.rows[static_cast<std::size_t>(r)];
            auto* cell = new QTableWidgetItem(c < static_cast<int>(row.size())
                                                  ? FromUtf8(row[static_cast<std::size_t>(c)])
                                                  : QString());
            if (time) cell->setBackground(kTimeColumnColour);
            if (temperature) cell->setBackground(kTemperatureColumnColour);
            tblPreview->setItem(r, c, cell);
        }
    }
    tblPreview->resizeColumnsToContents();
}

} // namespace ui
