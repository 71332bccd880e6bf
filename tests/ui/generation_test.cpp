// Generate: the outline recorded through the window's canvas, its
// independence from edits, and the copy that never overruns the store.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <vector>

#include "core/path_store.h"
#include "platform/font_substitutes.h"
#include "platform/mul_div.h"
#include "platform/path_data.h"
#include "ui/Unit1.h"
#include "ui/outline_generation.h"

namespace {

using pathedit::EditorState;
using pathedit::kPointCapacity;

std::vector<TPoint> points(const EditorState& s)
{
    return {s.FPointArray, s.FPointArray + pathedit::UsablePointCount(s)};
}
std::vector<std::uint8_t> kinds(const EditorState& s)
{
    return {s.FPointKindArray, s.FPointKindArray + pathedit::UsablePointCount(s)};
}

TEST(Generate, RecordsTheOutlineAndAsksForARepaint)
{
    auto form = std::make_unique<TForm1>();
    form->Button1Click();
    const EditorState& s = form->Editor();
    EXPECT_FALSE(s.FStartFlag);
    EXPECT_GT(s.FPointCount, 50);
    EXPECT_LE(s.FPointCount, kPointCapacity);
    EXPECT_TRUE(pathedit::IsReplayable(s.FPointKindArray, s.FPointCount));
    // The text cell starts at (40, 40): no point left of or above it.
    for (TPoint p : points(s)) {
        EXPECT_GE(p.X, 40);
        EXPECT_GT(p.Y, 40);
    }
    // The canvas keeps the text font and the clear brush.
    EXPECT_EQ(form->Canvas.Font.Name, QStringLiteral("Arial Black"));
    EXPECT_EQ(form->Canvas.Font.Size(), 100);
    EXPECT_EQ(form->Canvas.Font.Charset, 0);
    EXPECT_EQ(form->Canvas.Brush.Style, bsClear);
}

// A second Generate undoes every drag and keeps edit mode and the drag fields.
TEST(Generate, RestoresTheOutlineAfterDragsAndKeepsEditMode)
{
    auto form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Button1Click();
    const std::vector<TPoint> generated = points(form->Editor());
    const std::vector<std::uint8_t> generatedKinds = kinds(form->Editor());
    form->Button2Click();
    for (int i : {0, 5, 17}) {
        const TPoint p = form->Editor().FPointArray[i];
        QTest::mousePress(form.get(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
        QTest::mouseMove(form.get(), QPoint(10 + i, 300));
        QTest::mouseRelease(form.get(), Qt::LeftButton, {}, QPoint(10 + i, 300));
    }
    ASSERT_NE(points(form->Editor()), generated);
    const std::int32_t picked = form->Editor().FPointNumber;

    form->Button1Click();
    EXPECT_EQ(points(form->Editor()), generated);
    EXPECT_EQ(kinds(form->Editor()), generatedKinds);
    EXPECT_TRUE(form->Editor().FIsEdit);
    EXPECT_FALSE(form->Editor().FMoveFlag);
    EXPECT_EQ(form->Editor().FPointNumber, picked);
}

// The outline is as tall as the face at 100 points for this screen's dpi.
TEST(Generate, OutlineFollowsTheScreensDpi)
{
    auto form = std::make_unique<TForm1>();
    const int dpi = form->Canvas.PixelsPerInch();
    EXPECT_EQ(dpi, form->logicalDpiY());
    form->Button1Click();
    const EditorState& s = form->Editor();
    // The T is the first figure; it ends at the next move-to.
    std::int32_t top = INT32_MAX, bottom = INT32_MIN, i = 0;
    do {
        top = std::min(top, s.FPointArray[i].Y);
        bottom = std::max(bottom, s.FPointArray[i].Y);
    } while (++i < s.FPointCount && s.FPointKindArray[i] != PT_MOVETO);

    TLogFont f;
    f.Height = -MulDiv(100, dpi, 72);
    f.FaceName = QStringLiteral("Arial Black");
    const pathedit::ScaledFont face = pathedit::ResolveFont(f);
    const QRectF design = face.design.pathForGlyph(face.design.glyphIndexesForString(QStringLiteral("T")).at(0))
                              .boundingRect();
    EXPECT_NEAR(bottom - top, design.height() * face.scale(), 1.0) << dpi << " dpi";
    // The window keeps its pixel sizes whatever the dpi.
    EXPECT_EQ(form->size(), QSize(655, 409));
    EXPECT_EQ(form->Button1->size(), QSize(75, 25));
    EXPECT_EQ(form->font().pixelSize(), 12);
}

/// A context with a long text recorded: many more points than the store holds.
class LongPath : public ::testing::Test {
protected:
    pathedit::DeviceContext dc{nullptr, 96};
    std::unique_ptr<EditorState> s = std::make_unique<EditorState>();
    std::vector<TPoint> all;
    std::vector<std::uint8_t> allKinds;

    void SetUp() override
    {
        TLogFont f;
        f.Height = -133;
        f.FaceName = QStringLiteral("Arial Black");
        pathedit::SelectFont(dc, f);
        pathedit::BeginPath(dc);
        pathedit::ExtTextOut(dc, 40, 40, QString(QStringLiteral("TOLVAN")).repeated(800));
        pathedit::EndPath(dc);
        const std::int32_t n = pathedit::GetPath(dc, nullptr, nullptr, 0);
        ASSERT_GT(n, kPointCapacity);
        all.resize(static_cast<std::size_t>(n));
        allKinds.resize(all.size());
        ASSERT_EQ(pathedit::GetPath(dc, all.data(), allKinds.data(), n), n);
        pathedit::InitEditorState(*s);
    }
};

TEST_F(LongPath, CopyKeepsTheWholeFiguresThatFit)
{
    pathedit::CopyRecordedPath(dc, *s);
    ASSERT_GT(s->FPointCount, kPointCapacity - 100) << "only a partial figure is left out";
    ASSERT_LE(s->FPointCount, kPointCapacity);
    EXPECT_EQ(allKinds[static_cast<std::size_t>(s->FPointCount)], PT_MOVETO) << "cut before a figure";
    EXPECT_TRUE(s->FPointKindArray[s->FPointCount - 1] & PT_CLOSEFIGURE) << "the last figure is whole";
    EXPECT_TRUE(pathedit::IsReplayable(s->FPointKindArray, s->FPointCount));
    EXPECT_TRUE(std::equal(all.begin(), all.begin() + s->FPointCount, s->FPointArray));
    EXPECT_TRUE(std::equal(allKinds.begin(), allKinds.begin() + s->FPointCount, s->FPointKindArray));
}

TEST_F(LongPath, FailedCountQueryStoresMinusOneAndCopiesNothing)
{
    pathedit::BeginPath(dc);  // an open bracket: the query fails
    s->FPointArray[0] = {7, 7};
    pathedit::CopyRecordedPath(dc, *s);
    EXPECT_EQ(s->FPointCount, -1);
    EXPECT_EQ(s->FPointArray[0], (TPoint{7, 7}));
}

}  // namespace
