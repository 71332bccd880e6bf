#include "platform/view_path.h"

#include "platform/path_data.h"

#include "platform/figure_groups.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numeric>

namespace pathedit {
namespace {

// Curves up to this size (in pixels, either way) go to Qt whole; larger ones
// near the view are split. Depth bounds the splitting whatever the input.
constexpr double kLargestWholeCurve = 16384;
constexpr int kMaxSplitDepth = 64;
// Lines are cut where they leave the square of this half-side around the
// origin. Qt's raster engine clips paths reaching past its fixed-point range
// (2^23 pixels) itself, against the area being painted, so the same line
// would come out differently in a whole repaint and in a repaint of a part;
// cut here, against a square that holds every view, it comes out the same.
// Room is left for a stroke's width around the square.
constexpr double kBoxLimit = 2097152;  // 2^21

enum class Side : std::uint8_t { None, Left, Right, Above, Below };

struct NearArea {
    double left, top, right, bottom;
};

/// The side of the near area that every point lies beyond, if one does.
Side beyondOneSide(std::initializer_list<QPointF> points, const NearArea& n)
{
    bool left = true, right = true, above = true, below = true;
    for (const QPointF& p : points) {
        left = left && p.x() < n.left;
        right = right && p.x() > n.right;
        above = above && p.y() < n.top;
        below = below && p.y() > n.bottom;
    }
    if (left) return Side::Left;
    if (right) return Side::Right;
    if (above) return Side::Above;
    if (below) return Side::Below;
    return Side::None;
}

/// Writes figures into a path, cutting their lines at the box of kBoxLimit
/// (Sutherland-Hodgman, one stage per side of the box): the part of a
/// figure beyond a side is replaced by the stretch of that side between where
/// the figure leaves and where it comes back, which changes no winding number
/// inside the box. Curves are passed as they come: those near a view are small
/// and lie well inside the box, and any other is written as a line to its end.
class BoxClipper {
public:
    explicit BoxClipper(QPainterPath& path, QPointF centre = {}) : path_(path), centre_(centre) {}

    void moveTo(QPointF p)
    {
        for (Stage& s : stages_) s.started = false;
        started_ = false;
        open_ = true;
        start_ = p;
        vertex(0, p);
        lastInBox_ = inBox(p);
    }
    void lineTo(QPointF p)
    {
        if (!open_) moveTo(start_);  // after a close, as a path does: from the figure's start
        if (lastInBox_ && inBox(p)) {  // the usual case: nothing to cut
            for (Stage& s : stages_) s.prev = p;
            path_.lineTo(p);
            return;
        }
        vertex(0, p);
        lastInBox_ = inBox(p);
    }
    void cubicTo(QPointF c1, QPointF c2, QPointF end)
    {
        if (!open_) moveTo(start_);
        if (lastInBox_ && inBox(c1) && inBox(c2) && inBox(end)) {
            for (Stage& s : stages_) s.prev = end;
            path_.cubicTo(c1, c2, end);
            return;
        }
        lineTo(end);
    }
    void close()
    {
        if (!open_) return;
        closeStage(0);
        if (started_) path_.closeSubpath();
        open_ = false;
    }

private:
    // One side of the box: x >= -L, x <= L, y >= -L, y <= L.
    struct Stage {
        bool started = false;
        bool firstInside = false, prevInside = false;
        QPointF first, prev;
    };
    static constexpr int kStages = 4;

    bool inBox(QPointF p) const
    {
        return p.x() >= centre_.x() - kBoxLimit && p.x() <= centre_.x() + kBoxLimit &&
               p.y() >= centre_.y() - kBoxLimit && p.y() <= centre_.y() + kBoxLimit;
    }
    bool inside(int stage, QPointF p) const
    {
        switch (stage) {
        case 0: return p.x() >= centre_.x() - kBoxLimit;
        case 1: return p.x() <= centre_.x() + kBoxLimit;
        case 2: return p.y() >= centre_.y() - kBoxLimit;
        default: return p.y() <= centre_.y() + kBoxLimit;
        }
    }
    /// Where a -> b crosses the stage's side; a and b lie on either side of it.
    QPointF crossing(int stage, QPointF a, QPointF b) const
    {
        const double side = (stage < 2 ? centre_.x() : centre_.y()) + (stage % 2 == 0 ? -kBoxLimit : kBoxLimit);
        if (stage < 2) return {side, a.y() + (side - a.x()) / (b.x() - a.x()) * (b.y() - a.y())};
        return {a.x() + (side - a.y()) / (b.y() - a.y()) * (b.x() - a.x()), side};
    }
    void pass(int stage, QPointF p)
    {
        if (stage < kStages) {
            vertex(stage, p);
        } else if (!started_) {
            path_.moveTo(p);
            started_ = true;
        } else {
            path_.lineTo(p);
        }
    }
    void vertex(int stage, QPointF p)
    {
        Stage& s = stages_[stage];
        const bool in = inside(stage, p);
        if (!s.started) {
            s.started = true;
            s.first = p;
            s.firstInside = in;
        } else if (in != s.prevInside) {
            pass(stage + 1, crossing(stage, s.prev, p));
        }
        if (in) pass(stage + 1, p);
        s.prev = p;
        s.prevInside = in;
    }
    /// Each stage's closing edge, back to its first vertex, which went on already if inside.
    void closeStage(int stage)
    {
        if (stage == kStages) return;
        const Stage& s = stages_[stage];
        if (s.started && s.prevInside != s.firstInside) pass(stage + 1, crossing(stage, s.prev, s.first));
        closeStage(stage + 1);
    }

    QPainterPath& path_;
    QPointF centre_;          // of the box, where the client's origin is
    Stage stages_[kStages];
    QPointF start_;           // the figure's first point, where a line after a close starts
    bool open_ = false;       // a figure has begun and not been closed
    bool started_ = false;    // the written figure has its move-to
    bool lastInBox_ = false;  // the last point came through every stage as it is
};

/// Writes one figure after another, keeping a run of far segments pending
/// until something near the view (or a different side) comes.
class ViewPathWriter {
public:
    ViewPathWriter(QPainterPath& path, const NearArea& near, QPointF boxCentre = {})
        : out_(path, boxCentre), near_(near) {}

    void moveTo(QPointF p)
    {
        flush();
        out_.moveTo(p);
        start_ = current_ = p;
    }
    void lineTo(QPointF p)
    {
        const Side side = beyondOneSide({current_, p}, near_);
        if (side != Side::None) {
            far(side, p);
        } else {
            flush();
            out_.lineTo(p);
        }
        current_ = p;
    }
    void cubicTo(QPointF c1, QPointF c2, QPointF end)
    {
        cubic(current_, c1, c2, end, 0);
        current_ = end;
    }
    void close()
    {
        flush();
        out_.close();
        current_ = start_;
    }
    /// Writes out a pending far run at the end of a figure.
    void finish() { flush(); }

private:
    void far(Side side, QPointF end)
    {
        if (side != pendingSide_) flush();
        pendingSide_ = side;
        pendingEnd_ = end;
    }
    void flush()
    {
        if (pendingSide_ == Side::None) return;
        out_.lineTo(pendingEnd_);
        pendingSide_ = Side::None;
    }
    void cubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3, int depth)
    {
        // A curve stays inside its control points, so beyond a side with them.
        const Side side = beyondOneSide({p0, p1, p2, p3}, near_);
        if (side != Side::None) {
            far(side, p3);
            return;
        }
        const double width = std::max({p0.x(), p1.x(), p2.x(), p3.x()}) - std::min({p0.x(), p1.x(), p2.x(), p3.x()});
        const double height = std::max({p0.y(), p1.y(), p2.y(), p3.y()}) - std::min({p0.y(), p1.y(), p2.y(), p3.y()});
        if (depth >= kMaxSplitDepth || std::max(width, height) <= kLargestWholeCurve) {
            flush();
            AppendCurve(out_, p0, p1, p2, p3);
            return;
        }
        // Halves at t = 1/2 (de Casteljau): the same curve, in two pieces.
        const QPointF a = (p0 + p1) / 2, b = (p1 + p2) / 2, c = (p2 + p3) / 2;
        const QPointF ab = (a + b) / 2, bc = (b + c) / 2, mid = (ab + bc) / 2;
        cubic(p0, a, ab, mid, depth + 1);
        cubic(mid, bc, c, p3, depth + 1);
    }

    BoxClipper out_;
    const NearArea near_;
    QPointF start_, current_;
    Side pendingSide_ = Side::None;
    QPointF pendingEnd_;
};

/// Calls `figure(start, end, inside, box)` for each figure [start, end) whose
/// points' box meets the near area, and whether the box lies wholly inside it;
/// one that misses it lies beyond one of its sides and adds nothing near the view.
template <class Figure>
void forNearFigures(const TPoint* points, const std::uint8_t* kinds, std::int32_t count, const NearArea& near,
                    Figure&& figure)
{
    std::int32_t start = 0;
    while (start < count) {
        // The next move-to by memchr, then the box in a loop without an exit:
        // both run at memory speed, and this reads every point of every repaint.
        const void* next = std::memchr(kinds + start + 1, PT_MOVETO, static_cast<std::size_t>(count - start - 1));
        const std::int32_t end =
            next ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(next) - kinds) : count;
        const FigureBox box = BoxOfPoints(points, start, end);
        const std::int32_t minX = box.left, maxX = box.right, minY = box.top, maxY = box.bottom;
        if (maxX >= near.left && minX <= near.right && maxY >= near.top && minY <= near.bottom) {
            // Inside, with every curve small enough to go to Qt whole.
            const bool inside = minX >= near.left && maxX <= near.right && minY >= near.top &&
                                maxY <= near.bottom && std::int64_t{maxX} - minX <= kLargestWholeCurve &&
                                std::int64_t{maxY} - minY <= kLargestWholeCurve;
            figure(start, end, inside, box);
        }
        start = end;
    }
}

NearArea nearArea(const QRect& view, std::int64_t margin)
{
    return {static_cast<double>(view.left() - margin), static_cast<double>(view.top() - margin),
            static_cast<double>(view.right() + margin), static_cast<double>(view.bottom() + margin)};
}

struct NearFigure {
    std::int32_t start, end;
    bool inside;
    FigureBox box;
};

/// The group of each near figure, by its box (see OverlapGroups).
std::vector<std::size_t> overlapGroups(const std::vector<NearFigure>& figures)
{
    std::vector<FigureBox> boxes(figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) boxes[i] = figures[i].box;
    return OverlapGroups(boxes);
}

}  // namespace

void AppendForView(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds,
                   std::int32_t count, bool closeAll, const QRect& view, std::int64_t margin)
{
    const NearArea near = nearArea(view, margin);
    ViewPathWriter out(path, near);
    forNearFigures(points, kinds, count, near, [&](std::int32_t start, std::int32_t end, bool, const FigureBox&) {
        WalkPath(points + start, kinds + start, end - start, closeAll, out);
        out.finish();
    });
}

std::vector<QPainterPath> FiguresForView(const TPoint* points, const std::uint8_t* kinds, std::int32_t count,
                                         bool closeAll, const QRect& view, std::int64_t margin)
{
    const NearArea near = nearArea(view, margin);
    std::vector<QPainterPath> figures;
    forNearFigures(points, kinds, count, near, [&](std::int32_t start, std::int32_t end, bool inside, const FigureBox&) {
        QPainterPath& path = figures.emplace_back();
        path.setFillRule(Qt::OddEvenFill);  // so that a figure alone fills as in the whole
        if (inside) {
            // Nothing of it lies beyond a side and no curve of it is large:
            // there is nothing to simplify.
            AppendToPainterPath(path, points + start, kinds + start, end - start, closeAll);
            return;
        }
        path.reserve(end - start + 1);
        ViewPathWriter out(path, near);
        WalkPath(points + start, kinds + start, end - start, closeAll, out);
        out.finish();
    });
    return figures;
}

void AppendScaledForView(QPainterPath& path, const TPoint* points, const std::uint8_t* kinds, std::int32_t count,
                         bool closeAll, double scale, const QRectF& near, QPointF boxCentre)
{
    const NearArea area{near.left(), near.top(), near.right(), near.bottom()};
    ViewPathWriter out(path, area, boxCentre);
    WalkPath(points, kinds, count, closeAll, out, ScaledPlace{scale});
    out.finish();
}

std::vector<QPainterPath> FigureGroupsForView(const TPoint* points, const std::uint8_t* kinds, std::int32_t count,
                                              bool closeAll, const QRect& view, std::int64_t margin)
{
    const NearArea near = nearArea(view, margin);
    std::vector<NearFigure> figures;
    forNearFigures(points, kinds, count, near, [&](std::int32_t start, std::int32_t end, bool inside, const FigureBox& box) {
        figures.push_back({start, end, inside, box});
    });
    const std::vector<std::size_t> group = overlapGroups(figures);
    std::size_t groups = 0;
    for (const std::size_t g : group) groups = std::max(groups, g + 1);
    std::vector<QPainterPath> paths(groups);
    std::vector<std::int32_t> size(groups, 0);
    for (std::size_t i = 0; i < figures.size(); ++i) size[group[i]] += figures[i].end - figures[i].start + 1;
    for (std::size_t g = 0; g < groups; ++g) {
        paths[g].setFillRule(Qt::OddEvenFill);  // so that a group alone fills as in the whole
        paths[g].reserve(size[g]);
    }
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const NearFigure& f = figures[i];
        QPainterPath& path = paths[group[i]];
        if (f.inside) {
            // Nothing of it lies beyond a side and no curve of it is large:
            // there is nothing to simplify.
            AppendToPainterPath(path, points + f.start, kinds + f.start, f.end - f.start, closeAll);
            continue;
        }
        ViewPathWriter out(path, near);
        WalkPath(points + f.start, kinds + f.start, f.end - f.start, closeAll, out);
        out.finish();
    }
    return paths;
}

}  // namespace pathedit
