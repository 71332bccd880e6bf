// What the geometry module (libpathedit-geometry.so) hands the program: one
// table of the operations that need 2Geom, returned by its only exported symbol.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/curve_geometry.h"
#include "geometry/boolean.h"
#include "geometry/figures.h"
#include "geometry/overlap_removal.h"

namespace pathedit::geometry {

/// Raised whenever the table's members change, so that a program never calls
/// into a module of another layout (an old install, say).
inline constexpr std::uint32_t kModuleLayout = 1;

struct ModuleTable {
    std::uint32_t layout;  ///< kModuleLayout of the module's build
    std::uint32_t size;    ///< sizeof(ModuleTable) there
    BooleanResult (*unite)(const std::vector<Region>& regions, const Progress& progress);
    BooleanResult (*intersect)(const Region& subject, const Region& clip, const Progress& progress);
    RemovedOverlaps (*removeOverlaps)(const Figures& figures, const Progress& progress);
    /// The structural edits' CurveGeometry, as EditGeometry does it.
    NearestPlace (*nearest)(const SegmentShape& segment, double x, double y);
    std::array<TPoint, 5> (*splitCurve)(const SegmentShape& curve, double t);
    std::array<TPoint, 2> (*fitJoined)(const std::vector<SegmentShape>& chain);
};

/// The name of the module's entry, for dlsym.
inline constexpr char kModuleEntryName[] = "pathedit_geometry_module_table";

}  // namespace pathedit::geometry

extern "C" {
/// The module's entry: its table, the same on every call.
using PatheditGeometryModuleEntry = const pathedit::geometry::ModuleTable* (*)();
}
