// Generate: the outline recorded through the window's canvas, its
// independence from edits, and the copy that never overruns the store.
#include <gtest/gtest.h>

#include <QTest>

#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "paint_counter.h"
#include "paint_image.h"
#include "core/path_store.h"
#include "platform/font_substitutes.h"
#include "platform/mul_div.h"
#include "platform/path_data.h"
#include "tests/platform/font_tables.h"
#include "tests/platform/gapped_face.h"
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
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();
    PaintCounter counter;
    form->installEventFilter(&counter);
    form->Button1Click();
    EXPECT_EQ(counter.paints, 0) << "a repaint is asked for, not done at once";
    // Until the repaint sets its own, the canvas keeps the text font and the clear brush.
    EXPECT_EQ(form->Canvas.Font.Name, QStringLiteral("Arial Black"));
    EXPECT_EQ(form->Canvas.Font.Size(), 100);
    EXPECT_EQ(form->Canvas.Font.Charset, 0);
    EXPECT_EQ(form->Canvas.Brush.Style, bsClear);
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1) << "Generate asks for a repaint";
    form->removeEventFilter(&counter);

    const EditorState& s = form->Editor();
    EXPECT_FALSE(s.FStartFlag);
    EXPECT_GT(s.FPointCount, 50);
    EXPECT_LE(s.FPointCount, kPointCapacity);
    EXPECT_TRUE(pathedit::IsReplayable(s.FPointKindArray, s.FPointCount));
}

// The T, first figure of the outline, against the font's own tables: 100
// points are 133 pixels per em at 96 dpi and 167 at 120 dpi, the cell's
// top-left is (40, 40) and the baseline lies one ascent (usWinAscent) below it.
TEST(Generate, TextCellStartsAtFortyFortyAtTheScreensSize)
{
    auto form = std::make_unique<TForm1>();
    const int dpi = form->logicalDpiY();
    const std::map<int, int> kPixelsPerEm = {{96, 133}, {120, 167}};
    ASSERT_TRUE(kPixelsPerEm.count(dpi)) << "no figure for " << dpi << " dpi";
    const int ppem = kPixelsPerEm.at(dpi);
    form->Button1Click();
    const EditorState& s = form->Editor();
    ASSERT_GT(s.FPointCount, 1);

    TLogFont f;
    f.Height = -ppem;
    f.FaceName = QStringLiteral("Arial Black");
    const QRawFont face = pathedit::ResolveFont(f).design;  // which face; the figures come from its tables
    const pathedit::test::FontTables tables(face);
    ASSERT_TRUE(tables.isTrueType()) << face.familyName().toStdString();
    const int upem = tables.unitsPerEm();
    auto px = [&](int units) { return std::lround(static_cast<double>(units) * ppem / upem); };
    const quint32 t = face.glyphIndexesForString(QStringLiteral("T")).at(0);
    const long baseline = 40 + px(tables.winAscent());

    const auto first = tables.firstPoint(t);
    ASSERT_TRUE(first && first->onCurve);
    EXPECT_EQ(s.FPointArray[0], (TPoint{static_cast<std::int32_t>(40 + px(first->x)),
                                        static_cast<std::int32_t>(baseline - px(first->y))}))
        << "first point of the T at " << dpi << " dpi";
    // The T's figure ends at the next move-to; its box is the glyph's box.
    std::int32_t left = INT32_MAX, top = INT32_MAX, bottom = INT32_MIN, i = 0;
    do {
        left = std::min(left, s.FPointArray[i].X);
        top = std::min(top, s.FPointArray[i].Y);
        bottom = std::max(bottom, s.FPointArray[i].Y);
    } while (++i < s.FPointCount && s.FPointKindArray[i] != PT_MOVETO);
    const auto box = tables.box(t);
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(left, 40 + px(box->xMin), 1);
    EXPECT_NEAR(top, baseline - px(box->yMax), 1);
    EXPECT_NEAR(bottom, baseline - px(box->yMin), 1);
    // The last letter, the N, ends where the rounded advances of the five before it put it.
    const QList<quint32> glyphs = face.glyphIndexesForString(QStringLiteral("TOLVAN"));
    ASSERT_EQ(glyphs.size(), 6);
    long pen = 40;
    for (int g = 0; g < 5; ++g) pen += px(tables.advanceWidth(glyphs[g]));
    const auto n = tables.box(glyphs[5]);
    ASSERT_TRUE(n.has_value());
    std::int32_t right = INT32_MIN;
    for (TPoint q : points(s)) right = std::max(right, q.X);
    EXPECT_NEAR(right, pen + px(n->xMax), 1) << "right edge of the N";
    // The window keeps its pixel sizes whatever the dpi.
    EXPECT_EQ(form->size(), QSize(655, 409));
    EXPECT_EQ(form->Button1->size(), QSize(75, 25));
    EXPECT_EQ(form->font().pixelSize(), 12);
}

// Generate in the middle of a drag (from the keyboard: the mouse is captured)
// ends the drag first, its move a step of its own, then puts the outline
// back: no later move drags a point of the fresh outline.
TEST(Generate, DuringADragEndsTheDragFirst)
{
    auto form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Button1Click();
    form->Button2Click();
    const std::vector<TPoint> generated = points(form->Editor());
    const TPoint p = form->Editor().FPointArray[5];
    QTest::mousePress(form.get(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
    QTest::mouseMove(form.get(), QPoint(300, 300));
    ASSERT_EQ(form->Editor().FPointArray[5], (TPoint{300, 300}));
    const std::vector<TPoint> dragged = points(form->Editor());

    form->Button1Click();
    EXPECT_EQ(points(form->Editor()), generated);
    EXPECT_FALSE(form->Editor().FMoveFlag);
    QTest::mouseMove(form.get(), QPoint(320, 310));
    EXPECT_EQ(points(form->Editor()), generated) << "a move after Generate drags nothing";
    QTest::mouseRelease(form.get(), Qt::LeftButton, {}, QPoint(320, 310));
    EXPECT_EQ(points(form->Editor()), generated);
    form->Undo();
    EXPECT_EQ(points(form->Editor()), dragged) << "the drag so far is the step before Generate";
    form->Undo();
    EXPECT_EQ(points(form->Editor()), generated);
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

/// A canvas on an unshown window and a store: generation of any text.
class GenerateText : public ::testing::Test {
protected:
    QWidget window;
    TCanvas canvas{window};
    std::unique_ptr<EditorState> state = std::make_unique<EditorState>();
    EditorState& s = *state;

    void SetUp() override { pathedit::InitEditorState(s); }

    /// The points and kinds `text` gives in `family` at the default size.
    std::pair<std::vector<TPoint>, std::vector<std::uint8_t>> outlineOf(const QString& text,
                                                                         const QString& family)
    {
        pathedit::OutlineText t;
        t.text = text;
        t.family = family;
        pathedit::GenerateOutline(canvas, s, t);
        return {points(s), kinds(s)};
    }
};

// The default is today's outline, and typing its text, face and size gives the
// same points; the result says what was recorded and kept.
TEST_F(GenerateText, TheDefaultIsTolvanAsTyped)
{
    const pathedit::GenerationResult byDefault = pathedit::GenerateOutline(canvas, s);
    const std::vector<TPoint> tolvan = points(s);
    EXPECT_GT(byDefault.recorded, 50);
    EXPECT_EQ(byDefault.kept, byDefault.recorded);
    EXPECT_EQ(s.FPointCount, byDefault.kept);

    pathedit::OutlineText typed;
    typed.text = QStringLiteral("TOLVAN");
    typed.family = QStringLiteral("Arial Black");
    typed.weight = 400;
    typed.points = 100;
    pathedit::InitEditorState(s);
    const pathedit::GenerationResult result = pathedit::GenerateOutline(canvas, s, typed);
    EXPECT_EQ(result.recorded, byDefault.recorded);
    EXPECT_EQ(points(s), tolvan);
    EXPECT_FALSE(s.FStartFlag);
}

// Each row is what it gives alone, so it starts at x = 40, one line spacing
// of the font below the one before; empty rows take their place too. The
// spacing is the cell and the gap the face asks for between rows.
TEST_F(GenerateText, RowsStartAtFortyOneLineSpacingApart)
{
    struct Case { const char* name; const char16_t* text; bool firstRow; int row; };
    const Case cases[] = {
        {"line feed", u"TOLVAN\nAV", true, 1},
        {"carriage return and line feed", u"TOLVAN\r\nAV", true, 1},
        {"carriage return", u"TOLVAN\rAV", true, 1},
        {"line separator", u"TOLVAN\u2028AV", true, 1},
        {"paragraph separator", u"TOLVAN\u2029AV", true, 1},
        {"an empty row between", u"TOLVAN\n\nAV", true, 2},
        {"line feed, then carriage return: two rows", u"TOLVAN\n\rAV", true, 2},
        {"carriage return and line feed, then carriage return", u"TOLVAN\r\n\rAV", true, 2},
        {"an empty first row", u"\nAV", false, 1},
        {"a row ends the text", u"TOLVAN\n", true, -1},
    };
    const QString gapped = pathedit::test::LoadFaceWithLineGap();
    ASSERT_FALSE(gapped.isEmpty());
    for (const QString& family : {QStringLiteral("Arial Black"), gapped}) {
        SCOPED_TRACE(family.toStdString());
        const auto first = outlineOf(QStringLiteral("TOLVAN"), family);
        const auto second = outlineOf(QStringLiteral("AV"), family);
        ASSERT_FALSE(second.first.empty());
        TTextMetric tm;
        ASSERT_TRUE(pathedit::GetTextMetrics(canvas.Handle(), tm));
        const std::int32_t spacing = tm.tmHeight + tm.tmExternalLeading;
        EXPECT_GT(tm.tmHeight, -canvas.Font.Height) << "the cell is more than the em";
        EXPECT_EQ(tm.tmExternalLeading > 0, family == gapped);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<TPoint> expected = c.firstRow ? first.first : std::vector<TPoint>{};
            std::vector<std::uint8_t> expectedKinds = c.firstRow ? first.second : std::vector<std::uint8_t>{};
            if (c.row >= 0) {
                for (TPoint p : second.first) expected.push_back({p.X, p.Y + c.row * spacing});
                expectedKinds.insert(expectedKinds.end(), second.second.begin(), second.second.end());
            }
            const auto got = outlineOf(QString::fromUtf16(c.text), family);
            EXPECT_EQ(got.first, expected);
            EXPECT_EQ(got.second, expectedKinds);
        }
    }
}

// Empty text, or rows with nothing in them, record an empty outline: the
// start flag is cleared and the window shows only its background.
TEST_F(GenerateText, EmptyTextGivesAnEmptyOutline)
{
    QImage blank(655, 409, QImage::Format_RGB32);
    blank.fill(pathedit::test::backgroundPixel());
    for (const char16_t* text : {u"", u"\n\n", u"   "}) {
        SCOPED_TRACE(::testing::Message() << "text of " << std::char_traits<char16_t>::length(text) << " characters");
        pathedit::GenerateOutline(canvas, s);
        pathedit::OutlineText t;
        t.text = QString::fromUtf16(text);
        const pathedit::GenerationResult result = pathedit::GenerateOutline(canvas, s, t);
        EXPECT_EQ(result.recorded, 0);
        EXPECT_EQ(result.kept, 0);
        EXPECT_EQ(s.FPointCount, 0);
        EXPECT_FALSE(s.FStartFlag);
        s.FIsEdit = true;
        EXPECT_EQ(pathedit::test::paintToImage(canvas, s), blank);
        s.FIsEdit = false;
    }
}

// A page that overflows the store: whole figures are kept, and the result
// tells the recorded length from the kept one.
TEST_F(GenerateText, APageBeyondTheStoreKeepsWholeFiguresAndSaysSo)
{
    pathedit::OutlineText page;
    page.text = QStringList(40, QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789")).join(u'\n');
    page.points = 24;
    const pathedit::GenerationResult result = pathedit::GenerateOutline(canvas, s, page);
    EXPECT_GT(result.recorded, kPointCapacity);
    EXPECT_EQ(result.kept, s.FPointCount);
    EXPECT_LE(s.FPointCount, kPointCapacity);
    EXPECT_GT(s.FPointCount, kPointCapacity - 200) << "only the figure that does not fit is left out";
    EXPECT_TRUE(pathedit::IsReplayable(s.FPointKindArray, s.FPointCount));
    EXPECT_TRUE(s.FPointKindArray[s.FPointCount - 1] & PT_CLOSEFIGURE);
}

// Face, weight, slant and size reach the outline: each is the text as the
// device context records it with that font at (40, 40), and differs from the
// regular one.
TEST_F(GenerateText, FaceWeightSlantAndSizeReachTheOutline)
{
    struct Case {
        const char* name; const char* family; std::int32_t weight; bool italic; std::int32_t points;
        const char* style = "";
    };
    const Case cases[] = {
        {"regular", "DejaVu Sans", 400, false, 100},
        {"bold", "DejaVu Sans", 700, false, 100},
        {"oblique", "DejaVu Sans", 400, true, 100},
        {"bold oblique", "DejaVu Sans", 700, true, 100},
        {"half the size", "DejaVu Sans", 400, false, 50},
        // Of the same weight and slant as Book: only its style name tells it.
        {"condensed, by its style", "DejaVu Sans", 400, false, 100, "Condensed"},
    };
    std::vector<TPoint> regular;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const pathedit::OutlineText t{QStringLiteral("Hamburgefonstiv"), QString::fromUtf8(c.family), c.weight,
                                      c.italic, c.points, QString::fromUtf8(c.style)};
        pathedit::GenerateOutline(canvas, s, t);
        EXPECT_EQ(canvas.Font.Size(), c.points);

        pathedit::DeviceContext dc(nullptr, window.logicalDpiY());
        TLogFont f;
        f.Height = -MulDiv(c.points, window.logicalDpiY(), 72);
        f.Weight = c.weight;
        f.Italic = c.italic;
        f.FaceName = t.family;
        f.StyleName = t.style;
        pathedit::SelectFont(dc, f);
        pathedit::BeginPath(dc);
        pathedit::ExtTextOut(dc, 40, 40, t.text);
        pathedit::EndPath(dc);
        std::vector<TPoint> expected(static_cast<std::size_t>(pathedit::GetPath(dc, nullptr, nullptr, 0)));
        std::vector<std::uint8_t> expectedKinds(expected.size());
        pathedit::GetPath(dc, expected.data(), expectedKinds.data(), static_cast<std::int32_t>(expected.size()));
        EXPECT_EQ(points(s), expected);
        if (regular.empty())
            regular = points(s);
        else
            EXPECT_NE(points(s), regular);
    }
}

}  // namespace
