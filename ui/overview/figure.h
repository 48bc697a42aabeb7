#pragma once
// A chart of the overview as a figure for a report: its caption (station, place, month or year,
// fit, step, values) above the chart, laid out at a size in centimetres whatever the screen.
// PNG at a chosen resolution; SVG with each text a whole string in a font list that ends with
// the generic family, so that a renderer other than Qt sets it where Qt did; PDF in vectors.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QChart;

namespace ui::overview {

struct FigureSize {
    double widthCm = 16;
    double heightCm = 12;
    int dpi = 300; // PNG only
};

enum class FigureFormat { Png, Svg, Pdf };
// The format a path names by its suffix; PNG for any other.
FigureFormat FormatOf(const QString& path);
// "png", "svg", "pdf".
QString Suffix(FigureFormat format);

// The limits of a figure's size: a chart needs room for its labels; a PNG stays within memory.
inline constexpr double kMinFigureCm = 6;
inline constexpr double kMaxFigureCm = 100;
inline constexpr int kMinDpi = 50;
inline constexpr int kMaxDpi = 1200;
inline constexpr double kMaxPngPixels = 64e6;

// The figure of `chart` (which it takes and deletes) with `caption` above it. Throws a
// model::UserError when the size is out of its limits or the image cannot be encoded.
QByteArray FigureBytes(QChart* chart, const QString& caption, const FigureSize& size,
                       FigureFormat format);

// The lines of `text` (its own line breaks kept) wrapped at spaces to `width` pixels of the
// caption's font, as the figure sets them.
QStringList CaptionLines(const QString& text, double width);

} // namespace ui::overview
