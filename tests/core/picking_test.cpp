// Which point a left press picks, and when a press is ignored.
#include <cctype>
#include <climits>
#include <ostream>
#include <string>

#include "editor_fixture.h"

namespace pathedit::test {
namespace {

//   0:(100,100)  1:(103,100)  2:(200,200)  3:(200,200)  4:(300,100)
//   hit square of a point: x-4 .. x+3 by y-4 .. y+3
//
//        96  100 103 107
//         |---0---|          point 0's square: 96..103
//             |---1---|      point 1's square: 99..106
struct PressCase {
    const char* name;
    std::int32_t x, y;
    // Expected FPointNumber after the press: an index into the points the test stores, or -1 for a
    // miss.
    std::int32_t picked;
};
const PressCase kPressCases[] = {
    {"on the point", 100, 100, 0},
    {"left edge x-4 inside", 96, 100, 0},
    {"top edge y-4 inside", 100, 96, 0},
    {"bottom-right corner x+3,y+3 inside", 103, 103, 0},
    {"left of the square x-5", 95, 100, -1},
    {"above the square y-5", 100, 95, -1},
    {"overlap: lower index wins", 101, 100, 0},
    {"x+4 outside 0, inside 1", 104, 100, 1},
    {"right edge of 1 x+4 outside", 107, 100, -1},
    {"y+4 outside", 100, 104, -1},
    {"duplicate position: lower index", 200, 200, 2},
    {"duplicate: the higher twin never wins", 203, 203, 2},
    {"between handles", 150, 150, -1},
    {"x+4 of point 4 outside", 304, 100, -1},
    {"negative coordinates", -100, -100, -1},
};

// The row's name, for GoogleTest's messages.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

// Each row runs as its own test on a fresh fixture, so no pick, flag or host call carries over
// from another row.
class Press : public EditorTest, public ::testing::WithParamInterface<PressCase> {};

// The first point, in index order, whose hit square holds the press.
TEST_P(Press, PicksTheFirstHit)
{
    const PressCase& c = GetParam();
    // The order fixes the indices the table expects. Points 2 and 3 coincide, so a scan that kept
    // the last hit would report 3 where the table wants 2.
    editing({{100, 100}, {103, 100}, {200, 200}, {200, 200}, {300, 100}});
    press(c.x, c.y);
    EXPECT_EQ(s.FPointNumber, c.picked);
    // The flag starts out false here. A miss does not clear a flag that is already set, as
    // AMissResetsThePickButKeepsTheDragFlag shows.
    EXPECT_EQ(s.FMoveFlag, c.picked != -1);
    if (c.picked == -1) {
        EXPECT_TRUE(host.calls.empty());
    } else {
        // The numbers are RecordingHost's default outer rectangle and must change with it.
        // Comparing the whole list also rules out a second confinement or an early "free".
        EXPECT_EQ(host.calls, std::vector<std::string>{"confine 100,50,771,504"});
    }
    EXPECT_EQ(host.repaints, 0) << "a press never repaints";
    EXPECT_TRUE(host.damaged.empty()) << "a press never repaints";
}

INSTANTIATE_TEST_SUITE_P(HitSquare, Press, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique: "left edge x-4 inside" becomes
                             // "left_edge_x_4_inside". Two rows whose names differ only in
                             // punctuation would collide.
                             std::string n = info.param.name;
                             // std::isalnum is undefined for negative values other than EOF, hence
                             // the cast to unsigned char where char may be signed.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Ignored presses change nothing at all, FPointNumber included.
TEST_F(EditorTest, PressIsIgnoredBeforeAnOutlineForOtherButtonsAndOutsideEditMode)
{
    struct Case { const char* name; bool start; TMouseButton button; bool edit; };
    const Case cases[] = {
        {"before any outline", true, mbLeft, true},
        {"right button", false, mbRight, true},
        {"middle button", false, mbMiddle, true},
        {"edit mode off", false, mbLeft, false},
        {"everything wrong", true, mbRight, false},
    };
    // The point lies right under the press below, so only the button and the two flags can keep it
    // from being picked.
    load({{10, 10}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.FStartFlag = c.start;
        s.FIsEdit = c.edit;
        // 7 is neither the hit's 0 nor the miss's -1, so finding it unchanged shows that the press
        // ended before it wrote any result.
        s.FPointNumber = 7;
        press(10, 10, c.button);
        EXPECT_EQ(s.FPointNumber, 7);
        EXPECT_FALSE(s.FMoveFlag);
        EXPECT_TRUE(host.calls.empty());
    }
}

TEST_F(EditorTest, AMissResetsThePickButKeepsTheDragFlag)
{
    editing({{10, 10}});
    // A drag of point 0 set up by hand: without a real press the host's call list stays empty for
    // the check at the end.
    s.FMoveFlag = true;
    s.FPointNumber = 0;
    press(500, 500);
    EXPECT_EQ(s.FPointNumber, -1);
    EXPECT_TRUE(s.FMoveFlag);
    // The drag flag is still set, so the index -1 is all that tells this move to leave the points
    // alone.
    move(20, 20);
    EXPECT_EQ(s.FPointArray[0], (TPoint{10, 10})) << "no point follows after a miss";
    EXPECT_EQ(host.repaints, 0);
    EXPECT_TRUE(host.damaged.empty());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(EditorTest, SecondPressOfADoubleClickPicksLikeAnyPress)
{
    editing({{10, 10}, {40, 40}});
    press(10, 10);
    release();
    press(40, 40, mbLeft, TShiftState{} | ssDouble | ssLeft);
    EXPECT_EQ(s.FPointNumber, 1);
    EXPECT_TRUE(s.FMoveFlag);
    // Confine, free, confine: the second press confines the pointer again.
    EXPECT_EQ(host.calls.size(), 3u);
}

TEST_F(EditorTest, ConfinementIsTheOuterRectangleAtPressTime)
{
    editing({{10, 10}});
    host.outer = {1, 2, 3, 4};
    press(10, 10);
    release();
    // The rectangle changes between two presses on the same point, so one remembered from the
    // first press would show up as a repeated 1,2,3,4. Negative edges must come through unchanged.
    host.outer = {-20, -30, 640, 480};
    press(10, 10);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"confine 1,2,3,4", "free",
                                                    "confine -20,-30,640,480"}));
}

// Points and presses at the ends of the 32-bit range: the square is computed
// without wrapping, so only a real neighbour hits.
TEST_F(EditorTest, HitSquareDoesNotWrapAtThe32BitLimits)
{
    struct Case { const char* name; TPoint point, press; bool hit; };
    // In wrapping 32-bit arithmetic INT_MAX + 4 becomes INT_MIN + 3, and a press on the point
    // itself would miss. Wrapped differences fail the other way: INT_MAX - INT_MIN becomes -1,
    // which looks like a close neighbour, and the last two rows catch that.
    const Case cases[] = {
        {"point at min, pressed on it", {INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}, true},
        {"point at min+1, press at min", {INT_MIN + 1, 0}, {INT_MIN, 0}, true},
        {"point at max, pressed on it", {INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, true},
        {"point at max, press at max-4", {INT_MAX, 0}, {INT_MAX - 4, 0}, true},
        {"point at max-3, press at max", {INT_MAX - 3, 0}, {INT_MAX, 0}, true},
        {"point at max-4, press at max: x+4", {INT_MAX - 4, 0}, {INT_MAX, 0}, false},
        {"point at min, press at max", {INT_MIN, 0}, {INT_MAX, 0}, false},
        {"point at max, press at min", {INT_MAX, 0}, {INT_MIN, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editing({c.point});
        press(c.press.X, c.press.Y);
        EXPECT_EQ(s.FPointNumber, c.hit ? 0 : -1);
        release();
    }
}

// Counts at and past the array ends: the scan stops at the capacity and a
// negative count holds no points.
TEST_F(EditorTest, PickScansOnlyTheUsableEntries)
{
    struct Case { const char* name; std::int32_t count; std::int32_t lastPicked; };
    // The only point under the press is the last entry, 65535. A count of 65537 is cut to the
    // capacity of 65536, so the scan still ends on that entry.
    const Case cases[] = {
        {"count -1", -1, -1},
        {"count 0", 0, -1},
        {"most negative count", INT32_MIN, -1},
        {"full store", 65536, 65535},
        {"count beyond the arrays", 65537, 65535},
        {"largest count", INT32_MAX, 65535},
    };
    s.FIsEdit = true;
    s.FStartFlag = false;
    // The filler's squares are far from (5,5), so a pick of 65535 proves that the scan passed
    // every earlier entry and reached the last.
    for (std::int32_t i = 0; i < kPointCapacity; ++i) s.FPointArray[i] = {-1000, -1000};
    s.FPointArray[kPointCapacity - 1] = {5, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the count differs between cases; the stored points stay, so a count of 0 or below
        // must hide a point that is really there.
        s.FPointCount = c.count;
        press(5, 5);
        EXPECT_EQ(s.FPointNumber, c.lastPicked);
        release();
    }
}

}  // namespace
}  // namespace pathedit::test
