// Selecting and moving points through the window: Shift+click, a band with
// and without Shift, a double-click's figure, Ctrl+A and Esc; a drag of a
// mixed selection, Shift's constraint, nudges merged into one step, Esc mid
// drag; undo and redo bringing back each step's selection; what is drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/outline_snapshot.h"
#include "core/selection.h"
#include "core/selection_damage.h"
#include "platform/qt_types.h"
#include "tests/ui/edit_mode_window.h"
#include "ui/Unit1.h"
#include "ui/selection_painting.h"

namespace {

using pathedit::OutlineSnapshot;
using Indices = std::vector<std::int32_t>;

QRgb rgbOf(TColor c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

/// A shown, active window with TOLVAN generated, in edit mode.
class Selecting : public pathedit::EditModeWindow {
protected:
    QString undoText() const { return form->Actions().undo->text().remove(QLatin1Char('&')); }

    void press(QPoint at, Qt::KeyboardModifiers m = {}) { QTest::mousePress(window, Qt::LeftButton, m, at); }
    void release(QPoint at, Qt::KeyboardModifiers m = {}) { QTest::mouseRelease(window, Qt::LeftButton, m, at); }
    void click(QPoint at, Qt::KeyboardModifiers m = {})
    {
        press(at, m);
        release(at, m);
    }
    /// A move with the left button down and these modifiers held, as the platform sends it.
    void moveTo(QPoint at, Qt::KeyboardModifiers m = {})
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), form->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton, m);
        QApplication::sendEvent(form.get(), &e);
    }
    /// The client area below the buttons, whose focus and hover looks come and go with clicks.
    QImage picture()
    {
        QCoreApplication::processEvents();
        QImage all = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QPainter(&all).fillRect(QRect(0, 0, all.width(), 30), Qt::magenta);
        return all;
    }

    /// The points of the figure holding point i.
    Indices figureOf(std::int32_t i) const
    {
        const auto f = pathedit::FigureAround(s().FPointKindArray, s().FPointCount, i);
        Indices all;
        for (std::int32_t j = f.start; j < f.end; ++j) all.push_back(j);
        return all;
    }
    /// The stored points inside the rectangle from a to b, edges included.
    Indices inside(QPoint a, QPoint b) const
    {
        const QRect r = QRect(a, b).normalized();
        Indices all;
        for (std::int32_t i = 0; i < s().FPointCount; ++i)
            if (r.contains(pointAt(i))) all.push_back(i);
        return all;
    }
    /// The bounds of the points.
    QRect bounds(const Indices& points) const
    {
        QRect r;
        for (std::int32_t i : points) r |= QRect(pointAt(i), QSize(1, 1));
        return r;
    }
    /// Whether some stored point's hit square holds `at`.
    bool onAPoint(QPoint at) const
    {
        const int reach = s().FGrabSize + 1;
        for (std::int32_t i = 0; i < s().FPointCount; ++i) {
            const QPoint d = at - pointAt(i);
            if (-reach <= d.x() && d.x() < reach && -reach <= d.y() && d.y() < reach) return true;
        }
        return false;
    }
};

TEST_F(Selecting, ShiftClickAddsAndTakesOutAndDragsNothing)
{
    const OutlineSnapshot before = now();
    const std::int32_t a = 3, b = s().FPointCount - 2;
    click(pointAt(b), Qt::ShiftModifier);
    click(pointAt(a), Qt::ShiftModifier);
    EXPECT_EQ(selected(), (Indices{a, b}));
    press(pointAt(7), Qt::ShiftModifier);
    moveTo(pointAt(7) + QPoint(40, 30), Qt::ShiftModifier);
    release(pointAt(7) + QPoint(40, 30), Qt::ShiftModifier);
    EXPECT_EQ(selected(), (Indices{a, 7, b}));
    EXPECT_FALSE(s().FMoveFlag);
    click(pointAt(a), Qt::ShiftModifier);
    EXPECT_EQ(selected(), (Indices{7, b}));
    EXPECT_EQ(pathedit::TakeSnapshot(s()).points, before.points) << "nothing moved";
    EXPECT_EQ(undoText(), QStringLiteral("Undo Generate")) << "selecting is no step";
}

TEST_F(Selecting, ABandAroundTheTSelectsItsPointsWithShiftAddingMore)
{
    const Indices t = figureOf(0);
    const QRect tBox = bounds(t);
    const QPoint from = tBox.topLeft() - QPoint(6, 6), to = tBox.bottomRight() + QPoint(1, 1);
    ASSERT_FALSE(onAPoint(from));
    ASSERT_EQ(inside(from, to), t) << "the T stands apart from the O";
    press(from);
    moveTo((from + to) / 2);
    moveTo(to);
    const QImage during = picture();
    // The dashed outline: black and white along its top edge, the band's corners on it.
    int black = 0, white = 0;
    for (int x = from.x(); x <= to.x(); ++x) {
        black += during.pixel(x, from.y()) == qRgb(0, 0, 0);
        white += during.pixel(x, from.y()) == qRgb(255, 255, 255);
    }
    EXPECT_GT(black, 4);
    EXPECT_GT(white, 4);
    EXPECT_EQ(black + white, to.x() - from.x() + 1) << "nothing but the dashes on the top edge";
    EXPECT_TRUE(selected().empty()) << "the band selects on its release";
    release(to);
    EXPECT_EQ(selected(), t);
    const QImage after = picture();
    const QRgb background = pathedit::ToQColor(clBtnFace).rgb();
    for (int x = from.x(); x <= to.x(); ++x) ASSERT_EQ(after.pixel(x, from.y()), background) << "the band is gone: " << x;

    // With Shift a second band adds the O's points.
    const Indices o = figureOf(t.back() + 1);
    const QRect oBox = bounds(o);
    press(oBox.bottomRight() + QPoint(5, 5), Qt::ShiftModifier);
    moveTo(oBox.topLeft() - QPoint(1, 1), Qt::ShiftModifier);
    release(oBox.topLeft() - QPoint(1, 1), Qt::ShiftModifier);
    Indices both = t;
    for (std::int32_t i : inside(oBox.topLeft() - QPoint(1, 1), oBox.bottomRight() + QPoint(5, 5))) both.push_back(i);
    std::sort(both.begin(), both.end());
    both.erase(std::unique(both.begin(), both.end()), both.end());
    EXPECT_EQ(selected(), both);

    // A click on no point empties the selection; the same with Shift keeps it.
    click(from, Qt::ShiftModifier);
    EXPECT_EQ(selected(), both);
    click(from);
    EXPECT_TRUE(selected().empty());
}

TEST_F(Selecting, ADoubleClickOnAPointSelectsItsFigure)
{
    const std::int32_t onO = figureOf(0).back() + 5;
    QTest::mouseDClick(window, Qt::LeftButton, {}, pointAt(onO));
    EXPECT_EQ(selected(), figureOf(onO));
    EXPECT_EQ(undoText(), QStringLiteral("Undo Generate"));
}

TEST_F(Selecting, CtrlASelectsEveryPointAndEscNone)
{
    key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(static_cast<std::int32_t>(selected().size()), s().FPointCount);
    key(Qt::Key_Escape);
    EXPECT_TRUE(selected().empty());
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(selected().empty()) << "Ctrl+Shift+A deselects too";
    form->Button2Click();
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(selected().empty()) << "no selecting without the handles";
}

// Points of several figures, control points with and without their end
// points: a drag moves all by one whole-pixel offset, one step named after
// them, undone and redone with the selection it had.
TEST_F(Selecting, ADragOfAMixedSelectionIsOneStepThatBringsItsSelectionBack)
{
    // The first two curves, each a run of three Bézier points.
    std::vector<std::int32_t> curves;
    for (std::int32_t i = 0; i < s().FPointCount && curves.size() < 2; ++i) {
        if ((s().FPointKindArray[i] & ~PT_CLOSEFIGURE) != PT_BEZIERTO) continue;
        curves.push_back(i);
        i += 2;
    }
    ASSERT_EQ(curves.size(), 2u);
    ASSERT_GT(curves[0], figureOf(0).back()) << "the T has no curves";
    // A point of the T, both control points of a curve without its end, and a
    // control point with its end point.
    const Indices picked = {1, curves[0], curves[0] + 1, curves[1] + 1, curves[1] + 2};
    for (std::int32_t i : picked) click(pointAt(i), Qt::ShiftModifier);
    ASSERT_EQ(selected(), picked);
    const OutlineSnapshot before = now();

    press(pointAt(picked[2]) + QPoint(1, 1));
    const std::int32_t grabbed = s().FPointNumber;
    ASSERT_TRUE(std::binary_search(picked.begin(), picked.end(), grabbed)) << "a selected point is grabbed";
    const QPoint base(before.points[grabbed].X, before.points[grabbed].Y);
    moveTo(base + QPoint(10, 10));
    moveTo(base + QPoint(23, -17));
    release(base + QPoint(23, -17));
    const OutlineSnapshot after = now();
    for (std::int32_t i = 0; i < s().FPointCount; ++i) {
        const bool moved = std::binary_search(picked.begin(), picked.end(), i);
        const TPoint want = moved ? TPoint{before.points[i].X + 23, before.points[i].Y - 17} : before.points[i];
        EXPECT_EQ(after.points[i], want) << i;
    }
    EXPECT_EQ(undoText(), QStringLiteral("Undo Move 5 Points"));

    click(QPoint(640, 400));  // on no point: nothing selected
    ASSERT_TRUE(selected().empty());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(now().points, before.points);
    EXPECT_EQ(selected(), picked) << "undo brings back the step's selection";
    click(QPoint(640, 400));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(now().points, after.points);
    EXPECT_EQ(selected(), picked) << "and so does redo";
}

TEST_F(Selecting, ShiftHoldsTheDragToALine)
{
    key(Qt::Key_A, Qt::ControlModifier);
    const OutlineSnapshot before = now();
    struct Case { const char* name; QPoint pointer, moved; };
    const Case cases[] = {
        {"nearly horizontal", {60, 11}, {60, 0}},
        {"nearly vertical", {-9, 55}, {0, 55}},
        {"nearly diagonal", {-30, -34}, {-32, -32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(pointAt(0));
        moveTo(QPoint(before.points[0].X, before.points[0].Y) + c.pointer, Qt::ShiftModifier);
        for (std::int32_t i : {0, 17, s().FPointCount - 1})
            EXPECT_EQ(pointAt(i), QPoint(before.points[i].X, before.points[i].Y) + c.moved) << i;
        key(Qt::Key_Escape);
        release(pointAt(0));
        EXPECT_EQ(now().points, before.points) << "Esc puts every point back";
    }
    EXPECT_EQ(undoText(), QStringLiteral("Undo Generate")) << "Esc makes no step";
}

TEST_F(Selecting, NudgesInARowAreOneStepAndAnythingElseEndsTheRun)
{
    click(pointAt(2), Qt::ShiftModifier);
    click(pointAt(5), Qt::ShiftModifier);
    const OutlineSnapshot before = now();
    const int steps = form->History().steps();
    auto at = [&](std::int32_t i) { return QPoint(before.points[i].X, before.points[i].Y); };
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Down, Qt::ShiftModifier);
    key(Qt::Key_Right);
    EXPECT_EQ(pointAt(2), at(2) + QPoint(3, 10));
    EXPECT_EQ(pointAt(5), at(5) + QPoint(3, 10));
    EXPECT_EQ(form->History().steps(), steps + 1);
    EXPECT_EQ(undoText(), QStringLiteral("Undo Move 2 Points"));

    key(Qt::Key_C, Qt::ControlModifier);  // another action between
    key(Qt::Key_Left);
    EXPECT_EQ(form->History().steps(), steps + 2);
    click(pointAt(5), Qt::ShiftModifier);  // a press between, and one point now
    key(Qt::Key_Up);
    EXPECT_EQ(form->History().steps(), steps + 3);
    EXPECT_EQ(undoText(), QStringLiteral("Undo Move Point 2"));

    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(now().points, before.points) << "three undos: the run of four, then one each";
    EXPECT_EQ(selected(), (Indices{2, 5}));

    key(Qt::Key_Left);
    key(Qt::Key_Right);
    EXPECT_EQ(form->History().steps(), steps) << "away and back: no step left, the redos dropped";
}

// Generate and Paste select nothing, and their undo brings back what was
// selected; Open starts a document of its own, with nothing selected.
TEST_F(Selecting, GenerateOpenAndPasteEmptyTheSelection)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("square.svg"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='655' height='409'>"
                "<path d='M 100 100 L 200 100 L 200 200 Z'/></svg>");
    }
    struct Case { const char* name; std::function<void()> replace; bool undoable; };
    const Case cases[] = {
        {"Generate", [&] { key(Qt::Key_F5); }, true},
        {"Paste", [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("M 10 10 L 50 10 L 30 40 Z"));
             key(Qt::Key_V, Qt::ControlModifier);
         }, true},
        {"Open", [&] { form->OpenFile(file); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->Button1Click();
        pathedit::EditorState& e = form->EditorForTesting();
        e.FPointArray[4].X += 1;  // so that Generate changes the outline
        form->Invalidate();
        key(Qt::Key_A, Qt::ControlModifier);
        const Indices all = selected();
        ASSERT_FALSE(all.empty());
        c.replace();
        EXPECT_TRUE(selected().empty());
        EXPECT_EQ(form->History().canUndo(), c.undoable);
        form->Undo();
        EXPECT_EQ(selected(), c.undoable ? all : Indices{});
    }
}

// A press's pick alone draws as no selection does; any other selection
// stands out: a black square over the hit square with a blue core.
TEST_F(Selecting, SelectedPointsStandOutButAPressPickDrawsAsAlways)
{
    const QImage plain = picture();
    click(pointAt(9));
    ASSERT_EQ(selected(), Indices{9});
    EXPECT_TRUE(picture() == plain) << "a plain press's pick draws as the handles always have";

    click(QPoint(640, 400));
    click(pointAt(9), Qt::ShiftModifier);
    const QImage marked = picture();
    const QPoint p = pointAt(9);
    const QRgb core = rgbOf(pathedit::kSelectedHandleCore);
    const int reach = pathedit::SelectedHandleReach(s().FGrabSize);
    struct Pixel { const char* name; QPoint at; QRgb colour; };
    const Pixel pixels[] = {
        {"core, top left", p - QPoint(3, 3), core},
        {"core, bottom right", p + QPoint(2, 2), core},
        {"ring, left", p - QPoint(reach, 0), qRgb(0, 0, 0)},
        {"ring, bottom right", p + QPoint(reach - 1, reach - 1), qRgb(0, 0, 0)},
    };
    for (const Pixel& px : pixels) {
        SCOPED_TRACE(px.name);
        EXPECT_EQ(marked.pixel(px.at), px.colour);
    }
    QRect changed;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != marked.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    EXPECT_TRUE(QRect(p - QPoint(reach, reach), QSize(2 * reach, 2 * reach)).contains(changed))
        << "only the point's hit square changes";

    form->Button2Click();
    EXPECT_NE(picture().pixel(p), core) << "no handles with edit mode off";
    form->Button2Click();
    EXPECT_TRUE(picture() == marked) << "kept while the handles are off";
}

// A band is a drag too: only the mouse and Esc act, no menu opens, and the
// release of any button ends it.
TEST_F(Selecting, DuringABandOnlyTheMouseAndEscAct)
{
    const QPoint from(600, 380);
    ASSERT_FALSE(onAPoint(from));
    const Indices t = figureOf(0);
    click(pointAt(t[0]), Qt::ShiftModifier);
    press(from);
    moveTo(QPoint(20, 60));
    ASSERT_TRUE(form->Gesturing());
    const OutlineSnapshot during = now();
    for (const auto& [k, m] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_Right, {}}, {Qt::Key_Z, Qt::ControlModifier},
             {Qt::Key_F5, {}}, {Qt::Key_Menu, {}}}) {
        SCOPED_TRACE(QKeySequence(k | m).toString().toStdString());
        key(k, m);
        EXPECT_TRUE(form->Gesturing());
        EXPECT_EQ(selected(), Indices{t[0]});
        EXPECT_EQ(now().points, during.points);
        EXPECT_FALSE(form->Actions().menu->isVisible());
    }
    QTest::mousePress(window, Qt::RightButton, {}, QPoint(20, 60));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->Actions().menu->isVisible()) << "no menu on a right press during a band";
    QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(20, 60));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->Gesturing()) << "the right release ends the band";
    EXPECT_FALSE(form->Actions().menu->isVisible()) << "nor on that release";
    EXPECT_EQ(selected(), inside(from, QPoint(20, 60))) << "ended as a release ends it: what it encloses";
    release(QPoint(20, 60));

    press(from);
    moveTo(QPoint(20, 60));
    key(Qt::Key_Escape);
    EXPECT_FALSE(form->Gesturing());
    release(QPoint(20, 60));
    EXPECT_EQ(selected(), inside(from, QPoint(20, 60))) << "a band ended by Esc selects nothing new";
}

TEST_F(Selecting, CopyTakesTheWholeOutlineWhateverIsSelected)
{
    key(Qt::Key_C, Qt::ControlModifier);
    const QString whole = QGuiApplication::clipboard()->text();
    click(pointAt(4), Qt::ShiftModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), whole);
}

}  // namespace
