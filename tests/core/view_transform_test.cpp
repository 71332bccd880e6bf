// The view: scales in steps of the square root of two, document and client
// positions each way with their rounding, zooming about a point, panning,
// fitting, and picking and dragging through it.
#include <cmath>
#include <ostream>
#include <random>

#include "core/picking.h"
#include "core/point_damage.h"
#include "core/view_transform.h"
#include "editor_fixture.h"

namespace pathedit::test {
namespace {

TEST(ViewScale, StepsOfTheSquareRootOfTwoFromASixteenthToSixtyFour)
{
    struct Row { std::int32_t step; double scale; };
    // Step n scales by 2 to the power n/2, so 7 gives 8 times the root of two. The last four rows
    // lie outside -8 to 12 and must be held at the nearer end.
    const Row rows[] = {{-8, 1.0 / 16}, {-2, 0.5}, {-1, 1 / std::sqrt(2.0)}, {0, 1}, {1, std::sqrt(2.0)},
                        {2, 2},         {7, 8 * std::sqrt(2.0)},             {12, 64},
                        {13, 64},       {-9, 1.0 / 16},  {INT32_MIN, 1.0 / 16}, {INT32_MAX, 64}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        // The tolerance grows with the scale, so 1/16 and 64 are held to the same relative
        // precision.
        EXPECT_NEAR(ViewScale(r.step), r.scale, 1e-12 * r.scale);
    }
}

// Client pixel = floor(document * scale, on the 1/64 grid, + 1/2) + offset;
// document pixel = floor((client - offset) / scale + 1/2).
struct MapCase {
    const char* name;
    TView view;
    TPoint document;
    ScreenPoint screen;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. It makes a failing parameter show its name instead of its bytes.
void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }
// At step -4 the scale is 1/4: 41 gives 10.25 and goes to 10, 42 gives 10.5 and goes to 11, and
// -42 gives -10.5 and goes to -10, since the half is added before the floor. The last row needs
// 64-bit screen coordinates.
const MapCase kMapCases[] = {
    {"start view: the same pixel", {}, {123, -45}, {123, -45}},
    {"start view, 32-bit ends", {}, {INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MAX}},
    {"x8 with an offset", {6, 10, 20}, {5, 5}, {50, 60}},
    {"x8, negative", {6, 0, 0}, {-3, -1}, {-24, -8}},
    {"1/4: a quarter rounds down", {-4, 0, 0}, {41, 4}, {10, 1}},
    {"1/4: a half rounds up", {-4, 0, 0}, {42, 2}, {11, 1}},
    {"1/4: below zero a half rounds up too", {-4, 0, 0}, {-42, -2}, {-10, 0}},
    {"64 at the 32-bit end, beyond 32 bits on screen", {12, 0, 0}, {INT32_MAX, 0}, {std::int64_t{INT32_MAX} * 64, 0}},
};
class Map : public ::testing::TestWithParam<MapCase> {};
TEST_P(Map, DocumentPixelsToTheClientPixelOfTheirHandle)
{
    const MapCase& c = GetParam();
    EXPECT_EQ(ToScreen(c.view, c.document), c.screen);
}
INSTANTIATE_TEST_SUITE_P(View, Map, ::testing::ValuesIn(kMapCases));

struct BackCase {
    const char* name;
    TView view;
    std::int32_t x, y;
    TPoint document;
};
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }
// At x8 with offset 10, client 53 is 43/8 = 5.375 and goes to 5, 54 is 5.5 and goes to 6, and 5 is
// -0.625 and goes to -1, where truncating would give 0. In the last row the offset of 2 to the
// 40th, divided by 1/16, lies far below the 32-bit range and must be held at its end.
const BackCase kBackCases[] = {
    {"start view", {}, 17, -3, {17, -3}},
    {"start view with a pan", {0, -100, 50}, 0, 0, {100, -50}},
    {"x8: 3/8 of a pixel rounds down", {6, 10, 20}, 53, 63, {5, 5}},
    {"x8: a half rounds up", {6, 10, 20}, 54, 64, {6, 6}},
    {"x8: left of the offset", {6, 10, 20}, 5, 15, {-1, -1}},
    {"1/4: four document pixels a client pixel", {-4, 0, 0}, 10, -10, {40, -40}},
    {"1/16 far out saturates", {-8, 0, 0}, 32767, -32768, {524272, -524288}},
    {"past the 32-bit range saturates", {-8, std::int64_t{1} << 40, 0}, 0, 0, {INT32_MIN, 0}},
};
class Back : public ::testing::TestWithParam<BackCase> {};
TEST_P(Back, ClientPixelsToTheNearestDocumentPixel)
{
    const BackCase& c = GetParam();
    EXPECT_EQ(ToDocument(c.view, c.x, c.y), c.document);
}
INSTANTIATE_TEST_SUITE_P(View, Back, ::testing::ValuesIn(kBackCases));

// At scales of one and more a document pixel comes back from its client pixel.
TEST(View, ADocumentPixelComesBackFromItsClientPixelAtScalesOfOneAndMore)
{
    // The seed is fixed, so a failure comes back on the next run.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> coordinate(-100000, 100000);
    // Starts at step 0 because smaller scales put several document pixels on one client pixel: at
    // 1/4 both 40 and 41 land on 10. From the root of two up, the half pixel lost in rounding is
    // at most about 0.36 of a document pixel, so it rounds back.
    for (std::int32_t step = 0; step <= kMaxZoomStep; ++step) {
        for (int i = 0; i < 200; ++i) {
            const TView v{step, coordinate(random), coordinate(random)};
            const TPoint p{coordinate(random), coordinate(random)};
            const ScreenPoint at = ToScreen(v, p);
            // The casts lose nothing: the largest coordinate is 100000 * 64 + 100000, well within
            // 32 bits.
            ASSERT_EQ(ToDocument(v, static_cast<std::int32_t>(at.X - 0), static_cast<std::int32_t>(at.Y)), p)
                << "step " << step << " point " << p.X << "," << p.Y;
        }
    }
}

// Zooming about a client pixel keeps the document position there within half
// a client pixel (the offset is whole pixels) and changes only the zoom step
// and the offset.
TEST(View, ZoomingAboutAPixelKeepsTheDocumentPositionThere)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int32_t> pixel(0, 1919), steps(kMinZoomStep, kMaxZoomStep);
    std::uniform_int_distribution<std::int64_t> offset(-50000, 50000);
    for (int i = 0; i < 2000; ++i) {
        const TView from{steps(random), offset(random), offset(random)};
        const std::int32_t x = pixel(random), y = pixel(random), to = steps(random);
        const TView z = ZoomedAbout(from, to, x, y);
        ASSERT_EQ(z.ZoomStep, to);
        const double before = (x - from.OffsetX) / Scale(from), after = (x - z.OffsetX) / Scale(z);
        const double beforeY = (y - from.OffsetY) / Scale(from), afterY = (y - z.OffsetY) / Scale(z);
        // Half a client pixel is 0.5 / scale document pixels: 8 at 1/16, but 1/128 at 64. The 1e-9
        // only covers floating-point error.
        ASSERT_LE(std::abs(before - after), 0.5 / Scale(z) + 1e-9);
        ASSERT_LE(std::abs(beforeY - afterY), 0.5 / Scale(z) + 1e-9);
    }
    EXPECT_EQ(ZoomedAbout({}, 40, 0, 0).ZoomStep, kMaxZoomStep) << "the range's ends hold";
    EXPECT_EQ(ZoomedAbout({}, -40, 0, 0).ZoomStep, kMinZoomStep);
    // The whole-pixel offset at step 3 is wrong by at most half a client pixel, about 0.18 of a
    // document pixel, which rounds away on the return to step 0.
    EXPECT_EQ(ZoomedAbout(ZoomedAbout({}, 3, 300, 200), 0, 300, 200), TView{}) << "in and out again";
}

TEST(View, PanningMovesThePictureByWholePixels)
{
    const TView v{3, 10, -20};
    EXPECT_EQ(PannedBy(v, 5, -7), (TView{3, 15, -27}));
    const TPoint p{100, 100};
    // The offset is added after the rounding, so a pan moves a handle by exactly its own amount
    // even at a scale that isn't a whole number.
    const ScreenPoint a = ToScreen(v, p), b = ToScreen(PannedBy(v, 5, -7), p);
    EXPECT_EQ(b.X - a.X, 5);
    EXPECT_EQ(b.Y - a.Y, -7);
    // The second pan would overflow a plain 64-bit sum. X is driven to its upper limit and Y to
    // its lower, so the further 1 and -1 both push outward and must change nothing.
    const TView far = PannedBy(PannedBy({}, INT64_MAX, INT64_MIN), INT64_MAX, INT64_MIN);
    EXPECT_EQ(PannedBy(far, 1, -1), far) << "held at its limits";
}

// The fitted view shows the bounds whole in the area less the margin, at the
// largest step that does, centred.
struct FitCase {
    const char* name;
    TRect bounds;  // points' bounds, right and bottom inside
    TRect area;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
// In the first row the bounds are 741 x 1333 pixels and the area less its margin 623 x 349. At 1/4
// the height takes about 333 and fits; one step up it would take about 471. In the second the
// width decides: 521 fits in 623 at scale 1, but not at the root of two.
const FitCase kFitCases[] = {
    {"a 1000-point letter, much larger than the window", {40, 40, 780, 1372}, {0, 28, 655, 409}},
    {"TOLVAN, wider than tall", {40, 60, 560, 140}, {0, 28, 655, 409}},
    {"a small shape far out", {-900020, 500000, -899990, 500010}, {0, 28, 1920, 1080}},
    {"a page wider than the screen", {40, 40, 9000, 1300}, {0, 28, 1920, 1080}},
};
class Fit : public ::testing::TestWithParam<FitCase> {};
TEST_P(Fit, ShowsTheBoundsWholeAtTheLargestStepThatDoesCentred)
{
    const FitCase& c = GetParam();
    constexpr std::int32_t kMargin = 16;
    const TRect inner{c.area.Left + kMargin, c.area.Top + kMargin, c.area.Right - kMargin, c.area.Bottom - kMargin};
    const TView v = FitView(c.bounds, c.area, kMargin);
    EXPECT_TRUE(ShowsWhole(v, c.bounds, inner));
    // At the top step there is no closer one to try, as ViewScale holds anything beyond it at 64.
    if (v.ZoomStep < kMaxZoomStep) {
        const TView closer = FitView(c.bounds, c.area, kMargin);
        const double s = ViewScale(closer.ZoomStep + 1);
        // The bounds include their right and bottom pixels, hence the + 1, while the area's right
        // and bottom lie just outside it. Being too large in one direction is enough to rule the
        // step out.
        EXPECT_TRUE((c.bounds.Right - c.bounds.Left + 1) * s > inner.Right - inner.Left ||
                    (c.bounds.Bottom - c.bounds.Top + 1) * s > inner.Bottom - inner.Top)
            << "one step closer would not fit";
    }
    const ScreenPoint a = ToScreen(v, {c.bounds.Left, c.bounds.Top}), b = ToScreen(v, {c.bounds.Right, c.bounds.Bottom});
    // Compares the gap on the left with the gap on the right, where Right - 1 is the last pixel
    // inside. Whole-pixel offsets and rounded handles can't always make them equal, so a
    // difference of 2 is allowed.
    EXPECT_LE(std::abs((a.X - inner.Left) - (inner.Right - 1 - b.X)), 2) << "centred across";
    EXPECT_LE(std::abs((a.Y - inner.Top) - (inner.Bottom - 1 - b.Y)), 2) << "centred down";
}
INSTANTIATE_TEST_SUITE_P(View, Fit, ::testing::ValuesIn(kFitCases));

TEST(View, FitOfOnePointZoomsInAllTheWayAndOfNoAreaIsTheStartView)
{
    // A single point still counts as one pixel wide, so at 64 it takes 64 client pixels and fits
    // easily; its handle should land near the middle of the area, (320,240).
    const TView v = FitView({300, 300, 300, 300}, {0, 0, 640, 480}, 16);
    EXPECT_EQ(v.ZoomStep, kMaxZoomStep);
    const ScreenPoint p = ToScreen(v, {300, 300});
    EXPECT_LE(std::abs(p.X - 320), 1);
    EXPECT_LE(std::abs(p.Y - 240), 1);
    // The area has no width even before the margin is taken off, so no step could fit and the
    // default view is expected.
    EXPECT_EQ(FitView({0, 0, 10, 10}, {0, 0, 0, 480}, 16), TView{});
}

// Hit squares stay 8 x 8 client pixels around each point's place; the lowest
// index still wins.   at x8:   0:(100,100) -> 800   1:(102,100) -> 816
//                     at 1/4:  0 -> 25   1 -> 26 (25.5 rounds up): they overlap
struct ViewPressCase {
    const char* name;
    TView view;
    std::int32_t x, y;
    std::int32_t picked;
};
void PrintTo(const ViewPressCase& c, std::ostream* os) { *os << c.name; }
// A square reaches from 4 pixels before the handle to 3 after it. At x8 point 0 covers 796 to 803
// and point 1 covers 812 to 819, so 808 hits neither. At 1/4 they cover 21 to 28 and 22 to 29,
// leaving only 29 to point 1 alone. With the pan the handles move to x 50 and 52, and 55 is the
// last pixel of point 1's square.
const ViewPressCase kViewPressCases[] = {
    {"x8: on point 0", {6, 0, 0}, 800, 800, 0},
    {"x8: right edge of 0 inside", {6, 0, 0}, 803, 800, 0},
    {"x8: between the squares", {6, 0, 0}, 808, 800, -1},
    {"x8: left edge of 1 inside", {6, 0, 0}, 812, 800, 1},
    {"x8: right edge of 1 outside", {6, 0, 0}, 820, 800, -1},
    {"1/4: the overlap goes to the lower index", {-4, 0, 0}, 26, 25, 0},
    {"1/4: only 1's square", {-4, 0, 0}, 29, 25, 1},
    {"1/4: left edge of 0 inside", {-4, 0, 0}, 21, 25, 0},
    {"1/4: left of 0 outside", {-4, 0, 0}, 20, 25, -1},
    {"start view with a pan: only 1's square", {0, -50, 10}, 55, 110, 1},
    {"start view: a press where the point is stored misses after the pan", {0, -50, 10}, 100, 100, -1},
};
// Joins the editor fixture, which supplies the state and the press, with the row parameter.
class ViewPress : public EditorTest, public ::testing::WithParamInterface<ViewPressCase> {};
TEST_P(ViewPress, PicksTheFirstPointWhoseSquareOnScreenHoldsThePress)
{
    const ViewPressCase& c = GetParam();
    editing({{100, 100}, {102, 100}});
    // Has to be set before the press, because the press is given in client pixels and is matched
    // against the handles as this view places them.
    s.FView = c.view;
    press(c.x, c.y);
    EXPECT_EQ(s.FPointNumber, c.picked);
}
INSTANTIATE_TEST_SUITE_P(View, ViewPress, ::testing::ValuesIn(kViewPressCases));

// A dragged point takes the document pixel under the pointer, rounded, and
// the damage is where the view shows its segments, grown by the reach.
TEST_F(EditorTest, ADragThroughAViewTakesTheRoundedDocumentPixelAndAsksForItsPlaceOnScreen)
{
    editing({{100, 100}, {150, 100}, {150, 150}});
    // Closes the triangle from point 2 back to 0. That closing segment doesn't touch point 1, so
    // the drag moves only the segments 0 to 1 and 1 to 2.
    s.FPointKindArray[2] = PT_LINETO | PT_CLOSEFIGURE;
    struct Row { TView view; std::int32_t x, y; TPoint to; };
    const Row rows[] = {
        {{6, -700, -700}, 611, 117, {164, 102}},   // x8: (611 + 700) / 8 = 163.875
        {{6, -700, -700}, 603, 111, {163, 101}},   // 162.875 + ... rounds to the nearest
        {{-4, 0, 0}, 41, 26, {164, 104}},          // 1/4: four document pixels a client pixel
        {{0, 0, 0}, 160, 90, {160, 90}},           // the start view: the pointer position itself
    };
    // The rows build on each other: point 1 stays where the last drag put it, so the second row
    // starts from (164,102), not from (150,100).
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "zoom step " << r.view.ZoomStep << ", pointer " << r.x << "," << r.y);
        s.FView = r.view;
        // Finds the handle's client position from the stored point, so the press hits it wherever
        // the earlier rows and this view have put it.
        const ScreenPoint at = ToScreen(r.view, s.FPointArray[1]);
        press(static_cast<std::int32_t>(at.X), static_cast<std::int32_t>(at.Y));
        ASSERT_EQ(s.FPointNumber, 1);
        const TPoint before = s.FPointArray[1];
        // Drops whatever the press asked to repaint, so the count below covers the move alone.
        host.damaged.clear();
        move(r.x, r.y);
        EXPECT_EQ(s.FPointArray[1], r.to);
        // Every client pixel the moved segments can touch, before and after.
        const TRect expected = ScreenRect(r.view, std::min({100, before.X, r.to.X, 150}),
                                          std::min({100, before.Y, r.to.Y}), std::max({150, before.X, r.to.X}),
                                          std::max({150, before.Y, r.to.Y}), host.reach);
        // One rectangle must cover both the old and the new place; if the old one were left out,
        // the segments drawn there would stay on screen. Asserted before front(), which is
        // undefined on an empty list.
        ASSERT_EQ(host.damaged.size(), 1u);
        EXPECT_EQ(host.damaged.front(), expected);
        // Ends the drag, so the next row's press begins a new one.
        release();
    }
}

}  // namespace
}  // namespace pathedit::test
