// Draws the chart's twelve background pictures, Aver_Jan.jpg … Aver_Dec.jpg, from the built-in
// month averages with the chart's own drawing: the four observed averages as violet points and
// the trigonometric interpolation through them, on the built-in scale of −30 … 30 °C.
//
//     make_pictures <output directory>
//
// The window stretches each picture to 513 × 511 and draws the red model curve and the green
// sun curve over it in the same mapping, so the pictures use neither red nor green.

#include "picture.h"
#include "tables.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include <jpeglib.h>

namespace {

QImage DrawMonth(int month) {
    const std::span<const double, 4> readings(model::AverT[month]);
    return chart::DrawPicture({chart::BuiltInHeading(month),
                               chart::BuiltInLegend(),
                               chart::kBuiltInScale,
                               {0, 6, 12, 18},
                               {readings.begin(), readings.end()},
                               chart::FourReadingsCurve(readings)});
}

// Written with libjpeg itself rather than a Qt image plugin, which a minimal Qt may lack. Full
// chroma resolution keeps the thin violet lines from bleeding into the paper as a tint.
// libjpeg's default error handler prints its message and exits, which fails the build step;
// the temporary name keeps a half-written file from passing for a finished picture.
bool WriteJpeg(const QImage& image, const std::string& path) {
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        std::perror(temporary.c_str());
        return false;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row =
            const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(file) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::perror(path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <output directory>\n");
        return 2;
    }
    // A build machine has no display; drawing into an image needs none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    model::BuildTables();
    const std::string directory = argv[1];
    for (int month = 1; month <= 12; ++month) {
        const std::string path = directory + "/" + model::AverName[month] + ".jpg";
        if (!WriteJpeg(DrawMonth(month), path)) return 1;
    }
    return 0;
}
