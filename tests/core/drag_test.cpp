// A picked point follows the pointer until any release ends the drag.
#include <climits>

#include "editor_fixture.h"

namespace pathedit::test {
namespace {

TEST_F(EditorTest, DraggedPointTakesEachPointerPositionUnclamped)
{
    editing({{100, 100}, {150, 100}, {150, 150}});
    s.FPointKindArray[2] = PT_LINETO | PT_CLOSEFIGURE;
    press(152, 98);  // off-centre: the first move snaps the point under the pointer

    const TPoint moves[] = {{160, 90}, {-5, -40}, {32767, -32768}, {INT_MIN, INT_MAX}, {300, 200}};
    int expectedRepaints = 0;
    for (TPoint m : moves) {
        SCOPED_TRACE(::testing::Message() << m.X << "," << m.Y);
        move(m.X, m.Y);
        EXPECT_EQ(s.FPointArray[1], m);
        EXPECT_EQ(host.repaints, ++expectedRepaints);
    }
    release();
    EXPECT_EQ(s.FPointArray[0], (TPoint{100, 100}));
    EXPECT_EQ(s.FPointArray[2], (TPoint{150, 150}));
    const std::uint8_t kinds[] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.FPointKindArray[i], kinds[i]) << "kinds never change";
    EXPECT_EQ(host.repaints, expectedRepaints) << "a release never repaints";
    EXPECT_EQ(host.calls.back(), "free");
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
    }
}

}  // namespace
}  // namespace pathedit::test
