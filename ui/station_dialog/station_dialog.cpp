// The dialog "Новая станция" itself: its form laid out, the keyboard's way through it, what each
// control's change sets off, and the threads its readings run on.

#include "station_dialog.h"

#include "accessible_names.h"
#include "error_dialog.h"
#include "float_error.h"
#include "record_reading.h"
#include "station_dialog_parts.h"
#include "window_font.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

#include <exception>

namespace ui {

namespace {

// A label's text as a screen reader says it: without the "&" that marks its key.
QString WithoutMnemonic(QString text) {
    static const QRegularExpression mark(QStringLiteral("&(.)"));
    return text.replace(mark, QStringLiteral("\\1"));
}

// The readings on their threads, across all dialogs.
std::atomic<int> readingsRunning{0};
std::atomic<int> readingsStopped{0};

} // namespace

// A number the user typed: "." as decimal point whatever the locale, as in the window's fields.
std::optional<double> ReadNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString NumberText(double value) {
    return QLocale::c().toString(value, 'g', 10);
}

QString ProblemText(const model::Message& message) {
    return ErrorText(model::UserError(message));
}

QLineEdit* MakeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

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

    MakeReadingControls();
    MakePlaceControls();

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

} // namespace ui
