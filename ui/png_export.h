// The outline as a PNG image: the SVG document the program writes, drawn by
// Qt SVG antialiased on a transparent background, over the document's area.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace pathedit {

inline constexpr double kMinPngScale = 0.1;
inline constexpr double kMaxPngScale = 16;
/// Larger images are refused: a side beyond what Qt's painter draws, or more
/// memory than a desktop can be asked for (512 MiB).
inline constexpr int kMaxPngSide = 32767;
inline constexpr qint64 kMaxPngPixels = qint64{1} << 27;

/// The image's size for a document `width` x `height` units at `scale` pixels a unit.
QSize PngSize(qint64 width, qint64 height, double scale);

struct PngImage {
    QByteArray bytes;  ///< the PNG file's bytes; empty on a failure
    QSize size;        ///< in pixels
    QString error;     ///< one sentence for the user, translated; empty on success
};

/// `svg`, a document WriteSvgDocument wrote, drawn at `scale` (kMinPngScale .. kMaxPngScale).
PngImage DrawPng(const QByteArray& svg, double scale);

}  // namespace pathedit
