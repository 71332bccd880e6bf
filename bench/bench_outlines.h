// Outlines and frames the benchmarks share: the page of text that fills the
// store, a window repaint into an image, the hand-written QPainter frame and
// the floor frame that our painting is measured against.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/editor_state.h"
#include "platform/canvas.h"
#include "platform/frame_image.h"
#include "ui/outline_text.h"

namespace pathedit::bench {

/// The window's client area as the form defines it, and a maximised one.
inline constexpr QSize kSmallClient(655, 409);
inline constexpr QSize kLargeClient(1920, 1080);

/// The image a repaint draws into. The window's backing store is RGB32 on the
/// offscreen and 24-bit X11 platforms, so measuring with it keeps Qt's raster
/// engine on the path the window takes.
inline constexpr QImage::Format kFrameFormat = QImage::Format_RGB32;

/// A page of prose in Arial Black at 27 points (36 pixels at 96 dpi), lines
/// broken to fit 1920 pixels from x = 40: more points than the store holds,
/// so that what the store keeps fills a 1920 x 1080 client area.
OutlineText TextPage();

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

/// What the window's repaint does: erase with the window colour, then
/// FormPaint's PaintOutline through the canvas on the repaint's painter.
void PaintLikeWindow(QImage& image, TCanvas& canvas, TColor windowColor, const EditorState& s);

/// The same on `frame`'s kept image, a whole repaint drawn in `bands`
/// horizontal bands side by side on the frame's threads, as the window draws it.
void PaintBandedLikeWindow(FrameImage& frame, QSize client, TCanvas& canvas, TColor windowColor,
                           const EditorState& s, int bands);

/// The same picture as a skilled hand would draw it straight with QPainter:
/// the path built once from only the figures that meet the client area and
/// a margin wider than the stroke, one aliased odd-even fill and one 2 px
/// round stroke of it, and one drawRects call for the squares, picked once,
/// that touch the client area.
class BaselineFrame {
public:
    BaselineFrame(const EditorState& s, const QColor& windowColor, QSize client);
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

/// Our frame's Qt calls alone: the figure groups for the view and the clipped
/// squares made once beforehand, then the erase, one fill and one stroke per
/// group and one drawRects, as the repaint issues them.
/// The least our repaint can cost while it draws through Qt this way; ours
/// less this is what making the paths on every repaint costs.
class FloorFrame {
public:
    FloorFrame(const EditorState& s, const QColor& windowColor, QSize client);
    void draw(QImage& image, bool edit) const;

private:
    std::vector<QPainterPath> groups_;
    std::vector<QRect> squares_;
    QColor background_;
    QColor fill_;
    QPen pen_;
};

/// An image of the client size in the frame format.
QImage MakeFrameImage(QSize client);

/// The point nearest the client area's middle, where a drag has letters all round it.
std::int32_t MiddlePoint(const EditorState& s, QSize client);

/// "identical", or how many pixels differ and where.
std::string CompareImages(const QImage& a, const QImage& b);

}  // namespace pathedit::bench
