/*
 * Lays a chart and its caption out once, in pixels of 96 to the inch, and turns that one layout
 * into the bytes of a PNG, an SVG or a PDF. FigureBytes checks the size and builds a Layout, which
 * wraps the caption and sets the chart below it in a private scene; Svg, Png and Pdf then prepare
 * a device, map the layout's pixels onto it and call Paint. PNG and PDF paint the texts with the
 * rest, while SVG paints without them and adds what Texts reads from the same scene. Paint must
 * therefore leave the scene as it found it, and each painter must end before its output is used.
 */
#include "figure.h"

#include "float_error.h"
#include "plots.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace ui::overview {
namespace {

// The figure is laid out in the window's pixels, 96 to the inch, and drawn at the device's
// density: a PNG at its dots per inch, a PDF and an SVG as vectors.
constexpr double kLayoutDpi = 96;
constexpr double kCmPerInch = 2.54;
constexpr double kMargin = 8;
// Shared by the layout's caption font and by CaptionLines: were the two sizes to differ, lines
// would be wrapped for one font and drawn in another.
constexpr int kCaptionPixels = 13;
constexpr double kMinChartHeight = 150;
constexpr int kPdfDpi = 1200;

// One line of text as it is set: a whole string centred on (or, for a caption, starting at) a
// point of its baseline, turned by an angle.
struct TextRun {
    QString text;
    QPointF at;
    double angle = 0; // degrees, clockwise as SVG turns
    QFont font;
    QColor colour;
    bool centred = true;
};

// The figure laid out: the caption's lines and the chart below them in a scene of its own.
class Layout {
public:
    // Centimetres become layout pixels here: 16 × 12 cm gives about 604.7 × 453.5. The caption is
    // wrapped before the chart is placed, because the number of its lines decides where the chart
    // begins.
    Layout(QChart* chart, const QString& caption, const FigureSize& size)
        : width_(size.widthCm / kCmPerInch * kLayoutDpi),
          height_(size.heightCm / kCmPerInch * kLayoutDpi),
          captionFont_(ChartFont(kCaptionPixels)) {
        const QFontMetricsF metrics(captionFont_);
        lines_ = CaptionLines(caption, width_ - 2 * kMargin);
        lineHeight_ = metrics.lineSpacing();
        ascent_ = metrics.ascent();
        // The margin above the caption, its lines, then half a margin of air: two lines of 16
        // pixels would put the chart at 8 + 32 + 4 = 44.
        const double top = kMargin + lines_.size() * lineHeight_ + kMargin / 2;
        scene_.setSceneRect(0, 0, width_, height_);
        scene_.addItem(chart);
        chart->setBackgroundRoundness(0);
        chart->setDropShadowEnabled(false);
        FitLegend(chart, width_);
        chart->setGeometry(QRectF(0, top, width_, std::max(kMinChartHeight, height_ - top)));
        // Geometry changes are otherwise settled by a posted event. Activating the layout now puts
        // axes, labels and legend in place before Paint or Texts reads them, with no event loop in
        // between.
        chart->layout()->activate();
    }

    QSizeF Size() const { return {width_, height_}; }
    QString Title() const { return lines_.value(0); }

    // The caption and the chart, the chart's texts left out when `texts` is false.
    void Paint(QPainter& painter, bool texts) {
        painter.fillRect(QRectF(0, 0, width_, height_), Qt::white);
        if (texts) {
            painter.setFont(captionFont_);
            painter.setPen(Qt::black);
            for (const TextRun& run : CaptionRuns())
                painter.drawText(run.at, run.text);
        }
        // Remembers just the items hidden here. Without the visibility check, the loop at the end
        // would also show labels the chart itself had hidden.
        std::vector<QGraphicsItem*> hidden;
        if (!texts)
            for (QGraphicsItem* item : scene_.items())
                if (IsText(item) && item->isVisible()) {
                    item->hide();
                    hidden.push_back(item);
                }
        // Source and target have the same size, so the scene is drawn one to one; enlarging to the
        // device's density is left to the transform the caller set on the painter.
        scene_.render(&painter, QRectF(0, 0, width_, height_), scene_.sceneRect());
        for (QGraphicsItem* item : hidden)
            item->show();
    }

    // Every text of the figure as set: the caption's lines, then the chart's.
    std::vector<TextRun> Texts() const {
        std::vector<TextRun> runs = CaptionRuns();
        // Ascending order is from the bottom of the stack to the top, so texts written out in this
        // order overlap as they do in the scene.
        for (QGraphicsItem* item : scene_.items(Qt::AscendingOrder)) {
            if (!item->isVisible()) continue;
            if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item))
                AddRuns(*text, runs);
            else if (auto* simple = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item))
                AddRuns(*simple, runs);
        }
        return runs;
    }

private:
    // Must name the same item types that Texts casts to: a type listed here alone would vanish
    // from the SVG, one listed there alone would appear twice.
    static bool IsText(const QGraphicsItem* item) {
        return item->type() == QGraphicsTextItem::Type ||
               item->type() == QGraphicsSimpleTextItem::Type;
    }

    // Each point is a baseline, not a top edge: the first lies the font's ascent below the margin,
    // each next one a line spacing lower.
    std::vector<TextRun> CaptionRuns() const {
        std::vector<TextRun> runs;
        for (int i = 0; i < lines_.size(); ++i)
            runs.push_back({lines_[i], QPointF(kMargin, kMargin + i * lineHeight_ + ascent_), 0,
                            captionFont_, Qt::black, false});
        return runs;
    }

    // For a rotation m11 is the cosine and m12 the sine, and with y pointing down a positive angle
    // turns clockwise. An axis title turned to read upwards has m11 = 0 and m12 = -1, which gives
    // -90.
    static double Angle(const QTransform& transform) {
        return std::atan2(transform.m12(), transform.m11()) * 180 / M_PI;
    }

    // One run per laid out line, so a label that wraps or has several blocks keeps its line
    // breaks. Positions are built up from line to block to item and mapped to the scene last; the
    // run takes the item's font and default colour, not formatting inside the document.
    static void AddRuns(const QGraphicsTextItem& item, std::vector<TextRun>& runs) {
        const QTextDocument* document = item.document();
        const QTransform transform = item.sceneTransform();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            if (!layout) continue;
            const QPointF origin = document->documentLayout()->blockBoundingRect(block).topLeft();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                // A wrapped line still carries the space it was broken at, which would shift a
                // centred text.
                const QString text =
                    block.text().mid(line.textStart(), line.textLength()).trimmed();
                if (text.isEmpty()) continue;
                // The natural rectangle covers the text itself rather than the width available to
                // it, so its centre is right for any alignment.
                const QRectF box = line.naturalTextRect();
                const QPointF baseline =
                    origin + QPointF(box.center().x(), line.y() + line.ascent());
                runs.push_back({text, transform.map(baseline), Angle(transform), item.font(),
                                item.defaultTextColor(), true});
            }
        }
    }

    // A simple text has no document to walk: the whole string becomes one run, centred on its
    // bounding box, with the brush as its fill colour.
    static void AddRuns(const QGraphicsSimpleTextItem& item, std::vector<TextRun>& runs) {
        const QFontMetricsF metrics(item.font());
        const QRectF box = item.boundingRect();
        const QTransform transform = item.sceneTransform();
        const QPointF baseline(box.center().x(), box.top() + metrics.ascent());
        runs.push_back({item.text(), transform.map(baseline), Angle(transform), item.font(),
                        item.brush().color(), true});
    }

    double width_;
    double height_;
    QFont captionFont_;
    QStringList lines_;
    double lineHeight_ = 0;
    double ascent_ = 0;
    QGraphicsScene scene_;
};

// QString::number ignores the locale, so the decimal separator is a point, as SVG requires.
QString Number(double value) {
    return QString::number(value, 'f', 2);
}

// A text as SVG: a whole string, its font family with fallbacks, its place and angle.
QString SvgText(const TextRun& run) {
    // A font set in points reports a pixel size of -1, so the size is converted from 72 points to
    // the inch: 9 points become 12 pixels.
    const double pixels =
        run.font.pixelSize() > 0 ? run.font.pixelSize() : run.font.pointSizeF() * kLayoutDpi / 72;
    QString element =
        QStringLiteral("<text x=\"%1\" y=\"%2\" font-family=\"%3\" "
                       "font-size=\"%4px\" fill=\"%5\"")
            .arg(Number(run.at.x()), Number(run.at.y()), QString::fromLatin1(kChartFontFamilies),
                 Number(pixels), run.colour.name());
    // The colour's name is #rrggbb without alpha, so transparency needs an attribute of its own.
    if (run.colour.alpha() < 255)
        element += QStringLiteral(" fill-opacity=\"%1\"").arg(Number(run.colour.alphaF()));
    if (run.font.bold()) element += QStringLiteral(" font-weight=\"bold\"");
    if (run.font.italic()) element += QStringLiteral(" font-style=\"italic\"");
    if (run.centred) element += QStringLiteral(" text-anchor=\"middle\"");
    // Turns the text about its own anchor, so x and y stay the place already mapped to the scene.
    if (std::abs(run.angle) > 0.01)
        element += QStringLiteral(" transform=\"rotate(%1 %2 %3)\"")
                       .arg(Number(run.angle), Number(run.at.x()), Number(run.at.y()));
    // The text is appended rather than passed through arg, so a percent sign in it is not taken
    // for a placeholder; escaping keeps < and & from breaking the XML.
    return element + u'>' + run.text.toHtmlEscaped() + QStringLiteral("</text>\n");
}

QByteArray Svg(Layout& layout) {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // The generator takes whole pixels: 604.7 × 453.5 becomes 605 × 454. With the view box equal
    // to this size, one SVG unit is one layout pixel, which lets the texts added later use scene
    // coordinates unchanged.
    const QSize size = layout.Size().toSize();
    generator.setSize(size);
    generator.setResolution(static_cast<int>(kLayoutDpi));
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(layout.Title());
    {
        // The generator writes the document out when painting ends, so the painter has to go out
        // of scope before the buffer is closed and searched.
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        layout.Paint(painter, false);
    }
    buffer.close();
    // The texts, whole, above the drawing.
    QString texts = QStringLiteral("<g>\n");
    for (const TextRun& run : layout.Texts())
        texts += SvgText(run);
    texts += QStringLiteral("</g>\n");
    // Inserting before the last closing tag keeps the texts inside the document and, being later,
    // on top of the drawing.
    const qsizetype end = svg.lastIndexOf("</svg>");
    svg.insert(end < 0 ? svg.size() : end, texts.toUtf8());
    return svg;
}

// At 300 dots per inch the scale is 3.125, and a 16 × 12 cm figure comes to 1890 × 1417 pixels.
QByteArray Png(Layout& layout, int dpi) {
    const double scale = dpi / kLayoutDpi;
    const QSize pixels(qRound(layout.Size().width() * scale),
                       qRound(layout.Size().height() * scale));
    QImage image(pixels, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and rounding up can leave the last row or column just
    // partly covered by Paint's own white.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        layout.Paint(painter, true);
    }
    // The density the file declares, so that a word processor sets it at its size.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Encoded in memory first: the encoder does not tell a write that failed part way.
    if (!image.save(&buffer, "PNG"))
        throw model::UserError(
            QCoreApplication::translate("Overview", "Не удалось записать рисунок PNG.")
                .toStdString());
    return data;
}

QByteArray Pdf(Layout& layout, const FigureSize& size) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        // The painter is declared after the writer and so is destroyed first, which finishes the
        // PDF before the data is returned.
        QPdfWriter writer(&buffer);
        writer.setTitle(layout.Title());
        writer.setCreator(QCoreApplication::applicationName());
        writer.setResolution(kPdfDpi);
        writer.setPageSize(
            QPageSize(QSizeF(size.widthCm * 10, size.heightCm * 10), QPageSize::Millimeter));
        // Without margins the painter's origin is the corner of the page, and the layout fills it
        // edge to edge.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        // 1200 / 96 = 12.5 device units for each layout pixel.
        painter.scale(kPdfDpi / kLayoutDpi, kPdfDpi / kLayoutDpi);
        layout.Paint(painter, true);
    }
    return data;
}

} // namespace

FigureFormat FormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"svg") return FigureFormat::Svg;
    if (suffix == u"pdf") return FigureFormat::Pdf;
    return FigureFormat::Png;
}

QString Suffix(FigureFormat format) {
    switch (format) {
    case FigureFormat::Png:
        return QStringLiteral("png");
    case FigureFormat::Svg:
        return QStringLiteral("svg");
    case FigureFormat::Pdf:
        return QStringLiteral("pdf");
    }
    return {};
}

// Fills lines greedily: a word goes to a new line when adding it would exceed the width. A single
// word wider than that stays whole on its own line, runs of spaces shrink to one, and an empty
// paragraph, or an empty text, yields one empty line.
QStringList CaptionLines(const QString& text, double width) {
    const QFontMetricsF metrics(ChartFont(kCaptionPixels));
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines;
}

QByteArray FigureBytes(QChart* chart, const QString& caption, const FigureSize& size,
                       FigureFormat format) {
    // Holds the chart during the checks, so that a refusal by exception still deletes it.
    std::unique_ptr<QChart> owned(chart);
    const auto within = [](double value, double low, double high) {
        return std::isfinite(value) && value >= low && value <= high;
    };
    if (!within(size.widthCm, kMinFigureCm, kMaxFigureCm) ||
        !within(size.heightCm, kMinFigureCm, kMaxFigureCm) ||
        (format == FigureFormat::Png && !within(size.dpi, kMinDpi, kMaxDpi)))
        throw model::UserError(
            QCoreApplication::translate("Overview",
                                        "Размер рисунка: от %1 до %2 см в ширину и в высоту, "
                                        "разрешение от %3 до %4 точек на дюйм.")
                .arg(kMinFigureCm)
                .arg(kMaxFigureCm)
                .arg(kMinDpi)
                .arg(kMaxDpi)
                .toStdString());
    // 16 × 12 cm at 300 dots per inch is about 2.7 million pixels; 100 × 100 cm at the same
    // density is about 140 million and is refused, though each value is within its own limits.
    const double pixels = size.widthCm * size.heightCm * std::pow(size.dpi / kCmPerInch, 2);
    if (format == FigureFormat::Png && pixels > kMaxPngPixels)
        throw model::UserError(
            QCoreApplication::translate("Overview",
                                        "Рисунок PNG %1 × %2 см при %3 точках на дюйм слишком "
                                        "велик: не больше %4 млн точек.")
                .arg(NumberText(size.widthCm, 1), NumberText(size.heightCm, 1))
                .arg(size.dpi)
                .arg(kMaxPngPixels / 1e6)
                .toStdString());
    // The scene owns the chart once it holds it, and deletes it with itself.
    Layout layout(owned.release(), caption, size);
    switch (format) {
    case FigureFormat::Svg:
        return Svg(layout);
    case FigureFormat::Pdf:
        return Pdf(layout, size);
    case FigureFormat::Png:
        break;
    }
    return Png(layout, size.dpi);
}

} // namespace ui::overview
