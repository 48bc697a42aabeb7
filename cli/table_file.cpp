// An --output table: standard output or a file written whole beside its target.
#include "table_file.h"

#include "progress_line.h"

namespace cli {

namespace {

// Enough for a few hundred days' lines per write.
constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

TableFile::TableFile(const std::string& path, const std::vector<std::string>& inputs, Output& out)
    : out_(out) {
    station::OutputPlace place = station::CheckOutputPath(path, inputs, true);
    if (place.standardOutput) return;
    file_.emplace(std::move(place));
    // A second Ctrl+C, which ends the program at once, removes the temporary file too.
    RemoveOnKill(file_->TemporaryPath());
}

TableFile::~TableFile() {
    RemoveOnKill({});
}

void TableFile::Send(std::string_view text) {
    if (!file_) {
        out_.Write(text);
        return;
    }
    buffer_ += text;
    if (buffer_.size() < kBufferSize) return;
    try {
        file_->Write(buffer_);
    } catch (const station::StationError& error) {
        throw OutputError(error.what());
    }
    buffer_.clear();
}

void TableFile::Line(const std::string& text) {
    Send(text + '\n');
}

void TableFile::Write(std::string_view text) {
    Send(text);
}

void TableFile::Commit() {
    if (!file_) {
        out_.Flush();
        return;
    }
    try {
        file_->Write(buffer_);
        buffer_.clear();
        file_->Commit();
    } catch (const station::StationError& error) {
        throw OutputError(error.what());
    }
    RemoveOnKill({});
}

} // namespace cli
