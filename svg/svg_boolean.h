// Unions and intersections for the reader, through geometry/, with one more
// try where its sweep gives up on the figures as they lie.
#pragma once

#include <functional>
#include <vector>

#include "geometry/boolean.h"

namespace pathedit {

/// geometry::Unite, tried again with x and y swapped when it fails: the
/// swap is exact, and geometry's sweep (along x) gives up on some stroke
/// outlines that it unites once turned.
geometry::BooleanResult UniteForReader(const std::vector<geometry::Region>& regions, const geometry::Progress& progress);
/// UniteForReader of many regions in parts: each run of `chunk` of them
/// united first, then what they make, so that no one union holds all their
/// segments at once when they merge as they go.
/// The regions are asked for one run at a time: `region(i)` for i below `count`.
geometry::BooleanResult UniteInParts(std::size_t count, const std::function<geometry::Region(std::size_t)>& region,
                                     const geometry::Progress& progress, std::size_t chunk = 32768);
/// geometry::Intersect, tried again the same way.
geometry::BooleanResult IntersectForReader(const geometry::Region& subject, const geometry::Region& clip,
                                           const geometry::Progress& progress);

}  // namespace pathedit
