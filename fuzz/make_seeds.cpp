// Writes the hand-made seeds of the picture fuzzer into the directory given: files at the
// loader's bounds (many scans, a flood of restart markers, headers that claim a huge picture),
// so that the fuzzer starts from them and checks the bounds themselves, not only libjpeg's
// parser. Each seed is a few kilobytes, well under the fuzzer's -max_len.
//   make_jpeg_seeds <directory>

#include "hostile_jpeg.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool Write(const std::string& directory, const std::string& name, const hostile::JpegLayout& layout) {
    std::ofstream file(directory + "/" + name, std::ios::binary);
    file << hostile::MakeJpeg(layout);
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    using hostile::Coding;
    const std::string directory = argv[1];
    const hostile::JpegLayout end{};
    const struct {
        const char* name;
        hostile::JpegLayout layout;
    } seeds[] = {
        // Either side of the scan limit, on a small picture.
        {"scans_500.jpg", {64, 64, 1, Coding::Progressive, 500, 0, end.tail}},
        {"scans_501.jpg", {64, 64, 1, Coding::Progressive, 501, 0, end.tail}},
        {"scans_colour_600.jpg", {48, 32, 3, Coding::Progressive, 600, 0, end.tail}},
        // A picture as large as the coefficient memory allows, its scans restarted at every
        // block: refused by the work budget after a few scans.
        {"restart_flood.jpg", {11584, 11584, 1, Coding::Progressive, 500, 1, end.tail}},
        {"restart_flood_arithmetic.jpg",
         {11584, 11584, 1, Coding::ArithmeticProgressive, 500, 1, end.tail}},
        {"restart_flood_one_scan.jpg", {24000, 24000, 1, Coding::Sequential, 1, 1, end.tail}},
        // Headers that claim more than a chart background can be, up to libjpeg's limit and
        // past it.
        {"big_header_progressive.jpg", {30000, 30000, 3, Coding::Progressive, 10, 0, end.tail}},
        {"big_header_65500.jpg", {65500, 65500, 3, Coding::Sequential, 1, 0, end.tail}},
        {"big_header_65535.jpg", {65535, 64, 1, Coding::Sequential, 1, 0, end.tail}},
    };
    for (const auto& seed : seeds) {
        if (!Write(directory, seed.name, seed.layout)) {
            std::fprintf(stderr, "%s: cannot write %s/%s\n", argv[0], directory.c_str(), seed.name);
            return 1;
        }
    }
    return 0;
}
