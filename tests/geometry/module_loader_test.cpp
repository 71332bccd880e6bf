// The geometry module as the program reaches it: through the loader, unions,
// intersections, Remove Overlaps and the structural edits' curve geometry
// give what the layer gives when linked directly; a module that cannot be
// loaded gives Failed with the places tried and the reason, never a crash.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "geometry/boolean.h"
#include "geometry/edit_geometry.h"
#include "geometry/module_loader.h"
#include "geometry/overlap_removal.h"
#include "shapes.h"

namespace pathedit::geometry {
namespace {

using geometry_module::GeometryModule;
using geometry_module::ProgramModule;

//  +------+         two squares that overlap at a corner, a circle across
//  |   +--|---+     the second one's edge, and a square with a square hole
//  +---|--+   |     (even-odd) that the first one covers in part
//      +------+
struct RegionsCase {
    const char* name;
    // Never empty: the tests take the front and back regions. A row with one region is intersected
    // with itself.
    std::vector<Region> regions;
};
// Other tests pick rows by index, so order matters: row 0 must unite successfully and have at
// least two regions, and row 1 is the one the threads unite.
const RegionsCase kUnions[] = {
    {"squares overlapping at a corner", {{test::Rect(0, 0, 60, 60), FillRule::NonZero}, {test::Rect(30, 30, 90, 90), FillRule::NonZero}}},
    {"a circle across a square's edge, curves kept", {{test::Rect(0, 0, 60, 60), FillRule::NonZero}, {test::Circle(60, 30, 20), FillRule::NonZero}}},
    {"a holed square by even-odd under a square", {{test::Join({test::Rect(0, 0, 90, 90), test::Rect(30, 30, 60, 60)}), FillRule::EvenOdd},
                                                   {test::Rect(40, -10, 50, 100), FillRule::NonZero}}},
    // A curve and its first half, each closed by its chord: they run along each other.
    {"curves along each other fail alike", {{{{{0, 0}, {0, 64}, {64, 128}, {128, 128}, {0, 0}, {0, 32}, {16, 64}, {40, 88}},
                                              {test::M, test::B, test::B, test::B | test::C, test::M, test::B, test::B, test::B | test::C}},
                                             FillRule::NonZero}}},
};

// Exact equality with no tolerance: the loader must hand on coordinates, status and reason
// unchanged.
void ExpectSame(const BooleanResult& loaded, const BooleanResult& linked)
{
    EXPECT_EQ(loaded.status, linked.status);
    EXPECT_EQ(loaded.figures, linked.figures);
    EXPECT_EQ(loaded.why, linked.why);
}

TEST(GeometryModule, TheProgramsModuleIsFoundFromTheBuildTree)
{
    EXPECT_NE(ProgramModule().table(), nullptr) << ProgramModule().why();
    EXPECT_EQ(ProgramModule().why(), "");
}

TEST(GeometryModule, UnitesAndIntersectsAsTheLayerDoes)
{
    for (const RegionsCase& c : kUnions) {
        SCOPED_TRACE(c.name);
        // The unqualified Unite is the one linked into the test; the geometry_module one goes
        // through the loader.
        ExpectSame(geometry_module::Unite(c.regions), Unite(c.regions));
        ExpectSame(geometry_module::Intersect(c.regions.front(), c.regions.back()), Intersect(c.regions.front(), c.regions.back()));
        // Takes the first region's figures without its fill rule. In the last row these are the
        // curves along each other, so a failure and its reason are compared as well.
        const RemovedOverlaps loaded = geometry_module::RemoveOverlaps(c.regions.front().figures);
        const RemovedOverlaps linked = RemoveOverlaps(c.regions.front().figures);
        EXPECT_EQ(loaded.status, linked.status);
        EXPECT_EQ(loaded.points, linked.points);
        EXPECT_EQ(loaded.kinds, linked.kinds);
        EXPECT_EQ(loaded.why, linked.why);
    }
    // Without this, two sides that both failed alike would pass every comparison above.
    EXPECT_EQ(geometry_module::Unite(kUnions[0].regions).status, BooleanStatus::Done);
}

TEST(GeometryModule, PassesProgressOnAndIsCancelled)
{
    std::vector<Region> many;
    // Consecutive centres are at least 21 apart (15 across and 15 up), so circles of radius 10
    // never touch.
    for (int i = 0; i < 100; ++i) many.push_back({test::Circle(i * 15.0, (i % 10) * 15.0, 10), FillRule::NonZero});
    int asked = 0;
    // Returning false cancels. The first call gives 1 > 1, false; later calls would give true, so
    // a union that ignored the first answer would run on and leave asked above 1.
    const BooleanResult r = geometry_module::Unite(many, [&](double) { return ++asked > 1; });
    EXPECT_EQ(r.status, BooleanStatus::Cancelled);
    EXPECT_TRUE(r.figures.points.empty());
    EXPECT_EQ(asked, 1) << "the caller's progress is the one asked";
}

SegmentShape curve(TPoint a, TPoint b, TPoint c, TPoint d) { return {true, {a, b, c, d}}; }
// A line fills all four places by doubling its ends, so p[0] is the start and p[3] the end, as for
// a curve.
SegmentShape line(TPoint a, TPoint d) { return {false, {a, a, d, d}}; }

TEST(GeometryModule, GivesTheStructuralEditsTheLayersCurveGeometry)
{
    CurveGeometry* loaded = ProgramModule().editGeometry();
    // Stops the test here, as everything below dereferences the pointer.
    ASSERT_NE(loaded, nullptr) << ProgramModule().why();
    EditGeometry linked;
    const SegmentShape arc = curve({0, 0}, {0, 41}, {40, 80}, {81, 80});
    const SegmentShape across = line({-20, 5}, {130, 95});
    for (const SegmentShape& s : {arc, across}) {
        // One point off to the side, one a pixel past the curve's end at (81,80), and one well
        // before its start.
        for (const auto& [x, y] : {std::pair{10.0, 60.0}, std::pair{81.0, 81.0}, std::pair{-50.0, 0.0}}) {
            const NearestPlace a = loaded->nearest(s, x, y), b = linked.nearest(s, x, y);
            EXPECT_EQ(a.t, b.t);
            EXPECT_EQ(a.distance, b.distance);
        }
    }
    for (const double t : {0.25, 0.5, 0.9}) EXPECT_EQ(loaded->splitCurve(arc, t), linked.splitCurve(arc, t));
    // The first curve ends at (50,50), where the second begins; a chain must be in that order to
    // join.
    const std::vector<SegmentShape> chain = {curve({0, 0}, {0, 30}, {20, 50}, {50, 50}), curve({50, 50}, {80, 50}, {100, 30}, {100, 0})};
    EXPECT_EQ(loaded->fitJoined(chain), linked.fitJoined(chain));
}

TEST(GeometryModule, LoadsOnceForManyThreads)
{
    // A module of its own, not used before the threads start, so its first use falls among them.
    GeometryModule module({PATHEDIT_TEST_MODULE});
    const BooleanResult want = Unite(kUnions[1].regions);
    // Sized before the threads start, because each keeps a reference to its element; growing the
    // vector would leave them dangling.
    std::vector<BooleanResult> got(8);
    std::vector<std::thread> threads;
    // Capturing r by reference reaches the element itself, not the loop variable, so it outlives
    // the iteration. Each thread writes only its own element, so no lock is needed.
    for (BooleanResult& r : got) threads.emplace_back([&] { r = module.unite(kUnions[1].regions); });
    // Joined before the results are read and before the module is destroyed.
    for (std::thread& t : threads) t.join();
    for (const BooleanResult& r : got) ExpectSame(r, want);
}

TEST(GeometryModule, TriesEachPlaceInTurn)
{
    GeometryModule module({"/nonexistent/libpathedit-geometry.so", PATHEDIT_TEST_MODULE});
    EXPECT_NE(module.table(), nullptr) << module.why();
    // A place that failed leaves no reason behind once a later one loads.
    EXPECT_EQ(module.why(), "");
}

struct MissingCase {
    const char* name;
    std::string path;
    const char* says;  // besides the place tried
};
// The two rows fail at different steps: the first path cannot be opened, while the second is a
// real library that lacks the entry function.
const MissingCase kMissing[] = {
    {"no file there", "/nonexistent/libpathedit-geometry.so", "No such file"},
    {"a library without the entry", "libm.so.6", kModuleEntryName},
};

TEST(GeometryModule, AModuleThatCannotBeLoadedFailsEachOperationWithWhy)
{
    for (const MissingCase& c : kMissing) {
        SCOPED_TRACE(c.name);
        GeometryModule module({c.path});
        EXPECT_EQ(module.table(), nullptr);
        EXPECT_EQ(module.editGeometry(), nullptr);
        // Kept to check that each operation below reports this same text, not one of its own.
        const std::string why = module.why();
        EXPECT_NE(why.find("geometry module"), std::string::npos) << why;
        EXPECT_NE(why.find(c.path), std::string::npos) << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;

        const BooleanResult u = module.unite(kUnions[0].regions);
        EXPECT_EQ(u.status, BooleanStatus::Failed);
        EXPECT_EQ(u.why, why);
        EXPECT_TRUE(u.figures.points.empty());
        const BooleanResult i = module.intersect(kUnions[0].regions[0], kUnions[0].regions[1]);
        EXPECT_EQ(i.status, BooleanStatus::Failed);
        EXPECT_EQ(i.why, why);
        const RemovedOverlaps r = module.removeOverlaps(kUnions[0].regions[0].figures);
        EXPECT_EQ(r.status, BooleanStatus::Failed);
        EXPECT_EQ(r.why, why);
        EXPECT_TRUE(r.points.empty());
    }
}

}  // namespace
}  // namespace pathedit::geometry
