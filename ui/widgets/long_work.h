#pragma once
// Long work in the window (a day of tiny steps, a fit, a station or a picture being loaded):
// after about half a second a progress dialog tells what is running and how far it has come,
// the window keeps repainting, and "Отмена" stops the work as an arithmetic error would.
//
//     const ui::LongWork work(this, tr("Расчет на 1 сутки"));
//
// wraps everything the scope runs: the model reports through model::Progress, and a picture
// loader takes work.Callback(). A cancel throws model::Cancelled with a text saying what was
// stopped; the handler ends with it like with any other error, and the window's one catch shows
// it. While the work runs no other command can start and no field can be edited: before the
// dialog shows, the window's input is held back; once it shows, the dialog is window-modal.

#include "progress.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

class LongWork {
public:
    // `what` names the work for the user: the dialog's text and the cancel message.
    LongWork(QWidget* parent, const QString& what);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // The callback for work that is handed one rather than reporting through model::Progress.
    // Valid while this object lives.
    model::ProgressCallback Callback();

    // Whether any long work is running now: events are being processed in the middle of a
    // handler, and whatever would act on the window's state must wait until it ends.
    static bool Running();

private:
    // Told the fraction done (0..1) now and then. Cheap unless enough time has passed since it
    // last looked: then it shows the dialog when due, processes events and throws
    // model::Cancelled once the dialog was cancelled.
    void Report(double fraction);
    void ShowDialog();

    QPointer<QWidget> parent_;
    QString what_;
    LongWork* outer_; // the work this one runs within, which does the reporting
    model::ProgressCallback previous_;
    QElapsedTimer clock_;
    qint64 nextLookMs_;
    bool reporting_ = false;
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace ui
