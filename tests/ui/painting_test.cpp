// What a repaint draws: the outline filled by the alternate rule and stroked
// 2 px black, handle squares in edit mode, clipping, and the empty cases.
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "core/editor_events.h"
#include "core/path_store.h"
#include "paint_image.h"
#include "tests/core/recording_host.h"
#include "ui/Unit1.h"
#include "ui/outline_generation.h"

namespace pathedit::test {
namespace {

/// A canvas on an unshown window and a generated outline.
class Painting : public ::testing::Test {
protected:
    QWidget window;
    TCanvas canvas{window};
    std::unique_ptr<EditorState> state = std::make_unique<EditorState>();
    EditorState& s = *state;
    RecordingHost host;

    void SetUp() override
    {
        InitEditorState(s);
        GenerateOutline(canvas, s);
    }
    /// Bounding box of figures [first, last] (figure indices, each starting at a move-to).
    QRect figureBox(int first, int last) const
    {
        QRect box;
        int figure = -1;
        for (std::int32_t i = 0; i < s.FPointCount; ++i) {
            if (s.FPointKindArray[i] == PT_MOVETO) ++figure;
            if (figure >= first && figure <= last)
                box |= QRect(s.FPointArray[i].X, s.FPointArray[i].Y, 1, 1);
        }
        return box;
    }
    void drag(TPoint from, TPoint to)
    {
        FormMouseDown(s, host, mbLeft, {}, from.X, from.Y);
        FormMouseMove(s, host, {}, to.X, to.Y);
        FormMouseUp(s, host, mbLeft, {}, to.X, to.Y);
    }
};

TEST_F(Painting, FillsTheLettersStrokesTheirEdgesAndLeavesTheCounterOpen)
{
    const QImage image = paintToImage(canvas, s);
    const QRgb bg = backgroundPixel();
    // The T (first figure): a row through its stem crosses edge, fill, edge.
    const QRect t = figureBox(0, 0);
    const int stemRow = t.top() + t.height() * 3 / 4;
    EXPECT_EQ(runsAlongRow(image, stemRow, t.left() - 5, t.right() + 5),
              (std::vector<QRgb>{bg, kBlackPixel, kFillPixel, kBlackPixel, bg}));
    // The stem's edges are vertical: the 2-pixel pen covers two columns at each.
    const auto runs = runLengthsAlongRow(image, stemRow, t.left() - 5, t.right() + 5);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[1].second, 2) << "left edge of the stem";
    EXPECT_EQ(runs[3].second, 2) << "right edge of the stem";
    // The O (next two figures): a row through its middle also crosses the counter.
    const QRect o = figureBox(1, 2);
    EXPECT_EQ(runsAlongRow(image, o.center().y(), o.left() - 5, o.right() + 5),
              (std::vector<QRgb>{bg, kBlackPixel, kFillPixel, kBlackPixel, bg, kBlackPixel, kFillPixel,
                                 kBlackPixel, bg}));
}

// Edit mode adds exactly a black square Xi-3 .. Xi+2 by Yi-3 .. Yi+2 on every
// point and changes no other pixel.
TEST_F(Painting, EditModeAddsASixBySixSquareOnEveryPointAndNothingElse)
{
    const QImage plain = paintToImage(canvas, s);
    s.FIsEdit = true;
    const QImage handles = paintToImage(canvas, s);
    QImage inSquare(plain.size(), QImage::Format_Mono);
    inSquare.fill(0);
    for (std::int32_t i = 0; i < s.FPointCount; ++i) {
        for (int y = s.FPointArray[i].Y - 3; y <= s.FPointArray[i].Y + 2; ++y)
            for (int x = s.FPointArray[i].X - 3; x <= s.FPointArray[i].X + 2; ++x)
                if (inSquare.rect().contains(x, y)) inSquare.setPixel(x, y, 1);
    }
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (inSquare.pixelIndex(x, y)) {
                ASSERT_EQ(handles.pixel(x, y), kBlackPixel) << x << "," << y;
                changed += plain.pixel(x, y) != kBlackPixel;
            } else {
                ASSERT_EQ(handles.pixel(x, y), plain.pixel(x, y)) << "outside every square: " << x << "," << y;
            }
        }
    }
    EXPECT_GT(changed, 20 * s.FPointCount) << "the squares are not already in the plain picture";
}

TEST_F(Painting, BrushIsLeftAsThePaintLastSetIt)
{
    paintToImage(canvas, s);
    EXPECT_EQ(canvas.Brush.Color, kOutlineFill);
    EXPECT_EQ(canvas.Brush.Style, bsSolid);
    EXPECT_EQ(canvas.Pen.Width, 2);
    s.FIsEdit = true;
    paintToImage(canvas, s);
    EXPECT_EQ(canvas.Brush.Color, clBlack);
}

TEST_F(Painting, NothingIsDrawnBeforeAnOutlineOrWithoutPoints)
{
    QImage blank(655, 409, QImage::Format_RGB32);
    blank.fill(backgroundPixel());
    struct Case { const char* name; bool start; std::int32_t count; };
    const Case cases[] = {{"before the first outline", true, 96}, {"failed retrieval", false, -1},
                          {"empty path", false, 0}};
    s.FIsEdit = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.FStartFlag = c.start;
        s.FPointCount = c.count;
        EXPECT_EQ(paintToImage(canvas, s), blank);
    }
}

//        0
//     4     1        a pentagon whose points are dragged into star order:
//      3   2         the centre is then enclosed twice and left empty
TEST_F(Painting, SelfCrossingAfterDragsLeavesTheDoublyCoveredRegionEmpty)
{
    auto vertex = [](int k) {
        const double a = -std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
        return TPoint{static_cast<std::int32_t>(std::lround(300 + 150 * std::cos(a))),
                      static_cast<std::int32_t>(std::lround(210 + 150 * std::sin(a)))};
    };
    const TPoint pentagon[] = {vertex(0), vertex(1), vertex(2), vertex(3), vertex(4)};
    const std::uint8_t kinds[] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    StoreOutline(s, 5, pentagon, kinds);
    EXPECT_EQ(paintToImage(canvas, s).pixel(300, 210), kFillPixel) << "convex: the centre is inside once";

    s.FIsEdit = true;
    // Park the points apart first, so that no press lands on two of them.
    for (int k = 1; k < 5; ++k) drag(vertex(k), {20 + 30 * k, 390});
    for (int k = 1; k < 5; ++k) drag({20 + 30 * k, 390}, vertex(2 * k % 5));
    s.FIsEdit = false;
    const QImage star = paintToImage(canvas, s);
    EXPECT_EQ(star.pixel(300, 210), backgroundPixel()) << "centre of the star, enclosed twice";
    EXPECT_EQ(star.pixel(300, 80), kFillPixel) << "a tip of the star, enclosed once";
}

// Where the segment from `inside` (in the image) towards `far` leaves the
// image, on the border rectangle inset by `inset` pixels.
QPointF exitPoint(TPoint inside, TPoint far, double inset)
{
    const double x0 = inside.X, y0 = inside.Y, dx = far.X - x0, dy = far.Y - y0;
    const double left = inset, top = inset, right = 654 - inset, bottom = 408 - inset;
    double t = 1;
    if (dx < 0) t = std::min(t, (left - x0) / dx);
    if (dx > 0) t = std::min(t, (right - x0) / dx);
    if (dy < 0) t = std::min(t, (top - y0) / dy);
    if (dy > 0) t = std::min(t, (bottom - y0) / dy);
    return {x0 + t * dx, y0 + t * dy};
}

// A corner dragged to the ends of the 16-bit range: its two edges run off the
// image along their exact lines, each drawn where it crosses the image's
// border; dragged back, the picture is the one before.
TEST_F(Painting, PointDraggedFarOutsideIsClippedAlongItsEdges)
{
    s.FIsEdit = true;
    const TPoint corner = s.FPointArray[0];
    // The corner's neighbours along the T's outline: the next point, and the
    // figure's last point, from which the close flag draws the closing edge.
    std::int32_t last = 1;
    while (last + 1 < s.FPointCount && s.FPointKindArray[last + 1] != PT_MOVETO) ++last;
    const TPoint neighbours[] = {s.FPointArray[1], s.FPointArray[last]};
    const QImage before = paintToImage(canvas, s);
    for (const TPoint far : {TPoint{-32768, -32768}, TPoint{32767, 32767}, TPoint{-32768, 32767},
                             TPoint{32767, -32768}}) {
        SCOPED_TRACE(::testing::Message() << far.X << "," << far.Y);
        drag(corner, far);
        ASSERT_EQ(s.FPointArray[0], far);
        const QImage image = paintToImage(canvas, s);
        for (const TPoint n : neighbours) {
            SCOPED_TRACE(::testing::Message() << "edge from " << n.X << "," << n.Y);
            const QPointF exit = exitPoint(n, far, 2);
            bool black = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const QPoint p(static_cast<int>(std::lround(exit.x())) + dx,
                                   static_cast<int>(std::lround(exit.y())) + dy);
                    black |= image.rect().contains(p) && image.pixel(p) == kBlackPixel;
                }
            EXPECT_TRUE(black) << "the edge leaves the image near " << exit.x() << "," << exit.y();
        }
        drag(far, corner);
    }
    EXPECT_EQ(paintToImage(canvas, s), before) << "dragged back, the picture is as before";
}

// The real window shows exactly what the painting draws.
TEST(WindowPaint, TheWindowShowsThePaintedOutline)
{
    auto form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Button1Click();
    form->Button2Click();
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QWidget window;
    TCanvas canvas(window);
    const QImage expected = paintToImage(canvas, form->Editor());
    // Below the buttons, pixel for pixel.
    EXPECT_EQ(shot.copy(0, 30, 655, 379), expected.copy(0, 30, 655, 379));
}

}  // namespace
}  // namespace pathedit::test
