// The chart's background pictures.
#include "jpeg_loader.h"

#include "float_error.h"
#include "picture_file.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
// After jpeglib.h: the message codes by name.
#include <jerror.h>

namespace ui {
namespace {

// Progressive and multi-scan files keep every DCT coefficient of the whole picture while they
// decode, whatever the reduction. Past this budget the decoder asks for a temporary file, which
// this build of libjpeg refuses: the picture is then reported as too large instead of taking
// gigabytes because its header says so.
constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;

// The decoding time a picture may cost, estimated from its header and its scan headers in
// nanoseconds of processor time on the development machine (a 2-core x86-64 VM with
// libjpeg-turbo 2.1). The estimate is of the work a file cannot avoid whatever data it holds:
// every scan walks every block of its components, data or no data, and every restart marker
// costs a resynchronisation. The coded data itself is bounded by the file's size. The figures
// were measured on files of empty scans (fuzz/hostile_jpeg.h) while other builds ran, and
// rounded up: a refused file has cost about two seconds at most when it is refused.
constexpr double kWorkBudgetNs = 2e9;
// Per block of the picture, once: the coefficient buffer of a multi-scan file (allocated,
// cleared, smoothed and transformed on output), or the one pass of a single-scan file.
constexpr double kBufferedBlockNs = 400;
constexpr double kSingleScanBlockNs = 25;
// Per block of every further scan, and per restart interval of every scan.
constexpr double kHuffmanScanBlockNs = 7;
constexpr double kArithmeticScanBlockNs = 12;
constexpr double kHuffmanRestartNs = 30;
constexpr double kArithmeticRestartNs = 60;

// The fraction a progress callback is told about grows in steps of at least this much.
constexpr double kProgressStep = 0.001;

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

enum class Outcome { Decoded, DecoderError, TooLarge, TooManyScans, TooMuchWork, Stopped };

// Everything the decoder works on, kept outside the frame that calls setjmp so that nothing
// with a destructor is skipped by the jump and nothing is left in a register it clobbers.
struct Decoding {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr monitor;
    Outcome refusal = Outcome::DecoderError; // why the decoder was left, when it was
    std::FILE* file = nullptr;
    int width = 0; // the size the picture is wanted at
    int height = 0;
    int imageWidth = 0; // the size the file's header gives
    int imageHeight = 0;
    int scansSeen = 0; // scan headers counted so far
    double workNs = 0; // the estimated cost of the scans seen so far
    const PictureProgress* progress = nullptr;
    double reported = -1;    // the fraction told last
    std::exception_ptr stop; // what the progress callback threw
};

[[noreturn]] void Refuse(Decoding& job, Outcome why) {
    job.refusal = why;
    LeaveDecoder(reinterpret_cast<j_common_ptr>(&job.cinfo));
}

long long DivideUp(long long a, long long b) {
    return (a + b - 1) / b;
}

// The blocks of every component of the picture: what a multi-scan file keeps in memory.
long long PictureBlocks(const jpeg_decompress_struct& cinfo) {
    long long blocks = 0;
    for (int c = 0; c < cinfo.num_components; ++c)
        blocks += static_cast<long long>(cinfo.comp_info[c].width_in_blocks) *
                  cinfo.comp_info[c].height_in_blocks;
    return blocks;
}

// The estimated cost of the scan whose header libjpeg has just read: its blocks, and its
// restart intervals. The first scan also pays for the picture's blocks as a whole.
double ScanCostNs(const jpeg_decompress_struct& cinfo, bool first, bool buffered) {
    long long blocks = 0;
    for (int i = 0; i < cinfo.comps_in_scan; ++i) {
        const jpeg_component_info* comp = cinfo.cur_comp_info[i];
        blocks += static_cast<long long>(comp->width_in_blocks) * comp->height_in_blocks;
    }
    // A scan of one component has an MCU per block; an interleaved one an MCU per block of
    // the largest sampling factors.
    long long mcus = blocks;
    if (cinfo.comps_in_scan > 1)
        mcus = DivideUp(cinfo.image_width, cinfo.max_h_samp_factor * DCTSIZE) *
               DivideUp(cinfo.image_height, cinfo.max_v_samp_factor * DCTSIZE);
    const long long restarts =
        cinfo.restart_interval > 0 ? DivideUp(mcus, cinfo.restart_interval) : 0;
    const bool arithmetic = cinfo.arith_code;
    double cost =
        static_cast<double>(restarts) * (arithmetic ? kArithmeticRestartNs : kHuffmanRestartNs);
    if (!first)
        return cost + static_cast<double>(blocks) *
                          (arithmetic ? kArithmeticScanBlockNs : kHuffmanScanBlockNs);
    return cost + static_cast<double>(PictureBlocks(cinfo)) *
                      (buffered ? kBufferedBlockNs : kSingleScanBlockNs);
}

// Counts the scan headers libjpeg has read and refuses the first one over either bound.
void CheckScans(Decoding& job) {
    const int scan = job.cinfo.input_scan_number;
    if (scan == job.scansSeen) return;
    job.scansSeen = scan;
    if (scan > kMaxScans) Refuse(job, Outcome::TooManyScans);
    job.workNs += ScanCostNs(job.cinfo, scan == 1, jpeg_has_multiple_scans(&job.cinfo));
    if (job.workNs > kWorkBudgetNs) Refuse(job, Outcome::TooMuchWork);
}

// libjpeg's own account of its passes: the completed ones and the share of the current one.
// Its estimate of a multi-scan file's input grows as unforeseen scans arrive, so the fraction
// is held at its highest.
double Fraction(const jpeg_progress_mgr& monitor) {
    if (monitor.total_passes <= 0) return 0;
    const double current =
        monitor.pass_limit > 0
            ? std::clamp(static_cast<double>(monitor.pass_counter) / monitor.pass_limit, 0.0, 1.0)
            : 0.0;
    return std::clamp((monitor.completed_passes + current) / monitor.total_passes, 0.0, 1.0);
}

// Tells the caller's callback. Whatever it throws is caught here, inside this C++ frame, and
// kept: no exception may cross libjpeg's C frames. The decoder is then left as an error leaves
// it, and the exception is thrown again once libjpeg has been cleaned up.
void Report(Decoding& job, double fraction) {
    if (!job.progress || !*job.progress || fraction < job.reported + kProgressStep) return;
    job.reported = fraction;
    try {
        (*job.progress)(fraction);
    } catch (...) {
        job.stop = std::current_exception();
    }
    if (job.stop) Refuse(job, Outcome::Stopped);
}

// Called by libjpeg as it goes: before each step of reading the file's scans, and for each
// row it puts out.
void WatchDecoding(j_common_ptr cinfo) {
    Decoding& job = *static_cast<Decoding*>(cinfo->client_data);
    CheckScans(job);
    Report(job, Fraction(job.monitor));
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
    if (setjmp(job.err.jump)) return job.refusal;

    jpeg_create_decompress(&job.cinfo);
    job.cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    job.cinfo.client_data = &job;
    job.monitor.progress_monitor = WatchDecoding;
    job.cinfo.progress = &job.monitor;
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
    // libjpeg would refuse the coefficient buffer itself, but only once the work budget had
    // been spent on a picture that size; the same verdict from the header alone.
    if (jpeg_has_multiple_scans(&job.cinfo) &&
        static_cast<double>(PictureBlocks(job.cinfo)) * sizeof(JBLOCK) > kMaxDecoderMemory)
        return Outcome::TooLarge;
    // The first scan is judged from the header, before anything is allocated for it.
    CheckScans(job);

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

[[noreturn]] void Throw(const QString& text) { throw model::UserError(text.toStdString()); }

QString PathText(const std::string& path) { return QString::fromStdString(PathForMessage(path)); }

[[noreturn]] void ThrowTooLarge(const std::string& path, long long imageWidth,
                                long long imageHeight) {
    Throw(QCoreApplication::translate(
              "JpegLoader", "Рисунок \"%1\" слишком велик для подложки графика: %2 × %3 точек.")
              .arg(PathText(path), QString::number(imageWidth), QString::number(imageHeight)));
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

QImage DecodeJpegForSize(const std::string& path, int width, int height,
                         const PictureProgress& progress) {
    std::FILE* file = OpenPictureFile(path);

    Decoding job{};
    job.file = file;
    job.width = width;
    job.height = height;
    job.progress = &progress;
    job.cinfo.err = jpeg_std_error(&job.err.pub);
    job.err.pub.error_exit = LeaveDecoder;
    job.err.pub.emit_message = CountWarning;

    QImage image;
    const Outcome outcome = RunDecoder(job, image);
    const int code = job.err.pub.msg_code;
    // The header's size, read before libjpeg stopped at it when it was beyond libjpeg's limit.
    const long long imageWidth = job.cinfo.image_width;
    const long long imageHeight = job.cinfo.image_height;
    jpeg_destroy_decompress(&job.cinfo);
    std::fclose(file);

    switch (outcome) {
    case Outcome::Decoded:
        // Told outside libjpeg, where an exception may pass.
        if (progress) progress(1.0);
        return image;
    case Outcome::TooLarge:
        ThrowTooLarge(path, imageWidth, imageHeight);
    case Outcome::TooManyScans:
        Throw(QCoreApplication::translate(
                  "JpegLoader",
                  "Рисунок \"%1\" не прочитан: в нём больше %2 проходов прогрессивного JPEG.")
                  .arg(PathText(path), QString::number(kMaxScans)));
    case Outcome::TooMuchWork:
        Throw(QCoreApplication::translate("JpegLoader",
                                          "Рисунок \"%1\" не прочитан: его разбор занял бы "
                                          "слишком много времени (%2 × %3 точек, %4 проходов).")
                  .arg(PathText(path), QString::number(imageWidth), QString::number(imageHeight),
                       QString::number(job.scansSeen)));
    case Outcome::Stopped:
        std::rethrow_exception(job.stop);
    case Outcome::DecoderError:
        break;
    }
    if (code == JERR_NO_BACKING_STORE || code == JERR_IMAGE_TOO_BIG)
        ThrowTooLarge(path, imageWidth, imageHeight);
    Throw(QCoreApplication::translate("JpegLoader", "JPEG error #%1").arg(code));
}

QImage LoadJpegPicture(const std::string& path, int width, int height,
                       const PictureProgress& progress) {
    QImage decoded = DecodeJpegForSize(path, width, height, progress);
    if (decoded.width() == width && decoded.height() == height) return decoded;
    QImage stretched =
        decoded.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (stretched.format() != QImage::Format_RGB32)
        stretched = std::move(stretched).convertToFormat(QImage::Format_RGB32);
    return stretched;
}

} // namespace ui
