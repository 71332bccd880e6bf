// The window's view as a user drives it: zoom about the pointer by Ctrl and
// the wheel and by the keys, panning by the wheel, the touchpad and the
// middle button, Fit and Actual Size, fitting what Text and Font and Paste
// bring, picking and dragging at other scales, the scroll at the edge during
// a drag, a resize, and structure view with its readout and its setting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <memory>
#include <vector>

#include "core/picking.h"
#include "core/point_roles.h"
#include "core/view_transform.h"
#include "ui/Unit1.h"
#include "ui/outline_painting.h"

namespace {

using namespace pathedit;

class View : public ::testing::Test {
protected:
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    QWindow* window = nullptr;

    void SetUp() override
    {
        form->SetStructureShown(false);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        window = form->windowHandle();
        form->Button1Click();
        form->Button2Click();
        settle();
    }
    // The setting outlives the window: the next test's window starts as the Parts' does.
    void TearDown() override { form->SetStructureShown(false); }
    static void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    const EditorState& s() const { return form->Editor(); }
    const TView& view() const { return s().FView; }
    /// The document position under the middle of client pixel p, unrounded.
    QPointF documentAt(QPoint p) const
    {
        return {(p.x() - view().OffsetX) / Scale(view()), (p.y() - view().OffsetY) / Scale(view())};
    }
    void wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers m = {}, QPoint pixels = {})
    {
        QWheelEvent e(QPointF(at), QPointF(form->mapToGlobal(at)), pixels, angle, Qt::NoButton, m,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.get(), &e);
        settle();
    }
    QImage shown() const
    {
        return form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QPoint onScreen(std::int32_t i) const
    {
        const ScreenPoint p = ToScreen(view(), s().FPointArray[i]);
        return {static_cast<int>(p.X), static_cast<int>(p.Y)};
    }
    TRect bounds() const
    {
        TRect b;
        OutlineBounds(s().FPointArray, UsablePointCount(s()), b);
        return b;
    }
    /// The client area below the buttons.
    TRect belowButtons() const { return {0, form->Button1->geometry().bottom() + 1, form->width(), form->height()}; }
};

TEST_F(View, CtrlWheelZoomsAboutThePointerAndBackToTheSameView)
{
    const QPoint at(233, 151);
    const QPointF under = documentAt(at);
    wheel(at, {0, 120}, Qt::ControlModifier);
    EXPECT_EQ(view().ZoomStep, 1);
    EXPECT_LE(std::abs(documentAt(at).x() - under.x()), 0.5 / Scale(view()) + 1e-9) << "the point under it stays";
    EXPECT_LE(std::abs(documentAt(at).y() - under.y()), 0.5 / Scale(view()) + 1e-9);
    const QImage once = shown();
    wheel(at, {0, 120}, Qt::ControlModifier);
    wheel(at, {0, 60}, Qt::ControlModifier);  // half a notch waits for the other half
    EXPECT_EQ(view().ZoomStep, 2);
    wheel(at, {0, 60}, Qt::ControlModifier);
    EXPECT_EQ(view().ZoomStep, 3);
    wheel(at, {0, -240}, Qt::ControlModifier);
    EXPECT_EQ(view().ZoomStep, 1);
    EXPECT_TRUE(shown() == once) << "in and out again shows the same picture";
    wheel(at, {0, -120}, Qt::ControlModifier);
    EXPECT_EQ(view(), TView{}) << "back at the start view";
}

// A touchpad pinch as Qt reports it: scale changes that add up to steps of √2.
TEST_F(View, APinchZoomsAboutItsPlaceInStepsAsItsScaleAddsUp)
{
    const QPoint at(180, 220);
    const QPointF under = documentAt(at);
    auto gesture = [&](Qt::NativeGestureType type, double value) {
        QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), 2, QPointF(at), QPointF(at),
                              QPointF(form->mapToGlobal(at)), value, QPointF());
        QApplication::sendEvent(form.get(), &e);
        settle();
    };
    gesture(Qt::BeginNativeGesture, 0);
    gesture(Qt::ZoomNativeGesture, 0.2);  // 1.2 times: under a step
    EXPECT_EQ(view().ZoomStep, 0);
    gesture(Qt::ZoomNativeGesture, 0.25);  // 1.5 times in all: one step of √2
    EXPECT_EQ(view().ZoomStep, 1);
    gesture(Qt::ZoomNativeGesture, 0.5);   // 2.25 times: two
    EXPECT_EQ(view().ZoomStep, 2);
    EXPECT_LE(std::abs(documentAt(at).x() - under.x()), 0.5 / Scale(view()) + 1e-9);
    gesture(Qt::ZoomNativeGesture, -0.6);  // back below the start
    EXPECT_EQ(view().ZoomStep, 0);
    gesture(Qt::EndNativeGesture, 0);
}

TEST_F(View, TheWheelPansUpAndDownShiftLeftAndRightATouchpadBothWays)
{
    wheel({300, 200}, {0, -120});
    EXPECT_EQ(view(), (TView{0, 0, -kPanPerNotch})) << "a notch down shows what is below";
    wheel({300, 200}, {0, -120}, Qt::ShiftModifier);
    EXPECT_EQ(view(), (TView{0, -kPanPerNotch, -kPanPerNotch})) << "Shift: to the right";
    wheel({300, 200}, {0, 0}, {}, {7, -3});
    EXPECT_EQ(view(), (TView{0, 7 - kPanPerNotch, -3 - kPanPerNotch})) << "pixels as the fingers go";
}

// A letter chosen in a menu must name one item of it: two with the same one
// would only take turns at being selected. Submenus are menus of their own.
TEST_F(View, EachItemOfEachMenuHasAnUnderlinedLetterOfItsOwn)
{
    std::vector<const QMenu*> menus{form->Actions().menu};
    for (std::size_t m = 0; m < menus.size(); ++m) {
        QSet<QChar> letters;
        for (const QAction* a : menus[m]->actions()) {
            if (a->isSeparator()) continue;
            if (a->menu()) menus.push_back(a->menu());
            const QString text = a->text();
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            ASSERT_GE(at, 0) << text.toStdString();
            const QChar letter = text.at(at + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
            letters.insert(letter);
        }
    }
}

TEST_F(View, KeysZoomInAndOutFitAndGoBackToActualSize)
{
    QTest::keyClick(form.get(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(view().ZoomStep, 1);
    QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(view().ZoomStep, 2);
    QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view().ZoomStep, 1);
    QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(ShowsWhole(view(), bounds(), belowButtons())) << "Fit shows it all, clear of the buttons";
    EXPECT_NE(view(), TView{}) << "centred, not where it was";
    QTest::keyClick(form.get(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(view(), TView{});
}

// Text and Font with a letter too large for the window fits it; Generate keeps the view.
TEST_F(View, ALetterTooLargeForTheWindowIsFittedGenerateKeepsTheView)
{
    OutlineText h;
    h.text = QStringLiteral("H");
    h.points = 1000;
    form->ApplyOutlineText(h);
    settle();
    EXPECT_TRUE(ShowsWhole(view(), bounds(), belowButtons()));
    EXPECT_LT(view().ZoomStep, 0);
    const TView fitted = view();
    form->Button1Click();
    EXPECT_EQ(view(), fitted);
}

TEST_F(View, PastedPathDataUnderTheButtonsIsFittedClearOfThem)
{
    QApplication::clipboard()->setText(QStringLiteral("M 20 20 L 300 20 L 300 200 Z"));
    form->Paste();
    settle();
    ASSERT_EQ(s().FPointArray[0], (TPoint{20, 20}));
    EXPECT_TRUE(ShowsWhole(view(), bounds(), belowButtons()));
    // The corner can be grabbed now.
    const QPoint corner = onScreen(0);
    QTest::mousePress(window, Qt::LeftButton, {}, corner);
    EXPECT_EQ(s().FPointNumber, 0);
    QTest::mouseRelease(window, Qt::LeftButton, {}, corner);
}

// At 1/4, 1 and 8 a press on a point's place on screen picks it, and the
// point takes the document pixel nearest the pointer.
TEST_F(View, PickingAndDraggingAtAQuarterOneAndEight)
{
    for (const std::int32_t step : {-4, 0, 6}) {
        SCOPED_TRACE(::testing::Message() << "zoom step " << step);
        form->ActualSize();
        form->SetView(ZoomedAbout({}, step, 150, 120));
        settle();
        std::int32_t index = -1;
        for (std::int32_t i = 0; i < s().FPointCount && index < 0; ++i) {
            const QPoint p = onScreen(i);
            if (form->rect().adjusted(40, 40, -40, -40).contains(p) && PickPoint(s(), {p.x(), p.y()}) == i) index = i;
        }
        ASSERT_GE(index, 0);
        const QPoint from = onScreen(index), to = from + QPoint(13, -7);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        ASSERT_EQ(s().FPointNumber, index);
        QTest::mouseMove(window, to);
        const double scale = Scale(view());
        const TPoint expected{static_cast<std::int32_t>(std::floor((to.x() - view().OffsetX) / scale + 0.5)),
                              static_cast<std::int32_t>(std::floor((to.y() - view().OffsetY) / scale + 0.5))};
        EXPECT_EQ(s().FPointArray[index], expected);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        form->Undo();
    }
}

TEST_F(View, HeldAtTheEdgeDuringADragTheViewScrollsAndThePointGoesBeyond)
{
    std::int32_t index = 0;
    for (std::int32_t i = 0; i < s().FPointCount; ++i)
        if (s().FPointArray[i].X > s().FPointArray[index].X) index = i;
    const QPoint from = onScreen(index);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    ASSERT_TRUE(s().FMoveFlag);
    const QPoint edge(form->width() - 2, from.y());
    QTest::mouseMove(window, edge);
    const std::int32_t atEdge = s().FPointArray[index].X;
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().FPointArray[index].X > atEdge + 40; }, 3000));
    EXPECT_LT(view().OffsetX, 0) << "the picture moved left";
    EXPECT_GE(s().FPointArray[index].X, form->width()) << "a document pixel beyond what the window showed";
    QTest::mouseRelease(window, Qt::LeftButton, {}, edge);
    const TView stopped = view();
    QTest::qWait(100);
    EXPECT_EQ(view(), stopped) << "the scroll ends with the drag";
}

TEST_F(View, AMiddleDragMovesThePictureByTheDrag)
{
    form->Button2Click();  // edit off: the outline alone
    settle();
    const QImage before = shown();
    const QPoint a(300, 250), by(37, 21);
    QTest::mousePress(window, Qt::MiddleButton, {}, a);
    QTest::mouseMove(window, a + QPoint(10, 5));
    QTest::mouseMove(window, a + by);
    QTest::mouseRelease(window, Qt::MiddleButton, {}, a + by);
    settle();
    EXPECT_EQ(view(), (TView{0, by.x(), by.y()}));
    const QImage after = shown();
    // Below the buttons, every pixel is the one that was `by` up and to the left.
    int differ = 0;
    for (int y = 40 + by.y(); y < after.height(); ++y)
        for (int x = by.x(); x < after.width(); ++x)
            differ += after.pixel(x, y) != before.pixel(x - by.x(), y - by.y());
    EXPECT_EQ(differ, 0);
}

TEST_F(View, AResizeKeepsTheDocumentPointAtTheTopLeft)
{
    form->SetView({3, -123, -45});
    const TPoint corner = ToDocument(view(), 0, 0);
    form->resize(form->width() + 200, form->height() + 100);
    settle();
    EXPECT_EQ(ToDocument(view(), 0, 0), corner);
}

// The pen is 2 document pixels wide: a vertical edge of the T's stem is
// 2 * scale client pixels of black across, the fill between the edges.
TEST_F(View, TheFillAndThePenScaleWithTheView)
{
    form->Button2Click();  // edit off: the outline alone
    TRect t{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};  // the T, the first figure
    for (std::int32_t i = 0; i < s().FPointCount && (i == 0 || s().FPointKindArray[i] != PT_MOVETO); ++i) {
        const TPoint p = s().FPointArray[i];
        t = {std::min(t.Left, p.X), std::min(t.Top, p.Y), std::max(t.Right, p.X), std::max(t.Bottom, p.Y)};
    }
    const std::int32_t stemRow = t.Top + (t.Bottom - t.Top) * 3 / 4;
    // The stem: the T's points below that row.
    std::int32_t stemLeft = INT32_MAX, stemRight = INT32_MIN;
    for (std::int32_t i = 0; i < s().FPointCount && (i == 0 || s().FPointKindArray[i] != PT_MOVETO); ++i) {
        if (s().FPointArray[i].Y < stemRow) continue;
        stemLeft = std::min(stemLeft, s().FPointArray[i].X);
        stemRight = std::max(stemRight, s().FPointArray[i].X);
    }
    for (const std::int32_t step : {2, 6}) {
        SCOPED_TRACE(::testing::Message() << "zoom step " << step);
        // The stem's middle in the middle of the window.
        const ScreenPoint mid = ToScreen({step, 0, 0}, {(stemLeft + stemRight) / 2, stemRow});
        form->SetView({step, form->width() / 2 - mid.X, form->height() / 2 - mid.Y});
        settle();
        const QImage image = shown();
        const int y = form->height() / 2;
        const int pen = static_cast<int>(2 * ViewScale(step));
        // From two pens' width left of the stem to two right of it.
        const TView& v = view();
        const auto from = static_cast<int>(ToScreen(v, {stemLeft, stemRow}).X) - 2 * pen;
        const auto to = static_cast<int>(ToScreen(v, {stemRight, stemRow}).X) + 2 * pen;
        ASSERT_GE(from, 0);
        ASSERT_LT(to, image.width());
        std::vector<std::pair<QRgb, int>> runs;
        for (int x = from; x <= to; ++x) {
            const QRgb c = image.pixel(x, y);
            if (runs.empty() || runs.back().first != c) runs.push_back({c, 0});
            ++runs.back().second;
        }
        // Across the stem: window colour, edge, fill, edge, window colour.
        std::vector<QRgb> colours;
        for (const auto& r : runs) colours.push_back(r.first);
        ASSERT_EQ(colours.size(), 5u);
        EXPECT_EQ(colours[2], 0xFFFFEFD5u) << "the fill";
        EXPECT_EQ(runs[1].second, pen) << "the left edge";
        EXPECT_EQ(runs[3].second, pen) << "the right edge";
    }
}

// At 400%: a band drawn on screen selects the points inside it in document
// pixels; a drag of one of them moves all by the document pixels under the
// pointer; an arrow key moves them one document pixel.
TEST_F(View, TheSelectionWorksInDocumentPixelsAtAnyView)
{
    form->SetView(ZoomedAbout({}, 4, 0, 0));  // x4, the document's origin at the client's
    settle();
    // A band from just above and left of the T's first point, over a part of the T.
    const QPoint first = onScreen(0);
    const QPoint from = first - QPoint(10, 10), to = first + QPoint(4 * 30, 4 * 30);
    ASSERT_LT(PickPoint(s(), {from.x(), from.y()}), 0);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, (from + to) / 2);
    QTest::mouseMove(window, to);
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
    const TPoint a = ToDocument(view(), from.x(), from.y()), b = ToDocument(view(), to.x(), to.y());
    std::vector<std::int32_t> inside;
    for (std::int32_t i = 0; i < s().FPointCount; ++i) {
        const TPoint p = s().FPointArray[i];
        if (p.X >= a.X && p.X <= b.X && p.Y >= a.Y && p.Y <= b.Y) inside.push_back(i);
    }
    ASSERT_GE(inside.size(), 2u);
    EXPECT_EQ(form->Selected().indices, inside);
    // A drag of one of them by 21, 10 client pixels: 5, 3 document pixels rounded (5.25, 2.5).
    std::vector<TPoint> before;
    for (const std::int32_t i : inside) before.push_back(s().FPointArray[i]);
    const QPoint grab = onScreen(inside.front());
    QTest::mousePress(window, Qt::LeftButton, {}, grab);
    QTest::mouseMove(window, grab + QPoint(10, 5));
    QTest::mouseMove(window, grab + QPoint(21, 10));
    QTest::mouseRelease(window, Qt::LeftButton, {}, grab + QPoint(21, 10));
    const TPoint grabbedAt = ToDocument(view(), grab.x(), grab.y());
    const TPoint releasedAt = ToDocument(view(), grab.x() + 21, grab.y() + 10);
    const TPoint by{releasedAt.X - grabbedAt.X, releasedAt.Y - grabbedAt.Y};
    EXPECT_EQ(by, (TPoint{5, 3}));
    for (std::size_t k = 0; k < inside.size(); ++k)
        EXPECT_EQ(s().FPointArray[inside[k]], (TPoint{before[k].X + by.X, before[k].Y + by.Y})) << inside[k];
    QTest::keyClick(form.get(), Qt::Key_Right);
    for (std::size_t k = 0; k < inside.size(); ++k)
        EXPECT_EQ(s().FPointArray[inside[k]].X, before[k].X + by.X + 1) << "an arrow key: one document pixel";
}

TEST_F(View, StructureViewIsOffAtFirstToggledByItsKeyAndKeptForTheNextRun)
{
    EXPECT_FALSE(form->StructureShown());
    EXPECT_FALSE(form->Actions().showStructure->isChecked());
    const QImage plain = shown();
    QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_TRUE(form->StructureShown());
    EXPECT_TRUE(form->Actions().showStructure->isChecked());
    EXPECT_FALSE(shown() == plain);
    EXPECT_TRUE(TForm1().StructureShown()) << "the next window starts with it";
    QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_TRUE(shown() == plain) << "off again: the picture as before";
    EXPECT_FALSE(TForm1().StructureShown());
}

// Zoomed in on a curve: its control points are rings with the fill inside,
// its end is a black square, lines join them, the first point has a frame.
TEST_F(View, StructureViewTellsControlPointsFromPointsOnTheOutline)
{
    form->SetStructureShown(true);
    const std::vector<PointInfo> roles = PointRoles(s());
    // A first control point well away from where its curve starts.
    std::int32_t control = -1;
    for (std::size_t i = 0; i < roles.size() && control < 0; ++i) {
        const TPoint a = s().FPointArray[i], b = s().FPointArray[roles[i].anchor];
        if (roles[i].role == PointRole::FirstControl && std::abs(a.X - b.X) + std::abs(a.Y - b.Y) >= 8)
            control = static_cast<std::int32_t>(i);
    }
    ASSERT_GE(control, 0);
    const std::int32_t end = control + 2;
    // x4, with the control point in the middle of the window: its curve is all on screen.
    const ScreenPoint c = ToScreen({4, 0, 0}, s().FPointArray[control]);
    form->SetView({4, form->width() / 2 - c.X, form->height() / 2 - c.Y});
    settle();
    const QImage image = shown();
    const QPoint cp = onScreen(control), ep = onScreen(end);
    const QRgb black = 0xFF000000;
    EXPECT_EQ(image.pixel(cp + QPoint(-3, 0)), black) << "the ring's left side";
    EXPECT_EQ(image.pixel(cp + QPoint(2, 0)), black) << "the ring's right side";
    EXPECT_NE(image.pixel(cp + QPoint(-1, 0)), black) << "hollow";
    ASSERT_TRUE(form->rect().contains(ep));
    EXPECT_EQ(image.pixel(ep + QPoint(-1, -1)), black) << "the curve's end: a square";
    // The line from the control point towards where its curve starts: a
    // pixel of it halfway, within one of the exact middle.
    const QPoint anchor = onScreen(roles[static_cast<std::size_t>(control)].anchor);
    const QPoint mid = (cp + anchor) / 2;
    bool line = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) line = line || image.pixel(mid + QPoint(dx, dy)) == ToQColor(kControlLine).rgb();
    EXPECT_TRUE(line) << "halfway along the line";
    // The pointer over the control point: highlighted, and the readout names it.
    QTest::mouseMove(window, cp);
    settle();
    EXPECT_EQ(shown().pixel(cp + QPoint(-3, 0)), ToQColor(kHighlight).rgb());
    const auto* readout = form->findChild<QLabel*>(QStringLiteral("readout"));
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(readout->isVisible());
    EXPECT_TRUE(readout->text().contains(QStringLiteral("point %1 (first control point)").arg(control)))
        << readout->text().toStdString();
    // During a drag, where it is and how far it moved.
    QTest::mousePress(window, Qt::LeftButton, {}, cp);
    QTest::mouseMove(window, cp + QPoint(8, 4));
    EXPECT_TRUE(readout->text().contains(QStringLiteral("moved +2, +1"))) << readout->text().toStdString();
    QTest::mouseRelease(window, Qt::LeftButton, {}, cp + QPoint(8, 4));
    form->Button2Click();
    settle();
    EXPECT_FALSE(readout->isVisible()) << "edit mode off: no structure";
}

}  // namespace
