#pragma once
// A fresh main window for each test, with the error dialog replaced by a list of the messages
// it would have shown, so that no modal box waits for a click.

#include "error_dialog.h"
#include "form1.h"
#include "state.h"

#include <QLocale>
#include <QStringList>

#include <clocale>
#include <memory>

class WindowFixture {
public:
    WindowFixture() {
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

// Switches the C library and Qt to Russian, where the decimal separator is a comma.
inline bool UseRussianLocale() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    return std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
}
