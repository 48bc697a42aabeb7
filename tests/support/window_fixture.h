#pragma once
// A fresh main window for each test, with the error dialog replaced by a list of the messages
// it would have shown, so that no modal box waits for a click.

#include "error_dialog.h"
#include "form1.h"
#include "list_box.h"
#include "one_shot_timer.h"
#include "state.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <memory>

class WindowFixture {
public:
    WindowFixture() {
        // The program's settings (the stations opened last) go to a folder of the test run's
        // own, never the user's.
        static QTemporaryDir settings;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        model::ResetState();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        previousHook_ =
            ui::SetErrorDialogHook([this](const QString& text) { errors.append(text); });
        form = std::make_unique<TForm1>();
    }
    ~WindowFixture() {
        form.reset();
        ui::SetErrorDialogHook(previousHook_);
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    }
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    std::unique_ptr<TForm1> form;
    QStringList errors; // every message of the error dialog, as it would have been shown

private:
    ui::ErrorDialogHook previousHook_;
};

// The month pictures the build draws.
inline const QString kPicturesDir = QStringLiteral(DIURNAL_PICTURES_DIR);

// Starts the window up as the program does when launched in `directory`, errors going to the
// dialog, then lets the event loop deliver the tick that draws the sun curve. The working
// directory is put back afterwards; the start directory keeps `directory`. False when the tick
// did not come.
inline bool StartUpIn(TForm1& form, const QString& directory) {
    const QString previous = QDir::currentPath();
    if (!QDir::setCurrent(directory)) return false;
    ui::RunHandler([&] { form.FormCreate(); });
    QDir::setCurrent(previous);
    return QTest::qWaitFor([&] { return !form.Timer1->Enabled(); });
}

// The start-up with the pictures where it finds them: January selected and drawn.
inline bool StartUp(TForm1& form) {
    return StartUpIn(form, kPicturesDir);
}

// The chart as the window paints it: the picture with the curves over it.
inline QImage Chart(TForm1& form) {
    return form.grab(QRect(0, 0, 513, 511)).toImage();
}

// How many pixels of the chart have exactly this colour.
inline int Count(const QImage& chart, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x)
            count += chart.pixelColor(x, y) == colour;
    return count;
}

inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);

// A user's click on a row of the month list.
inline void ClickItem(TForm1& form, int row) {
    QListWidget* list = form.ListBox1;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// The command buttons that are enabled, by name.
inline QStringList CommandButtonsEnabled(TForm1& form) {
    QStringList enabled;
    for (QPushButton* button : {form.btnRefresh, form.btnCalc, form.btnAutoPodbor})
        if (button->isEnabled()) enabled << button->objectName();
    return enabled;
}

inline const QStringList kAllCommands{"btnRefresh", "btnCalc", "btnAutoPodbor"};

// Switches the C library and Qt to Russian, where the decimal separator is a comma.
inline bool UseRussianLocale() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    return std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
}
