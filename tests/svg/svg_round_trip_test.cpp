// Written and read back, an outline gives the same store: count, points and
// kinds, whatever generation and dragging can make of it.
#include <gtest/gtest.h>

#include "svg/svg_reader.h"
#include "svg/svg_writer.h"
#include "tests/svg/outlines.h"

namespace pathedit::test {
namespace {

constexpr std::uint8_t M = PT_MOVETO, L = PT_LINETO, B = PT_BEZIERTO, Z = PT_CLOSEFIGURE;

// TOLVAN with the drags a user can make: points moved a little, a control
// point pulled far outside the window, a point dropped onto the one before
// it (a line of no length), and a figure's last point dropped onto its start.
std::unique_ptr<EditorState> EditedTolvan()
{
    auto s = Tolvan();
    TPoint* p = s->FPointArray;
    p[3] = {p[3].X + 17, p[3].Y - 9};
    p[10] = {p[10].X - 30, p[10].Y + 44};
    for (std::int32_t i = 0; i < s->FPointCount; ++i) {
        if (s->FPointKindArray[i] == B) {  // the first control point
            p[i] = {5000, -3000};
            break;
        }
    }
    std::int32_t line = -1, figureEnd = -1, figureStart = 0;
    for (std::int32_t i = 1; i < s->FPointCount; ++i) {
        const std::uint8_t k = s->FPointKindArray[i];
        if (k == M) figureStart = i;
        if (line < 0 && k == L && s->FPointKindArray[i - 1] == L) line = i;
        if (figureEnd < 0 && figureStart > 0 && k == (L | Z)) {
            figureEnd = i;
            p[i] = p[figureStart];
        }
    }
    EXPECT_GE(line, 0);
    EXPECT_GE(figureEnd, 0);
    if (line >= 0) p[line] = p[line - 1];
    return s;
}

struct Outline {
    const char* name;
    std::unique_ptr<EditorState> store;
};

std::vector<Outline> Outlines()
{
    std::vector<Outline> o;
    o.push_back({"TOLVAN", Tolvan()});
    o.push_back({"TOLVAN edited", EditedTolvan()});
    // At two pixels a letter's curves shrink to points: curves of no length.
    o.push_back({"TOLVAN at two pixels", Tolvan(2)});
    o.push_back({"open figures", StoreOf({{10, 10}, {50, 10}, {50, 50}, {60, 60}, {70, 60}, {70, 70}, {80, 80},
                                          {100, 100}, {120, 100}, {100, 100}},
                                         {M, L, L, M, B, B, B, M, L, L})});
    o.push_back({"lines only", Squares(30)});
    o.push_back({"one Bézier", StoreOf({{100, 100}, {150, 40}, {250, 160}, {300, 100}}, {M, B, B, B | Z})});
    o.push_back({"Bézier ending at its start", StoreOf({{100, 100}, {150, 40}, {250, 160}, {100, 100}}, {M, B, B, B | Z})});
    o.push_back({"zero lengths", StoreOf({{5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {9, 9}, {9, 9}},
                                         {M, L, B, B, B, L | Z, M, L | Z})});
    o.push_back({"the int32 limits", StoreOf({{INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MAX},
                                              {INT32_MAX, INT32_MAX}, {0, 0}},
                                             {M, L, L, L, L | Z})});
    o.push_back({"wholly outside the client", StoreOf({{-900, 5000}, {-800, 5000}, {-800, 5100}}, {M, L, L | Z})});
    o.push_back({"over 32,767 elements", Squares(8000)});
    o.push_back({"a full store", Squares(13106, 6)});
    return o;
}

void ExpectRoundTrip(const EditorState& store)
{
    const SvgOutline read = ReadSvgDocument(WriteSvgDocument(store, kClient), kClient);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    EXPECT_FALSE(read.leftOut);
    EXPECT_EQ(read.found, store.FPointCount);
    auto back = EmptyStore();
    StoreSvgOutline(*back, read);
    EXPECT_FALSE(back->FStartFlag);
    ASSERT_EQ(back->FPointCount, store.FPointCount);
    for (std::int32_t i = 0; i < back->FPointCount; ++i) {
        const TPoint a = store.FPointArray[i], b = back->FPointArray[i];
        ASSERT_TRUE(a == b && store.FPointKindArray[i] == back->FPointKindArray[i])
            << "entry " << i << ": (" << a.X << ", " << a.Y << ") kind " << int(store.FPointKindArray[i])
            << " came back as (" << b.X << ", " << b.Y << ") kind " << int(back->FPointKindArray[i]);
    }
}

TEST(SvgRoundTrip, GivesBackTheSameStore)
{
    for (const Outline& o : Outlines()) {
        SCOPED_TRACE(o.name);
        ExpectRoundTrip(*o.store);
    }
}

TEST(SvgRoundTrip, TheTestOutlinesAreWhatTheyClaim)
{
    const std::vector<Outline> o = Outlines();
    EXPECT_EQ(o[0].store->FPointCount, 96) << "TOLVAN makes 96 points";
    EXPECT_EQ(o.back().store->FPointCount, kPointCapacity);
    // Squares a pixel apart make one group, written as one path longer than
    // Qt SVG reads of one: the reader splits it.
    const QByteArray squares = WriteSvgDocument(*o[10].store, kClient);
    EXPECT_EQ(squares.count("<path"), 1);
    EXPECT_GT(squares.count(" L ") + squares.count(" Z") + squares.count("M "), kMaxSvgPathElements);
    // The tiny TOLVAN has a curve whose four points coincide.
    const EditorState& tiny = *o[2].store;
    bool degenerate = false;
    for (std::int32_t i = 1; i + 2 < tiny.FPointCount; ++i) {
        const TPoint* p = tiny.FPointArray + i;
        degenerate |= tiny.FPointKindArray[i] == B && p[-1] == p[0] && p[0] == p[1] && p[1] == p[2];
    }
    EXPECT_TRUE(degenerate);
}

}  // namespace
}  // namespace pathedit::test
