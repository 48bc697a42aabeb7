// Ctrl+C and the progress line of long work.
#include "progress_line.h"

#include "progress.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;
bool lineShown = false;
// A file that a second Ctrl+C, which ends the process at once, removes first.
char removedOnKill[4096] = {};
volatile std::sig_atomic_t removeOnKill = 0;

extern "C" void OnInterrupt(int signal) {
    if (!interrupted) {
        interrupted = 1;
        return;
    }
    // The second Ctrl+C: the work did not stop soon enough for the user.
    if (removeOnKill) ::unlink(removedOnKill);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void WriteToTerminal(const std::string& text) {
    // The line is a courtesy: a failed write to the terminal is not worth an error.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
}

} // namespace

void CatchInterrupt() {
    // A program started in the background by a shell without job control is meant to outlive
    // Ctrl+C: it stays ignored there.
    struct sigaction previous = {};
    if (sigaction(SIGINT, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
    struct sigaction action = {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

void RemoveOnKill(const std::string& path) {
    removeOnKill = 0;
    if (path.empty() || path.size() >= sizeof removedOnKill) return;
    std::memcpy(removedOnKill, path.c_str(), path.size() + 1);
    removeOnKill = 1;
}

void ClearProgressLine() {
    if (!lineShown) return;
    std::fflush(stderr);
    WriteToTerminal("\r\x1b[K");
    lineShown = false;
}

ProgressLine::ProgressLine(std::string what)
    : what_(std::move(what)), terminal_(isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {
    model::Progress = [this](double fraction) {
        Report(partBegin_ + std::clamp(fraction, 0.0, 1.0) * (partEnd_ - partBegin_));
    };
}

ProgressLine::~ProgressLine() {
    model::Progress = nullptr;
    ClearProgressLine();
}

void ProgressLine::SetPart(double begin, double end) {
    partBegin_ = begin;
    partEnd_ = end;
}

void ProgressLine::Report(double fraction) {
    if (interrupted) throw model::Cancelled("interrupted");
    if (!terminal_) return;
    // Redrawn only when the tenth of a percent changes: a report may come every step.
    const int permille = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * 1000);
    if (permille == shownPermille_) return;
    if (std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
    shownPermille_ = permille;
    std::fflush(stderr);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.1f%%", permille / 10.0);
    WriteToTerminal("\r" + what_ + ": " + percent + "\x1b[K");
    lineShown = true;
}

} // namespace cli
