// Mouse events reach the editor in client coordinates; the window ends a drag
// when it loses the capture, and a storm of moves only asks for repaints.
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

#include "paint_counter.h"
#include "ui/Unit1.h"
#include "ui/mouse_input.h"

namespace {

/// A shown window with a generated outline in edit mode.
class EditingWindow : public ::testing::Test {
protected:
    // gtest builds a new fixture for every test, so each one starts with its own window and no
    // drag or edit carried over.
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();

    void SetUp() override
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The order matters: the outline is generated first, then edit mode is switched on, and
        // the assertions below hold both results before a test sends any event.
        form->Button1Click();
        form->Button2Click();
        ASSERT_TRUE(form->Editor().FIsEdit);
        // With more than ten points, the first, middle and last indices that the tests press on
        // are different points.
        ASSERT_GT(form->Editor().FPointCount, 10);
    }
    // A live, read-only view: each call sees what the latest event did, and the tests change
    // points only through the window.
    const pathedit::EditorState& s() const { return form->Editor(); }
    // Returns a copy, so a position taken before a drag keeps its value while the point itself
    // moves.
    QPoint pointAt(int i) const { return {s().FPointArray[i].X, s().FPointArray[i].Y}; }
};

TEST_F(EditingWindow, PressMoveReleaseDragAPointInClientCoordinates)
{
    const int last = s().FPointCount - 1;
    const QPoint start = pointAt(last);
    const TPoint other = s().FPointArray[0];
    // The press is off the point's centre on purpose. Two right and three up is still inside the
    // handle square, which spans X-3 to X+2 and Y-3 to Y+2.
    QTest::mousePress(form.get(), Qt::LeftButton, {}, start + QPoint(2, -3));
    EXPECT_TRUE(s().FMoveFlag);
    EXPECT_EQ(s().FPointNumber, last);
    struct Move { const char* name; QPoint to; };
    const Move moves[] = {
        {"inside", {300, 300}},
        {"over the title bar", {20, -15}},
        {"left of the window", {-40, 100}},
        {"beyond the client size", {900, 700}},
    };
    // The client area is 655 by 409, so three of these targets lie outside it. The point must take
    // them unclamped, negative values included, and land exactly under the cursor: the (2, -3)
    // offset of the press is not kept.
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        QTest::mouseMove(form.get(), m.to);
        EXPECT_EQ(pointAt(last), m.to);
    }
    // Released where the last move ended, so the expected position is the same whether or not a
    // release also moves the point.
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, QPoint(900, 700));
    EXPECT_FALSE(s().FMoveFlag);
    QTest::mouseMove(form.get(), QPoint(10, 10));
    EXPECT_EQ(pointAt(last), QPoint(900, 700)) << "no move after the release";
    EXPECT_EQ(s().FPointArray[0], other);
}

TEST_F(EditingWindow, RightReleaseWithLeftStillDownEndsTheDrag)
{
    const QPoint start = pointAt(0);
    QTest::mousePress(form.get(), Qt::LeftButton, {}, start);
    QTest::mousePress(form.get(), Qt::RightButton, {}, start);
    // Only the right button goes up here. The drag must end although the left one, which began it,
    // is still held.
    QTest::mouseRelease(form.get(), Qt::RightButton, {}, start);
    EXPECT_FALSE(s().FMoveFlag);
    QTest::mouseMove(form.get(), start + QPoint(50, 50));
    EXPECT_EQ(pointAt(0), start);
    // Lets go of the left button as well, so that no button stays pressed when the test ends.
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, start + QPoint(50, 50));
}

TEST_F(EditingWindow, DoubleClicksSecondPressPicksLikeAnyPress)
{
    const QPoint target = pointAt(s().FPointCount / 2);
    // Sends press, release, second press and release at one spot; Qt delivers the second press as
    // a double-click event. The picked index is read after the final release, so it has to outlive
    // the drag.
    QTest::mouseDClick(form.get(), Qt::LeftButton, {}, target);
    EXPECT_EQ(s().FPointNumber, s().FPointCount / 2);
}

// Deactivation or hiding while the left button is down cancels the capture;
// the drag ends as a left release would end it.
TEST_F(EditingWindow, LosingTheCaptureMidDragEndsIt)
{
    // Captureless lambdas convert to this plain function pointer. They return void, as ASSERT_TRUE
    // requires, and a failed assertion inside one leaves only the lambda, not the test.
    struct Case { const char* name; void (*lose)(TForm1&); };
    const Case cases[] = {
        {"deactivated", [](TForm1& w) {
             QEvent deactivate(QEvent::WindowDeactivate);
             // sendEvent delivers before it returns, so the flag can be checked without running
             // the event loop.
             QApplication::sendEvent(&w, &deactivate);
         }},
        {"hidden", [](TForm1& w) {
             w.hide();
             // Shown again because the moves that follow need a visible window to go to.
             w.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->Button1Click();
        const QPoint start = pointAt(0);
        QTest::mousePress(form.get(), Qt::LeftButton, {}, start);
        QTest::mouseMove(form.get(), start + QPoint(5, 5));
        ASSERT_TRUE(s().FMoveFlag);
        c.lose(*form);
        EXPECT_FALSE(s().FMoveFlag);
        QTest::mouseMove(form.get(), start + QPoint(40, 40));
        // The point keeps the (5, 5) it was dragged before the loss: it neither jumps back to its
        // start nor follows the later move to (40, 40).
        EXPECT_EQ(pointAt(0), start + QPoint(5, 5)) << "moves after the loss change nothing";
        // Ends the press of this case, so that the next one can begin with a fresh press.
        QTest::mouseRelease(form.get(), Qt::LeftButton, {}, start + QPoint(40, 40));
    }
}

// Hidden mid-drag while another window is active, so that no deactivation
// comes: the hiding alone cancels the capture and ends the drag.
TEST_F(EditingWindow, HidingTheWindowMidDragEndsItWhenItIsNotActive)
{
    QWidget other;
    other.resize(50, 50);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QApplication::setActiveWindow(&other);
    // If the form were active, hiding it could also bring a deactivation, and the test could not
    // tell which of the two ended the drag. The same check is repeated after the press.
    ASSERT_FALSE(form->isActiveWindow());
    const QPoint start = pointAt(0);
    QTest::mousePress(form.get(), Qt::LeftButton, {}, start);
    QTest::mouseMove(form.get(), start + QPoint(5, 5));
    ASSERT_TRUE(s().FMoveFlag);
    ASSERT_FALSE(form->isActiveWindow()) << "the press did not activate the window";
    form->hide();
    EXPECT_FALSE(s().FMoveFlag);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseMove(form.get(), start + QPoint(40, 40));
    EXPECT_EQ(pointAt(0), start + QPoint(5, 5)) << "moves after the hiding change nothing";
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, start + QPoint(40, 40));
}

// Each move only asks for a repaint; Qt then paints once the queue is empty,
// and that picture shows the last position.
TEST_F(EditingWindow, AStormOfMovesOnlyAsksForRepaintsAndTheNextShowsTheLast)
{
    // Delivers the repaints still pending from showing the window and generating the outline, so
    // that they are not counted below.
    QCoreApplication::processEvents();
    PaintCounter counter;
    form->installEventFilter(&counter);
    const QPoint start = pointAt(0);
    QTest::mousePress(form.get(), Qt::LeftButton, {}, start);
    constexpr int kMoves = 2000;
    // The targets stay within x 100 to 399 and y 100 to 299, inside the client area. Nothing here
    // runs the event loop, so requested repaints wait; a handler that painted at once would raise
    // the count.
    for (int i = 1; i <= kMoves; ++i) QTest::mouseMove(form.get(), QPoint(100 + i % 300, 100 + i % 200));
    EXPECT_EQ(counter.paints, 0) << "moves only ask for repaints";
    QCoreApplication::processEvents();
    // A lower bound, since Qt merges pending requests but need not deliver exactly one paint
    // event.
    EXPECT_GE(counter.paints, 1) << "the asked-for repaint comes";
    // The loop's final target again: 2000 % 300 is 200 and 2000 % 200 is 0, which gives (300,
    // 100).
    const QPoint last(100 + kMoves % 300, 100 + kMoves % 200);
    EXPECT_EQ(pointAt(0), last);
    // Grabbing makes the window paint itself, so it comes after the paint counts have been read.
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(shot.pixel(last), 0xFF000000u) << "the handle is drawn at the last position";
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, last);
    form->removeEventFilter(&counter);
}

TEST(MouseInput, CoordinatesArePixelsInTheSixteenBitRange)
{
    struct Case { qreal in; std::int32_t out; };
    const Case cases[] = {{10.0, 10},     {10.7, 10},      {-0.5, -1},       {-32768.0, -32768},
                          {-40000, -32768}, {32767.9, 32767}, {1e12, 32767},
                          {std::numeric_limits<qreal>::quiet_NaN(), 0}};
    // Fractions round down, not towards zero: -0.5 gives -1. Values beyond the range stop at its
    // ends, so 1e12 gives 32767, and NaN, which compares false with both bounds, gives 0.
    for (const Case& c : cases) EXPECT_EQ(pathedit::ToClientCoordinate(c.in), c.out) << c.in;
}

TEST(MouseInput, ButtonsAndShiftState)
{
    EXPECT_EQ(pathedit::ToMouseButton(Qt::LeftButton), mbLeft);
    EXPECT_EQ(pathedit::ToMouseButton(Qt::RightButton), mbRight);
    EXPECT_EQ(pathedit::ToMouseButton(Qt::MiddleButton), mbMiddle);
    // A button without a counterpart yields an empty optional instead of being reported as one of
    // the three.
    EXPECT_FALSE(pathedit::ToMouseButton(Qt::BackButton).has_value());
    // The last argument marks a double click, which neither the modifiers nor the buttons can
    // express.
    const TShiftState s = pathedit::ToShiftState(Qt::ShiftModifier | Qt::ControlModifier,
                                                 Qt::LeftButton | Qt::MiddleButton, true);
    EXPECT_TRUE(s.Contains(ssShift));
    EXPECT_TRUE(s.Contains(ssCtrl));
    EXPECT_FALSE(s.Contains(ssAlt));
    EXPECT_TRUE(s.Contains(ssLeft));
    EXPECT_TRUE(s.Contains(ssMiddle));
    EXPECT_FALSE(s.Contains(ssRight));
    EXPECT_TRUE(s.Contains(ssDouble));
    EXPECT_FALSE(pathedit::ToShiftState({}, {}, false).Contains(ssDouble));
}

}  // namespace
