// Long work in the window (a day of tiny steps, a fit, a station or a picture being loaded).
#include "long_work.h"

#include "window_font.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {
namespace {

// Work shorter than this shows no dialog at all.
constexpr qint64 kShowAfterMs = 500;
// How often the running work looks up from its loop: often enough for the window to repaint
// smoothly and the cancel to answer at once, rarely enough to cost nothing.
constexpr qint64 kLookEveryMs = 40;
constexpr int kDialogSteps = 1000;

LongWork* running = nullptr; // the outermost work running now

} // namespace

LongWork::LongWork(QWidget* parent, const QString& what)
    : parent_(parent), what_(what), outer_(running), nextLookMs_(kLookEveryMs) {
    if (outer_) return; // work within work: the outer one reports and shows the dialog
    running = this;
    clock_.start();
    previous_ = std::exchange(model::Progress, [this](double fraction) { Report(fraction); });
}

LongWork::~LongWork() {
    if (outer_) return;
    model::Progress = std::move(previous_);
    running = nullptr;
}

model::ProgressCallback LongWork::Callback() {
    LongWork* reporter = outer_ ? outer_ : this;
    return [reporter](double fraction) { reporter->Report(fraction); };
}

bool LongWork::Running() {
    return running != nullptr;
}

void LongWork::Report(double fraction) {
    // The ordinary path: one look at a monotonic clock.
    const qint64 now = clock_.elapsed();
    if (now < nextLookMs_ || reporting_) return;
    reporting_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{reporting_};

    if (!dialog_ && now >= kShowAfterMs) ShowDialog();
    if (dialog_) {
        const double done = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
        dialog_->setValue(static_cast<int>(std::lround(done * kDialogSteps)));
        // The window is blocked by the dialog: everything may be processed, the dialog's
        // cancel button among it.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (dialog_->wasCanceled())
            throw model::Cancelled(
                QCoreApplication::translate("LongWork", "%1: прервано пользователем.")
                    .arg(what_)
                    .toStdString());
    } else {
        // Repaints and timers only: a click or a key meant for the window waits until the
        // work is done.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    nextLookMs_ = clock_.elapsed() + kLookEveryMs;
}

void LongWork::ShowDialog() {
    dialog_ = std::make_unique<QProgressDialog>(
        what_, QCoreApplication::translate("LongWork", "Отмена"), 0, kDialogSteps, parent_);
    dialog_->setObjectName("LongWorkProgress");
    dialog_->setWindowTitle(QApplication::applicationDisplayName());
    dialog_->setFont(WindowFont());
    dialog_->setWindowModality(Qt::WindowModal);
    // Shown and taken down by this object alone.
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->show();
}

} // namespace ui
