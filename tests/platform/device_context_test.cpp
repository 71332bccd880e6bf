// Path bracket, replay, fill and stroke, rectangles and clipping of the
// device context, read back from an image.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include <QPainterPath>

#include "image_dc.h"
#include "platform/path_data.h"

namespace pathedit::test {
namespace {

// A path as two parallel arrays, the form PolyDraw and GetPath take. Both must have the same
// length: size() counts the points, and that count is passed for the kinds as well.
struct Figure {
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    std::int32_t size() const { return static_cast<std::int32_t>(points.size()); }
};

//   (100,100) +------+ (200,100)
//             |      |
//   (100,200) +------+ (200,200)
Figure square(int left, int top, int side)
{
    // The corners run from top left to the right, down and back to the left. square(100, 100, 100)
    // gives the drawing above, with the left edge supplied by the close flag.
    return {{{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}},
            {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE}};
}

/// What plain Qt draws for `f` as one closed odd-even path, filled and stroked
/// with the painting's colours and 2 px pen, on an image shaped like `like`.
QImage DrawnWhole(const Figure& f, const QImage& like)
{
    // Size and format are copied from `like` because QImage compares both before the pixels; a
    // reference of another format could differ from an identical picture.
    QImage raw(like.size(), like.format());
    raw.fill(kBackground);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    AppendToPainterPath(path, f.points.data(), f.kinds.data(), f.size(), true);
    QPainter painter(&raw);
    // Fill first, stroke second: the pen straddles the edge, so the other order would let the fill
    // cover its inner half. The painter's default, without antialiasing, keeps the colours exact.
    painter.fillPath(path, QColor::fromRgb(kFill));
    painter.strokePath(path, QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return raw;
}

// Joins two figures into one path. The second keeps its own move-to, so the kinds stay valid and
// both figures take part in the same fill, which the overlap tests rely on.
Figure operator+(Figure a, const Figure& b)
{
    a.points.insert(a.points.end(), b.points.begin(), b.points.end());
    a.kinds.insert(a.kinds.end(), b.kinds.begin(), b.kinds.end());
    return a;
}

// Records `f` in a bracket, then fills and strokes it with the colours DrawnWhole uses; a change
// to the pen or brush must be made in both. ASSERT_TRUE needs a function returning void and leaves
// this helper only, so after a failure the calling test still goes on to its own checks.
void paint(DeviceContext& dc, const Figure& f)
{
    BeginPath(dc);
    ASSERT_TRUE(PolyDraw(dc, f.points.data(), f.kinds.data(), f.size()));
    EndPath(dc);
    // Brush and pen may be selected after the bracket is closed: the path holds geometry, and the
    // colours are taken when it is filled.
    SelectBrush(dc, {bsSolid, kFillColor});
    SelectPen(dc, {psSolid, 2, clBlack});
    ASSERT_TRUE(StrokeAndFillPath(dc));
}

// The results have three meanings: -1 is a failure, 0 an existing but empty path, and a positive
// value the number of entries. With n = 4, sizes 4 and 9 both return 4, while 3 fails instead of
// copying part of the path.
TEST(GetPath, CountsCopiesAndFailures)
{
    const Figure f = square(10, 10, 20);
    const std::int32_t n = f.size();
    struct Case { const char* name; bool begin, end; std::int32_t size, result; };
    const Case cases[] = {
        {"no bracket at all", false, false, 0, -1},
        {"bracket still open", true, false, 0, -1},
        {"count query", true, true, 0, n},
        {"exact buffer", true, true, n, n},
        {"larger buffer", true, true, n + 5, n},
        {"buffer one short", true, true, n - 1, -1},
        {"negative size", true, true, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceContext dc(nullptr, 96);
        if (c.begin) {
            BeginPath(dc);
            PolyDraw(dc, f.points.data(), f.kinds.data(), n);
        }
        if (c.end) EndPath(dc);
        // The buffers hold n + 5 entries, the largest size in the table, so no case can write past
        // them. The fillers, (-7,-7) and 0xEE, occur nowhere in the square, so a written entry
        // shows.
        std::vector<TPoint> pts(static_cast<std::size_t>(n + 5), TPoint{-7, -7});
        std::vector<std::uint8_t> kinds(pts.size(), 0xEE);
        EXPECT_EQ(GetPath(dc, pts.data(), kinds.data(), c.size), c.result);
        // Contents are compared only after a successful copy; a count query returns n as well but
        // leaves the fillers in place.
        if (c.size > 0 && c.result > 0) {
            EXPECT_EQ(std::vector<TPoint>(pts.begin(), pts.begin() + n), f.points);
            EXPECT_EQ(std::vector<std::uint8_t>(kinds.begin(), kinds.begin() + n), f.kinds);
        }
        // Entry n must keep its filler even when the size is n + 5: the copy stops at the path's
        // length, not at the buffer's.
        EXPECT_EQ(pts[static_cast<std::size_t>(n)], (TPoint{-7, -7})) << "nothing past the path";
        if (c.size == 0 || c.result < 0) {
            EXPECT_EQ(pts[0], (TPoint{-7, -7})) << "a failed or counting call copies nothing";
        }
    }
}

// Follows one context through its states, so the order of the calls matters: each expectation
// depends on what the calls before it left behind.
TEST(PathBracket, BeginDiscardsAndFillingConsumesThePath)
{
    DeviceContext dc(nullptr, 96);
    const Figure f = square(0, 0, 5);
    EXPECT_FALSE(EndPath(dc)) << "no bracket to close";
    BeginPath(dc);
    PolyDraw(dc, f.points.data(), f.kinds.data(), f.size());
    // The second BeginPath comes while the first bracket is open and holds four entries. The count
    // of 0 afterwards shows that they were dropped, and also that a closed empty bracket is still
    // a path, unlike the -1 after filling.
    BeginPath(dc);
    EndPath(dc);
    EXPECT_EQ(GetPath(dc, nullptr, nullptr, 0), 0) << "a new bracket starts empty";
    BeginPath(dc);
    PolyDraw(dc, f.points.data(), f.kinds.data(), f.size());
    EndPath(dc);
    EXPECT_TRUE(StrokeAndFillPath(dc));
    EXPECT_EQ(GetPath(dc, nullptr, nullptr, 0), -1) << "filling discards the path";
    EXPECT_FALSE(StrokeAndFillPath(dc));
}

// Data PolyDraw refuses: nothing is recorded, nothing drawn.
TEST(PolyDraw, RejectsMalformedDataWhole)
{
    // C is a flag and not a kind: it appears below combined with M or B by a bitwise or.
    constexpr std::uint8_t M = PT_MOVETO, L = PT_LINETO, B = PT_BEZIERTO, C = PT_CLOSEFIGURE;
    struct Case { const char* name; std::vector<std::uint8_t> kinds; std::int32_t count; };
    // The count is separate from the kinds because it can be what makes the data invalid: M, B, B,
    // B is a whole curve, but a count of 3 ends it after two of its three points.
    const Case cases[] = {
        {"count zero", {M, L}, 0},
        {"negative count", {M, L}, -1},
        {"line before any move-to", {L, L, L}, 3},
        {"curve before any move-to", {B, B, B}, 3},
        {"Bezier run cut short by the end", {M, B, B}, 3},
        {"Bezier run cut by a line", {M, B, B, L}, 4},
        {"count cuts a Bezier run", {M, B, B, B}, 3},
        {"close flag on a control point", {M, B | C, B, B}, 4},
        {"closed move-to", {M, M | C, L}, 3},
        {"kind zero", {M, 0, L}, 3},
        {"unknown kind", {M, 8, L}, 3},
        {"high bits set", {M, L | 0x80, L}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TPoint> pts(c.kinds.size(), TPoint{50, 50});
        // The last point lies far from the others, and both places are inside the image. If a
        // refused call drew any line to it, the pixel scan would find it; with equal points there
        // might be nothing to see.
        pts.back() = {300, 300};
        // Inside a bracket a refusal shows in the number of recorded entries, outside one in the
        // pixels, so each case runs both ways on a fresh context.
        for (bool bracket : {true, false}) {
            ImageDc img;
            if (bracket) BeginPath(*img.dc);
            EXPECT_FALSE(PolyDraw(*img.dc, pts.data(), c.kinds.data(), c.count));
            if (bracket) {
                EndPath(*img.dc);
                // The answer is 0 and not -1: the refused call leaves the bracket itself intact,
                // just without entries.
                EXPECT_EQ(GetPath(*img.dc, nullptr, nullptr, 0), 0);
            } else {
                const QImage& out = img.finish();
                // The flag is part of both loop conditions, so the scan ends at the first changed
                // pixel.
                bool untouched = true;
                for (int y = 0; y < out.height() && untouched; ++y)
                    for (int x = 0; x < out.width() && untouched; ++x) untouched = out.pixel(x, y) == kBackground;
                EXPECT_TRUE(untouched);
            }
        }
    }
}

TEST(PolyDraw, LineAfterACloseStartsAFigureAtTheClosedOnesStart)
{
    DeviceContext dc(nullptr, 96);
    const TPoint pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The first three points form a closed triangle starting at (0,0). The fourth is a line with
    // no move-to of its own, which is valid after a close.
    const std::uint8_t kinds[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE, PT_LINETO};
    BeginPath(dc);
    ASSERT_TRUE(PolyDraw(dc, pts, kinds, 4));
    EndPath(dc);
    // Four entries go in and five come out, so the buffers need one slot more than the input. A
    // buffer of four would make GetPath fail.
    TPoint out[5];
    std::uint8_t outKinds[5];
    ASSERT_EQ(GetPath(dc, out, outKinds, 5), 5);
    // Entry 3 is the inserted move-to at the triangle's start, and the original line moves on to
    // entry 4. With the move-to written out, each recorded figure has its own start.
    EXPECT_EQ(out[3], (TPoint{0, 0}));
    EXPECT_EQ(outKinds[3], PT_MOVETO);
    EXPECT_EQ(out[4], (TPoint{0, 10}));
    EXPECT_TRUE(IsReplayable(outKinds, 5));
}

TEST(StrokeAndFillPath, FillsWithTheBrushAndStrokesTwoPixelsOnTheEdge)
{
    ImageDc img;
    paint(*img.dc, square(100, 100, 100));
    // The 2-pixel pen on the edge x = 100 covers columns 99 and 100.
    struct Probe { const char* name; int x, y; QRgb expected; };
    // The bottom edge y = 200 is covered in the same way, in rows 199 and 200, so row 201 is
    // background. The probes at 98 and 101 would catch a stroke that is one pixel too wide or
    // shifted to either side.
    const Probe probes[] = {
        {"inside", 150, 150, kFill},
        {"just inside the stroke", 101, 150, kFill},
        {"stroke, inner column", 100, 150, kBlack},
        {"stroke, outer column", 99, 150, kBlack},
        {"outside the stroke", 98, 150, kBackground},
        {"bottom edge stroke", 150, 200, kBlack},
        {"below the bottom stroke", 150, 201, kBackground},
        {"far outside", 400, 300, kBackground},
    };
    const QImage& out = img.finish();
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(out.pixel(p.x, p.y), p.expected);
    }
}

// Alternate rule: a region enclosed twice stays unfilled.
TEST(StrokeAndFillPath, AlternateRuleLeavesDoublyEnclosedRegionsEmpty)
{
    ImageDc img;
    //  outer 100..300, inner 150..250 (a counter), and a square overlapping
    //  the outer one's right side at 280..380
    paint(*img.dc, square(100, 100, 200) + square(150, 150, 100) + square(280, 120, 100));
    const QImage& out = img.finish();
    // Each probe lies in a known number of squares. (120,200) is in the outer one alone, so it is
    // filled.
    EXPECT_EQ(out.pixel(120, 200), kFill);
    // Inside the outer and the inner square, so it is enclosed twice and stays empty.
    EXPECT_EQ(out.pixel(200, 200), kBackground) << "counter";
    // The outer square ends at x = 300 and the third starts at 280, so x = 290 lies in both. The
    // rule counts enclosures in the whole path; filling the figures one at a time would colour
    // this pixel.
    EXPECT_EQ(out.pixel(290, 200), kBackground) << "overlap of two figures";
    EXPECT_EQ(out.pixel(340, 200), kFill);
}

// A figure without its close flag is closed for both fill and stroke.
TEST(StrokeAndFillPath, ClosesOpenFigures)
{
    ImageDc img;
    Figure open = square(100, 100, 100);
    // Without the flag the data has no edge from (100,200) back to (100,100). The probe at
    // (100,150) lies on that edge, so it is black only if the context closes the figure itself.
    open.kinds.back() = PT_LINETO;
    paint(*img.dc, open);
    const QImage& out = img.finish();
    EXPECT_EQ(out.pixel(150, 150), kFill);
    EXPECT_EQ(out.pixel(100, 150), kBlack) << "the closing edge is stroked";
}

TEST(FillRect, ExcludesRightAndBottomEdges)
{
    ImageDc img;
    FillRect(*img.dc, {10, 20, 16, 26}, {bsSolid, clBlack});
    const QImage& out = img.finish();
    // The scan goes two pixels beyond the 6 by 6 rectangle on each side, so an extra row or column
    // would be seen as well as a missing one.
    for (int y = 18; y < 28; ++y) {
        for (int x = 8; x < 18; ++x) {
            const bool inside = x >= 10 && x < 16 && y >= 20 && y < 26;
            EXPECT_EQ(out.pixel(x, y), inside ? kBlack : kBackground) << x << "," << y;
        }
    }
}

TEST(FillRect, EmptyHollowAndFarRectangles)
{
    struct Case { const char* name; TRect r; TBrushStyle style; int x, y; QRgb expected; };
    // The image is 655 by 409, so (654,408) is its last pixel. The inverted case probes (25,35),
    // which would be black if the edges were swapped into order. In the last case right and bottom
    // are 3, so (2,2) is the furthest pixel covered.
    const Case cases[] = {
        {"inverted draws nothing", {30, 30, 20, 40}, bsSolid, 25, 35, kBackground},
        {"zero width draws nothing", {30, 30, 30, 40}, bsSolid, 30, 35, kBackground},
        {"hollow brush draws nothing", {0, 0, 100, 100}, bsClear, 50, 50, kBackground},
        {"whole 32-bit range covers the image", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, bsSolid, 654, 408, kBlack},
        {"entirely left of the image", {INT_MIN, 0, -1, 409}, bsSolid, 0, 100, kBackground},
        {"from far off to inside", {-40000, -40000, 3, 3}, bsSolid, 2, 2, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageDc img;
        FillRect(*img.dc, c.r, {c.style, clBlack});
        EXPECT_EQ(img.at(c.x, c.y), c.expected);
    }
}

// Batched rectangles still land in call order against other drawing.
TEST(FillRect, BatchingKeepsTheOrderOfDrawing)
{
    ImageDc img;
    FillRect(*img.dc, {100, 100, 200, 200}, {bsSolid, clBlack});
    FillRect(*img.dc, {150, 150, 250, 250}, {bsSolid, RGBColor(255, 0, 0)});
    // The path's square runs from 180 to 280 and overlaps the red rectangle. If waiting rectangles
    // were drawn after it, (200,200) would be red.
    paint(*img.dc, square(180, 180, 100));  // drawn after both rectangles
    // This rectangle lies inside the path's square, so it shows only if it is drawn after the
    // fill.
    FillRect(*img.dc, {260, 260, 270, 270}, {bsSolid, clBlack});
    const QImage& out = img.finish();
    EXPECT_EQ(out.pixel(120, 120), kBlack);
    EXPECT_EQ(out.pixel(160, 160), 0xFFFF0000u) << "the later red rectangle is on top";
    EXPECT_EQ(out.pixel(200, 200), kFill) << "the path is on top of the rectangles";
    EXPECT_EQ(out.pixel(265, 265), kBlack) << "the last rectangle is on top of the path";
}

// Points dragged to the ends of the 16-bit range: the part inside the image is
// drawn as the exact geometry says, and quickly.
TEST(StrokeAndFillPath, ClipsFarGeometryExactly)
{
    // Each case has a probe on either side of a long edge, both in the same column and 10 pixels
    // from the edge, well clear of the 2-pixel pen.
    struct Case { const char* name; Figure f; int inX, inY, outX, outY; };
    const Case cases[] = {
        // edge y = x - 50 from (100,50) towards (32767, 32717)
        {"to 32767", {{{100, 50}, {32767, 32717}, {100, 32767}},
                      {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE}},
         300, 260, 300, 240},
        // edge y = 650 - x from (600,50) towards (-32768, 33418)
        {"to -32768", {{{600, 50}, {-32768, 33418}, {600, 32767}},
                       {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE}},
         300, 360, 300, 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageDc img;
        paint(*img.dc, c.f);
        const QImage& out = img.finish();
        EXPECT_EQ(out.pixel(c.inX, c.inY), kFill);
        EXPECT_EQ(out.pixel(c.outX, c.outY), kBackground);
        // The midpoint of the probes is on the edge itself: at x = 300 the first edge passes y =
        // 300 - 50 = 250, between 240 and 260, and the second y = 650 - 300 = 350, between 340 and
        // 360. Both slopes are exactly 1 in size, so an endpoint pulled in to a nearer limit
        // without care would shift the line off these pixels.
        EXPECT_EQ(out.pixel((c.inX + c.outX) / 2, (c.inY + c.outY) / 2), kBlack) << "on the edge";
    }
}

// Coordinates at the ends of the 32-bit range still draw and return.
TEST(StrokeAndFillPath, SurvivesThe32BitExtremes)
{
    ImageDc img;
    // Differences between these coordinates need more than 32 bits, as INT_MAX - INT_MIN does. The
    // first and last points are ordinary, which leaves one edge with a known place to check.
    const Figure f{{{100, 100}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN},
                    {INT_MAX, INT_MIN}, {200, 100}},
                   {PT_MOVETO, PT_BEZIERTO, PT_BEZIERTO, PT_BEZIERTO, PT_LINETO,
                    PT_LINETO | PT_CLOSEFIGURE}};
    paint(*img.dc, f);
    // The closing edge from (200,100) back to (100,100) lies in view.
    EXPECT_EQ(img.at(150, 100), kBlack);
}

TEST(PolyDraw, OutsideABracketStrokesWithThePen)
{
    ImageDc img;
    const Figure f = square(100, 100, 100);
    // Only the pen is selected, because drawing outside a bracket uses no brush: the middle of the
    // closed square stays background.
    SelectPen(*img.dc, {psSolid, 2, clBlack});
    ASSERT_TRUE(PolyDraw(*img.dc, f.points.data(), f.kinds.data(), f.size()));
    EXPECT_EQ(img.at(100, 150), kBlack);
    EXPECT_EQ(img.at(150, 150), kBackground) << "no fill outside a path";
}

// Figures that overlap one another and reach far outside the image, some
// left open: the context draws them as one odd-even fill of the recorded
// path and a 2 px round stroke, the same pixels as Qt drawing the raw path
// whole in one fill and one stroke.
TEST(StrokeAndFillPath, DrawsThePixelsOfTheRawPathDrawnWhole)
{
    // The fixed seed makes a failing trial repeat from run to run. The sequence of the generator
    // is defined by the standard but that of the distributions is not, so another standard library
    // may give other figures.
    std::mt19937 rng(11);
    // The near ranges extend 100 pixels past each side of the 655 by 409 image, so many edges
    // cross its border. pick gives 0 to 9 and serves as a choice in tenths.
    std::uniform_int_distribution<int> nearX(-100, 755), nearY(-100, 509), far(-16000, 16000), pick(0, 9);
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE(trial);
        Figure f;
        const int figures = 1 + pick(rng);
        for (int n = 0; n < figures; ++n) {
            f.points.push_back({nearX(rng), nearY(rng)});
            f.kinds.push_back(PT_MOVETO);
            for (int s = 0, segments = 2 + pick(rng); s < segments; ++s) {
                // Of ten values, 0 to 4 give a near line, 5 a far line, 6 to 8 a curve with near
                // points and 9 a curve with far ones.
                const int r = pick(rng);
                if (r < 5) {
                    f.points.push_back({nearX(rng), nearY(rng)});
                    f.kinds.push_back(PT_LINETO);
                } else if (r < 6) {
                    f.points.push_back({far(rng), far(rng)});
                    f.kinds.push_back(PT_LINETO);
                } else {
                    for (int k = 0; k < 3; ++k) {
                        // Braces evaluate their values from left to right, so x is drawn before y
                        // and the sequence of random numbers is fixed.
                        f.points.push_back(r < 9 ? TPoint{nearX(rng), nearY(rng)} : TPoint{far(rng), far(rng)});
                        f.kinds.push_back(PT_BEZIERTO);
                    }
                }
            }
            // Seven figures in ten are closed. Each has at least two segments and ends with a
            // whole one, so the flag lands on a line or on a curve's end, never on a move-to or a
            // control point, which PolyDraw would refuse.
            if (pick(rng) < 7) f.kinds.back() |= PT_CLOSEFIGURE;
        }
        ImageDc img;
        paint(*img.dc, f);
        const QImage& ours = img.finish();

        EXPECT_EQ(ours, DrawnWhole(f, ours));
    }
}

// Small figures scattered over the image and beyond it, some apart, some
// overlapping, some sharing a box through a third: the context's fill and
// stroke give the pixels of the raw path drawn whole.
TEST(StrokeAndFillPath, ScatteredFiguresDrawThePixelsOfTheRawPathDrawnWhole)
{
    // Centres lie up to 60 pixels outside the image and sizes go from 4 to 120, so figures fall
    // inside, across the border or entirely beyond it.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> centreX(-60, 715), centreY(-60, 469), size(4, 120), pick(0, 9);
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE(trial);
        Figure f;
        // Gives 2, 5, 8 and so on up to 29 figures, from a few that rarely touch to crowds that
        // overlap.
        const int figures = 2 + 3 * pick(rng);
        for (int n = 0; n < figures; ++n) {
            const int cx = centreX(rng), cy = centreY(rng), r = size(rng);
            // The range depends on the figure's own size, so its points stay within r of the
            // centre and it remains compact, unlike those of the previous test.
            std::uniform_int_distribution<int> offset(-r, r);
            f.points.push_back({cx + offset(rng), cy + offset(rng)});
            f.kinds.push_back(PT_MOVETO);
            for (int s = 0, segments = 2 + pick(rng) / 2; s < segments; ++s) {
                // A segment is one line point or the three points of a curve, with equal chance.
                // The same count then selects the kind, so a curve run is always complete.
                const int count = pick(rng) < 5 ? 1 : 3;
                for (int k = 0; k < count; ++k) {
                    f.points.push_back({cx + offset(rng), cy + offset(rng)});
                    f.kinds.push_back(count == 1 ? PT_LINETO : PT_BEZIERTO);
                }
            }
            if (pick(rng) < 8) f.kinds.back() |= PT_CLOSEFIGURE;
        }
        ImageDc img;
        paint(*img.dc, f);
        const QImage& ours = img.finish();

        EXPECT_EQ(ours, DrawnWhole(f, ours));
    }
}

constexpr QRgb kUntouched = 0xFF123456;  // pixels no drawing reached

// A repaint of a part: random figures reaching anywhere in the 32-bit range,
// with curves of any shape, drawn limited to a random rectangle. Inside it the
// pixels are those of the whole image drawn at once. This is what lets a drag
// step repaint only what it changed.
TEST(LimitDrawingTo, APartDrawsThereWhatTheWholeDraws)
{
    std::mt19937 rng(20261225);
    std::uniform_int_distribution<int> nearX(-100, 755), nearY(-100, 509), pick(0, 9), x(0, 655), y(0, 409);
    // `any` spans the full 32-bit range, while `far` stays within 40000 of the origin.
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX), far(-40000, 40000);
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        Figure f;
        for (int n = 0, figures = 1 + pick(rng); n < figures; ++n) {
            f.points.push_back({nearX(rng), nearY(rng)});
            f.kinds.push_back(PT_MOVETO);
            for (int s = 0, segments = 2 + pick(rng); s < segments; ++s) {
                const int r = pick(rng);
                const int count = r < 6 ? 1 : 3;
                for (int k = 0; k < count; ++k) {
                    const int where = pick(rng);
                    // The range is chosen anew for each point: seven in ten near the image, two
                    // far, one anywhere. A single curve can therefore mix points inside the image
                    // with points at the ends of the range.
                    f.points.push_back(where < 7 ? TPoint{nearX(rng), nearY(rng)}
                                                 : where < 9 ? TPoint{far(rng), far(rng)} : TPoint{any(rng), any(rng)});
                    f.kinds.push_back(count == 1 ? PT_LINETO : PT_BEZIERTO);
                }
            }
            if (pick(rng) < 7) f.kinds.back() |= PT_CLOSEFIGURE;
        }
        ImageDc whole;
        paint(*whole.dc, f);
        const QImage& all = whole.finish();

        const int left = x(rng), top = y(rng);
        // Adding 1 keeps the part from being empty: its width is 1 to 219 and its height 1 to 137.
        // It may run past the right or bottom border of the image.
        const TRect part{left, top, left + 1 + x(rng) / 3, top + 1 + y(rng) / 3};
        ImageDc partial;
        // The limit has to be set before painting, since it affects what is drawn afterwards.
        ASSERT_TRUE(LimitDrawingTo(*partial.dc, part));
        paint(*partial.dc, f);
        const QImage& some = partial.finish();
        // The comparison covers the part cut to the image. Pixels outside the part are not
        // compared, because a limited drawing promises nothing about them. ASSERT_EQ ends the test
        // at the first difference instead of reporting thousands.
        for (int py = part.Top; py < std::min(part.Bottom, all.height()); ++py) {
            for (int px = part.Left; px < std::min(part.Right, all.width()); ++px)
                ASSERT_EQ(some.pixel(px, py), all.pixel(px, py)) << px << "," << py;
        }
    }
}

// What is drawn once the drawing is limited to a part: the figures and the
// squares that reach it, and not those beyond it.
//   A: square 100..140 x 100..140    B: square 400..440 x 100..140
TEST(LimitDrawingTo, DrawsOnlyWhatReachesThePart)
{
    // `left` is the expected answer of the last LimitDrawingTo call, whether anything remains to
    // draw in; `a` and `b` say whether each square's fill appears.
    struct Case { const char* name; std::vector<TRect> parts; bool left; bool a, b; TRect clipBox; };
    // Successive parts intersect. In the third case right is the smaller of 300 and 655 and bottom
    // the smaller of 409 and 150, giving {90, 90, 300, 150}, which holds A and ends before B. In
    // the second case the single pixel at x = 440 is reached by B's stroke, which covers columns
    // 439 and 440.
    const Case cases[] = {
        {"around A", {{90, 90, 150, 150}}, true, true, false, {90, 90, 150, 150}},
        {"a pixel of B's edge", {{440, 120, 441, 121}}, true, false, true, {440, 120, 441, 121}},
        {"two parts: what both hold", {{0, 0, 300, 409}, {90, 90, 655, 150}}, true, true, false, {90, 90, 300, 150}},
        {"a later part cannot widen an earlier one", {{90, 90, 150, 150}, {0, 0, 655, 409}}, true, true, false,
         {90, 90, 150, 150}},
        {"beyond the image", {{-500, -500, -1, -1}}, false, false, false, {}},
        {"the 32-bit range: the whole image", {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}}, true, true, true,
         {0, 0, 655, 409}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageDc img;
        // This colour differs from the fill, so a square that was left out can't be mistaken for
        // one that was drawn.
        img.image.fill(kUntouched);
        bool left = true;
        // Each call narrows the limit left by the ones before, and the result kept is that of the
        // last.
        for (const TRect& r : c.parts) left = LimitDrawingTo(*img.dc, r);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(GetClipBox(*img.dc), c.clipBox);
        // Both squares go into one path, so the context has to tell them apart by figure when it
        // leaves one out.
        paint(*img.dc, square(100, 100, 40) + square(400, 100, 40));
        EXPECT_EQ(img.at(120, 120) == kFill, c.a);
        // For the one-pixel part, B's fill is expected at (420,120), outside the clip box. A
        // figure that reaches the part is drawn beyond it too; the limit leaves out figures and
        // does not mask pixels.
        EXPECT_EQ(img.at(420, 120) == kFill, c.b);
    }
    DeviceContext measuring(nullptr, 96);
    // A context made for measuring has no image, so the call reports that nothing is left and the
    // clip box stays empty.
    EXPECT_FALSE(LimitDrawingTo(measuring, {0, 0, 10, 10})) << "no painter: nothing to draw in";
    EXPECT_EQ(GetClipBox(measuring), TRect{});
}

}  // namespace
}  // namespace pathedit::test
