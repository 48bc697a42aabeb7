#include "station_dialog.h"

#include "accessible_names.h"
#include "error_dialog.h"
#include "float_error.h"
#include "long_work.h"
#include "record/record.h"
#include "record_reading.h"
#include "save_file.h"
#include "save_file_dialog.h"
#include "station_load.h"
#include "time_zone_names.h"
#include "window_font.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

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

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// A number the user typed: "." as decimal point whatever the locale, as in the window's fields.
std::optional<double> ReadNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString NumberText(double value) {
    return QLocale::c().toString(value, 'g', 10);
}

// Shows `text` as the current text of an editable list; an unknown text stays as typed.
void SetEditText(QComboBox* box, const QString& text) {
    if (box->currentText() != text) box->setEditText(text);
}

void SelectData(QComboBox* box, const QString& data) {
    box->setCurrentIndex(box->findData(data));
}

QString ProblemText(const model::Message& message) {
    return ErrorText(model::UserError(message));
}

// A label's text as a screen reader says it: without the "&" that marks its key.
QString WithoutMnemonic(QString text) {
    static const QRegularExpression mark(QStringLiteral("&(.)"));
    return text.replace(mark, QStringLiteral("\\1"));
}

// The readings on their threads, across all dialogs.
std::atomic<int> readingsRunning{0};
std::atomic<int> readingsStopped{0};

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

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

StationDialog::StationDialog(const QString& recordPath, ShowStation show, QWidget* parent)
    : QDialog(parent), record_(QFile::encodeName(recordPath).toStdString()), show_(std::move(show)),
      head_(std::make_unique<station::RecordHead>()), scratch_(std::make_unique<QTemporaryDir>()) {
    setObjectName("StationDialog");
    setWindowTitle(tr("Новая станция"));
    // A dialog is a window of its own and would take the system's font.
    setFont(WindowFont());
    setSizeGripEnabled(true);
    InstallAccessibleNames();

    lblRecord =
        new QLabel(tr("Запись наблюдений: %1").arg(QDir::toNativeSeparators(recordPath)), this);
    lblRecord->setObjectName("lblRecord");
    lblRecord->setTextInteractionFlags(Qt::TextSelectableByMouse);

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

    // The station.
    edName = MakeEdit(this, "edName");
    edLatitude = MakeEdit(this, "edLatitude");
    edLatitude->setToolTip(tr("Градусы северной широты, от −90 до 90"));
    edLongitude = MakeEdit(this, "edLongitude");
    edLongitude->setToolTip(tr("Градусы восточной долготы, от −180 до 180"));
    edUtcOffset = MakeEdit(this, "edUtcOffset");
    edUtcOffset->setToolTip(tr("Поясное (зимнее) время станции, часы от UTC: по нему строятся "
                               "интервалы суток, солнце и график"));

    lblCounts = new QLabel(this);
    lblCounts->setObjectName("lblCounts");
    lblProblem = new QLabel(this);
    lblProblem->setObjectName("lblProblem");
    lblProblem->setWordWrap(true);
    lblProblem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblWarnings = new QLabel(this);
    lblWarnings->setObjectName("lblWarnings");
    lblWarnings->setWordWrap(true);
    lblWarnings->setTextInteractionFlags(Qt::TextSelectableByMouse);

    edStationFile = MakeEdit(this, "edStationFile");
    const QFileInfo record(recordPath);
    edStationFile->setText(QDir::toNativeSeparators(
        record.absoluteDir().filePath(record.completeBaseName() + QStringLiteral(".json"))));
    btnChooseFile = new QPushButton(tr("В&ыбрать…"), this);
    btnChooseFile->setObjectName("btnChooseFile");

    // In a row of their own rather than a button box, which would order them, and the
    // keyboard's way through them, as the platform does.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnSave = new QPushButton(tr("&Сохранить станцию"), this);
    btnSave->setObjectName("btnSave");
    btnCancel = new QPushButton(tr("Отмена"), this);
    btnCancel->setObjectName("btnCancel");
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    // Enter ends the typing of a field and reads the record again; it must not save a station
    // whose count the user has not seen yet.
    for (QPushButton* button : {btnSave, btnCancel, btnChooseFile}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // Each field's label names it for a screen reader and gives it its Alt key.
    const auto row = [this](QFormLayout* form, const QString& label, QWidget* field) {
        form->addRow(label, field);
        field->setAccessibleName(WithoutMnemonic(label));
    };
    auto* reading = new QFormLayout;
    row(reading, tr("&Источник"), cbFormat);
    reading->addRow(QString(), lblSource);
    row(reading, tr("&Разделитель"), cbDelimiter);
    row(reading, tr("&Кодировка"), cbEncoding);
    row(reading, tr("&Десятичный знак"), cbDecimal);
    row(reading, tr("Столбцы &времени"), lstTimeColumns);
    row(reading, tr("&Формат времени"), cbTimeFormat);
    row(reading, tr("&Часы записи"), cbTimeZone);
    row(reading, tr("Столбец &температуры"), cbTemperatureColumn);
    row(reading, tr("&Единица"), cbUnit);
    row(reading, tr("Стан&ция в файле"), cbStationId);
    // A file of one station has nothing to choose.
    reading->setRowVisible(cbStationId, false);
    stationRow_ = reading;
    auto* place = new QFormLayout;
    row(place, tr("&Название"), edName);
    row(place, tr("&Широта, °"), edLatitude);
    row(place, tr("Дол&гота, °"), edLongitude);
    row(place, tr("&Поясное время, ч от UTC"), edUtcOffset);
    auto* settings = new QHBoxLayout;
    settings->addLayout(reading, 3);
    settings->addLayout(place, 2);
    auto* file = new QHBoxLayout;
    auto* fileLabel = new QLabel(tr("Фай&л станции"), this);
    fileLabel->setBuddy(edStationFile);
    edStationFile->setAccessibleName(WithoutMnemonic(fileLabel->text()));
    file->addWidget(fileLabel);
    file->addWidget(edStationFile, 1);
    file->addWidget(btnChooseFile);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblRecord);
    layout->addWidget(tblPreview, 1);
    layout->addLayout(settings);
    layout->addWidget(lblCounts);
    layout->addWidget(lblProblem);
    layout->addWidget(lblWarnings);
    layout->addLayout(file);
    layout->addLayout(buttons);
    resize(900, 680);

    // The keyboard goes as the eye does: the table, the record's settings top to bottom, the
    // place, the station file, the buttons. The dialog opens on the first setting.
    const QList<QWidget*> order{tblPreview,          cbFormat,       cbDelimiter,  cbEncoding,
                                cbDecimal,           lstTimeColumns, cbTimeFormat, cbTimeZone,
                                cbTemperatureColumn, cbUnit,         cbStationId,  edName,
                                edLatitude,          edLongitude,    edUtcOffset,  edStationFile,
                                btnChooseFile,       btnSave,        btnCancel};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    cbFormat->setFocus();

    connect(cbFormat, &QComboBox::activated, this, [this] { FormatChanged(); });
    for (QComboBox* box : {cbDelimiter, cbDecimal, cbUnit, cbTemperatureColumn, cbStationId})
        connect(box, &QComboBox::activated, this, [this, box] { SettingChanged(box); });
    // Typed names are taken when the typing is done, not at every key.
    for (QComboBox* box : {cbEncoding, cbTimeFormat, cbTimeZone}) {
        connect(box, &QComboBox::activated, this, [this, box] { SettingChanged(box); });
        connect(box->lineEdit(), &QLineEdit::editingFinished, this,
                [this, box] { SettingChanged(box); });
    }
    connect(lstTimeColumns, &QListWidget::itemChanged, this,
            [this] { SettingChanged(lstTimeColumns); });
    // The station's standard time is the clock of the bins, where repeated times are found; the
    // place and that time are what the clock and the signs are checked against.
    for (QLineEdit* edit : {edUtcOffset, edLatitude, edLongitude})
        connect(edit, &QLineEdit::editingFinished, this, [this] { Count(); });
    connect(btnSave, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnSaveClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnChooseFile, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnChooseFileClick(); }); });
    // Closing the program stops the readings of a dialog still open.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [stop = stop_] { *stop = true; });

    Reread();
}

StationDialog::~StationDialog() {
    *stop_ = true;
}

int StationDialog::ReadingsRunning() {
    return readingsRunning;
}

int StationDialog::ReadingsStopped() {
    return readingsStopped;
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

void StationDialog::RunOffThread(std::function<void()> work,
                                 std::function<void(std::exception_ptr)> done) {
    // The thread owns what it reads and writes; the dialog may be gone when it ends.
    auto failure = std::make_shared<std::exception_ptr>();
    ++readingsRunning;
    QThread* thread = QThread::create([work = std::move(work), failure] {
        try {
            work();
        } catch (const model::Cancelled&) {
            ++readingsStopped;
            *failure = std::current_exception();
        } catch (...) {
            *failure = std::current_exception();
        }
        --readingsRunning;
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // A reading still running when the program ends is stopped and waited for, so that it never
    // reads on while the libraries it uses are torn down.
    connect(qApp, &QCoreApplication::aboutToQuit, thread, [thread, stop = stop_] {
        *stop = true;
        thread->wait();
    });
    connect(thread, &QThread::finished, this,
            [done = std::move(done), failure] { done(*failure); });
    thread->start();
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

station::StationFile StationDialog::Station(bool forSaving) const {
    station::StationFile file;
    file.observations = record_;
    file.record = options_;
    // The columns as the user sees them marked, whatever the source would choose another time.
    const std::vector<std::string> timeColumns = TimeColumns();
    if (!timeColumns.empty()) file.record.time_column = timeColumns;
    if (cbTemperatureColumn->currentIndex() >= 0)
        file.record.temperature_column = cbTemperatureColumn->currentText().toStdString();
    if (!file.record.format) file.record.format = cbFormat->currentData().toString().toStdString();
    file.name = edName->text().trimmed().toStdString();

    // A field that is wrong keeps the focus, its text selected for typing over, when it is told.
    const auto refuse = [](QLineEdit* edit, const QString& message) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return model::UserError(message.toStdString());
    };
    if (forSaving && file.name.empty())
        throw refuse(edName, tr("Назовите станцию: название пусто"));

    // A field that does not read is an error only when the station is saved; the count goes on
    // without it. The bounds are the station file's, told here in the dialog's words.
    const auto number = [&](QLineEdit* edit, const QString& field, double low,
                            double high) -> std::optional<double> {
        const QString text = edit->text().trimmed();
        const std::optional<double> value = ReadNumber(text);
        if (!forSaving) return value;
        if (text.isEmpty())
            throw refuse(edit,
                         tr("%1: поле пусто; нужно число с точкой, например 55.75").arg(field));
        if (!value)
            throw refuse(
                edit,
                tr("%1: \"%2\" не число; нужно число с точкой, например 55.75").arg(field, text));
        if (!(*value >= low && *value <= high))
            throw refuse(edit, tr("%1: %2 вне пределов от %3 до %4")
                                   .arg(field, text, NumberText(low), NumberText(high)));
        return value;
    };
    file.latitude = number(edLatitude, tr("Широта"), -90, 90).value_or(0);
    file.longitude = number(edLongitude, tr("Долгота"), -180, 180).value_or(0);
    const std::optional<double> zoneOffset = StandardOffsetHours(cbTimeZone->currentText());
    if (edUtcOffset->text().trimmed().isEmpty() && zoneOffset) {
        file.utc_offset = *zoneOffset;
        file.utc_offset_from_zone = true;
    } else {
        if (edUtcOffset->text().trimmed().isEmpty() && forSaving)
            throw refuse(edUtcOffset,
                         tr("Укажите поясное время станции в часах от UTC: часы записи не "
                            "называют пояс, по которому его можно узнать"));
        file.utc_offset = number(edUtcOffset, tr("Поясное время"), -14, 14).value_or(0);
    }
    return file;
}

bool StationDialog::PlaceKnown() const {
    const auto within = [](QLineEdit* edit, double bound) {
        const std::optional<double> value = ReadNumber(edit->text());
        return value && std::fabs(*value) <= bound;
    };
    const bool offset = edUtcOffset->text().trimmed().isEmpty()
                            ? StandardOffsetHours(cbTimeZone->currentText()).has_value()
                            : within(edUtcOffset, 14);
    return within(edLatitude, 90) && within(edLongitude, 180) && offset;
}

void StationDialog::Count() {
    if (counting_) {
        countAgain_ = true;
        return;
    }
    counting_ = true;
    countAgain_ = false;
    lblCounts->setText(tr("Идёт подсчёт строк…"));
    lblWarnings->setText(tr("Идёт проверка часов и знаков координат…"));
    const station::StationFile file = Station(false);
    const bool placeKnown = PlaceKnown();
    const int generation = generation_;
    auto check = std::make_shared<RecordCheck>();
    RunOffThread(
        [file, placeKnown, check, stop = stop_] { *check = CheckRecord(file, placeKnown, *stop); },
        [this, check, generation](std::exception_ptr failure) {
            counting_ = false;
            if (failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& error) {
                    lblCounts->clear();
                    lblWarnings->clear();
                    lblProblem->setText(ErrorText(error));
                } catch (...) {
                    lblProblem->setText(UnknownErrorText());
                }
            } else {
                ShowCount(*check, generation);
            }
            if (countAgain_) Count();
        });
}

void StationDialog::ShowStations(const std::vector<std::string>& stations) {
    const QString chosen =
        options_.station_id ? QString::fromStdString(*options_.station_id) : QString();
    const QSignalBlocker blocker(cbStationId);
    cbStationId->clear();
    for (const std::string& id : stations)
        cbStationId->addItem(QString::fromStdString(id));
    cbStationId->setCurrentIndex(chosen.isEmpty() ? -1 : cbStationId->findText(chosen));
    stationRow_->setRowVisible(cbStationId, stations.size() > 1);
}

void StationDialog::ShowCount(const RecordCheck& check, int generation) {
    if (generation != generation_ || countAgain_) return;
    ShowStations(check.stations);
    QString counts = tr("Строк прочитано: %L1, пропущено: %L2, повторов: %L3")
                         .arg(check.rows)
                         .arg(check.skipped)
                         .arg(check.duplicates);
    if (check.flagged > 0 || check.suspect > 0)
        counts += tr("; отмечено архивом как ошибочные (не взяты): %L1, как сомнительные: %L2")
                      .arg(check.flagged)
                      .arg(check.suspect);
    if (!check.clock.empty())
        counts +=
            u'\n' + (check.detected ? tr("Часы записи: %1 (источник распознан по началу файла)")
                                    : tr("Часы записи: %1"))
                        .arg(QString::fromStdString(check.clock));
    lblCounts->setText(counts);
    lblProblem->setText(check.problem
                            ? tr("Первая ошибка: %1").arg(ProblemText(check.problem->message))
                            : tr("Ошибок нет"));
    if (check.problem) {
        lblWarnings->clear();
    } else if (!check.placeChecked) {
        lblWarnings->setText(tr("Часы записи и знаки координат проверяются, когда заданы широта, "
                                "долгота и поясное время"));
    } else if (check.warnings.empty()) {
        lblWarnings->setText(tr("Предупреждений нет: часы записи и знаки координат правдоподобны"));
    } else {
        QStringList texts;
        for (const model::Message& warning : check.warnings)
            texts << WithFullStop(MessageText(warning));
        lblWarnings->setText(tr("Стоит проверить до сохранения:") + u'\n' + texts.join(u'\n'));
    }
    emit Counted();
}

void StationDialog::btnChooseFileClick() {
    const QString chosen = AskSaveFileName(this, tr("Сохранить станцию"), edStationFile->text(),
                                           tr("Файлы станций (*.json)"));
    if (!chosen.isEmpty()) edStationFile->setText(QDir::toNativeSeparators(chosen));
}

void StationDialog::btnSaveClick() {
    // The columns and settings shown must be those the station is saved with.
    if (Previewing()) return;
    const station::StationFile file = Station(true);
    QString target = QDir::fromNativeSeparators(edStationFile->text().trimmed());
    // A file of that name is replaced only when the user says so in the save dialog, which asks.
    if (target.isEmpty() || QFileInfo::exists(target)) {
        target =
            AskSaveFileName(this, tr("Сохранить станцию"), target, tr("Файлы станций (*.json)"));
        if (target.isEmpty()) return;
        edStationFile->setText(QDir::toNativeSeparators(target));
    }
    target = QFileInfo(target).absoluteFilePath();
    const std::string targetBytes = QFile::encodeName(target).toStdString();

    // The station is loaded before anything is written, from a copy in a folder of its own, so
    // that a station that cannot be used leaves no file behind and the dialog open to mend it.
    std::shared_ptr<LoadedStation> loaded;
    {
        QTemporaryDir scratch;
        if (!scratch.isValid())
            throw model::UserError(tr("Не удалось создать временную папку: %1")
                                       .arg(scratch.errorString())
                                       .toStdString());
        // The copy has the file's own name, which a message about it shows.
        const QString trial = scratch.filePath(QFileInfo(target).fileName());
        const std::string trialBytes = QFile::encodeName(trial).toStdString();
        const std::string trialText = station::StationFileText(file, trialBytes);
        SaveFile(trial, [&](QIODevice& out) {
            WriteAll(out, trialText.data(), static_cast<qint64>(trialText.size()));
        });
        const LongWork work(this, tr("Загрузка станции"));
        loaded = std::make_shared<LoadedStation>(LoadStationWork(trialBytes));
    }
    loaded->station.file.path = targetBytes;

    const std::string text = station::StationFileText(file, targetBytes);
    // The station file replaces no record it names (an earlier station file it does replace).
    station::StationFile records = file;
    records.path.clear();
    SaveFile(
        target,
        [&](QIODevice& out) { WriteAll(out, text.data(), static_cast<qint64>(text.size())); },
        station::StationInputs(records));
    show_(std::move(loaded));
    accept();
}

} // namespace ui
