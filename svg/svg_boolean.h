// Unions for the reader through the geometry module: very many regions in
// runs, so that no one union holds all their segments at once.
#pragma once

#include <functional>
#include <vector>

#include "geometry/boolean.h"

namespace pathedit {

/// geometry_module::Unite of `count` regions in parts: each run of `chunk` of them
/// united first, then what the runs make; the regions are asked for one run
/// at a time, `region(i)` for i below `count`.
geometry::BooleanResult UniteInParts(std::size_t count, const std::function<geometry::Region(std::size_t)>& region,
                                     const geometry::Progress& progress, std::size_t chunk = 32768);

}  // namespace pathedit
