#include "platform/view_path.h"

#include "platform/path_data.h"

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

/// A figure's points' bounds.
struct FigureBox {
    std::int32_t left, top, right, bottom;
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
        std::int32_t minX = points[start].X, maxX = minX, minY = points[start].Y, maxY = minY;
        for (std::int32_t i = start + 1; i < end; ++i) {
            minX = std::min(minX, points[i].X);
            maxX = std::max(maxX, points[i].X);
            minY = std::min(minY, points[i].Y);
            maxY = std::max(maxY, points[i].Y);
        }
        if (maxX >= near.left && minX <= near.right && maxY >= near.top && minY <= near.bottom) {
            // Inside, with every curve small enough to go to Qt whole.
            const bool inside = minX >= near.left && maxX <= near.right && minY >= near.top &&
                                maxY <= near.bottom && std::int64_t{maxX} - minX <= kLargestWholeCurve &&
                                std::int64_t{maxY} - minY <= kLargestWholeCurve;
            figure(start, end, inside, FigureBox{minX, minY, maxX, maxY});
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

/// The group of each figure: figures whose boxes, a pixel more on every side
/// for the rasterizer's rounding, overlap (touching is not overlapping),
/// directly or through others, share one; groups are numbered in the order of
/// their first figures. A figure changes the odd-even count only inside its
/// box, so groups fill disjoint pixels, each as it does in the whole.
std::vector<std::size_t> overlapGroups(const std::vector<NearFigure>& figures)
{
    std::vector<GroupBox> boxes(figures.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const FigureBox& b = figures[i].box;
        boxes[i] = {b.left - 1.0, b.top - 1.0, b.right + 1.0, b.bottom + 1.0};
    }
    return OverlapGroups(boxes);
}

}  // namespace

std::vector<std::size_t> OverlapGroups(const std::vector<GroupBox>& boxes)
{
    using Box = GroupBox;
    const std::size_t n = boxes.size();
    // Figures joined so far share a root, the smallest index among them.
    std::vector<std::size_t> parent(n);
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    auto root = [&parent](std::size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    // A sweep from left to right: each box meets only those still open at
    // its left edge. An open box began at or left of this one's left edge and
    // ends right of it, so the two overlap across; they meet if they overlap
    // down too. Open boxes are kept by horizontal band, so that a box looks
    // only at those on its own lines of a page.
    constexpr double kBandHeight = 64;
    constexpr double kMaxBands = 256;
    double top = 0, bottom = 0;
    for (std::size_t i = 0; i < n; ++i) {
        top = i == 0 ? boxes[i].top : std::min(top, boxes[i].top);
        bottom = i == 0 ? boxes[i].bottom : std::max(bottom, boxes[i].bottom);
    }
    const auto bands = static_cast<std::size_t>(std::clamp((bottom - top) / kBandHeight, 1.0, kMaxBands));
    const double bandHeight = (bottom - top) / static_cast<double>(bands);
    auto band = [&](double y) {
        const double b = bandHeight > 0 ? std::floor((y - top) / bandHeight) : 0;
        return static_cast<std::size_t>(std::clamp(b, 0.0, static_cast<double>(bands - 1)));
    };
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&boxes](std::size_t a, std::size_t b) { return boxes[a].left < boxes[b].left; });
    std::vector<std::vector<std::size_t>> open(bands);
    for (const std::size_t i : order) {
        const Box b = boxes[i];
        for (std::size_t k = band(b.top), last = band(b.bottom); k <= last; ++k) {
            std::vector<std::size_t>& here = open[k];
            std::size_t kept = 0;
            for (const std::size_t o : here) {
                const Box& c = boxes[o];
                if (c.right <= b.left) continue;  // closed: no later box meets it
                here[kept++] = o;
                if (c.top >= b.bottom || b.top >= c.bottom) continue;
                const std::size_t x = root(o), y = root(i);
                if (x != y) parent[std::max(x, y)] = std::min(x, y);
            }
            here.resize(kept);
            here.push_back(i);
        }
    }
    std::vector<std::size_t> group(n);
    std::size_t groups = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t r = root(i);
        group[i] = r == i ? groups++ : group[r];
    }
    return group;
}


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
