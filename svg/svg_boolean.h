// Unions and intersections for the reader, through geometry/, with one more
// try where its sweep gives up on the figures as they lie.
#pragma once

#include <vector>

#include "geometry/boolean.h"

namespace pathedit {

/// geometry::Unite, tried again with x and y swapped when it fails: the
/// swap is exact, and geometry's sweep (along x) gives up on some stroke
/// outlines that it unites once turned.
geometry::BooleanResult UniteForReader(const std::vector<geometry::Region>& regions, const geometry::Progress& progress);
/// geometry::Intersect, tried again the same way.
geometry::BooleanResult IntersectForReader(const geometry::Region& subject, const geometry::Region& clip,
                                           const geometry::Progress& progress);

}  // namespace pathedit
