#pragma once
// A day or a fit stopped with "Отмена" is undone: model time, the temperature, the fields, the
// curves drawn before it and the result labels are all as they were before it began, so that
// the next day starts at a day's start again rather than at the moment the work was stopped.
// An arithmetic error still ends the work where it occurs, as everywhere in the window.
//
//     ui::UndoneOnCancel(*this, tr("Расчет на 1 сутки"), [&] { ... });

#include "progress.h"
#include "saved_state.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <utility>

class TForm1;

namespace ui {

// What a day or a fit may change in the window, taken when it is made.
class WindowSnapshot {
public:
    explicit WindowSnapshot(TForm1& form);
    // The fields first, whose change handlers read them into the model, then the model itself,
    // which holds the exact values the three decimals of a field may not show.
    void Restore() const;

private:
    TForm1& form_;
    QStringList fields_;
    QStringList labels_;
    QImage curves_;
    model::SavedState state_;
};

// The message of a cancel that undid `what`.
QString UndoneText(const QString& what);

// Runs `work`, named `what` for the user; a cancel undoes all it did and ends with UndoneText.
template <typename Work> void UndoneOnCancel(TForm1& form, const QString& what, Work&& work) {
    const WindowSnapshot before(form);
    try {
        std::forward<Work>(work)();
    } catch (const model::Cancelled&) {
        before.Restore();
        throw model::Cancelled(UndoneText(what).toStdString());
    }
}

} // namespace ui
