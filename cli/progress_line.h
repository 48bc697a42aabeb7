#pragma once
// Ctrl+C and the progress line of long work.

#include <chrono>
#include <string>

namespace cli {

// From now on the first Ctrl+C asks the work to stop at its next progress report (the command
// then ends with status 130); a second one ends the program at once, as by default. Where
// Ctrl+C was ignored when the program started, it stays ignored.
void CatchInterrupt();

// The file that a second Ctrl+C removes before it ends the program (a temporary file that would
// be left behind); an empty path removes none.
void RemoveOnKill(const std::string& path);

// Takes away the progress line, if one is shown, before other text goes to the terminal.
void ClearProgressLine();

// One command's long work: while it lives, model::Progress reports into it. Each report first
// throws model::Cancelled once Ctrl+C was pressed; then, when standard error is a terminal and
// the work has lasted over a second, "<what>: <percent>%" is drawn there, overwritten in place.
// The line is cleared when the work ends.
class ProgressLine {
public:
    explicit ProgressLine(std::string what);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // The fraction of the whole work done, 0..1.
    void Report(double fraction);
    // The part of the whole work, [begin, end], that the model's reports (0..1) stand for.
    void SetPart(double begin, double end);

private:
    std::string what_;
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    double partBegin_ = 0;
    double partEnd_ = 1;
    int shownPermille_ = -1;
};

} // namespace cli
