#include "jpeg_loader.h"

#include "float_error.h"

#include <QCoreApplication>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <utility>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace ui {
namespace {

// Progressive and multi-scan files keep every DCT coefficient of the whole picture while they
// decode, whatever the reduction. Past this budget the decoder asks for a temporary file, which
// this build of libjpeg refuses: the picture is then reported as too large instead of taking
// gigabytes because its header says so.
constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;

// libjpeg's "backing store not supported": reached only through the budget above.
constexpr int kNoBackingStoreCode = 49;

// A progressive file may split its data into any number of scans, and each scan walks the
// whole coefficient buffer: a few kilobytes of tiny scans can keep the window busy for minutes.
// Ordinary encoders write about ten.
constexpr int kMaxScans = 500;

struct ErrorManager {
    jpeg_error_mgr pub; // first, so that libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
};

[[noreturn]] void LeaveDecoder(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// A warning (level −1) such as "Premature end of JPEG file" leaves the decoder running on what
// it has; the picture shows what was decoded, and nothing is printed to stderr behind the
// user's back. Trace messages (level ≥ 0) are of no use here.
void CountWarning(j_common_ptr cinfo, int msgLevel) {
    if (msgLevel < 0) ++cinfo->err->num_warnings;
}

enum class Outcome { Decoded, DecoderError, TooLarge, TooManyScans };

// Everything the decoder works on, kept outside the frame that calls setjmp so that nothing
// with a destructor is skipped by the jump and nothing is left in a register it clobbers.
struct Decoding {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
    bool tooManyScans = false;
    std::FILE* file = nullptr;
    int width = 0; // the size the picture is wanted at
    int height = 0;
    int imageWidth = 0; // the size the file's header gives
    int imageHeight = 0;
};

// Called by libjpeg as it goes; leaves the decoder the way an error does.
void WatchScans(j_common_ptr cinfo) {
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompress->input_scan_number <= kMaxScans) return;
    static_cast<Decoding*>(cinfo->client_data)->tooManyScans = true;
    LeaveDecoder(cinfo);
}

// Adobe writes CMYK inverted (0 = full ink); other writers do not.
QRgb CmykToRgb(const JSAMPLE* p, bool inverted) {
    int c = p[0], m = p[1], y = p[2], k = p[3];
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    return qRgb(c * k / 255, m * k / 255, y * k / 255);
}

// The decoder run, in the manner of libjpeg's example.c: an error inside libjpeg jumps back to
// the setjmp below and the caller cleans up. No automatic object with a destructor is alive
// across any libjpeg call in this function.
Outcome RunDecoder(Decoding& job, QImage& image) {
    if (setjmp(job.err.jump))
        return job.tooManyScans ? Outcome::TooManyScans : Outcome::DecoderError;

    jpeg_create_decompress(&job.cinfo);
    job.cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    job.cinfo.client_data = &job;
    job.progress.progress_monitor = WatchScans;
    job.cinfo.progress = &job.progress;
    jpeg_stdio_src(&job.cinfo, job.file);
    jpeg_read_header(&job.cinfo, TRUE);
    job.imageWidth = static_cast<int>(job.cinfo.image_width);
    job.imageHeight = static_cast<int>(job.cinfo.image_height);

    // libjpeg converts grey and YCbCr to RGB itself but not CMYK, which is converted below.
    const bool cmyk =
        job.cinfo.jpeg_color_space == JCS_CMYK || job.cinfo.jpeg_color_space == JCS_YCCK;
    job.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    job.cinfo.scale_num = PickScaleNum(job.imageWidth, job.imageHeight, job.width, job.height);
    job.cinfo.scale_denom = 8;
    jpeg_calc_output_dimensions(&job.cinfo);
    const int outWidth = static_cast<int>(job.cinfo.output_width);
    const int outHeight = static_cast<int>(job.cinfo.output_height);
    if (outWidth > kMaxDecodedSide || outHeight > kMaxDecodedSide) return Outcome::TooLarge;

    // Started before the image is allocated: for a progressive file this is where libjpeg
    // claims its coefficient buffers and, over budget, refuses.
    jpeg_start_decompress(&job.cinfo);
    image = QImage(outWidth, outHeight, QImage::Format_RGB32);
    if (image.isNull()) return Outcome::TooLarge;
    const int components = job.cinfo.output_components;
    const bool inverted = cmyk && job.cinfo.saw_Adobe_marker;
    JSAMPARRAY row =
        (*job.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&job.cinfo), JPOOL_IMAGE,
                                       static_cast<JDIMENSION>(outWidth * components), 1);
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        const int y = static_cast<int>(job.cinfo.output_scanline);
        jpeg_read_scanlines(&job.cinfo, row, 1);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const JSAMPLE* in = row[0];
        for (int x = 0; x < outWidth; ++x, in += components)
            out[x] = cmyk ? CmykToRgb(in, inverted) : qRgb(in[0], in[1], in[2]);
    }
    // jpeg_finish_decompress is left out on purpose: it only reads on to the end marker, and
    // trailing damage there must not cost a picture that is already decoded.
    return Outcome::Decoded;
}

std::string FullPath(const std::string& path) {
    std::error_code ec;
    if (path.empty() || std::filesystem::path(path).is_absolute()) return path;
    const auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

[[noreturn]] void Throw(const QString& text) {
    throw model::UserError(text.toStdString());
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

[[noreturn]] void ThrowCannotOpen(const std::string& path, int error) {
    Throw(QCoreApplication::translate("JpegLoader", "Cannot open file \"%1\". %2")
              .arg(Utf8(FullPath(path)), Utf8(std::strerror(error))));
}

[[noreturn]] void ThrowTooLarge(const std::string& path, int imageWidth, int imageHeight) {
    Throw(
        QCoreApplication::translate(
            "JpegLoader", "Рисунок \"%1\" слишком велик для подложки графика: %2 × %3 точек.")
            .arg(Utf8(FullPath(path)), QString::number(imageWidth), QString::number(imageHeight)));
}

} // namespace

int PickScaleNum(int imageWidth, int imageHeight, int width, int height) {
    for (int num = 1; num < 8; ++num) {
        const long long outWidth = (static_cast<long long>(imageWidth) * num + 7) / 8;
        const long long outHeight = (static_cast<long long>(imageHeight) * num + 7) / 8;
        if (outWidth >= width && outHeight >= height) return num;
    }
    return 8;
}

QImage DecodeJpegForSize(const std::string& path, int width, int height) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) ThrowCannotOpen(path, errno);
    // A directory opens for reading on Linux and would then look like an empty JPEG file.
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        ThrowCannotOpen(path, EISDIR);
    }

    Decoding job{};
    job.file = file;
    job.width = width;
    job.height = height;
    job.cinfo.err = jpeg_std_error(&job.err.pub);
    job.err.pub.error_exit = LeaveDecoder;
    job.err.pub.emit_message = CountWarning;

    QImage image;
    const Outcome outcome = RunDecoder(job, image);
    const int code = job.err.pub.msg_code;
    jpeg_destroy_decompress(&job.cinfo);
    std::fclose(file);

    if (outcome == Outcome::TooLarge ||
        (outcome == Outcome::DecoderError && code == kNoBackingStoreCode))
        ThrowTooLarge(path, job.imageWidth, job.imageHeight);
    if (outcome == Outcome::TooManyScans)
        Throw(QCoreApplication::translate(
                  "JpegLoader",
                  "Рисунок \"%1\" не прочитан: в нём больше %2 проходов прогрессивного JPEG.")
                  .arg(Utf8(FullPath(path)), QString::number(kMaxScans)));
    if (outcome == Outcome::DecoderError)
        Throw(QCoreApplication::translate("JpegLoader", "JPEG error #%1").arg(code));
    return image;
}

QImage LoadJpegPicture(const std::string& path, int width, int height) {
    QImage decoded = DecodeJpegForSize(path, width, height);
    if (decoded.width() == width && decoded.height() == height) return decoded;
    QImage stretched =
        decoded.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (stretched.format() != QImage::Format_RGB32)
        stretched = std::move(stretched).convertToFormat(QImage::Format_RGB32);
    return stretched;
}

} // namespace ui
