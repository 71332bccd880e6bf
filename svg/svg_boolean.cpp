#include "svg/svg_boolean.h"

#include <algorithm>
#include <utility>

namespace pathedit {
namespace {

void Swap(geometry::Figures& f)
{
    for (geometry::Vec& v : f.points) std::swap(v.x, v.y);
}

geometry::Region Swapped(geometry::Region r)
{
    Swap(r.figures);
    return r;
}

}  // namespace

geometry::BooleanResult UniteForReader(const std::vector<geometry::Region>& regions, const geometry::Progress& progress)
{
    geometry::BooleanResult r = geometry::Unite(regions, progress);
    if (r.status != geometry::BooleanStatus::Failed) return r;
    std::vector<geometry::Region> turned;
    turned.reserve(regions.size());
    for (const geometry::Region& region : regions) turned.push_back(Swapped(region));
    geometry::BooleanResult again = geometry::Unite(turned, progress);
    if (again.status != geometry::BooleanStatus::Done) return again.status == geometry::BooleanStatus::Cancelled ? again : r;
    Swap(again.figures);
    return again;
}

geometry::BooleanResult UniteInParts(std::size_t count, const std::function<geometry::Region(std::size_t)>& region,
                                     const geometry::Progress& progress, std::size_t chunk)
{
    auto run = [&](std::size_t from, std::size_t to) {
        std::vector<geometry::Region> part;
        part.reserve(to - from);
        for (std::size_t i = from; i < to; ++i) part.push_back(region(i));
        return part;
    };
    if (count <= chunk) return UniteForReader(run(0, count), progress);
    std::vector<geometry::Region> parts;
    const std::size_t runs = (count + chunk - 1) / chunk;
    for (std::size_t p = 0; p < runs; ++p) {
        geometry::BooleanResult u = UniteForReader(run(p * chunk, std::min(count, (p + 1) * chunk)), [&](double f) {
            return !progress || progress(0.5 * (static_cast<double>(p) + f) / static_cast<double>(runs));
        });
        if (u.status != geometry::BooleanStatus::Done) return u;
        parts.push_back({std::move(u.figures), geometry::FillRule::EvenOdd});
    }
    return UniteInParts(
        parts.size(), [&](std::size_t i) { return std::move(parts[i]); },
        [&](double f) { return !progress || progress(0.5 + 0.5 * f); }, chunk);
}

geometry::BooleanResult IntersectForReader(const geometry::Region& subject, const geometry::Region& clip,
                                           const geometry::Progress& progress)
{
    geometry::BooleanResult r = geometry::Intersect(subject, clip, progress);
    if (r.status != geometry::BooleanStatus::Failed) return r;
    geometry::BooleanResult again = geometry::Intersect(Swapped(subject), Swapped(clip), progress);
    if (again.status != geometry::BooleanStatus::Done) return again.status == geometry::BooleanStatus::Cancelled ? again : r;
    Swap(again.figures);
    return again;
}

}  // namespace pathedit
