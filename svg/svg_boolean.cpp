#include "svg/svg_boolean.h"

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
