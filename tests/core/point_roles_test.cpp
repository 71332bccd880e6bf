// What each point is to the outline, as structure view draws it.
#include <ostream>
#include <vector>

#include "core/point_roles.h"
#include "editor_fixture.h"

namespace pathedit::test {
namespace {

//   0 move-to, 1 line-to, 2 3 4 a curve (closed at 4); 5 6 7 a curve after
//   the close, so it starts again from 0; 8 move-to of a second figure, 9
//   10 11 a curve from 8.
TEST_F(EditorTest, EachPointsRoleAndTheOutlinePointAControlPointBelongsTo)
{
    const std::uint8_t kinds[] = {PT_MOVETO,   PT_LINETO,   PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO | PT_CLOSEFIGURE,
                                  PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_MOVETO,   PT_BEZIERTO,
                                  PT_BEZIERTO, PT_BEZIERTO};
    std::vector<TPoint> points(std::size(kinds));
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = {static_cast<std::int32_t>(10 * i), 0};
    StoreOutline(s, static_cast<std::int32_t>(points.size()), points.data(), kinds);
    using R = PointRole;
    // The anchor of an outline point is itself. A first control point belongs to the point its
    // curve starts from, and a second one to the curve's end. Point 5 follows a close, so its
    // curve starts from the move-to and its anchor is 0, not 4.
    const std::vector<PointInfo> expected = {
        {R::FigureStart, 0}, {R::LineEnd, 1},       {R::FirstControl, 1}, {R::SecondControl, 4},
        {R::CurveEnd, 4},    {R::FirstControl, 0},  {R::SecondControl, 7}, {R::CurveEnd, 7},
        {R::FigureStart, 8}, {R::FirstControl, 8},  {R::SecondControl, 11}, {R::CurveEnd, 11},
    };
    const std::vector<PointInfo> roles = PointRoles(s);
    ASSERT_EQ(roles.size(), expected.size());
    for (std::size_t i = 0; i < roles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(roles[i].role, expected[i].role);
        EXPECT_EQ(roles[i].anchor, expected[i].anchor);
        // The single query must agree with the whole list, although it has to find the figure's
        // start and the place within the triple for itself.
        const PointInfo one = RoleOf(s, static_cast<std::int32_t>(i));
        EXPECT_EQ(one.role, expected[i].role) << "one point alone, reading its figure";
        EXPECT_EQ(one.anchor, expected[i].anchor);
    }
    // An index outside the store, here -1 or 12 of 12 points, is answered with a plain role
    // instead of being read.
    EXPECT_EQ(RoleOf(s, -1).role, R::FigureStart);
    EXPECT_EQ(RoleOf(s, 12).role, R::FigureStart) << "past the usable points";
}

TEST_F(EditorTest, ATripleCutShortByTheEndCountsAsLineEnds)
{
    // Two curve points cannot make up a curve, which takes three, so neither may be reported as a
    // control point with an anchor beyond the end.
    const std::uint8_t kinds[] = {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO};
    const TPoint points[] = {{0, 0}, {1, 1}, {2, 2}};
    StoreOutline(s, 3, points, kinds);
    const std::vector<PointInfo> roles = PointRoles(s);
    ASSERT_EQ(roles.size(), 3u);
    EXPECT_EQ(roles[1].role, PointRole::LineEnd);
    EXPECT_EQ(roles[2].role, PointRole::LineEnd);
    // A negative count is treated as an empty outline.
    s.FPointCount = -5;
    EXPECT_TRUE(PointRoles(s).empty());
}

}  // namespace
}  // namespace pathedit::test
