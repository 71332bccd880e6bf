#include "platform/figure_cache.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include <QThreadPool>

#include "platform/figure_groups.h"
#include "platform/path_data.h"
#include "platform/view_path.h"

namespace pathedit {
namespace {

// As the view path takes curves whole up to this size, in client pixels.
constexpr double kLargestWholeCurve = 16384;

TRect boxOf(const TPoint* points, std::int32_t start, std::int32_t end)
{
    const FigureBox b = BoxOfPoints(points, start, end);
    return {b.left, b.top, b.right, b.bottom};
}

}  // namespace

bool FigureCache::holds(const std::uint8_t* kinds, std::int32_t count) const
{
    return valid_ && count == static_cast<std::int32_t>(kinds_.size()) && count > 0 &&
           (kinds == kinds_.data() || std::memcmp(kinds, kinds_.data(), static_cast<std::size_t>(count)) == 0);
}

void FigureCache::rebuildFigures()
{
    figures_.clear();
    const auto n = static_cast<std::int32_t>(kinds_.size());
    std::int32_t start = 0;
    while (start < n) {
        const void* next = std::memchr(kinds_.data() + start + 1, PT_MOVETO, static_cast<std::size_t>(n - start - 1));
        const std::int32_t end =
            next ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(next) - kinds_.data()) : n;
        figures_.push_back({start, end, boxOf(points_.data(), start, end), true});
        start = end;
    }
}

void FigureCache::update(const TPoint* points, const std::uint8_t* kinds, std::int32_t count, double scale)
{
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    const bool sameKinds = holds(kinds, count);
    if (!sameKinds) {
        points_.assign(points, points + n);
        kinds_.assign(kinds, kinds + n);
        valid_ = true;
        scale_ = scale;
        rebuildFigures();
        releasePrevious();
        regroup();
        ++generation_;
        return;
    }
    for (Figure& f : figures_) f.changed = false;
    bool moved = false;
    // Memory speed when nothing moved, which is every repaint but a drag's;
    // nothing to compare when given the kept copy itself.
    if (points != points_.data() && std::memcmp(points, points_.data(), n * sizeof(TPoint)) != 0) {
        for (Figure& f : figures_) {
            const auto bytes = static_cast<std::size_t>(f.end - f.start) * sizeof(TPoint);
            if (std::memcmp(points + f.start, points_.data() + f.start, bytes) == 0) continue;
            std::memcpy(points_.data() + f.start, points + f.start, bytes);
            f.box = boxOf(points_.data(), f.start, f.end);
            f.changed = true;
            moved = true;
        }
    }
    // Paths made for another scale are of no use once a figure has moved.
    if (moved) releasePrevious();
    if (scale != scale_) {
        // The scale before this one keeps its groups and paths: zooming back
        // to it, as zooming in and out does, draws at once.
        if (previous_.scale == scale) {
            std::swap(previous_.groups, groups_);
            std::swap(previous_.groupOf, groupOf_);
            previous_.scale = scale_;
            scale_ = scale;
        } else {
            releasePrevious();
            previous_ = {scale_, std::move(groups_), std::move(groupOf_)};
            scale_ = scale;
            regroup();
        }
    } else if (moved) {
        // Each moved figure looks at every other; past a few, as when the
        // whole selection moves, grouping all afresh costs less.
        constexpr std::size_t kMostMerged = 32;
        std::size_t changed = 0;
        for (const Figure& f : figures_) changed += f.changed ? 1 : 0;
        if (changed > kMostMerged) {
            regroup();
        } else {
            mergeMoved();
        }
    }
    if (moved) ++generation_;
}

void FigureCache::releasePrevious()
{
    release(std::move(previous_));
    previous_ = {};
}

void FigureCache::release(Kept kept)
{
    if (kept.groups.empty()) return;
    // Freeing many paths takes as long as a part of a frame: it is done on
    // a thread of Qt's pool, the paths being no one else's by now.
    auto dropped = std::make_shared<std::vector<Group>>(std::move(kept.groups));
    QThreadPool::globalInstance()->start([dropped] { dropped->clear(); });
}

GroupBox FigureCache::grownBox(const TRect& b) const
{
    // A pixel more on every side, at the scale, for the rasterizer's rounding.
    return {ScaledCoordinate(b.Left, scale_) - 1, ScaledCoordinate(b.Top, scale_) - 1,
            ScaledCoordinate(b.Right, scale_) + 1, ScaledCoordinate(b.Bottom, scale_) + 1};
}

void FigureCache::mergeMoved()
{
    // A moved figure joins every group whose figures its box now meets. A
    // group is never split: figures whose boxes no longer meet may share a
    // path, which fills and strokes the same pixels as two would, so only
    // what now overlaps needs joining, and that needs no sort of all boxes.
    auto meets = [](const GroupBox& a, const GroupBox& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        if (!figures_[i].changed) continue;
        const GroupBox box = grownBox(figures_[i].box);
        std::size_t into = groupOf_[i];
        for (std::size_t j = 0; j < figures_.size(); ++j) {
            const std::size_t g = groupOf_[j];
            if (g == into || !meets(box, grownBox(figures_[j].box))) continue;
            // The two groups become the one with the lower number.
            const std::size_t keep = std::min(g, into), gone = std::max(g, into);
            for (const std::int32_t f : groups_[gone].figures) groupOf_[static_cast<std::size_t>(f)] = keep;
            std::vector<std::int32_t> members;
            std::merge(groups_[keep].figures.begin(), groups_[keep].figures.end(), groups_[gone].figures.begin(),
                       groups_[gone].figures.end(), std::back_inserter(members));
            groups_[keep].figures = std::move(members);
            groups_[gone].figures.clear();
            groups_[keep].built = groups_[gone].built = false;
            into = keep;
        }
        groups_[into].built = false;
    }
    // Emptied groups go; every group's box and curve size follow its figures.
    std::vector<Group> kept;
    kept.reserve(groups_.size());
    for (Group& g : groups_) {
        if (g.figures.empty()) continue;
        bool first = true;
        g.largeCurves = false;
        for (const std::int32_t f : g.figures) {
            const GroupBox b = grownBox(figures_[static_cast<std::size_t>(f)].box);
            const QRectF box(QPointF(b.left + 1, b.top + 1), QPointF(b.right - 1, b.bottom - 1));
            g.box = first ? box : g.box.united(box);
            g.largeCurves = g.largeCurves || box.width() > kLargestWholeCurve || box.height() > kLargestWholeCurve;
            first = false;
        }
        for (const std::int32_t f : g.figures) groupOf_[static_cast<std::size_t>(f)] = kept.size();
        kept.push_back(std::move(g));
    }
    groups_ = std::move(kept);
}

void FigureCache::regroup()
{
    std::vector<GroupBox> boxes(figures_.size());
    for (std::size_t i = 0; i < figures_.size(); ++i) boxes[i] = grownBox(figures_[i].box);
    groupOf_ = OverlapGroups(boxes);
    const std::vector<std::size_t>& group = groupOf_;
    std::size_t count = 0;
    for (const std::size_t g : group) count = std::max(count, g + 1);
    std::vector<Group> fresh(count);
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        Group& g = fresh[group[i]];
        const GroupBox& b = boxes[i];
        const QRectF box(QPointF(b.left + 1, b.top + 1), QPointF(b.right - 1, b.bottom - 1));
        g.box = g.figures.empty() ? box : g.box.united(box);
        g.largeCurves = g.largeCurves || box.width() > kLargestWholeCurve || box.height() > kLargestWholeCurve;
        g.figures.push_back(static_cast<std::int32_t>(i));
    }
    release({0, std::move(groups_), {}});
    groups_ = std::move(fresh);
}

const QPainterPath& FigureCache::path(std::size_t group)
{
    Group& g = groups_[group];
    if (!g.built) {
        g.path = QPainterPath();
        g.path.setFillRule(Qt::OddEvenFill);  // so that a group alone fills as in the whole
        for (const std::int32_t i : g.figures) {
            const Figure& f = figures_[static_cast<std::size_t>(i)];
            AppendScaledToPainterPath(g.path, points_.data() + f.start, kinds_.data() + f.start, f.end - f.start,
                                      true, scale_);
        }
        g.built = true;
        g.changed = false;
    }
    return g.path;
}

}  // namespace pathedit
