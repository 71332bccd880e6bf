#include "geometry/boolean.h"

#include "geometry/geom_conversion.h"

namespace pathedit::geometry {

BooleanResult Unite(const std::vector<Region>&, const Progress&)
{
    return {BooleanStatus::Failed, {}, "unions are not available in this build yet"};
}

BooleanResult Intersect(const Region&, const Region&, const Progress&)
{
    return {BooleanStatus::Failed, {}, "intersections are not available in this build yet"};
}

bool Fills(const Region& region, Vec p)
{
    if (!IsWellFormed(region.figures)) return false;
    const int w = ToPathVector(region.figures).winding(ToPoint(p));
    return region.rule == FillRule::NonZero ? w != 0 : (w & 1) != 0;
}

}  // namespace pathedit::geometry
