// Draws the application icon (a heavy "T" outline with point handles, one point
// dragged outward) into OUTPUT_DIR/pathedit-<size>.png for every icon size,
// and the same pixels raw into pathedit-<size>.argb32 for the program to embed.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRectF>
#include <QString>

#include "resources/icons/app_icon.h"

namespace {

// The outline lives on a 16 x 16 grid: (n, m) is the centre of pixel (n, m)
// in the 16-px image, and every size scales it from there.
//
//        1             14
//    1   0--------------1
//        |              |
//    5   7-----6  3-----2
//              |  :\          4' is where 4 was
//              |  : \         before the drag;
//   12         5..4' \        dotted: the edges
//                `--__\       it had there
//   14                 4
struct GridPoint {
    double x, y;
};
constexpr std::array<GridPoint, 8> kOutline{{
    {1, 1}, {14, 1}, {14, 5}, {10, 5}, {13, 14}, {5, 12}, {5, 5}, {1, 5},
}};
constexpr std::size_t kDragged = 4;
constexpr GridPoint kDraggedFrom{10, 12};
constexpr double kGridSize = 16.0;

// The program's fill colour for glyph outlines.
const QColor kFill(255, 239, 213);
const QColor kGhost(128, 128, 128);

enum class Handles { DraggedOnly, DraggedAndTop, All };

// Smaller sizes get relatively thicker lines and fewer handles, so the shape
// still reads as a T with a handle rather than a smudge.
struct SizeStyle {
    int size;
    int strokePx;  ///< outline width
    int handlePx;  ///< side of a handle; same parity as strokePx so both land on whole pixels
    Handles handles;
    bool showDrag;  ///< dashed edges and a hollow handle where the point was before the drag
};
constexpr std::array<SizeStyle, 5> kStyles{{
    {16, 1, 3, Handles::DraggedOnly, false},
    {24, 1, 3, Handles::DraggedAndTop, false},
    {32, 2, 4, Handles::All, false},
    {48, 3, 5, Handles::All, true},
    {256, 10, 24, Handles::All, true},
}};

static_assert(
    [] {
        if (kStyles.size() != pathedit::kAppIconSizes.size()) {
            return false;
        }
        for (std::size_t i = 0; i < kStyles.size(); ++i) {
            if (kStyles[i].size != pathedit::kAppIconSizes.at(i)
                || kStyles[i].strokePx % 2 != kStyles[i].handlePx % 2) {
                return false;
            }
        }
        return true;
    }(),
    "one style per icon size, in the same order, with matching stroke and handle parity");

// Puts a grid coordinate where a stroke of strokePx covers whole pixels on
// straight edges: on a pixel centre for odd widths, on a pixel corner for even.
double snap(double grid, const SizeStyle& style)
{
    const double px = (grid + 0.5) * style.size / kGridSize;
    return style.strokePx % 2 != 0 ? std::floor(px) + 0.5 : std::round(px);
}

QPointF snap(GridPoint p, const SizeStyle& style)
{
    return {snap(p.x, style), snap(p.y, style)};
}

bool hasHandle(std::size_t index, Handles handles)
{
    switch (handles) {
    case Handles::DraggedOnly:
        return index == kDragged;
    case Handles::DraggedAndTop:
        return index == kDragged || index == 0 || index == 1;
    case Handles::All:
        return true;
    }
    return false;
}

QRectF handleRect(QPointF centre, double side)
{
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}

// Filling the stroke's outline instead of stroking: the raster engine draws
// pens of one pixel and less as hairlines, which leave the corners half-covered.
QPainterPath strokeOutline(const QPainterPath& path, int widthPx)
{
    QPainterPathStroker stroker;
    stroker.setWidth(widthPx);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(path);
}

void drawDragGhost(QPainter& painter, const SizeStyle& style)
{
    const int ghostPx = std::max(1, style.strokePx / 3);
    const QPointF from = snap(kDraggedFrom, style);

    QPainterPath before;
    before.moveTo(snap(kOutline[kDragged - 1], style));
    before.lineTo(from);
    before.lineTo(snap(kOutline[kDragged + 1], style));
    QPainterPathStroker dashed;
    dashed.setWidth(ghostPx);
    dashed.setCapStyle(Qt::FlatCap);
    dashed.setDashPattern({2.0, 2.0});
    painter.fillPath(dashed.createStroke(before), kGhost);

    // Hollow: ghost square with the fill punched back in.
    const QRectF outer = handleRect(from, style.handlePx);
    painter.fillRect(outer, kGhost);
    painter.fillRect(outer.adjusted(ghostPx, ghostPx, -ghostPx, -ghostPx), kFill);
}

QImage render(const SizeStyle& style)
{
    QImage image(style.size, style.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath outline;
    outline.moveTo(snap(kOutline[0], style));
    for (std::size_t i = 1; i < kOutline.size(); ++i) {
        outline.lineTo(snap(kOutline[i], style));
    }
    outline.closeSubpath();

    painter.fillPath(outline, kFill);
    if (style.showDrag) {
        drawDragGhost(painter, style);
    }
    painter.fillPath(strokeOutline(outline, style.strokePx), Qt::black);
    for (std::size_t i = 0; i < kOutline.size(); ++i) {
        if (hasHandle(i, style.handles)) {
            painter.fillRect(handleRect(snap(kOutline[i], style), style.handlePx), Qt::black);
        }
    }
    painter.end();
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    // Raster painting into a QImage needs no QGuiApplication, so no platform
    // plugin, screen or runtime directory is needed at build time either.
    if (argc != 2) {
        std::fputs("usage: pathedit_icon_generator OUTPUT_DIR\n", stderr);
        return 2;
    }
    const QDir outputDir(QString::fromLocal8Bit(argv[1]));
    for (const SizeStyle& style : kStyles) {
        const QString path = outputDir.filePath(QStringLiteral("pathedit-%1.png").arg(style.size));
        const QImage image = render(style);
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "pathedit_icon_generator: cannot write %s\n", qPrintable(path));
            return 1;
        }
        // Premultiplied 32-bit pixels, rows top to bottom, nothing else: the
        // program takes them as they lie in its resources, with no decoding.
        const QString rawPath = outputDir.filePath(QStringLiteral("pathedit-%1.argb32").arg(style.size));
        QFile raw(rawPath);
        const auto bytes = static_cast<qint64>(image.sizeInBytes());
        if (image.bytesPerLine() != 4 * style.size || !raw.open(QIODevice::WriteOnly) ||
            raw.write(reinterpret_cast<const char*>(image.constBits()), bytes) != bytes) {
            std::fprintf(stderr, "pathedit_icon_generator: cannot write %s\n", qPrintable(rawPath));
            return 1;
        }
    }
    return 0;
}
