#include "svg/svg_silhouette.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstring>
#include <unordered_set>

#include "geometry/module_loader.h"
#include "platform/figure_groups.h"
#include "svg/svg_boolean.h"
#include "svg/svg_limits.h"

namespace pathedit {
namespace {

QString OutsideMessage()
{
    return QCoreApplication::translate("SvgReader", "The document places a point outside the pixels the outline can hold (±2^31).");
}

/// Figures as drawn into store form: a figure whose last point is its first
/// is closed, a last line there is the one the close draws, so it goes and
/// the point before carries the close flag; a last curve there keeps its end
/// point. Coordinates round to whole pixels; a lone move-to draws nothing.
bool AppendAsDrawn(const Drawing& d, std::uint32_t start, std::uint32_t count, Silhouette& out)
{
    auto pixel = [&](double v, std::int32_t& p) {
        const long long r = std::isfinite(v) && std::fabs(v) <= 2 * kMaxSvgCoordinate ? std::llround(v) : INT64_MAX;
        if (r < INT32_MIN || r > INT32_MAX) return false;
        p = static_cast<std::int32_t>(r);
        return true;
    };
    const std::uint32_t n = start + count;
    std::uint32_t e = start;
    while (e < n) {
        std::uint32_t end = e + 1;  // the figure is [e, end)
        while (end < n && d.kinds[end] != PT_MOVETO) ++end;
        if (end - e < 2) {
            e = end;
            continue;
        }
        const geometry::Vec first = d.points[e], last = d.points[end - 1];
        const bool closed = first == last;
        const bool dropLast = closed && d.kinds[end - 1] == PT_LINETO;
        const std::size_t figure = out.points.size();
        for (std::uint32_t i = e; i < end - (dropLast ? 1 : 0); ++i) {
            TPoint p;
            if (!pixel(d.points[i].x, p.X) || !pixel(d.points[i].y, p.Y)) return false;
            out.points.push_back(p);
            out.kinds.push_back(d.kinds[i] & ~PT_CLOSEFIGURE);
        }
        if (out.points.size() - figure < 2) {
            out.points.resize(figure);
            out.kinds.resize(figure);
        } else if (closed) {
            out.kinds.back() |= PT_CLOSEFIGURE;
        }
        e = end;
    }
    return true;
}

/// Closed figures (a union's or a clip's) into store form.
bool AppendClosed(const geometry::Figures& f, Silhouette& out)
{
    for (const geometry::Vec& v : f.points) {
        if (!(std::fabs(v.x) <= 2 * kMaxSvgCoordinate) || !(std::fabs(v.y) <= 2 * kMaxSvgCoordinate)) return false;
    }
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    geometry::ToStore(f, points, kinds);
    for (const TPoint& p : points) {
        if (p.X == INT32_MIN || p.X == INT32_MAX || p.Y == INT32_MIN || p.Y == INT32_MAX) return false;
    }
    out.points.insert(out.points.end(), points.begin(), points.end());
    out.kinds.insert(out.kinds.end(), kinds.begin(), kinds.end());
    return true;
}

/// Whether the figure [start, end) is convex: its points, control points
/// included, turn one way only and once round. A Bézier curve lies inside
/// its control points and has no inflection when they turn one way, so the
/// figure is a simple convex curve: it fills the same by either rule.
bool ConvexFigure(const Drawing& d, std::uint32_t start, std::uint32_t count)
{
    // The corners: points without those that repeat the one before.
    std::vector<geometry::Vec> p;
    for (std::uint32_t i = start; i < start + count; ++i)
        if (p.empty() || !(p.back() == d.points[i])) p.push_back(d.points[i]);
    while (p.size() >= 2 && p.back() == p.front()) p.pop_back();
    const std::size_t n = p.size();
    if (n < 3) return true;
    int sign = 0;
    double turning = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const geometry::Vec a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        const double cross = ux * vy - uy * vx, dot = ux * vx + uy * vy;
        if (cross != 0) {
            const int here = cross > 0 ? 1 : -1;
            if (sign != 0 && here != sign) return false;
            sign = here;
        } else if (dot < 0) {
            return false;  // it doubles back on itself
        }
        turning += std::atan2(cross, dot);
    }
    return std::fabs(turning) < 7;  // once round (2 pi), not twice
}

/// A shape without a stroke whose figures are each convex and lie apart from
/// one another: it fills the same by either rule, and nothing needs uniting.
bool FillsAlike(const Drawing& d, const DrawnShape& s)
{
    if (s.strokeCount != 0) return false;
    std::vector<FigureBox> boxes;
    const std::uint32_t n = s.fill + s.fillCount;
    std::uint32_t e = s.fill;
    while (e < n) {
        std::uint32_t end = e + 1;
        while (end < n && d.kinds[end] != PT_MOVETO) ++end;
        if (!ConvexFigure(d, e, end - e)) return false;
        double left = d.points[e].x, right = left, top = d.points[e].y, bottom = top;
        for (std::uint32_t i = e; i < end; ++i) {
            left = std::min(left, d.points[i].x);
            right = std::max(right, d.points[i].x);
            top = std::min(top, d.points[i].y);
            bottom = std::max(bottom, d.points[i].y);
        }
        auto clamp = [](double v) { return static_cast<std::int32_t>(std::clamp(v, -2147483647.0, 2147483647.0)); };
        boxes.push_back({clamp(std::floor(left)), clamp(std::floor(top)), clamp(std::ceil(right)), clamp(std::ceil(bottom))});
        e = end;
    }
    if (boxes.size() < 2) return true;
    const std::vector<std::size_t> groups = OverlapGroups(boxes);
    return *std::max_element(groups.begin(), groups.end()) + 1 == boxes.size();
}

/// A figure's fingerprint: its points and kinds, close flags aside, hashed.
std::uint64_t FigureHash(const std::vector<geometry::Vec>& points, const std::vector<std::uint8_t>& kinds,
                         std::size_t start, std::size_t end)
{
    std::uint64_t h = 14695981039346656037ull ^ (end - start);
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    for (std::size_t i = start; i < end; ++i) {
        std::uint64_t x, y;
        std::memcpy(&x, &points[i].x, sizeof x);
        std::memcpy(&y, &points[i].y, sizeof y);
        mix(x);
        mix(y);
        mix(kinds[i] & ~PT_CLOSEFIGURE);
    }
    return h;
}

/// The fingerprints of the figures of `f`.
std::unordered_set<std::uint64_t> FigureHashes(const geometry::Figures& f)
{
    std::unordered_set<std::uint64_t> hashes;
    for (std::size_t i = 0; i < f.points.size();) {
        std::size_t end = i + 1;
        while (end < f.points.size() && f.kinds[end] != PT_MOVETO) ++end;
        hashes.insert(FigureHash(f.points, f.kinds, i, end));
        i = end;
    }
    return hashes;
}

/// How many shapes of a group the union joined with others: those whose own
/// outline (the shape as drawn, or united with its stroke and with itself)
/// does not come out of the group's union figure for figure (by their
/// fingerprints), as Unite gives back a figure that crosses and overlaps
/// nothing. Empty when it cannot tell.
std::optional<int> UnitedShapes(const Drawing& d, const std::vector<std::size_t>& group, const geometry::Figures& united,
                                const geometry::Progress& progress)
{
    const std::unordered_set<std::uint64_t> out = FigureHashes(united);
    int joined = 0;
    for (const std::size_t g : group) {
        const DrawnShape& s = d.shapes[g];
        geometry::Figures own;
        if (FillsAlike(d, s)) {
            own = d.figures(s.fill, s.fillCount);
        } else {
            std::vector<geometry::Region> regions;
            if (s.fillCount) regions.push_back({d.figures(s.fill, s.fillCount), s.clean ? geometry::FillRule::EvenOdd : s.rule});
            if (s.strokeCount) regions.push_back({d.figures(s.stroke, s.strokeCount), geometry::FillRule::NonZero});
            geometry::BooleanResult u = geometry_module::Unite(regions, progress);
            if (u.status != geometry::BooleanStatus::Done) return std::nullopt;
            own = std::move(u.figures);
        }
        const std::unordered_set<std::uint64_t> mine = FigureHashes(own);
        joined += !std::all_of(mine.begin(), mine.end(), [&](std::uint64_t h) { return out.count(h) > 0; });
    }
    return joined;
}

}  // namespace

Silhouette MakeSilhouette(const Drawing& d, bool asDrawn, std::size_t keep, const geometry::Progress& progress)
{
    Silhouette out, counted;
    // Where a shape's points go: kept, or once enough are, counted and let go.
    auto into = [&]() -> Silhouette& {
        if (out.points.size() <= keep) return out;
        out.beyond += static_cast<std::int64_t>(counted.points.size());
        counted.points.clear();
        counted.kinds.clear();
        return counted;
    };
    auto finish = [&] {
        out.beyond += static_cast<std::int64_t>(counted.points.size());
        return out;
    };
    if (asDrawn) {
        for (const DrawnShape& s : d.shapes) {
            if (!AppendAsDrawn(d, s.fill, s.fillCount, into())) {
                out.error = OutsideMessage();
                return out;
            }
        }
        return finish();
    }
    std::vector<FigureBox> boxes(d.shapes.size());
    for (std::size_t i = 0; i < d.shapes.size(); ++i) boxes[i] = d.shapes[i].box;
    const std::vector<std::size_t> group = OverlapGroups(boxes);
    std::size_t groups = 0;
    for (const std::size_t g : group) groups = std::max(groups, g + 1);
    std::vector<std::vector<std::size_t>> members(groups);
    for (std::size_t i = 0; i < group.size(); ++i) members[group[i]].push_back(i);
    std::size_t done = 0;
    for (const std::vector<std::size_t>& m : members) {
        const DrawnShape& first = d.shapes[m.front()];
        for (const std::size_t i : m) out.stroked += d.shapes[i].strokeCount > 0;
        const bool alone = m.size() == 1 && first.strokeCount == 0 &&
                           (first.rule == geometry::FillRule::EvenOdd || first.clean || FillsAlike(d, first));
        if (alone) {
            if (!(first.clean ? AppendClosed(d.figures(first.fill, first.fillCount), into())
                              : AppendAsDrawn(d, first.fill, first.fillCount, into()))) {
                out.error = OutsideMessage();
                return out;
            }
        } else {
            // Each shape's fill and stroke outline, asked for as the union goes.
            std::vector<std::pair<std::size_t, bool>> parts;  // shape, its stroke
            for (const std::size_t i : m) {
                if (d.shapes[i].fillCount) parts.emplace_back(i, false);
                if (d.shapes[i].strokeCount) parts.emplace_back(i, true);
            }
            const double before = static_cast<double>(done) / static_cast<double>(d.shapes.size());
            const double share = static_cast<double>(m.size()) / static_cast<double>(d.shapes.size());
            const geometry::BooleanResult u = UniteInParts(
                parts.size(),
                [&](std::size_t k) {
                    const DrawnShape& s = d.shapes[parts[k].first];
                    if (parts[k].second) return geometry::Region{d.figures(s.stroke, s.strokeCount), geometry::FillRule::NonZero};
                    return geometry::Region{d.figures(s.fill, s.fillCount), s.clean ? geometry::FillRule::EvenOdd : s.rule};
                },
                [&](double f) { return !progress || progress(before + share * f); });
            if (u.status == geometry::BooleanStatus::Cancelled) {
                out.cancelled = true;
                return out;
            }
            if (u.status != geometry::BooleanStatus::Done) {
                out.error = QCoreApplication::translate("SvgReader", "The shapes of the document could not be united into one outline (%1).")
                                .arg(QString::fromStdString(u.why));
                return out;
            }
            if (!AppendClosed(u.figures, into())) {
                out.error = OutsideMessage();
                return out;
            }
            if (m.size() > 1) {
                const std::optional<int> joined = UnitedShapes(d, m, u.figures, {});
                out.united += joined.value_or(static_cast<int>(m.size()));
            }
        }
        done += m.size();
        if (progress && (&m - members.data()) % 256 == 255 &&
            !progress(static_cast<double>(done) / static_cast<double>(d.shapes.size()))) {
            out.cancelled = true;
            return out;
        }
    }
    return finish();
}

}  // namespace pathedit
