// The last drawn day as a table of numbers, for a spreadsheet or a script.
#include "day_csv.h"

#include "day_run.h"
#include "number_text.h"
#include "save_file.h"
#include "state.h"

#include <QIODevice>

#include <string>

namespace ui {
namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

// Rows gathered in memory and written a block at a time.
class Rows {
public:
    explicit Rows(QIODevice& out) : out_(out) { text_.reserve(kBufferBytes * 2); }

    void Cell(double value) { Cell(model::FormatShortest(value)); }
    void Cell(const std::string& text) {
        if (!atLineStart_) text_ += ',';
        text_ += text;
        atLineStart_ = false;
    }
    void EndRow() {
        text_ += '\n';
        atLineStart_ = true;
        if (text_.size() >= kBufferBytes) Flush();
    }
    void Flush() {
        if (text_.empty()) return;
        WriteAll(out_, text_.data(), static_cast<qint64>(text_.size()));
        text_.clear();
    }

private:
    QIODevice& out_;
    std::string text_;
    bool atLineStart_ = true;
};

} // namespace

void WriteDayCsv(const DrawnDay& day, QIODevice& out) {
    Rows rows(out);
    for (const char* name : {"t_days", "hour", "T", "sample_hour", "observed_T", "model_T"})
        rows.Cell(std::string(name));
    rows.EndRow();

    const auto cellOf = [](const std::vector<double>& values, std::size_t i) {
        return i < values.size() ? model::FormatShortest(values[i]) : std::string();
    };
    std::size_t row = 0;
    const auto endRow = [&] {
        rows.Cell(cellOf(day.hours, row));
        rows.Cell(row < day.hours.size() ? cellOf(day.observed, row) : std::string());
        rows.Cell(row < day.hours.size() ? cellOf(day.samples, row) : std::string());
        rows.EndRow();
        ++row;
    };

    const model::StateGuard windowState;
    day.start.Restore();
    model::RunOneDay([&](double t, double T) {
        rows.Cell(t);
        rows.Cell(static_cast<double>((static_cast<long double>(t) - model::DayStart) * 24.0L));
        rows.Cell(T);
        endRow();
    });
    while (row < day.hours.size()) {
        for (int column = 0; column < 3; ++column)
            rows.Cell(std::string());
        endRow();
    }
    rows.Flush();
}

} // namespace ui
