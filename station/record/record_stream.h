#pragma once
// The bytes of a record as it is stored: a plain file, or a gzip-compressed one (recognised by
// its first bytes, whatever its name) read through zlib as it is decompressed, never whole.

#include <cstddef>
#include <memory>
#include <string>

namespace station {

class RecordStream {
public:
    // The record at `path` open for reading, or null with `error` set as OpenRegularFile sets it.
    static std::unique_ptr<RecordStream> Open(const std::string& path, int& error);
    virtual ~RecordStream() = default;

    // Up to `size` bytes of the record (decompressed); 0 at its end or on a fault.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // A fault of the last Read: empty when there is none. For a compressed file, what zlib says
    // (the data are corrupt, the file ends inside the stream).
    virtual std::string Fault() const = 0;
    // The errno value of a fault of the system, 0 for a fault of the data.
    virtual int Error() const = 0;
    // The bytes of the file read so far (compressed bytes for a compressed file).
    virtual double BytesRead() const = 0;
    virtual bool Compressed() const = 0;
};

} // namespace station
