// A picked point follows the pointer until any release ends the drag.
#include <climits>

#include "editor_fixture.h"

namespace pathedit::test {
namespace {

//   0 (100,100) ---- 1 (150,100)        point 1 is dragged; its segments run
//                     |                  to 0 and to 2, and the close flag on 2
//                    2 (150,150)         closes the figure back to 0
// Each move asks for the bounds of 0, 2 and the point before and after the
// move, grown by the reach of 4 (more than the grab of 3), nothing of the
// whole window; at the 32-bit ends the rectangle saturates.
TEST_F(EditorTest, DraggedPointTakesEachPointerPositionUnclampedAndAsksForItsDamage)
{
    editing({{100, 100}, {150, 100}, {150, 150}});
    s.FPointKindArray[2] = PT_LINETO | PT_CLOSEFIGURE;
    press(152, 98);  // off-centre: the first move snaps the point under the pointer

    struct Move { TPoint to; TRect damage; };
    const Move moves[] = {
        {{160, 90}, {96, 86, 165, 155}},               // from (150,100)
        {{-5, -40}, {-9, -44, 165, 155}},              // from (160,90)
        {{32767, -32768}, {-9, -32772, 32772, 155}},   // from (-5,-40)
        {{INT_MIN, INT_MAX}, {INT_MIN, -32772, 32772, INT_MAX}},
        {{300, 200}, {INT_MIN, 96, 305, INT_MAX}},     // back from the far corner
    };
    std::vector<TRect> expected;
    for (const Move& m : moves) {
        SCOPED_TRACE(::testing::Message() << m.to.X << "," << m.to.Y);
        move(m.to.X, m.to.Y);
        EXPECT_EQ(s.FPointArray[1], m.to);
        expected.push_back(m.damage);
        EXPECT_EQ(host.damaged, expected);
    }
    EXPECT_EQ(host.repaints, 0) << "a drag step never repaints the whole window";
    release();
    EXPECT_EQ(s.FPointArray[0], (TPoint{100, 100}));
    EXPECT_EQ(s.FPointArray[2], (TPoint{150, 150}));
    const std::uint8_t kinds[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.FPointKindArray[i], kinds[i]) << "kinds never change";
    EXPECT_EQ(host.damaged, expected) << "a release never repaints";
    EXPECT_EQ(host.calls.back(), "free");
}

// A drag that goes on after a smaller outline was stored moves an entry past
// the count: nothing of it is drawn, so nothing is asked to be repainted.
TEST_F(EditorTest, DragOfAnEntryPastTheCountAsksForNothing)
{
    editing({{10, 10}, {20, 20}, {30, 30}});
    press(30, 30);
    load({{10, 10}});
    move(40, 40);
    EXPECT_EQ(s.FPointArray[2], (TPoint{40, 40}));
    ASSERT_EQ(host.damaged.size(), 1u);
    EXPECT_EQ(host.damaged[0], TRect{});
    EXPECT_EQ(host.repaints, 0);
}

TEST_F(EditorTest, MovesOutsideADragChangeNothing)
{
    struct Case { const char* name; bool start, move; std::int32_t number; };
    const Case cases[] = {
        {"before any outline", true, true, 0},
        {"no drag", false, false, 0},
        {"drag flag with no pick", false, true, -1},
    };
    editing({{10, 10}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.FStartFlag = c.start;
        s.FMoveFlag = c.move;
        s.FPointNumber = c.number;
        move(99, 99);
        EXPECT_EQ(s.FPointArray[0], (TPoint{10, 10}));
        EXPECT_EQ(host.repaints, 0);
        EXPECT_TRUE(host.damaged.empty());
    }
}

// A drag keeps going with edit mode turned off mid-way: moves do not look at it.
TEST_F(EditorTest, DragIgnoresEditModeOnceStarted)
{
    editing({{10, 10}});
    press(10, 10);
    Button2Click(s, host);
    move(30, 40);
    EXPECT_EQ(s.FPointArray[0], (TPoint{30, 40}));
}

TEST_F(EditorTest, AnyButtonsReleaseEndsTheDragAndKeepsThePick)
{
    for (TMouseButton b : {mbLeft, mbRight, mbMiddle}) {
        SCOPED_TRACE(static_cast<int>(b));
        editing({{10, 10}, {50, 50}});
        press(50, 50);
        move(60, 60);
        release(b);  // for right and middle, the left button is still down
        EXPECT_FALSE(s.FMoveFlag);
        EXPECT_EQ(s.FPointNumber, 1);
        EXPECT_FALSE(host.confined);
        move(70, 70);
        EXPECT_EQ(s.FPointArray[1], (TPoint{60, 60})) << "no move after the release";
    }
}

// A right or middle press during a drag changes nothing; its release ends the drag.
TEST_F(EditorTest, OtherButtonPressDuringADragIsIgnoredItsReleaseIsNot)
{
    editing({{10, 10}});
    press(10, 10);
    press(10, 10, mbRight);
    EXPECT_TRUE(s.FMoveFlag);
    move(20, 20);
    EXPECT_EQ(s.FPointArray[0], (TPoint{20, 20}));
    release(mbRight);
    move(30, 30);
    EXPECT_EQ(s.FPointArray[0], (TPoint{20, 20}));
    release(mbLeft);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"confine 100,50,771,504", "free", "free"}));
}

TEST_F(EditorTest, ReleaseFreesThePointerInEveryState)
{
    struct Case { const char* name; bool start, edit, move; };
    const Case cases[] = {
        {"empty", true, false, false},
        {"outline", false, false, false},
        {"editing", false, true, false},
        {"dragging", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        s.FStartFlag = c.start;
        s.FIsEdit = c.edit;
        s.FMoveFlag = c.move;
        release(mbRight);
        EXPECT_FALSE(s.FMoveFlag);
        EXPECT_EQ(host.calls, std::vector<std::string>{"free"});
        EXPECT_EQ(host.repaints, 0);
        EXPECT_TRUE(host.damaged.empty());
    }
}

}  // namespace
}  // namespace pathedit::test
