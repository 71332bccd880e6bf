// Unions and intersections of filled regions whose curves stay curves: what
// Remove Overlaps and the SVG reader's silhouettes and clip paths are made of.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "geometry/figures.h"

namespace pathedit::geometry {

/// Called now and then, on the thread that runs the operation, with the share
/// of the work done (0 to 1); returning false cancels the operation.
using Progress = std::function<bool(double done)>;

/// How an operation ended.
enum class BooleanStatus : std::uint8_t {
    Done,       ///< `figures` holds the result
    Cancelled,  ///< Progress returned false; `figures` is empty
    Failed,     ///< the input defeated the computation; `why` says how, `figures` is empty
};

/// The outcome of Unite or Intersect.
struct BooleanResult {
    BooleanStatus status = BooleanStatus::Failed;  ///< Done only for a checked result
    Figures figures;                               ///< closed figures, only when Done
    std::string why;                               ///< the reason, when Failed; English, for logs and messages
};

/// The region any of `regions` fills, each by its own rule, as closed figures
/// that neither cross nor overlap one another, so that their odd-even fill and
/// their nonzero fill are both that region. Curves stay curves: every output
/// segment is an exact part of an input line or curve, and the parts of one
/// input segment that stay together come out as that segment. A figure of the
/// input that no other figure crosses, that bounds the union all along and
/// that runs the same way round as the others bounding the same filled area
/// comes out as it went in: its points and kinds unchanged and in order
/// (closed if it was open). So a shape that overlaps nothing and fills the
/// same by either rule comes back unchanged, figure for figure. Figures come
/// out in the order of the input figures they begin on. Work grows as
/// n log n in the segments and the crossings among them. The result is
/// checked (the fill at sample points against the inputs' fill) before it is
/// Done; input that is not well-formed, coordinates beyond 2^40, curves that
/// run along each other, or a result the check refuses give Failed.
BooleanResult Unite(const std::vector<Region>& regions, const Progress& progress = {});

/// The part of what `subject` fills that `clip` fills too (an SVG clip path),
/// as closed figures in the form Unite gives, with the same guarantees.
BooleanResult Intersect(const Region& subject, const Region& clip, const Progress& progress = {});

/// Whether `region` fills `p`, by its rule and with open figures closed; a
/// point on an edge may count either way.
bool Fills(const Region& region, Vec p);

}  // namespace pathedit::geometry
