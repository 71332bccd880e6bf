// Where two lines or cubics meet, to full double precision, and where a cubic
// crosses itself. Internal to geometry/.
#pragma once

#include <utility>
#include <vector>

#include "geometry/bezier_math.h"

namespace pathedit::geometry {

/// A meeting of two segments: the time on each.
struct Meeting {
    double ta, tb;
};

/// Appends the times at which `a` and `b` meet (crossings, touches, one's end
/// on the other), points closer than `tol` counting as meeting. Two lines that
/// share a stretch give its two ends. Returns false when two curves run along
/// each other for a stretch, which this does not resolve.
bool FindMeetings(const Bez& a, const Bez& b, double tol, std::vector<Meeting>& out);

/// Appends the pair of times (ta < tb) at which cubic `c` crosses itself, if it does.
void FindSelfCrossing(const Bez& c, double tol, std::vector<Meeting>& out);

}  // namespace pathedit::geometry
