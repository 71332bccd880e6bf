// Outlines and frames the benchmarks share: the full-store outline made from
// the generated one, a window repaint into an image, and the hand-written
// QPainter frame that our painting is measured against.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/editor_host.h"
#include "core/editor_state.h"
#include "platform/canvas.h"

namespace pathedit::bench {

/// The window's client area.
inline constexpr int kClientWidth = 655;
inline constexpr int kClientHeight = 409;

/// The image a repaint draws into. The window's backing store is RGB32 on the
/// offscreen and 24-bit X11 platforms, so measuring with it keeps Qt's raster
/// engine on the path the window takes.
inline constexpr QImage::Format kFrameFormat = QImage::Format_RGB32;

/// How the full-store outline was put together.
struct RepeatedOutline {
    std::int32_t copies = 0;         ///< shifted copies of the generated figures
    std::int32_t nearCopies = 0;     ///< of those, copies that overlap the client area
    std::int32_t fillerFigures = 0;  ///< small figures that make up the remainder
};

/// Fills `big` to exactly kPointCapacity points with whole figures: copies of
/// `small`'s figures shifted by up to ±30000 px (the first unshifted, every
/// fourth near the client area), then small closed figures for the remainder.
/// `small` must hold at least one whole figure.
RepeatedOutline RepeatOutline(const EditorState& small, EditorState& big);

/// Whether every figure starts with a move-to, Bézier points come in threes
/// and each figure's last point carries the close flag.
bool HasWholeClosedFigures(const EditorState& s);

/// The outline as one odd-even path, every figure closed. With `keep`, only
/// the figures whose points' bounding box meets it: a closed figure wholly
/// outside the image changes no pixel of its fill or of a stroke narrower
/// than the margin `keep` adds.
QPainterPath OutlinePath(const EditorState& s, std::optional<QRect> keep);

/// The outline's pen as the window draws it: 2 px black, round ends and joins.
QPen OutlinePen();

/// The client area and a margin wider than the 2 px stroke reaches.
inline const QRect kVisibleArea(-2, -2, kClientWidth + 4, kClientHeight + 4);

/// What the window's repaint does: erase with the window colour, then
/// FormPaint's PaintOutline through the canvas on the repaint's painter.
void PaintLikeWindow(QImage& image, TCanvas& canvas, TColor windowColor, const EditorState& s);

/// The same picture as a skilled hand would draw it straight with QPainter:
/// the path built once from only the figures that meet kVisibleArea, one
/// aliased odd-even fill and one 2 px round stroke of it, and one drawRects
/// call for the squares, picked once, that touch the client area.
class BaselineFrame {
public:
    BaselineFrame(const EditorState& s, const QColor& windowColor);
    void draw(QImage& image, bool edit) const;
    /// The same on a painter already open on a device of the client size.
    void draw(QPainter& painter, const QRect& area, bool edit) const;
    /// Only the squares, black and without a pen, as the edit-on frame adds them.
    void drawSquares(QPainter& painter) const;

private:
    QPainterPath path_;
    std::vector<QRect> squares_;
    QColor background_;
    QColor fill_;
    QPen pen_;
};

/// Our frame's Qt calls alone: the figures for the view, their fill groups and
/// the clipped squares made once beforehand, then the erase, one fill per
/// group, one stroke per figure and one drawRects, as the repaint issues them.
/// The least our repaint can cost while it draws through Qt this way; ours
/// less this is what making the paths on every repaint costs.
class FloorFrame {
public:
    FloorFrame(const EditorState& s, const QColor& windowColor);
    void draw(QImage& image, bool edit) const;

private:
    std::vector<QPainterPath> figures_;
    std::vector<QPainterPath> groups_;
    std::vector<QRect> squares_;
    QColor background_;
    QColor fill_;
    QPen pen_;
};

/// An image of the client size in the frame format.
QImage MakeFrameImage();

/// "identical", or how many pixels differ and where.
std::string CompareImages(const QImage& a, const QImage& b);

/// A host that only counts what the editor asks of it.
class RecordingHost final : public EditorHost {
public:
    void invalidate() override { ++invalidations; }
    void invalidateRect(const TRect&) override { ++invalidations; }
    std::int32_t strokeReach() override { return 4; }
    TRect windowRect() override { return {0, 0, kClientWidth, kClientHeight}; }
    void confinePointer(const TRect&) override { ++confinements; }
    void freePointer() override {}

    std::int64_t invalidations = 0;
    std::int64_t confinements = 0;
};

}  // namespace pathedit::bench
