/*
 * Unites many regions in rounds: each run is united on its own, the results become the regions of
 * the next round, and this repeats until one Unite call can take what is left.
 */
#include "svg/svg_boolean.h"

#include <algorithm>
#include <utility>

#include "geometry/module_loader.h"

namespace pathedit {

geometry::BooleanResult UniteInParts(std::size_t count, const std::function<geometry::Region(std::size_t)>& region,
                                     const geometry::Progress& progress, std::size_t chunk)
{
    auto run = [&](std::size_t from, std::size_t to) {
        std::vector<geometry::Region> part;
        part.reserve(to - from);
        for (std::size_t i = from; i < to; ++i) part.push_back(region(i));
        return part;
    };
    if (count <= chunk) return geometry_module::Unite(run(0, count), progress);
    std::vector<geometry::Region> parts;
    // Rounds up to count a short last run: 70000 regions at 32768 give 3 runs, the last of 4464.
    // The chunk must be at least 2, or a round would not reduce the count.
    const std::size_t runs = (count + chunk - 1) / chunk;
    for (std::size_t p = 0; p < runs; ++p) {
        geometry::BooleanResult u = geometry_module::Unite(run(p * chunk, std::min(count, (p + 1) * chunk)), [&](double f) {
            return !progress || progress(0.5 * (static_cast<double>(p) + f) / static_cast<double>(runs));
        });
        if (u.status != geometry::BooleanStatus::Done) return u;
        parts.push_back({std::move(u.figures), geometry::FillRule::EvenOdd});
    }
    // Each part is asked for once, so it can be moved out.
    return UniteInParts(
        parts.size(), [&](std::size_t i) { return std::move(parts[i]); },
        [&](double f) { return !progress || progress(0.5 + 0.5 * f); }, chunk);
}

}  // namespace pathedit
