// The bytes of a record, plain or gzip-compressed, read in pieces.
#include "record_stream.h"

#include "regular_file.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <unistd.h>

namespace station {

namespace {

// Gives the row reader one way to pull bytes from a record, whether it is stored plain or
// gzip-compressed. Open looks at the first two bytes and picks the stdio or the zlib stream.
// ReadRows then calls Read until it returns 0, which means either the end or a failure, so Error
// and Fault must be checked after that.
class PlainStream : public RecordStream {
public:
    explicit PlainStream(FilePtr file) : file_(std::move(file)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t got = std::fread(buffer, 1, size, file_.get());
        // A short or zero fread does not tell the end from a failure; ferror does. EIO stands in
        // when errno is 0, so Error() is nonzero after a failure.
        if (got == 0 && std::ferror(file_.get())) error_ = errno ? errno : EIO;
        read_ += static_cast<double>(got);
        return got;
    }
    // Only marks that a read failed: ReadRows tests Error() first and builds its message from that
    // code.
    std::string Fault() const override { return error_ ? std::string("error") : std::string(); }
    int Error() const override { return error_; }
    double BytesRead() const override { return read_; }
    bool Compressed() const override { return false; }

private:
    FilePtr file_;
    int error_ = 0;
    double read_ = 0;
};

class GzipStream : public RecordStream {
public:
    explicit GzipStream(gzFile file) : file_(file) {}
    ~GzipStream() override { gzclose_r(file_); }
    GzipStream(const GzipStream&) = delete;
    GzipStream& operator=(const GzipStream&) = delete;

    std::size_t Read(char* buffer, std::size_t size) override {
        // Once a fault is recorded, reading stays ended.
        if (!fault_.empty()) return 0;
        // gzread returns its count as an int, so a request is capped at INT_MAX.
        const int got =
            gzread(file_, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
        int code = Z_OK;
        const char* text = gzerror(file_, &code);
        // A file that ends inside the compressed stream reads to its end, then reports it.
        if (got < 0 || (code != Z_OK && code != Z_STREAM_END)) {
            fault_ = text && *text ? text : "zlib error";
            error_ = code == Z_ERRNO ? (errno ? errno : EIO) : 0;
            // Bytes decoded before the fault are still handed over; the next call returns 0.
            return got > 0 ? static_cast<std::size_t>(got) : 0;
        }
        return static_cast<std::size_t>(got);
    }
    std::string Fault() const override { return fault_; }
    int Error() const override { return error_; }
    // Counts compressed bytes, so that ReadRows can divide it by the file's size on disk.
    double BytesRead() const override { return static_cast<double>(gzoffset(file_)); }
    bool Compressed() const override { return true; }

private:
    gzFile file_;
    std::string fault_;
    int error_ = 0;
};

} // namespace

std::unique_ptr<RecordStream> RecordStream::Open(const std::string& path, int& error) {
    FilePtr file = OpenRegularFile(path, error);
    if (!file) return nullptr;
    unsigned char magic[2] = {0, 0};
    const std::size_t got = std::fread(magic, 1, 2, file.get());
    // A file shorter than two bytes is read as plain.
    if (got == 2 && magic[0] == 0x1f && magic[1] == 0x8b) {
        // zlib reads from the descriptor itself, from its start.
        const int descriptor = ::dup(::fileno(file.get()));
        if (descriptor < 0 || ::lseek(descriptor, 0, SEEK_SET) != 0) {
            // Saved before close, which may change errno.
            error = errno;
            if (descriptor >= 0) ::close(descriptor);
            return nullptr;
        }
        // On success the gzFile owns the descriptor and gzclose_r closes it; on failure it must be
        // closed here.
        const gzFile gz = gzdopen(descriptor, "rb");
        if (!gz) {
            error = ENOMEM;
            ::close(descriptor);
            return nullptr;
        }
        // Must come before the first read, when zlib allocates its buffers; 1 << 17 is 131072
        // bytes.
        gzbuffer(gz, 1 << 17);
        return std::make_unique<GzipStream>(gz);
    }
    // Without this the two probed bytes would be lost: "time" would start as "me".
    std::rewind(file.get());
    return std::make_unique<PlainStream>(std::move(file));
}

} // namespace station
