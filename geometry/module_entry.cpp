// The geometry module's one exported symbol; everything else in the module
// stays local to it (see geometry_module.map).
#include "geometry/edit_geometry.h"
#include "geometry/module_table.h"

namespace pathedit::geometry {
namespace {

// Stateless; one for all threads.
EditGeometry& edits()
{
    static EditGeometry g;
    return g;
}

const ModuleTable kTable{
    kModuleLayout,
    sizeof(ModuleTable),
    [](const std::vector<Region>& regions, const Progress& progress) { return Unite(regions, progress); },
    [](const Region& subject, const Region& clip, const Progress& progress) { return Intersect(subject, clip, progress); },
    [](const Figures& figures, const Progress& progress) { return RemoveOverlaps(figures, progress); },
    [](const SegmentShape& segment, double x, double y) { return edits().nearest(segment, x, y); },
    [](const SegmentShape& curve, double t) { return edits().splitCurve(curve, t); },
    [](const std::vector<SegmentShape>& chain) { return edits().fitJoined(chain); },
};

}  // namespace
}  // namespace pathedit::geometry

extern "C" __attribute__((visibility("default"))) const pathedit::geometry::ModuleTable* pathedit_geometry_module_table()
{
    return &pathedit::geometry::kTable;
}
