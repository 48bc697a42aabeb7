#pragma once
// The faults of reading a record: where in the file they are, and the refusal of a file of
// several stations that carries the stations for a choice. The reader throws them; the layers
// above catch them.

#include "message.h"
#include "message_text.h"
#include "station_error.h"

#include <string>
#include <utility>
#include <vector>

namespace station {

// A fault of a record, with the line it is on (0 for the whole file).
class RecordError : public StationError {
public:
    RecordError(const model::Message& message, long long line)
        : StationError(message), line_(line) {}
    long long Line() const { return line_; }

private:
    long long line_;
};

// The refusal of a file that holds several stations when no "station_id" chooses one (or the
// one chosen is not there): the stations are listed in the message and kept for a choice.
class SeveralStations : public RecordError {
public:
    SeveralStations(const model::Message& message, std::vector<std::string> stations)
        : RecordError(message, 0), stations_(std::move(stations)) {}
    const std::vector<std::string>& Stations() const { return stations_; }

private:
    std::vector<std::string> stations_;
};

// Every message about a line of the record names the record as its first argument and the line
// as its second.
template <typename... Args>
[[noreturn]] void FailAt(const std::string& path, long long line, const char* format,
                         Args&&... args) {
    throw RecordError(model::Message(kMessageContext, format, PathArg(path), LineArg(line),
                                     std::forward<Args>(args)...),
                      line);
}

// A message about the whole record names it as its first argument.
template <typename... Args>
[[noreturn]] void FailFile(const std::string& path, const char* format, Args&&... args) {
    throw RecordError(
        model::Message(kMessageContext, format, PathArg(path), std::forward<Args>(args)...), 0);
}

} // namespace station
