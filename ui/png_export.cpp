/*
 * Turns an SVG document into the bytes of a PNG at a given scale. DrawPng takes the document's
 * view box, has PngSize round it to whole pixels, refuses sizes over the limits before any image
 * memory is taken, then paints and encodes. Each failure returns early or at the end with a
 * translated or Qt-supplied sentence in `error` and no bytes.
 */
#include "ui/png_export.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace pathedit {

QSize PngSize(qint64 width, qint64 height, double scale)
{
    // A hair under a whole pixel is that pixel: 655 units at 1 are 655 pixels.
    const auto side = [scale](qint64 units) {
        const double pixels = std::ceil(static_cast<double>(units) * scale - 1e-6);
        // The upper bound is one past the limit, so an oversized side fits an int and still fails
        // DrawPng's check: 40000 units at 1 give 32768, over 32767.
        return static_cast<int>(std::clamp(pixels, 1.0, static_cast<double>(kMaxPngSide) + 1));
    };
    return {side(width), side(height)};
}

PngImage DrawPng(const QByteArray& svg, double scale)
{
    PngImage out;
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        out.error = QCoreApplication::translate("PngExport", "The outline could not be drawn.");
        return out;
    }
    const QRectF box = renderer.viewBoxF();
    out.size = PngSize(static_cast<qint64>(std::llround(box.width())), static_cast<qint64>(std::llround(box.height())),
                       scale);
    // Both limits matter: 12000 x 12000 passes on its sides, but its 144,000,000 pixels exceed
    // 134,217,728.
    if (out.size.width() > kMaxPngSide || out.size.height() > kMaxPngSide ||
        qint64{out.size.width()} * out.size.height() > kMaxPngPixels) {
        out.error = QCoreApplication::translate("PngExport",
                                                "The image would be %1 × %2 pixels at this scale; at most %L3 pixels "
                                                "a side and %L4 in all can be written.")
                        .arg(static_cast<qint64>(std::ceil(box.width() * scale)))
                        .arg(static_cast<qint64>(std::ceil(box.height() * scale)))
                        .arg(kMaxPngSide)
                        .arg(kMaxPngPixels);
        out.size = {};
        return out;
    }
    QImage image(out.size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        out.error = QCoreApplication::translate("PngExport", "There is not enough memory for an image of %1 × %2 pixels.")
                        .arg(out.size.width())
                        .arg(out.size.height());
        return out;
    }
    // A new QImage's pixels are uninitialised, so they are cleared before painting.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawn at the exact scaled size, not the rounded one, to keep proportions: 655 units at
        // 0.1 cover 65.5 of 66 pixels.
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(box.width() * scale, box.height() * scale)));
    }
    QBuffer buffer(&out.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        out.error = writer.errorString();
        out.bytes.clear();
    }
    return out;
}

}  // namespace pathedit
