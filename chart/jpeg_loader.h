#pragma once
// The chart's background pictures: a JPEG file decoded with libjpeg into an image of the chart's
// size. Errors are model::UserError with the text the user sees.

#include <QImage>
#include <functional>
#include <string>

namespace ui {

// Neither side of a decoded picture may exceed this, after the decoder's reduction. Anything
// larger is no chart background; refusing it before decoding keeps a bogus header from taking
// the memory and the time of a photograph the size of a wall.
inline constexpr int kMaxDecodedSide = 4096;

// The decoder reduces a picture by scale_num / 8 while decoding (scale_num 1 … 8), which costs
// far less memory and time than decoding it whole and shrinking it afterwards. Returns the
// smallest scale_num whose output, ceil(side · scale_num / 8), is at least width × height; 8
// when even the full size is smaller.
int PickScaleNum(int imageWidth, int imageHeight, int width, int height);

// Told how far the decoding has come, as a fraction from 0 to 1 that never goes back, at most
// about a thousand times a picture. It may throw to stop the decoding: the load then fails with
// that very exception, and libjpeg's memory and the file are released first.
using PictureProgress = std::function<void(double fraction)>;

// The most scans a picture may have. A progressive file may split its data into any number of
// scans and each scan walks every block of the picture; ordinary encoders write about ten.
inline constexpr int kMaxScans = 500;

// The picture decoded at the reduction PickScaleNum chooses for width × height, before it is
// stretched: exposed so that the choice can be checked on a real file.
QImage DecodeJpegForSize(const std::string& path, int width, int height,
                         const PictureProgress& progress = {});

// The picture in `path` stretched to exactly width × height without keeping its proportions,
// as Format_RGB32. Throws model::UserError with
// - "Cannot open file "<full path>". <system error text>" when the file cannot be read,
// - a Russian text naming the file when it is no regular file or larger than 64 MB
//   (OpenPictureFile),
// - "JPEG error #<libjpeg message code>" when the decoder fails (53: not a JPEG file),
// - a Russian text naming the file and its size when the picture is absurdly large, libjpeg's
//   own limit of 65,500 points a side included,
// - a Russian text naming the file when it has more than kMaxScans scans, refused at the first
//   scan header over the limit,
// - a Russian text naming the file when decoding it would take more than about two seconds,
//   judged from its header and its scan headers as they arrive.
// A truncated file is no error: the part that was decoded shows. Messages show the path with
// control characters escaped.
QImage LoadJpegPicture(const std::string& path, int width = 513, int height = 511,
                       const PictureProgress& progress = {});

} // namespace ui
