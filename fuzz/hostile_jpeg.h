#pragma once
// JPEG files made by hand, byte by byte, the way an attacker makes them: a header that claims
// any size, then scan headers with no coded data behind them. libjpeg decodes the missing data
// as zeros (with a warning), so every scan still walks every block of the picture: a few
// kilobytes can ask for minutes of work. Used for the picture fuzzer's seeds and by the
// loader's tests; plain C++, so that the seed tool needs neither Qt nor libjpeg.

#include <cstdint>
#include <string>

namespace hostile {

enum class Coding {
    Sequential,            // SOF0: one scan holds every component
    Progressive,           // SOF2: a DC scan, then AC scans
    ArithmeticProgressive, // SOF10: as Progressive, arithmetic-coded
};

struct JpegLayout {
    int width = 64;
    int height = 64;
    int components = 1; // 1 (grey) or 3, every one sampled 1 × 1
    Coding coding = Coding::Progressive;
    // Scan headers in the file. A progressive file starts with one DC scan of every component;
    // each further scan is a first AC scan (coefficients 1 … 63) of one component in turn.
    int scans = 1;
    int restartInterval = 0;       // MCUs between restart markers; 0 writes no DRI segment
    std::string tail = "\xFF\xD9"; // what follows the last scan header: the end marker
};

namespace detail {

inline void Put16(std::string& out, int value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

inline void Marker(std::string& out, int code, int length) {
    out += '\xFF';
    out += static_cast<char>(code);
    Put16(out, length);
}

} // namespace detail

// The file's bytes.
inline std::string MakeJpeg(const JpegLayout& layout) {
    using detail::Marker;
    using detail::Put16;
    std::string out = "\xFF\xD8";
    // One quantisation table of ones.
    Marker(out, 0xDB, 2 + 1 + 64);
    out += '\0';
    out.append(64, '\1');

    const int sof = layout.coding == Coding::Sequential    ? 0xC0
                    : layout.coding == Coding::Progressive ? 0xC2
                                                         : 0xCA;
    Marker(out, sof, 8 + 3 * layout.components);
    out += '\x08';
    Put16(out, layout.height);
    Put16(out, layout.width);
    out += static_cast<char>(layout.components);
    for (int c = 1; c <= layout.components; ++c) {
        out += static_cast<char>(c);
        out += '\x11';
        out += '\0';
    }

    if (layout.coding != Coding::ArithmeticProgressive) {
        // A DC and an AC table of one code each (DC: difference 0; AC: end of block), enough
        // for libjpeg to accept every scan.
        Marker(out, 0xC4, 2 + 2 * (1 + 16 + 1));
        for (const char tableClass : {'\x00', '\x10'}) {
            out += tableClass;
            out += '\1';
            out.append(15, '\0');
            out += '\0';
        }
    }
    if (layout.restartInterval > 0) {
        Marker(out, 0xDD, 4);
        Put16(out, layout.restartInterval);
    }

    const auto scanHeader = [&out](int firstComponent, int count, int ss, int se) {
        Marker(out, 0xDA, 6 + 2 * count);
        out += static_cast<char>(count);
        for (int c = firstComponent; c < firstComponent + count; ++c) {
            out += static_cast<char>(c);
            out += '\0';
        }
        out += static_cast<char>(ss);
        out += static_cast<char>(se);
        out += '\0';
    };
    if (layout.coding == Coding::Sequential) {
        for (int scan = 0; scan < layout.scans; ++scan)
            scanHeader(1, layout.components, 0, 63);
    } else {
        scanHeader(1, layout.components, 0, 0);
        for (int scan = 1; scan < layout.scans; ++scan)
            scanHeader(1 + (scan - 1) % layout.components, 1, 1, 63);
    }
    out += layout.tail;
    return out;
}

} // namespace hostile
