// The reader's unions: in runs, as one union gives; and the stroke outline of
// a round-capped curve, which the geometry layer's sweep once gave up on.
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPainterPathStroker>

#include "svg/svg_boolean.h"

namespace pathedit::test {
namespace {

geometry::Region Rect(double x, double y, double w, double h)
{
    geometry::Region r;
    r.figures.points = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    r.figures.kinds = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    return r;
}

/// Whether two regions fill the same points of a grid over (0, 0)-(200, 100), off their edges.
bool FillTheSame(const geometry::Region& a, const geometry::Region& b)
{
    for (double y = 0.25; y < 100; y += 1.5)
        for (double x = 0.25; x < 200; x += 1.5)
            if (geometry::Fills(a, {x, y}) != geometry::Fills(b, {x, y})) return false;
    return true;
}

TEST(ReaderUnions, InRunsAsInOne)
{
    //  a chain of seven rectangles, each overlapping the next, and one apart
    std::vector<geometry::Region> regions;
    for (int i = 0; i < 7; ++i) regions.push_back(Rect(10 + i * 15, 20 + (i % 2) * 10, 20, 30));
    regions.push_back(Rect(150, 60, 30, 30));
    const geometry::BooleanResult whole = geometry::Unite(regions);
    ASSERT_EQ(whole.status, geometry::BooleanStatus::Done) << whole.why;
    for (const std::size_t chunk : {2u, 3u, 100u}) {
        SCOPED_TRACE(chunk);
        const geometry::BooleanResult parts = UniteInParts(
            regions.size(), [&](std::size_t i) { return regions[i]; }, {}, chunk);
        ASSERT_EQ(parts.status, geometry::BooleanStatus::Done) << parts.why;
        EXPECT_TRUE(FillTheSame({parts.figures, geometry::FillRule::EvenOdd}, {whole.figures, geometry::FillRule::EvenOdd}));
    }
}

// The outline of a curve's round-capped stroke, as QPainterPathStroker makes it.
TEST(ReaderUnions, TheStrokeOutlineOfARoundCappedCurveUnites)
{
    QPainterPath curve;
    curve.moveTo(290, 220);
    curve.cubicTo(320, 190, 340, 300, 385, 240);
    QPainterPathStroker stroker;
    stroker.setWidth(16);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::SvgMiterJoin);
    const QPainterPath outline = stroker.createStroke(curve);
    geometry::Region region;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        region.figures.points.push_back({e.x, e.y});
        region.figures.kinds.push_back(e.isMoveTo() ? PT_MOVETO : e.isLineTo() ? PT_LINETO : PT_BEZIERTO);
    }
    const geometry::BooleanResult u = UniteInParts(1, [&](std::size_t) { return region; }, {});
    ASSERT_EQ(u.status, geometry::BooleanStatus::Done) << u.why;
    for (double y = 195; y < 285; y += 1.25)
        for (double x = 270; x < 400; x += 1.25)
            ASSERT_EQ(geometry::Fills({u.figures, geometry::FillRule::EvenOdd}, {x, y}), geometry::Fills(region, {x, y}))
                << "at (" << x << ", " << y << ")";
}

}  // namespace
}  // namespace pathedit::test
