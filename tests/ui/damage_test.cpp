// Drag steps repaint only the pixels they can change: over random drags, after
// every step the window's own pixels (its backing store) equal a whole repaint
// of the same store, and the step repainted only the rectangle the core asked
// for; the same for drags of a selection (the rectangles of the figures it
// touches) and for a band (its outline before and after).
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/path_store.h"
#include "core/point_damage.h"
#include "core/selection_damage.h"
#include "platform/device_context.h"
#include "platform/qt_types.h"
#include "ui/Unit1.h"
#include "ui/outline_painting.h"
#include "test_outlines.h"

namespace {

using namespace pathedit;

// What a drag can pick: each kind of point the store holds.
enum Role { kMoveTo, kLineTo, kFirstControl, kSecondControl, kCurveEnd, kClosing, kRoles };
// Indexed by Role, so the order must follow the enum; kRoles, its last entry, gives the size.
const char* const kRoleNames[kRoles] = {"move-to", "line-to", "first control point", "second control point",
                                        "curve end", "closing point"};

// Sorts the indices of the store's points by the role a drag would find them in, so that rare
// kinds are picked as often as common ones. A curve's three points are taken in one go. For
// move-to, three curve points with the last one closing, and line-to, index 0 is a move-to, 1 and
// 2 are controls, 3 is a closing point and 4 is a line-to.
std::array<std::vector<std::int32_t>, kRoles> pointsByRole(const EditorState& s)
{
    std::array<std::vector<std::int32_t>, kRoles> roles;
    const std::int32_t n = UsablePointCount(s);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::uint8_t kind = s.FPointKindArray[i];
        // The close flag is masked off to compare the bare kind, and the whole triple must lie
        // within the usable points before i + 2 is read.
        if ((kind & ~PT_CLOSEFIGURE) == PT_BEZIERTO && i + 2 < n) {
            roles[kFirstControl].push_back(i);
            roles[kSecondControl].push_back(i + 1);
            roles[(s.FPointKindArray[i + 2] & PT_CLOSEFIGURE) ? kClosing : kCurveEnd].push_back(i + 2);
            // Two here and one from the loop step past the triple; otherwise its second control
            // point would be taken for the start of another curve.
            i += 2;
        } else if (kind & PT_CLOSEFIGURE) {
            roles[kClosing].push_back(i);
        } else {
            roles[kind == PT_MOVETO ? kMoveTo : kLineTo].push_back(i);
        }
    }
    return roles;
}

/// The rectangles of the window's own paint events, and the regions they cover.
class PaintRects : public QObject {
public:
    // One entry for each paint event, in order, so a step that paints twice shows as two entries.
    std::vector<QRect> rects;
    // The exact area, for events that cover several rectangles: their rect() is only the box
    // around them.
    QRegion region;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            rects.push_back(static_cast<QPaintEvent*>(e)->rect());
            region += static_cast<QPaintEvent*>(e)->region();
        }
        // Passing the event on lets the window still paint; true would swallow it and leave the
        // old pixels.
        return false;
    }
    void clear()
    {
        rects.clear();
        region = {};
    }
};

// One outline and how it is dragged: `load` fills the form's store, `edit` says whether the edit
// flag stays on during the drag, and `drags` is how many are made.
struct DragCase {
    const char* name;
    std::function<void(TForm1&)> load;
    bool edit;
    int drags;
};

// GoogleTest finds this by the argument's type and prints the name in failures instead of the
// parameter's bytes, so it must stay in the namespace of DragCase.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name << (c.edit ? ", edit on" : ", edit off"); }

class DamagedRepaints : public ::testing::TestWithParam<DragCase> {
protected:
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    PaintRects painted;

    const EditorState& s() const { return form->Editor(); }
    // Delivers the pending repaints before the pixels are read; the second pass takes up events
    // posted during the first.
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Reads what the partial repaints have left in the window, without asking it to paint. Both
    // images are brought to one format so that they compare pixel by pixel.
    QImage windowPixels() const
    {
        return form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Paints the whole form afresh into an image. That painting passes the event filter as well,
    // so `painted` has to be read before this call and cleared before the next step.
    QImage wholeRepaint() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// A set PATHEDIT_TEST_SEED repeats a run; otherwise each run draws a new seed. Text that is no
// number gives seed 0.
std::uint32_t seedFromEnvironment()
{
    if (const char* fixed = std::getenv("PATHEDIT_TEST_SEED")) return static_cast<std::uint32_t>(std::strtoul(fixed, nullptr, 10));
    return std::random_device{}();
}

// Each drag takes a point of a random role, moves it one to four times and compares the window
// with a whole repaint after each move, so leftovers of an earlier step show up too.
TEST_P(DamagedRepaints, EveryStepShowsWhatAWholeRepaintShows)
{
    const DragCase& c = GetParam();
    const std::uint32_t seed = seedFromEnvironment();
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " (rerun with PATHEDIT_TEST_SEED=" << seed << ")");
    std::mt19937 random(seed);
    // Both ends are included. The bounds are 64-bit so that a vector's size less one fits as well
    // as INT_MIN to INT_MAX; results stay in 32 bits because callers ask for no wider range. The
    // distribution's method is left to the standard library, so a seed repeats a run only with the
    // same one.
    auto between = [&random](std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(low, high)(random));
    };

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Button2Click();  // edit on: presses pick
    c.load(*form);
    settle();
    // Taken once for all drags: these move points but leave their kinds and number alone.
    // Positions are read from the store anew for each drag.
    const auto roles = pointsByRole(s());
    const int width = form->width(), height = form->height();
    form->installEventFilter(&painted);

    for (int drag = 0; drag < c.drags; ++drag) {
        int role = between(0, kRoles - 1);
        while (roles[role].empty()) role = (role + 1) % kRoles;
        const std::int32_t chosen = roles[role][between(0, static_cast<std::int64_t>(roles[role].size()) - 1)];
        // Stays the drag's starting place through all its moves: near steps are measured from
        // here, not from the last place, and the final case returns here.
        const TPoint at = s().FPointArray[chosen];
        form->FormMouseDown(form.get(), mbLeft, {}, at.X, at.Y);
        ASSERT_TRUE(s().FMoveFlag);
        const std::int32_t index = s().FPointNumber;  // a lower one where squares overlap
        // Edit would end the drag now; the flag alone gives the drag painted without handles.
        if (!c.edit) {
            form->EditorForTesting().FIsEdit = false;
            // The window still shows the handles. Without this whole repaint they would remain
            // outside the first step's rectangle and count as a difference.
            form->Invalidate();
            settle();
        }
        const int moves = between(1, 4);
        for (int m = 0; m < moves; ++m) {
            TPoint to;
            // Cases 0 and 1 share a body, so near steps come up twice as often as each other kind.
            // The braces fix the order of the two draws, x before y, which keeps a seed
            // repeatable.
            switch (between(0, 5)) {
            case 0:  // a step of a real drag
            case 1: to = {at.X + between(-25, 25), at.Y + between(-25, 25)}; break;
            case 2: to = {between(-20, width + 20), between(-20, height + 20)}; break;
            case 3: to = {between(-32768, 32767), between(-32768, 32767)}; break;  // as far as the pointer goes
            case 4: to = {between(INT_MIN, INT_MAX), between(INT_MIN, INT_MAX)}; break;  // the core's whole range
            default: to = at; break;  // back where it was
            }
            SCOPED_TRACE(::testing::Message() << "drag " << drag << " of the " << kRoleNames[role] << " " << chosen
                                              << " (picked " << index << ") to " << to.X << "," << to.Y);
            // Needed from before the move, since the damage covers the old place as well as the
            // new one.
            const TPoint before = s().FPointArray[index];
            painted.rects.clear();
            form->FormMouseMove(form.get(), {}, to.X, to.Y);
            settle();
            // Worked out apart from the form, with the core's own function, then cut to the window
            // because no paint event reaches beyond it.
            const QRect asked = ClippedRect(PointDamage(s(), index, before, to, OutlineReach()), form->rect());
            // When nothing of the damage lies in the window, no paint event may come at all; an
            // empty one would fail too.
            if (asked.isEmpty()) {
                EXPECT_TRUE(painted.rects.empty());
            } else {
                // Comparing the whole list demands exactly one event with exactly this rectangle;
                // painting too much fails here even though the pixels would be right.
                EXPECT_EQ(painted.rects, std::vector<QRect>{asked}) << "the step repaints the rectangle asked for";
            }
            const QImage shown = windowPixels();
            const QImage whole = wholeRepaint();
            // Stops at the first difference, since the steps after it would start from a window
            // that is already wrong.
            ASSERT_TRUE(shown == whole) << describeDifference(shown, whole);
        }
        form->FormMouseUp(form.get(), mbLeft, {}, 0, 0);
        if (!c.edit) {
            // Edit must be on again before the next drag, whose press has to pick a point.
            form->EditorForTesting().FIsEdit = true;
            form->Invalidate();
            settle();
        }
    }
}

// Each outline comes with edit on and off, and both suites use the table. The full store gets 12
// drags instead of 60, as each step ends in a whole repaint of all its points.
const DragCase kDragCases[] = {
    {"TOLVAN", [](TForm1& f) { f.Button1Click(); }, true, 60},
    {"TOLVAN", [](TForm1& f) { f.Button1Click(); }, false, 60},
    {"shapes", [](TForm1& f) { loadShapes(f.EditorForTesting()); f.Invalidate(); }, true, 60},
    {"shapes", [](TForm1& f) { loadShapes(f.EditorForTesting()); f.Invalidate(); }, false, 60},
    {"page of text, full store", [](TForm1& f) { loadPageOfText(f.EditorForTesting()); f.Invalidate(); }, true, 12},
    {"page of text, full store", [](TForm1& f) { loadPageOfText(f.EditorForTesting()); f.Invalidate(); }, false, 12},
};

// Test names may hold only letters, digits and underscores, so "page of text, full store" becomes
// "page_of_text__full_store_EditOn". The ending is needed because two rows share each name, and
// names must differ.
INSTANTIATE_TEST_SUITE_P(Drags, DamagedRepaints, ::testing::ValuesIn(kDragCases), [](const auto& info) {
    std::string n = std::string(info.param.name) + (info.param.edit ? "_EditOn" : "_EditOff");
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

using DamagedSelectionRepaints = DamagedRepaints;

// Random selections (Shift+clicks, or Ctrl+A) grabbed by one of their points
// and dragged, and bands drawn from random spots: each step paints exactly
// the region the core asked for, and the window then shows what a whole
// repaint shows.
TEST_P(DamagedSelectionRepaints, EveryStepShowsWhatAWholeRepaintShows)
{
    const DragCase& c = GetParam();
    const std::uint32_t seed = seedFromEnvironment();
    SCOPED_TRACE(::testing::Message() << "seed " << seed << " (rerun with PATHEDIT_TEST_SEED=" << seed << ")");
    std::mt19937 random(seed);
    auto between = [&random](std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(low, high)(random));
    };

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Button2Click();
    c.load(*form);
    settle();
    const std::int32_t n = s().FPointCount;
    const int width = form->width(), height = form->height();
    form->installEventFilter(&painted);
    const TShiftState shift = TShiftState{} | ssShift;

    TPoint bandAt;  // the band's fixed corner
    for (int drag = 0; drag < c.drags; ++drag) {
        // One drag in four is a band; of the others, one in five takes the whole outline.
        const bool band = between(0, 3) == 0;
        SCOPED_TRACE(::testing::Message() << "drag " << drag << (band ? ", a band" : ", a selection"));
        if (!band) {
            form->Deselect();
            if (between(0, 4) == 0) {
                form->SelectAll();
            } else {
                for (int k = between(2, 12); k > 0; --k) {
                    const TPoint p = s().FPointArray[between(0, n - 1)];
                    form->FormMouseDown(form.get(), mbLeft, shift, p.X, p.Y);
                    form->FormMouseUp(form.get(), mbLeft, shift, p.X, p.Y);
                }
            }
            // Clicks can hit the same point, so fewer than two may be selected; such a drag is
            // left out. This comes before edit is switched off, so nothing needs putting back.
            if (form->Selected().indices.size() < 2) continue;
            settle();
            const auto& chosen = form->Selected().indices;
            const TPoint at = s().FPointArray[chosen[between(0, static_cast<std::int64_t>(chosen.size()) - 1)]];
            // Pressed without Shift, on a point already selected, which takes hold of the
            // selection instead of changing it.
            form->FormMouseDown(form.get(), mbLeft, {}, at.X, at.Y);
            ASSERT_TRUE(s().FMoveFlag);
        } else {
            bandAt = {between(0, width - 1), between(30, height - 1)};
            form->FormMouseDown(form.get(), mbLeft, {}, bandAt.X, bandAt.Y);
            if (s().FMoveFlag) {  // on a point: a drag of it alone, the other test's
                form->FormMouseUp(form.get(), mbLeft, {}, 0, 0);
                continue;
            }
        }
        if (!c.edit) {
            form->EditorForTesting().FIsEdit = false;
            form->Invalidate();
        }
        settle();
        // The held point. The whole selection moves by the same distance, so this point's movement
        // measures the step; a band makes no use of it.
        const std::int32_t anchor = s().FPointNumber;
        // For a band this is its moving corner, which starts on the fixed one, so the first step's
        // old outline is that of a band without size.
        TPoint corner = band ? bandAt : s().FPointArray[anchor];
        for (int m = between(1, 3); m > 0; --m) {
            TPoint to;
            switch (between(0, 3)) {
            case 0:
            case 1: to = {between(-20, width + 20), between(-20, height + 20)}; break;
            case 2: to = {between(-32768, 32767), between(-32768, 32767)}; break;
            default: to = {width / 2 + between(-25, 25), height / 2 + between(-25, 25)}; break;
            }
            SCOPED_TRACE(::testing::Message() << "to " << to.X << "," << to.Y);
            painted.clear();
            const TPoint before = band ? corner : s().FPointArray[anchor];
            form->FormMouseMove(form.get(), {}, to.X, to.Y);
            settle();
            QRegion asked;
            // The old outline has to be wiped and the new one drawn, so the region joins both; the
            // inside of the band is not repainted.
            if (band) {
                for (const TRect& r : BandOutline(bandAt, before)) asked += ClippedRect(r, form->rect());
                for (const TRect& r : BandOutline(bandAt, to)) asked += ClippedRect(r, form->rect());
                corner = to;
            } else {
                // The distance comes from where the point really went, not from `to`. It is
                // widened before subtracting, as two 32-bit coordinates can lie further apart than
                // 32 bits hold.
                const TPoint after = s().FPointArray[anchor];
                for (const TRect& r : SelectionMoveDamage(s(), form->Selected(), std::int64_t{after.X} - before.X,
                                                          std::int64_t{after.Y} - before.Y, OutlineReach()))
                    asked += ClippedRect(r, form->rect());
                // If the held point stayed put, the step must paint nothing, whatever rectangles
                // come back for a distance of 0.
                if (after == before) asked = {};
            }
            // Regions are compared by the area they cover, so it does not matter how many events
            // or rectangles made it up.
            EXPECT_EQ(painted.region, asked) << "the step repaints the region asked for";
            const QImage shown = windowPixels();
            const QImage whole = wholeRepaint();
            ASSERT_TRUE(shown == whole) << describeDifference(shown, whole);
        }
        form->FormMouseUp(form.get(), mbLeft, {}, 0, 0);
        if (!c.edit) {
            form->EditorForTesting().FIsEdit = true;
            form->Invalidate();
        }
        settle();
    }
}

// The alias gives this test a suite name of its own, so the same test name and the same cases can
// be used again beside the first suite.
INSTANTIATE_TEST_SUITE_P(SelectionDrags, DamagedSelectionRepaints, ::testing::ValuesIn(kDragCases), [](const auto& info) {
    std::string n = std::string(info.param.name) + (info.param.edit ? "_EditOn" : "_EditOff");
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
