// Builds the benchmark outlines and frames; see bench_outlines.h.
#include "bench/bench_outlines.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/device_context.h"
#include "platform/mul_div.h"
#include "platform/path_data.h"
#include "platform/qt_types.h"
#include "platform/view_path.h"
#include "ui/outline_generation.h"
#include "ui/outline_painting.h"

namespace pathedit::bench {
namespace {

// The text page's cell top-left, as generation places its text.

constexpr std::uint8_t baseKind(std::uint8_t k) { return k & ~PT_CLOSEFIGURE; }

// QColor's three-value form leaves the colour fully opaque, so the even-odd fill replaces what
// lies under it and nothing is blended.
QColor outlineFill() { return {RedOf(kOutlineFill), GreenOf(kOutlineFill), BlueOf(kOutlineFill)}; }

// Leaves the painter with no pen and a black brush and restores neither. Both frames call it last,
// so nothing drawn after it in the same frame depends on that state.
void drawBlackSquares(QPainter& painter, const std::vector<QRect>& squares)
{
    // With a pen, drawRects would also stroke each square's edge and make it larger than the
    // rectangle given.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // One call for the whole list keeps the per-call cost out of the count of squares; an empty
    // list passes a count of 0 and draws nothing.
    painter.drawRects(squares.data(), static_cast<int>(squares.size()));
}

}  // namespace

QPen OutlinePen() { return QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Walks the store figure by figure, drops those that `keep` rules out, and replays the rest in
// store order into a single path. It has to be a single path: under the odd-even rule a counter
// becomes a hole only when it is filled together with its letter.
QPainterPath OutlinePath(const EditorState& s, std::optional<QRect> keep)
{
    const std::int32_t n = UsablePointCount(s);
    const TPoint* p = s.FPointArray;
    const std::uint8_t* k = s.FPointKindArray;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.reserve(n + 1);
    // Each pass takes one figure as the half-open range from start to end. With the kinds move,
    // line, line, move, line, line, the first pass covers 0 to 3 and the second 3 to 6. As end is
    // at least start + 1, the loop moves on even for a lone move-to.
    for (std::int32_t start = 0; start < n;) {
        std::int32_t end = start + 1;
        while (end < n && k[end] != PT_MOVETO) ++end;
        // The boxes are one pixel wide and high rather than empty, because Qt's rectangle union
        // ignores a null rectangle and its intersection test fails on one. A figure of a single
        // point therefore still counts as inside.
        if (keep) {
            // A Bézier stays inside its control points' hull.
            QRect box(p[start].X, p[start].Y, 1, 1);
            for (std::int32_t i = start + 1; i < end; ++i) box |= QRect(p[i].X, p[i].Y, 1, 1);
            if (!box.intersects(*keep)) {
                start = end;
                continue;
            }
        }
        bool open = false;
        for (std::int32_t i = start; i < end; ++i) {
            // The close flag shares the byte with the kind, so it is masked off here; a closing
            // line would otherwise match no case and be lost.
            switch (baseKind(k[i])) {
            case PT_MOVETO:
                path.moveTo(p[i].X, p[i].Y);
                break;
            case PT_LINETO:
                path.lineTo(p[i].X, p[i].Y);
                break;
            // Relies on Bézier points coming in threes: i and i + 1 are the control points and i +
            // 2 is the end point. Adding 2 leaves i on the end point, whose byte the close test
            // below reads, and the loop's own step then moves past the curve.
            case PT_BEZIERTO:
                path.cubicTo(p[i].X, p[i].Y, p[i + 1].X, p[i + 1].Y, p[i + 2].X, p[i + 2].Y);
                i += 2;
                break;
            }
            open = !(k[i] & PT_CLOSEFIGURE);
            if (!open) path.closeSubpath();
        }
        if (open) path.closeSubpath();  // filling and stroking close every figure
        start = end;
    }
    return path;
}

OutlineText TextPage()
{
    OutlineText page;
    // The adjacent literals join into one string, so the text breaks only where a \n stands. The
    // last line has none, which avoids an empty line at the end.
    page.text = QStringLiteral(
        "An outline is a row of points, each one a move, a line or a part of a curve, and the last of\n"
        "each figure closes it. Drawn filled and stroked, the letters of a word become shapes that a\n"
        "hand can change: press on a handle, drag it, and the letter follows. Editors of outlines keep\n"
        "such drags smooth by painting again only what a change can touch, a few segments and\n"
        "curves and the handles on them, while the rest of the page stays as it was on the screen. A\n"
        "page of text holds thousands of figures, and each figure holds tens of points, so a store of\n"
        "sixty-five thousand points fills with a page like this one, set in a heavy face at a size that one\n"
        "reads from across a desk. Every letter here is such a figure, with its counters inside it, and\n"
        "each of them can be pulled out of shape, pushed over its neighbours and brought back again.\n"
        "The window may be small or fill a whole screen; either way a drag moves one point, and\n"
        "what it costs should follow what it changes, not what the page holds or how wide the screen\n"
        "is. So the editor asks for the pixels near the point before and after the move, draws only the\n"
        "figures that reach them, and leaves every other pixel on the screen as it was. Outlines from\n"
        "fonts are closed figures of lines and curves; counters sit inside their letters, and a letter\n"
        "dragged across another is filled where it is covered once and left empty where it is covered\n"
        "twice. An outline is a row of points, each one a move, a line or a part of a curve, and the last\n"
        "of each figure closes it. Drawn filled and stroked, the letters of a word become shapes that a\n"
        "hand can change: press on a handle, drag it, and the letter follows. Editors of outlines keep\n"
        "such drags smooth by painting again only what a change can touch, a few segments and\n"
        "curves and the handles on them, while the rest of the page stays as it was on the screen. A\n"
        "page of text holds thousands of figures, and each figure holds tens of points, so a store of\n"
        "sixty-five thousand points fills with a page like this one, set in a heavy face at a size that one");
    page.points = 27;
    return page;
}

// Leaves the check of the order of kinds to IsReplayable and tests only the closing itself. A
// point ends its figure when it is the last usable one or when a move-to follows it; for move,
// line, line with the flag on the third, only index 2 is tested.
bool HasWholeClosedFigures(const EditorState& s)
{
    const std::int32_t n = UsablePointCount(s);
    if (!IsReplayable(s.FPointKindArray, n)) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        const bool last = i + 1 == n || s.FPointKindArray[i + 1] == PT_MOVETO;
        if (last && !(s.FPointKindArray[i] & PT_CLOSEFIGURE)) return false;
    }
    return true;
}

// The number of painters handed to the callback, not `bands` itself, decides how the canvas is
// opened. Several painters need their rows and the runner as well, while PaintOutline is called
// alike in both cases and is not told of the bands.
void PaintBandedLikeWindow(FrameImage& frame, QSize client, TCanvas& canvas, TColor windowColor,
                           const EditorState& s, int bands)
{
    frame.paint(client, QRect(QPoint(0, 0), client), ToQColor(windowColor), bands,
                [&](const std::vector<QPainter*>& painters, const std::vector<QRect>& rows, BandRunner& runner) {
                    if (painters.size() == 1) {
                        TCanvas::PaintScope scope(canvas, *painters.front());
                        PaintOutline(canvas, s);
                    } else {
                        TCanvas::PaintScope scope(canvas, painters, rows, runner);
                        PaintOutline(canvas, s);
                    }
                });
}

void PaintLikeWindow(QImage& image, TCanvas& canvas, TColor windowColor, const EditorState& s)
{
    QPainter painter(&image);
    painter.fillRect(image.rect(), ToQColor(windowColor));
    // Declared after the painter and so destroyed before it: the canvas's scope ends while the
    // painter is still open on the image.
    TCanvas::PaintScope scope(canvas, painter);
    PaintOutline(canvas, s);
}

// The area for the path is the client grown by 2 px on each side, so 655 x 409 becomes 659 x 413
// starting at -2, -2. The pen reaches 1 px from its line, so a figure left out could not have
// marked the client area.
BaselineFrame::BaselineFrame(const EditorState& s, const QColor& windowColor, QSize client)
    : path_(OutlinePath(s, QRect(QPoint(-2, -2), client + QSize(4, 4)))),
      background_(windowColor),
      fill_(outlineFill()),
      pen_(OutlinePen())
{
    const std::int32_t n = UsablePointCount(s);
    const TPoint* p = s.FPointArray;
    const QRect area(QPoint(0, 0), client);
    const std::int32_t grab = s.FGrabSize;
    for (std::int32_t i = 0; i < n; ++i) {
        // The square spans the grab size on both sides of the point: a size of 3 at x = 100 covers
        // pixels 97 to 102. Squares that cross the client's edge are kept whole here, unlike in
        // FloorFrame, and left to the painter to clip.
        const QRect square(p[i].X - grab, p[i].Y - grab, 2 * grab, 2 * grab);
        if (square.intersects(area)) squares_.push_back(square);
    }
}

void BaselineFrame::draw(QImage& image, bool edit) const
{
    QPainter painter(&image);
    draw(painter, image.rect(), edit);
}

void BaselineFrame::draw(QPainter& painter, const QRect& area, bool edit) const
{
    // The order makes the picture: the erase covers the previous frame, the stroke lies over the
    // fill's edge, and the squares come on top. Only the squares depend on `edit`.
    painter.fillRect(area, background_);
    painter.fillPath(path_, fill_);
    painter.strokePath(path_, pen_);
    if (edit) drawSquares(painter);
}

void BaselineFrame::drawSquares(QPainter& painter) const { drawBlackSquares(painter, squares_); }

// Does the grouping and clipping here, outside draw, so that timing draw measures the painting
// calls and not the making of the paths.
FloorFrame::FloorFrame(const EditorState& s, const QColor& windowColor, QSize client)
    : background_(windowColor),
      fill_(outlineFill()),
      pen_(OutlinePen())
{
    const std::int32_t n = UsablePointCount(s);
    const QRect area(QPoint(0, 0), client);
    // The margin the device context gives the outline's pen.
    groups_ = FigureGroupsForView(s.FPointArray, s.FPointKindArray, n, true, area, OutlineReach());
    for (std::int32_t i = 0; i < n; ++i) {
        const QRect square = ClippedRect(InflatedRect(s.FPointArray[i], s.FGrabSize), area);
        // Clipping leaves an empty rectangle for a point whose square misses the client area, and
        // those are dropped.
        if (!square.isEmpty()) squares_.push_back(square);
    }
}

void FloorFrame::draw(QImage& image, bool edit) const
{
    QPainter painter(&image);
    painter.fillRect(image.rect(), background_);
    // All groups are filled before any is stroked. Filling and stroking group by group would let a
    // later group's fill cover the outline of an earlier one where they overlap.
    for (const QPainterPath& group : groups_) painter.fillPath(group, fill_);
    for (const QPainterPath& group : groups_) painter.strokePath(group, pen_);
    if (edit) drawBlackSquares(painter, squares_);
}

// QImage does not initialise the pixels, so a frame has to erase the image before its contents
// mean anything; the frame functions above begin with that.
QImage MakeFrameImage(QSize client) { return QImage(client, kFrameFormat); }

// Compares squared distances, which order points as the distances do and need no root. In a 1920 x
// 1080 area the middle is 960, 540, and a point at 957, 544 scores 9 + 16 = 25. On a tie the
// earlier point wins, and with no usable points the result is 0, so a caller must have points
// before using it as an index.
std::int32_t MiddlePoint(const EditorState& s, QSize client)
{
    std::int32_t best = 0;
    std::int64_t bestDistance = INT64_MAX;
    for (std::int32_t i = 0; i < UsablePointCount(s); ++i) {
        const std::int64_t dx = s.FPointArray[i].X - client.width() / 2, dy = s.FPointArray[i].Y - client.height() / 2;
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = i;
        }
    }
    return best;
}

std::string CompareImages(const QImage& a, const QImage& b)
{
    // The loops below use the first image's size for both, so the sizes must agree first.
    if (a.size() != b.size()) return "different sizes";
    std::int64_t differing = 0;
    // The bounds start inside out, so the first differing pixel sets all four of them.
    int left = std::numeric_limits<int>::max(), top = left, right = -1, bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // pixel() gives each pixel as a colour value, so the comparison is of colours and not
            // of the images' raw bytes.
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            ++differing;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Has to come before the text is made, since without a differing pixel the bounds still hold
    // their starting values.
    if (differing == 0) return "identical";
    char text[160];
    // The bounds are inclusive: differences at (3, 5) and (7, 4) are reported as x 3..7, y 4..5.
    // The width is widened before the multiplication, so the total is computed in 64 bits.
    std::snprintf(text, sizeof text, "%lld of %lld pixels differ, within x %d..%d, y %d..%d",
                  static_cast<long long>(differing), static_cast<long long>(a.width()) * a.height(),
                  left, right, top, bottom);
    return text;
}

}  // namespace pathedit::bench
