// The winding number of figures around a point, counted on a ray to the
// right by bisection, never by 2Geom's root finder. Internal to geometry/.
#pragma once

#include "geometry/figures.h"

namespace pathedit::geometry {

/// How many times well-formed `f`, every figure closed, winds around `p`
/// (the sum of its crossings of the ray from p to the right, +1 going down
/// the page); a point on an edge counts on one side of it.
int WindingNumber(const Figures& f, Vec p);

}  // namespace pathedit::geometry
