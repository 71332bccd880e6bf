// The segments of a group of filled regions cut at every meeting into edges
// between shared vertices, coincident parts merged, and the edges cut again
// into parts that run one way down the page for the sweep. Internal to geometry/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/bezier_math.h"
#include "geometry/figures.h"
#include "geometry/work_progress.h"

namespace pathedit::geometry {

/// One region as the arrangement takes it.
struct Operand {
    const Figures* figures = nullptr;
    FillRule rule = FillRule::NonZero;
    std::uint8_t side = 0;  ///< which side of the operation it is on (0, or 1 for an intersection's clip)
};

/// A figure of an operand, for giving it back as it came.
struct FigureInfo {
    std::uint32_t operand;
    std::size_t start, end;   ///< its points in the operand's figures
    std::uint32_t segments;   ///< its segments of nonzero length, the closing line included
};

/// How much an edge changes one operand's winding number.
struct Contribution {
    std::uint32_t operand;
    std::int32_t winding;  ///< the operand's figures along the edge's direction, less those against it
};

/// A part of an input segment between two vertices, no vertex inside it.
struct Edge {
    std::uint32_t from, to;     ///< vertices
    Bez geom;                   ///< from `from` to `to`
    std::uint32_t segment;      ///< the unique segment it is part of
    double t0, t1;              ///< its times on that segment, t0 < t1, from `from` to `to`
    std::uint32_t firstContribution, contributions;
    // Whose it is, for the result's order and for giving figures back unchanged.
    std::uint32_t figure;       ///< the first figure it belongs to
    std::uint32_t position;     ///< the index of its segment in that figure
    bool forward;               ///< from -> to runs the way that figure does
    bool whole;                 ///< the whole segment of one figure, merged with nothing
};

/// An edge or a part of one that runs down the page (y growing) all along, or
/// a flat one (one y) that runs right to left. Its positive side (cross
/// product of its direction with the way to the side) is its left (x smaller)
/// or, when flat, its upper side.
struct Piece {
    Bez geom;          ///< oriented as above
    Geom::Point top, bottom;  ///< its start and end (for a flat one: its right and left ends)
    double xmin, xmax;
    std::uint32_t edge;
    bool alongEdge;    ///< runs the edge's way
    bool flat;
};

struct Arrangement {
    std::vector<Geom::Point> vertices;
    std::vector<Edge> edges;
    std::vector<Contribution> contributions;
    std::vector<Piece> pieces;
    std::vector<FigureInfo> figures;
    std::vector<Bez> segments;  ///< the unique segments, each in its first owner's direction
    double tol = 0;             ///< points closer than this are one
    void clear();
};

enum class BuildStatus : std::uint8_t { Ok, Failed, Cancelled };

/// Builds the arrangement of `operands` (well-formed figures, open ones closed).
/// `done` and `share` place this step's progress in the whole operation.
BuildStatus BuildArrangement(const std::vector<Operand>& operands, double tol, Arrangement& out, std::string& why,
                             WorkProgress& work, double done, double share);

}  // namespace pathedit::geometry
