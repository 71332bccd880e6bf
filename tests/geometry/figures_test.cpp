// Figures from the store as painting replays it, and back in whole pixels.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "geometry/figures.h"
#include "print_figures.h"

namespace pathedit::geometry {
namespace {

// Runs tables of small figures through FromStore, ToStore and IsWellFormed and compares whole
// results, points and kinds together. Whole-pixel store arrays become figures of doubles in one
// direction and are rounded back in the other, and a table row holds one input with its complete
// expected output. Expected figures are written in whole numbers and turned into doubles just
// before they are compared. Input that is refused comes back as an empty result in both
// directions, so those rows expect empty arrays.
constexpr std::uint8_t M = PT_MOVETO, L = PT_LINETO, B = PT_BEZIERTO, C = PT_CLOSEFIGURE;

struct Store {
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    // Compares both arrays, lengths included, so a dropped point or a moved close flag makes two
    // stores unequal.
    friend bool operator==(const Store&, const Store&) = default;
};

// A plain conversion with no replay or checks. 32-bit integers fit a double exactly, so the result
// can be compared with ==.
Figures figuresOf(const Store& s)
{
    Figures f;
    for (const TPoint& p : s.points) f.points.push_back({static_cast<double>(p.X), static_cast<double>(p.Y)});
    f.kinds = s.kinds;
    return f;
}

// Reads one kind for each point, so kinds must be at least as long as points. A closed line to
// (9,9) prints as "(9,9)k3", PT_LINETO 2 plus PT_CLOSEFIGURE 1.
std::string describe(const Store& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        out += "(" + std::to_string(s.points[i].X) + "," + std::to_string(s.points[i].Y) + ")k" +
               std::to_string(s.kinds[i]) + " ";
    }
    return out;
}

struct FromCase {
    const char* name;
    Store store;
    Store figures;  // what FromStore gives, in whole numbers
};

// A line or curve after a closed point goes on from that figure's move-to, in a new figure.
const FromCase kFromCases[] = {
    {"closed square as it is",
     {{{0, 0}, {9, 0}, {9, 9}, {0, 9}}, {M, L, L, L | C}},
     {{{0, 0}, {9, 0}, {9, 9}, {0, 9}}, {M, L, L, L | C}}},
    {"open figure as it is",
     {{{0, 0}, {9, 0}, {9, 9}}, {M, L, L}},
     {{{0, 0}, {9, 0}, {9, 9}}, {M, L, L}}},
    {"line after a close restarts at the move-to",
     {{{1, 1}, {9, 1}, {9, 9}, {1, 9}}, {M, L, L | C, L}},
     {{{1, 1}, {9, 1}, {9, 9}, {1, 1}, {1, 9}}, {M, L, L | C, M, L}}},
    {"curve after a close restarts too",
     {{{1, 1}, {9, 1}, {5, 5}, {6, 6}, {7, 7}}, {M, L | C, B, B, B}},
     {{{1, 1}, {9, 1}, {1, 1}, {5, 5}, {6, 6}, {7, 7}}, {M, L | C, M, B, B, B}}},
    {"two restarts both go back to the one move-to",
     {{{2, 2}, {8, 2}, {8, 8}, {2, 8}}, {M, L | C, L | C, L}},
     {{{2, 2}, {8, 2}, {2, 2}, {8, 8}, {2, 2}, {2, 8}}, {M, L | C, M, L | C, M, L}}},
    {"second figure's own move-to",
     {{{0, 0}, {5, 0}, {5, 5}, {7, 7}, {8, 8}}, {M, L, L | C, M, L}},
     {{{0, 0}, {5, 0}, {5, 5}, {7, 7}, {8, 8}}, {M, L, L | C, M, L}}},
    {"first point no move-to: nothing, as painting draws nothing", {{{0, 0}, {5, 0}}, {L, L}}, {}},
    {"Bézier points not in threes", {{{0, 0}, {5, 0}, {5, 5}}, {M, B, B}}, {}},
    {"close flag inside a run", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {M, B | C, B, B}}, {}},
    {"closed move-to", {{{0, 0}, {1, 0}}, {M | C, L}}, {}},
    {"unknown kind", {{{0, 0}, {1, 0}}, {M, 8}}, {}},
};

TEST(FromStore, ReplaysAsPaintingDoes)
{
    for (const FromCase& c : kFromCases) {
        SCOPED_TRACE(c.name);
        // The count comes from the points alone, so a row needs as many kinds as points.
        const Figures got = FromStore(c.store.points.data(), c.store.kinds.data(),
                                      static_cast<std::int32_t>(c.store.points.size()));
        EXPECT_EQ(got, figuresOf(c.figures));
        // Holds for the refused rows too, since empty figures count as well-formed.
        EXPECT_TRUE(IsWellFormed(got));
    }
}

// The arrays are valid, so only the count can empty the result. With a count of 1 the lone move-to
// is kept, whereas ToStore drops a figure of one point.
TEST(FromStore, CountBelowOneGivesNoFigures)
{
    const TPoint p[] = {{1, 1}, {2, 2}};
    const std::uint8_t k[] = {M, L};
    EXPECT_TRUE(FromStore(p, k, 0).points.empty());
    EXPECT_TRUE(FromStore(p, k, -1).points.empty());
    EXPECT_EQ(FromStore(p, k, 1).points.size(), 1u);
}

struct ToCase {
    const char* name;
    Figures figures;
    Store store;
};

// Rounding comes before dropping, with halves going away from zero: 9.5 gives 10 and -0.5 gives
// -1. So (0.3, 0.2) lands on (0,0), the point before it, and its line goes. Likewise (4, 4.2) and
// (8, 7.9) become (4,4) and (8,8), on one line with (0,0), so that closed figure encloses nothing
// and is dropped whole.
const ToCase kToCases[] = {
    {"rounded to the nearest pixel",
     {{{0.4, 0.6}, {9.5, -0.5}, {9.49, 9.51}}, {M, L, L | C}},
     {{{0, 1}, {10, -1}, {9, 10}}, {M, L, L | C}}},
    {"line of no length after rounding is dropped",
     {{{0, 0}, {0.3, 0.2}, {9, 0}, {9, 9}}, {M, L, L, L | C}},
     {{{0, 0}, {9, 0}, {9, 9}}, {M, L, L | C}}},
    {"the dropped line's close flag moves back",
     {{{0, 0}, {9, 0}, {9, 9}, {9.2, 9.1}}, {M, L, L, L | C}},
     {{{0, 0}, {9, 0}, {9, 9}}, {M, L, L | C}}},
    {"closed figure's last line back to its start is left to the close flag",
     {{{0, 0}, {9, 0}, {9, 9}, {0, 0}}, {M, L, L, L | C}},
     {{{0, 0}, {9, 0}, {9, 9}}, {M, L, L | C}}},
    {"open figure keeps its line back to the start",
     {{{0, 0}, {9, 0}, {9, 9}, {0, 0}}, {M, L, L, L}},
     {{{0, 0}, {9, 0}, {9, 9}, {0, 0}}, {M, L, L, L}}},
    {"curve ending on the start stays",
     {{{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}}, {M, L, B, B, B | C}},
     {{{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}}, {M, L, B, B, B | C}}},
    {"curve that rounds to one point is dropped",
     {{{0, 0}, {9, 0}, {9.2, 0.1}, {8.9, -0.2}, {9.1, 0.3}, {9, 9}}, {M, L, B, B, B, L | C}},
     {{{0, 0}, {9, 0}, {9, 9}}, {M, L, L | C}}},
    {"curve with only its end on its start stays a curve",
     {{{0, 0}, {0, 0}, {5, 5}, {9, 0}}, {M, B, B, B | C}},
     {{{0, 0}, {0, 0}, {5, 5}, {9, 0}}, {M, B, B, B | C}}},
    {"closed figure that collapses to a line is dropped, the next kept",
     {{{0, 0}, {4, 4.2}, {8, 7.9}, {20, 20}, {30, 20}, {30, 30}}, {M, L, L | C, M, L, L | C}},
     {{{20, 20}, {30, 20}, {30, 30}}, {M, L, L | C}}},
    {"open figure on one line stays: it strokes",
     {{{0, 0}, {4, 4}, {8, 8}}, {M, L, L}},
     {{{0, 0}, {4, 4}, {8, 8}}, {M, L, L}}},
    {"figure of one point is dropped", {{{3, 3}, {5, 5}, {6, 5}}, {M, M, L}}, {{{5, 5}, {6, 5}}, {M, L}}},
    {"coordinates past 32 bits saturate",
     {{{-1e12, 0}, {1e12, 0}, {0, 1e12}}, {M, L, L | C}},
     {{{INT32_MIN, 0}, {INT32_MAX, 0}, {0, INT32_MAX}}, {M, L, L | C}}},
    {"not well-formed: nothing", {{{0, 0}, {1, 1}}, {M, B}}, {}},
};

TEST(ToStore, RoundsAndDropsWhatEnclosesNothing)
{
    for (const ToCase& c : kToCases) {
        SCOPED_TRACE(c.name);
        // Starts with a point that no row expects first, so leftover content would show as a
        // difference.
        Store got{{{1, 2}}, {M}};  // replaced, not appended to
        ToStore(c.figures, got.points, got.kinds);
        // Store has no printer for gtest, so describe spells out what came back.
        EXPECT_EQ(got, c.store) << describe(got);
    }
}

TEST(IsWellFormed, RefusesWhatPaintingRefusesAndNonFiniteCoordinates)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { const char* name; Figures f; bool ok; };
    // Each refused row breaks one rule and is otherwise valid, so a failure points at the rule
    // that was missed.
    const Case cases[] = {
        {"empty", {}, true},
        {"square", {{{0, 0}, {1, 0}, {1, 1}}, {M, L, L | C}}, true},
        {"arrays of two lengths", {{{0, 0}, {1, 0}}, {M}}, false},
        {"infinite coordinate", {{{0, 0}, {inf, 0}}, {M, L}}, false},
        {"NaN coordinate", {{{0, 0}, {1, nan}}, {M, L}}, false},
        {"no move-to first", {{{0, 0}, {1, 0}}, {L, L}}, false},
        {"curve cut short", {{{0, 0}, {1, 0}, {1, 1}}, {M, B, B | C}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsWellFormed(c.f), c.ok);
    }
}

}  // namespace
}  // namespace pathedit::geometry
