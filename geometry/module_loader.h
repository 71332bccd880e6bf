// The program's way to the geometry module: loads libpathedit-geometry.so on
// first use, so that 2Geom and what it links stay out of start-up. No 2Geom
// and no Qt here; callable from any thread.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/curve_geometry.h"
#include "geometry/module_table.h"

namespace pathedit::geometry_module {

/// CurveGeometry through a loaded module's table.
class TableEditGeometry final : public CurveGeometry {
public:
    explicit TableEditGeometry(const geometry::ModuleTable& table) : table_(table) {}
    NearestPlace nearest(const SegmentShape& segment, double x, double y) override;
    std::array<TPoint, 5> splitCurve(const SegmentShape& curve, double t) override;
    std::array<TPoint, 2> fitJoined(const std::vector<SegmentShape>& chain) override;

private:
    const geometry::ModuleTable& table_;
};

class GeometryModule {
public:
    /// Tries `paths` in order on first use: a bare file name goes through the
    /// dynamic loader's search (the run path of a build tree's binaries), a
    /// path with a slash is opened as it stands.
    explicit GeometryModule(std::vector<std::string> paths);
    /// The places to try are asked of `places` on first use, so that making
    /// one costs nothing at start-up.
    explicit GeometryModule(std::vector<std::string> (*places)()) : places_(places) {}

    /// The module's table, loading it on the first call; null when it cannot be loaded.
    const geometry::ModuleTable* table();
    /// Why the module cannot be loaded: each place tried and the dynamic
    /// loader's reason; empty once it is loaded.
    const std::string& why();

    /// The operations of geometry/boolean.h and overlap_removal.h; Failed with
    /// why() when the module cannot be loaded.
    geometry::BooleanResult unite(const std::vector<geometry::Region>& regions, const geometry::Progress& progress = {});
    geometry::BooleanResult intersect(const geometry::Region& subject, const geometry::Region& clip,
                                      const geometry::Progress& progress = {});
    geometry::RemovedOverlaps removeOverlaps(const geometry::Figures& figures, const geometry::Progress& progress = {});
    /// The structural edits' curve geometry; null when the module cannot be loaded.
    CurveGeometry* editGeometry();

private:
    void load();

    std::vector<std::string> paths_;
    std::vector<std::string> (*places_)() = nullptr;
    std::once_flag once_;
    const geometry::ModuleTable* table_ = nullptr;
    std::optional<TableEditGeometry> edits_;
    std::string why_;
};

/// The file name of the module.
const char* ModuleFileName();

/// The program's module: by its bare name first, then in each folder of the
/// program's library search path (its run path in a build tree), then in the
/// folder it is installed to, found from the running program's own place
/// (bin/../lib/<triplet>/pathedit).
GeometryModule& ProgramModule();

/// ProgramModule()'s operations.
geometry::BooleanResult Unite(const std::vector<geometry::Region>& regions, const geometry::Progress& progress = {});
geometry::BooleanResult Intersect(const geometry::Region& subject, const geometry::Region& clip,
                                  const geometry::Progress& progress = {});
geometry::RemovedOverlaps RemoveOverlaps(const geometry::Figures& figures, const geometry::Progress& progress = {});

}  // namespace pathedit::geometry_module
