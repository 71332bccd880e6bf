#include "geometry/module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace pathedit::geometry_module {
namespace {

std::string unavailable(const std::string& why) { return "the geometry module could not be loaded: " + why; }

// The folders the dynamic loader searches for the program's own libraries,
// its run path first. A sanitizer's dlopen stands between the program and the
// loader, which then searches as for the sanitizer's runtime, without the
// program's run path; so the module is looked for in these by hand as well.
std::vector<std::string> programSearchPath()
{
    void* program = dlopen(nullptr, RTLD_NOW);
    Dl_serinfo size;
    if (!program || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) return {};
    std::vector<Dl_serinfo> buffer((size.dls_size + sizeof(Dl_serinfo) - 1) / sizeof(Dl_serinfo));
    Dl_serinfo* info = buffer.data();
    if (dlinfo(program, RTLD_DI_SERINFOSIZE, info) != 0 || dlinfo(program, RTLD_DI_SERINFO, info) != 0) return {};
    std::vector<std::string> dirs;
    const Dl_serpath* paths = info->dls_serpath;
    for (unsigned i = 0; i < info->dls_cnt; ++i) dirs.emplace_back(paths[i].dls_name);
    return dirs;
}

std::vector<std::string> programPaths()
{
    std::vector<std::string> paths{ModuleFileName()};
    for (const std::string& dir : programSearchPath()) {
        const std::filesystem::path there = std::filesystem::path(dir) / ModuleFileName();
        std::error_code error;
        if (std::filesystem::is_regular_file(there, error)) paths.push_back(there.string());
    }
    // The install folder relative to the program, so that any prefix works and
    // no folder of the build is kept in an installed binary.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        paths.push_back((program.parent_path() / PATHEDIT_MODULE_DIR / ModuleFileName()).lexically_normal().string());
    return paths;
}

}  // namespace

NearestPlace TableEditGeometry::nearest(const SegmentShape& segment, double x, double y)
{
    return table_.nearest(segment, x, y);
}

std::array<TPoint, 5> TableEditGeometry::splitCurve(const SegmentShape& curve, double t)
{
    return table_.splitCurve(curve, t);
}

std::array<TPoint, 2> TableEditGeometry::fitJoined(const std::vector<SegmentShape>& chain)
{
    return table_.fitJoined(chain);
}

GeometryModule::GeometryModule(std::vector<std::string> paths) : paths_(std::move(paths)) {}

void GeometryModule::load()
{
    if (places_) paths_ = places_();
    std::string tried;
    for (const std::string& path : paths_) {
        // Every symbol bound now, so that a broken module fails here and not
        // in the middle of an edit. It is never closed: a worker thread may
        // still be inside it when the program ends.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* reason = dlerror();
            tried += (tried.empty() ? "" : "; ") + std::string(reason ? reason : path + ": cannot be opened");
            continue;
        }
        const auto entry = reinterpret_cast<PatheditGeometryModuleEntry>(dlsym(handle, geometry::kModuleEntryName));
        if (!entry) {
            const char* reason = dlerror();
            tried += (tried.empty() ? "" : "; ") + std::string(reason ? reason : path + ": no entry");
            continue;
        }
        const geometry::ModuleTable* table = entry();
        if (!table || table->layout != geometry::kModuleLayout || table->size != sizeof(geometry::ModuleTable)) {
            tried += (tried.empty() ? "" : "; ") + path + ": made by another version of pathedit";
            continue;
        }
        table_ = table;
        edits_.emplace(*table_);
        return;
    }
    why_ = unavailable(tried.empty() ? std::string("no place to look for ") + ModuleFileName() : tried);
}

const geometry::ModuleTable* GeometryModule::table()
{
    std::call_once(once_, [this] { load(); });
    return table_;
}

const std::string& GeometryModule::why()
{
    table();
    return why_;
}

geometry::BooleanResult GeometryModule::unite(const std::vector<geometry::Region>& regions,
                                              const geometry::Progress& progress)
{
    if (const geometry::ModuleTable* t = table()) return t->unite(regions, progress);
    return {geometry::BooleanStatus::Failed, {}, why_};
}

geometry::BooleanResult GeometryModule::intersect(const geometry::Region& subject, const geometry::Region& clip,
                                                  const geometry::Progress& progress)
{
    if (const geometry::ModuleTable* t = table()) return t->intersect(subject, clip, progress);
    return {geometry::BooleanStatus::Failed, {}, why_};
}

geometry::RemovedOverlaps GeometryModule::removeOverlaps(const geometry::Figures& figures,
                                                         const geometry::Progress& progress)
{
    if (const geometry::ModuleTable* t = table()) return t->removeOverlaps(figures, progress);
    return {geometry::BooleanStatus::Failed, {}, {}, why_};
}

CurveGeometry* GeometryModule::editGeometry()
{
    return table() ? &*edits_ : nullptr;
}

const char* ModuleFileName() { return PATHEDIT_MODULE_FILE; }

GeometryModule& ProgramModule()
{
    static GeometryModule module(&programPaths);
    return module;
}

geometry::BooleanResult Unite(const std::vector<geometry::Region>& regions, const geometry::Progress& progress)
{
    return ProgramModule().unite(regions, progress);
}

geometry::BooleanResult Intersect(const geometry::Region& subject, const geometry::Region& clip,
                                  const geometry::Progress& progress)
{
    return ProgramModule().intersect(subject, clip, progress);
}

geometry::RemovedOverlaps RemoveOverlaps(const geometry::Figures& figures, const geometry::Progress& progress)
{
    return ProgramModule().removeOverlaps(figures, progress);
}

}  // namespace pathedit::geometry_module
