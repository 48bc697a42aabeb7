// libFuzzer target for the background picture loader: whatever the bytes, it returns a picture of
// the chart's size or raises an error with a message; it never crashes, leaks or allocates
// without bound (run with -rss_limit_mb and -malloc_limit_mb), never takes longer than the
// bounds on scans and work allow (run with -timeout), and its progress only goes forward
// within 0 … 1.

#include "float_error.h"
#include "jpeg_loader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        char name[] = "/tmp/fuzz-picture-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            std::abort();
        close(fd);
        return std::string(name);
    }();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    double last = 0;
    const auto progress = [&last](double fraction) {
        if (!(fraction >= last && fraction <= 1))
            std::abort();
        last = fraction;
    };
    try {
        const QImage picture = ui::LoadJpegPicture(path, 513, 511, progress);
        if (picture.width() != 513 || picture.height() != 511)
            std::abort();
    } catch (const model::UserError& error) {
        if (std::string(error.what()).empty())
            std::abort();
    }
    return 0;
}
