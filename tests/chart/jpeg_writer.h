#pragma once
// Writes small JPEG files for the loader's tests with libjpeg itself, so that colour space,
// progressive coding and the header's size are under the test's control.

#include <QColor>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <jpeglib.h>

enum class JpegKind { Colour, Grey, Cmyk, Progressive, GreyManyScans };

// Writes a width × height picture whose pixel (x, y) has the colour pixel(x, y). Rows are made
// one at a time, so a large picture costs no more memory than one row. GreyManyScans codes a
// progressive grey picture in 1 + 63 · (refinements + 1) scans: each AC coefficient in a scan
// of its own, sent first without its low `refinements` bits and then one bit a scan.
inline bool WriteTestJpeg(const QString& path, int width, int height, JpegKind kind,
                          const std::function<QColor(int, int)>& pixel, int refinements = 0) {
    std::FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!file) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    switch (kind) {
    case JpegKind::Grey:
    case JpegKind::GreyManyScans:
        cinfo.input_components = 1;
        cinfo.in_color_space = JCS_GRAYSCALE;
        break;
    case JpegKind::Cmyk:
        cinfo.input_components = 4;
        cinfo.in_color_space = JCS_CMYK;
        break;
    default:
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
    }
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (kind == JpegKind::Progressive) jpeg_simple_progression(&cinfo);
    std::vector<jpeg_scan_info> scans;
    if (kind == JpegKind::GreyManyScans) {
        scans.push_back({1, {0}, 0, 0, 0, 0});
        for (int k = 1; k < 64; ++k) {
            scans.push_back({1, {0}, k, k, 0, refinements});
            for (int bit = refinements; bit > 0; --bit)
                scans.push_back({1, {0}, k, k, bit, bit - 1});
        }
        cinfo.scan_info = scans.data();
        cinfo.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width * cinfo.input_components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = static_cast<int>(cinfo.next_scanline);
        JSAMPLE* out = row.data();
        for (int x = 0; x < width; ++x) {
            const QColor c = pixel(x, y);
            if (cinfo.input_components == 1) {
                *out++ = static_cast<JSAMPLE>(qGray(c.rgb()));
            } else if (kind == JpegKind::Cmyk) {
                // libjpeg marks CMYK files as Adobe's, whose convention is inverted ink.
                const int k = 255 - std::max({c.red(), c.green(), c.blue()});
                const auto ink = [k](int v) {
                    return k == 255 ? 0 : (255 - v - k) * 255 / (255 - k);
                };
                *out++ = static_cast<JSAMPLE>(255 - ink(c.red()));
                *out++ = static_cast<JSAMPLE>(255 - ink(c.green()));
                *out++ = static_cast<JSAMPLE>(255 - ink(c.blue()));
                *out++ = static_cast<JSAMPLE>(255 - k);
            } else {
                *out++ = static_cast<JSAMPLE>(c.red());
                *out++ = static_cast<JSAMPLE>(c.green());
                *out++ = static_cast<JSAMPLE>(c.blue());
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}
