// The text outline contract: one figure per contour, whole-pixel coordinates
// and advances, no kerning, the cell's top-left at the origin. Expected values
// come from the font's own tables.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QTextLayout>

#include <climits>
#include <cmath>
#include <vector>

#include "font_tables.h"
#include "platform/canvas.h"
#include "platform/device_context.h"
#include "platform/font_substitutes.h"
#include "platform/path_data.h"
#include "platform/text_outline.h"

namespace pathedit::test {
namespace {

// Two parallel arrays of equal length: kinds[i] tells how points[i] is used, so neither may be
// changed without the other.
struct Recorded {
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
};

TLogFont arialBlack(int dpi)
{
    TLogFont f;
    // A negative height asks for the character height without internal leading. 100 points at 96
    // dpi are 133.33 pixels, rounded by MulDiv to 133.
    f.Height = -MulDiv(100, dpi, 72);
    f.Charset = 0;
    f.FaceName = QStringLiteral("Arial Black");
    return f;
}

// Selects the font before opening the path, then reads back what the text output recorded between
// BeginPath and EndPath. The default origin of 40 keeps offsets from the origin apart from
// absolute coordinates.
Recorded record(QStringView text, int dpi, TPoint origin = {40, 40})
{
    DeviceContext dc(nullptr, dpi);
    SelectFont(dc, arialBlack(dpi));
    BeginPath(dc);
    ExtTextOut(dc, origin.X, origin.Y, text);
    EndPath(dc);
    Recorded r;
    // Called without buffers, GetPath returns only the number of entries; the second call fills
    // arrays of that size. A negative result gives empty arrays.
    const std::int32_t n = GetPath(dc, nullptr, nullptr, 0);
    r.points.resize(static_cast<std::size_t>(std::max(n, 0)));
    r.kinds.resize(r.points.size());
    GetPath(dc, r.points.data(), r.kinds.data(), n);
    return r;
}

/// Index ranges [first, last] of each figure.
std::vector<std::pair<std::size_t, std::size_t>> figures(const Recorded& r)
{
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t i = 0; i < r.kinds.size(); ++i) {
        // The first entry has to be a move-to, because back() below needs a range to extend. Kinds
        // move, line, line, move, line give {0, 2} and {3, 4}.
        if (r.kinds[i] == PT_MOVETO) out.push_back({i, i});
        out.back().second = i;
    }
    return out;
}

// Font units to whole pixels, multiplied as double before dividing and then rounded to nearest:
// 1000 units at 133 pixels per em of 2048 are 64.94, so 65.
long scaled(int designUnits, int ppem, int upem)
{
    return std::lround(static_cast<double>(designUnits) * ppem / upem);
}

class TextOutlineTest : public ::testing::TestWithParam<int> {};

TEST(FontSize, PointsBecomeNegativePixelHeightsAtTheScreensDpi)
{
    struct Case { int dpi, height; };
    for (const Case c : {Case{96, -133}, Case{120, -167}, Case{144, -200}, Case{72, -100}}) {
        TFont f;
        f.PixelsPerInch = c.dpi;
        f.SetSize(100);
        EXPECT_EQ(f.Height, c.height) << c.dpi << " dpi";
        // The size survives the rounded height: 133 pixels at 96 dpi are 99.75 points and 167 at
        // 120 dpi are 100.2, both 100.
        EXPECT_EQ(f.Size(), 100);
    }
}

TEST_P(TextOutlineTest, EveryContourIsOneWellFormedClosedFigure)
{
    const Recorded r = record(u"TOLVAN", GetParam());
    // Without this an empty recording would pass, as the loop over the figures would have nothing
    // to check.
    ASSERT_GT(r.points.size(), 50u);
    EXPECT_TRUE(IsReplayable(r.kinds.data(), static_cast<std::int32_t>(r.kinds.size())));
    for (auto [first, last] : figures(r)) {
        SCOPED_TRACE(first);
        EXPECT_GT(last, first) << "a figure has more than its move-to";
        for (std::size_t i = first; i < last; ++i) EXPECT_FALSE(r.kinds[i] & PT_CLOSEFIGURE);
        EXPECT_TRUE(r.kinds[last] & PT_CLOSEFIGURE) << "closed on its last point";
        // Masking off the close flag leaves the bare kind. Only lines are held to this, since a
        // curve that ends the figure has to carry its own end point, which may be the start.
        if ((r.kinds[last] & ~PT_CLOSEFIGURE) == PT_LINETO) {
            EXPECT_NE(r.points[last], r.points[first]) << "the closing line is left to the close flag";
        }
    }
}

// Letter positions and boxes against the font's tables: the baseline one
// ascent (usWinAscent) below the origin, advances rounded one by one.
TEST_P(TextOutlineTest, LettersSitWhereTheFontsMetricsPutThem)
{
    const int dpi = GetParam();
    const QRawFont font = ResolveFont(arialBlack(dpi)).design;
    const FontTables tables(font);
    ASSERT_TRUE(tables.isTrueType()) << font.familyName().toStdString();
    const int ppem = MulDiv(100, dpi, 72);
    const int upem = tables.unitsPerEm();
    // Pixel y grows downwards, so the ascent is added to the origin here and font heights are
    // subtracted from the baseline below.
    const long baseline = 40 + scaled(tables.winAscent(), ppem, upem);

    const Recorded r = record(u"TOLVAN", dpi);
    const auto figs = figures(r);
    const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral("TOLVAN"));
    ASSERT_EQ(glyphs.size(), 6);
    long pen = 40;
    std::size_t fig = 0;
    for (int g = 0; g < 6; ++g) {
        SCOPED_TRACE(::testing::Message() << "letter " << "TOLVAN"[g]);
        const auto box = tables.box(glyphs[g]);
        ASSERT_TRUE(box.has_value());
        // The glyph's figures: those whose points lie in its advance cell.
        const long cellRight = pen + scaled(tables.advanceWidth(glyphs[g]), ppem, upem);
        // The limits start reversed so that the first point replaces them; a letter that gets no
        // figure keeps them and fails the box checks.
        long minX = LONG_MAX, maxX = LONG_MIN, minY = LONG_MAX, maxY = LONG_MIN;
        // Figures come in letter order, so one running index is enough. The first point decides,
        // which keeps the inner contours of O and A with their letter.
        while (fig < figs.size() && r.points[figs[fig].first].X < cellRight) {
            for (std::size_t i = figs[fig].first; i <= figs[fig].second; ++i) {
                minX = std::min<long>(minX, r.points[i].X);
                maxX = std::max<long>(maxX, r.points[i].X);
                minY = std::min<long>(minY, r.points[i].Y);
                maxY = std::max<long>(maxY, r.points[i].Y);
            }
            ++fig;
        }
        EXPECT_NEAR(minX, pen + scaled(box->xMin, ppem, upem), 1);
        EXPECT_NEAR(maxX, pen + scaled(box->xMax, ppem, upem), 1);
        EXPECT_NEAR(minY, baseline - scaled(box->yMax, ppem, upem), 1);
        EXPECT_NEAR(maxY, baseline - scaled(box->yMin, ppem, upem), 1);
        pen = cellRight;
    }
    EXPECT_EQ(fig, figs.size()) << "every figure belongs to a letter";

    // A TrueType contour may begin off the curve, where the move-to would not be the table's first
    // point; the exact comparison holds only for an on-curve start.
    const auto t = tables.firstPoint(glyphs[0]);
    ASSERT_TRUE(t && t->onCurve);
    EXPECT_EQ(r.points[0], (TPoint{static_cast<std::int32_t>(40 + scaled(t->x, ppem, upem)),
                                   static_cast<std::int32_t>(baseline - scaled(t->y, ppem, upem))}))
        << "first point of the T";
}

// Kerned fonts pull "A" and "V" together; plain text output must not: "AV" is
// "A" and then "V" one rounded advance later, and widths add rounded advances.
TEST_P(TextOutlineTest, AdvancesAreRoundedOneByOneWithoutKerning)
{
    const int dpi = GetParam();
    const QRawFont font = ResolveFont(arialBlack(dpi)).design;
    const FontTables tables(font);
    const int ppem = MulDiv(100, dpi, 72);
    auto advance = [&](quint32 glyph) { return scaled(tables.advanceWidth(glyph), ppem, tables.unitsPerEm()); };

    const long advanceA = advance(font.glyphIndexesForString(QStringLiteral("A")).at(0));
    Recorded joined = record(u"A", dpi, {0, 0});
    // V alone starts where A's rounded advance ends, so any kerning in "AV" would show as shifted
    // points.
    const Recorded v = record(u"V", dpi, {static_cast<std::int32_t>(advanceA), 0});
    joined.points.insert(joined.points.end(), v.points.begin(), v.points.end());
    joined.kinds.insert(joined.kinds.end(), v.kinds.begin(), v.kinds.end());
    const Recorded av = record(u"AV", dpi, {0, 0});
    EXPECT_EQ(av.points, joined.points);
    EXPECT_EQ(av.kinds, joined.kinds);

    long width = 0;
    // Rounding each advance differs from rounding the sum: two advances of 10.4 give 20 here, not
    // 21.
    for (quint32 g : font.glyphIndexesForString(QStringLiteral("TOLVAN"))) width += advance(g);
    DeviceContext dc(nullptr, dpi);
    SelectFont(dc, arialBlack(dpi));
    EXPECT_EQ(GetTextWidth(dc, u"TOLVAN"), width);
}

// At 96 dpi the 100 point height rounds down (133.33), at 120 dpi up (166.67).
INSTANTIATE_TEST_SUITE_P(Dpi, TextOutlineTest, ::testing::Values(96, 120),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
}  // namespace pathedit::test

namespace pathedit::test {
namespace {

/// Whether the face Qt's fallback gives `text` (alone) draws pictures, not outlines.
bool onlyInPictures(const ScaledFont& font, const QString& text)
{
    QTextLayout layout(text, font.shaping);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.lineAt(0).glyphRuns()) {
        const QRawFont f = run.rawFont();
        if (!f.fontTable("CBDT").isEmpty() || !f.fontTable("sbix").isEmpty()) return true;
    }
    return false;
}

// Characters no face gives an outline for: named once each, whole (a flag is
// two letters), the rest drawn; spaces and joiners draw nothing and are fine.
TEST(TextOutline, CharactersWithoutAnOutlineAreNamedAndLeftOut)
{
    const ScaledFont font = ResolveFont(arialBlack(96));
    const QString none = QString::fromUcs4(U"\U000F0000");  // private use: no font has it
    const QString flag = QString::fromUtf8("🇯🇵"), france = QString::fromUtf8("🇫🇷"), thumb = QString::fromUtf8("👍");
    struct Case { const char* name; QString text; QStringList missing; };
    const Case cases[] = {
        {"letters", QStringLiteral("TOLVAN"), {}},
        {"spaces and a joiner", QString::fromUtf8("A B\u200d C\t"), {}},
        {"a character no font has, twice", QStringLiteral("A") + none + QStringLiteral("B") + none, {none}},
        // Colour emoji come from a face of pictures where no outline face has them.
        {"flags after an emoji", QStringLiteral("A") + thumb + flag + france + QStringLiteral("B"),
         [&] {
             QStringList m;
             for (const QString& e : {thumb, flag, france})
                 if (onlyInPictures(font, e)) m << e;
             return m;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharactersWithoutOutline(font, c.text), c.missing);
        const ShapedLine line = ShapeLine(font, c.text);
        EXPECT_EQ(line.missing, !c.missing.isEmpty());
        for (const ShapedLine::Glyph& g : line.glyphs) EXPECT_NE(g.index, 0u) << "no stand-in box is drawn";
    }
    // Type 1 faces (ghostscript's URW fonts) carry none of the tables an
    // OpenType face has, and are outlines all the same.
    for (const QString& family : QFontDatabase::families()) {
        TLogFont f;
        f.Height = -40;
        f.FaceName = family;
        const ScaledFont type1 = ResolveFont(f);
        if (!type1.design.isValid() || !type1.design.fontTable("head").isEmpty()) continue;
        SCOPED_TRACE(family.toStdString());
        EXPECT_TRUE(CharactersWithoutOutline(type1, u"Hi").isEmpty());
        EXPECT_EQ(ShapeLine(type1, u"Hi").glyphs.size(), 2u);
        break;
    }
    // The rest is drawn where it would be without them.
    const ShapedLine with = ShapeLine(font, QStringLiteral("A") + none + QStringLiteral("B"));
    ASSERT_EQ(with.glyphs.size(), 2u);
    EXPECT_EQ(with.glyphs[0].x, ShapeLine(font, u"A").glyphs[0].x);
}

}  // namespace
}  // namespace pathedit::test
