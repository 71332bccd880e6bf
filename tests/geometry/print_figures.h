// Figures printed point by point in test failures.
#pragma once

#include <ostream>

#include "geometry/figures.h"

namespace pathedit::geometry {

inline void PrintTo(const Figures& f, std::ostream* os)
{
    *os << "{";
    for (std::size_t i = 0; i < f.points.size(); ++i) {
        *os << (i ? " " : "") << "(" << f.points[i].x << "," << f.points[i].y << ")k"
            << (i < f.kinds.size() ? int{f.kinds[i]} : -1);
    }
    *os << "}";
}

}  // namespace pathedit::geometry
