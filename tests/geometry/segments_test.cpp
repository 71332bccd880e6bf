// Nearest times, exact splits and fitted curves on single segments.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/segments.h"

namespace pathedit::geometry {
namespace {

TEST(Segments, Placeholder) { EXPECT_EQ(PointOnCubic({{0, 0}, {0, 0}, {3, 3}, {3, 3}}, 0.5), (Vec{1.5, 1.5})); }

}  // namespace
}  // namespace pathedit::geometry
