// Text in any script: fallback faces for characters the chosen face lacks,
// joining and reordering scripts shaped by Qt, right-to-left rows from the
// cell's left edge. The outline's even-odd silhouette is held against what
// QPainter::drawText draws for the same text and font.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

#include "font_tables.h"
#include "gapped_face.h"
#include "platform/device_context.h"
#include "platform/font_substitutes.h"
#include "platform/mul_div.h"
#include "platform/path_data.h"
#include "platform/text_outline.h"

namespace pathedit::test {
namespace {

constexpr TPoint kOrigin{40, 40};
const QSize kImageSize(1100, 320);
constexpr QRgb kPaper = 0xFFFFFFFF;

TLogFont font(const char* family, int height = -133)
{
    TLogFont f;
    f.Height = height;
    f.FaceName = QString::fromUtf8(family);
    return f;
}

PathData record(const TLogFont& f, QStringView text, TPoint origin = kOrigin)
{
    DeviceContext dc(nullptr, 96);
    SelectFont(dc, f);
    BeginPath(dc);
    ExtTextOut(dc, origin.X, origin.Y, text);
    EndPath(dc);
    PathData r;
    const std::int32_t n = GetPath(dc, nullptr, nullptr, 0);
    r.points.resize(static_cast<std::size_t>(std::max(n, 0)));
    r.kinds.resize(r.points.size());
    GetPath(dc, r.points.data(), r.kinds.data(), n);
    return r;
}

/// Every figure is a move-to, at least one more point, and the close flag on its last point only.
void expectClosedFigures(const PathData& r)
{
    ASSERT_TRUE(IsReplayable(r.kinds.data(), r.size()));
    std::int32_t first = 0;
    for (std::int32_t i = 1; i <= r.size(); ++i) {
        if (i < r.size() && r.kinds[static_cast<std::size_t>(i)] != PT_MOVETO) continue;
        SCOPED_TRACE(::testing::Message() << "figure from point " << first);
        EXPECT_GT(i - 1, first) << "more than its move-to";
        for (std::int32_t k = first; k < i - 1; ++k) EXPECT_FALSE(r.kinds[static_cast<std::size_t>(k)] & PT_CLOSEFIGURE);
        EXPECT_TRUE(r.kinds[static_cast<std::size_t>(i - 1)] & PT_CLOSEFIGURE);
        first = i;
    }
}

/// The outline filled by the alternate rule, aliased, black on white.
QImage silhouette(const PathData& r)
{
    QImage image(kImageSize, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    AppendToPainterPath(path, r.points.data(), r.kinds.data(), r.size(), true);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, Qt::black);
    return image;
}

/// Qt's own drawing of `text` in the font generation uses, at the same pixel
/// size, unhinted, without kerning and aliased, its baseline where ours is.
QImage drawnByQt(const TLogFont& f, QStringView text, Qt::LayoutDirection direction)
{
    QImage image(kImageSize, QImage::Format_RGB32);
    image.fill(kPaper);
    QFont q = FontForFace(f.FaceName, f.Weight, f.Italic, -f.Height);
    q.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(q);
    painter.setLayoutDirection(direction);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(kOrigin.X, kOrigin.Y + FontAscent(ResolveFont(f))), text.toString());
    return image;
}

struct Ink {
    int pixels = 0;
    QRect box;
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == kPaper) continue;
            ++ink.pixels;
            ink.box |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

/// Ink pixels, and those within `reach` pixels of one (a square around each).
std::vector<std::uint8_t> inkMask(const QImage& image, int reach)
{
    const int w = image.width(), h = image.height();
    auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x); };
    std::vector<std::uint8_t> mask(at(0, h)), rows(mask.size());
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) mask[at(x, y)] = row[x] != kPaper;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int d = std::max(0, x - reach); d <= std::min(w - 1, x + reach) && !rows[at(x, y)]; ++d)
                rows[at(x, y)] = mask[at(d, y)];
    std::fill(mask.begin(), mask.end(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int d = std::max(0, y - reach); d <= std::min(h - 1, y + reach) && !mask[at(x, y)]; ++d)
                mask[at(x, y)] = rows[at(x, d)];
    return mask;
}

/// The share of the ink of both images that lies within `reach` pixels of ink of the other.
double inkWithinReach(const QImage& a, const QImage& b, int reach)
{
    const std::vector<std::uint8_t> inkA = inkMask(a, 0), inkB = inkMask(b, 0);
    const std::vector<std::uint8_t> nearA = inkMask(a, reach), nearB = inkMask(b, reach);
    int near = 0, all = 0;
    for (std::size_t i = 0; i < inkA.size(); ++i) {
        all += inkA[i] + inkB[i];
        near += (inkA[i] && nearB[i]) + (inkB[i] && nearA[i]);
    }
    return all > 0 ? static_cast<double>(near) / all : 0;
}

bool anyFaceNamed(const ShapedLine& line, const QString& prefix)
{
    return std::any_of(line.faces.begin(), line.faces.end(),
                       [&](const QRawFont& f) { return f.familyName().startsWith(prefix); });
}

// What the rounding allows: outline points within half a pixel, each glyph
// within a pixel of Qt's place but for the advances rounded one by one
// before it, which these rows add up to less than two pixels. So all but a
// sliver of either ink lies within two pixels of the other's: 0.9994 or more
// here. (Thin strokes two pixels apart share little ink: the plain
// intersection over union of the DejaVu Arabic row is 0.85 for that reason
// alone.) The same row laid out left to right, or letter by letter in
// isolated forms, has half of its ink or less that near Qt's; the Devanagari
// row without the vowel sign of नमस्ते has 0.990, بَيت without its fatha 0.966.
constexpr int kReach = 2;
constexpr double kMinInkNear = 0.997;
constexpr int kBoxSlack = 2;

struct ScriptCase {
    const char* name;
    const char* family;
    const char16_t* text;
    const char* face;  ///< a face that must draw some of the glyphs
    /// The row's direction, from its first letter: Qt's painter is told it.
    Qt::LayoutDirection direction = Qt::LeftToRight;
};
const ScriptCase kScripts[] = {
    {"Latin in Archivo Black", "Archivo Black", u"TOLVAN", "Archivo Black"},
    {"Japanese in Archivo Black, from IPA Gothic", "Archivo Black", u"日本語の文字", "IPA"},
    {"Arabic in DejaVu Sans, right to left", "DejaVu Sans", u"مرحبا بالعالم", "DejaVu Sans"},
    {"Arabic in Archivo Black, from DejaVu Sans", "Archivo Black", u"مرحبا بالعالم", "DejaVu Sans"},
    {"Arabic inside a left-to-right row", "DejaVu Sans", u"abc مرحبا 123", "DejaVu Sans"},
    {"Latin inside a right-to-left row", "DejaVu Sans", u"مرحبا abc بالعالم", "DejaVu Sans", Qt::RightToLeft},
    {"Devanagari in Lohit Devanagari", "Lohit Devanagari", u"नमस्ते दुनिया", "Lohit Devanagari"},
    {"Devanagari in Archivo Black, from Lohit", "Archivo Black", u"हिन्दी भाषा", "Lohit Devanagari"},
};

TEST(ShapedText, OutlinesAreClosedFiguresWhoseSilhouetteIsWhatQtDraws)
{
    for (const ScriptCase& c : kScripts) {
        SCOPED_TRACE(c.name);
        const TLogFont f = font(c.family);
        EXPECT_TRUE(anyFaceNamed(ShapeLine(ResolveFont(f), c.text), QString::fromUtf8(c.face)));
        const PathData r = record(f, c.text);
        ASSERT_GT(r.size(), 20);
        expectClosedFigures(r);

        const QImage ours = silhouette(r);
        const QImage qt = drawnByQt(f, c.text, c.direction);
        const Ink a = inkOf(ours), b = inkOf(qt);
        ASSERT_GT(b.pixels, 1000) << "Qt drew the text";
        EXPECT_GT(inkWithinReach(ours, qt, kReach), kMinInkNear);
        EXPECT_NEAR(a.box.left(), b.box.left(), kBoxSlack);
        EXPECT_NEAR(a.box.right(), b.box.right(), kBoxSlack);
        EXPECT_NEAR(a.box.top(), b.box.top(), kBoxSlack);
        EXPECT_NEAR(a.box.bottom(), b.box.bottom(), kBoxSlack);
    }
}

std::vector<quint32> glyphIndexes(const ShapedLine& line)
{
    std::vector<quint32> out;
    for (const ShapedLine::Glyph& g : line.glyphs) out.push_back(g.index);
    return out;
}

// ب ي ت as one word: initial, medial and final forms; each letter alone is
// its isolated form. Drawn letter by letter, the outline is another one.
TEST(ShapedText, ArabicLettersTakeTheirJoiningForms)
{
    const TLogFont f = font("DejaVu Sans");
    const ScaledFont face = ResolveFont(f);
    const QString word = QStringLiteral("بيت");
    const std::vector<quint32> joined = glyphIndexes(ShapeLine(face, word));
    ASSERT_EQ(joined.size(), 3u);
    PathData isolated;
    std::int64_t pen = kOrigin.X;
    for (QChar letter : word) {
        SCOPED_TRACE(::testing::Message() << "U+" << std::hex << int{letter.unicode()});
        const std::vector<quint32> alone = glyphIndexes(ShapeLine(face, QStringView(&letter, 1)));
        ASSERT_EQ(alone.size(), 1u);
        EXPECT_EQ(std::count(joined.begin(), joined.end(), alone[0]), 0) << "no letter keeps its isolated form";
        const PathData one = record(f, QStringView(&letter, 1), {static_cast<std::int32_t>(pen), kOrigin.Y});
        isolated.points.insert(isolated.points.end(), one.points.begin(), one.points.end());
        isolated.kinds.insert(isolated.kinds.end(), one.kinds.begin(), one.kinds.end());
        pen += TextAdvance(face, QStringView(&letter, 1));
    }
    EXPECT_NE(record(f, word).points, isolated.points);
}

// Required ligatures and conjuncts: fewer glyphs than characters.
TEST(ShapedText, LigaturesAndConjunctsAreOneGlyph)
{
    struct Case { const char* name; const char* family; const char16_t* text; };
    const Case cases[] = {
        {"Arabic lam with alef", "DejaVu Sans", u"لا"},
        {"Devanagari ka, virama, ssa", "Lohit Devanagari", u"क्ष"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShapedLine line = ShapeLine(ResolveFont(font(c.family)), c.text);
        EXPECT_EQ(line.glyphs.size(), 1u) << "characters: " << std::char_traits<char16_t>::length(c.text);
        expectClosedFigures(record(font(c.family), c.text));
    }
}

// कि is ka, then the vowel sign i, which is drawn to the left of its consonant.
TEST(ShapedText, DevanagariVowelSignIIsDrawnBeforeItsConsonant)
{
    const ScaledFont face = ResolveFont(font("Lohit Devanagari"));
    const ShapedLine ka = ShapeLine(face, u"क");
    const ShapedLine ki = ShapeLine(face, u"कि");
    ASSERT_EQ(ka.glyphs.size(), 1u);
    ASSERT_EQ(ki.glyphs.size(), 2u);
    EXPECT_NE(ki.glyphs[0].index, ka.glyphs[0].index) << "the vowel sign comes first";
    EXPECT_EQ(ki.glyphs[1].index, ka.glyphs[0].index);
    EXPECT_EQ(ki.glyphs[0].x, 0);
    EXPECT_GT(ki.glyphs[1].x, 0);
}

// A right-to-left row starts at the cell's left edge, with its last letter:
// the final teh of بيت is the leftmost glyph of يت as well.
TEST(ShapedText, RightToLeftRowsStartAtTheCellsLeftEdge)
{
    const ScaledFont face = ResolveFont(font("DejaVu Sans"));
    const ShapedLine word = ShapeLine(face, u"بيت");
    const ShapedLine end = ShapeLine(face, u"يت");
    ASSERT_EQ(word.glyphs.size(), 3u);
    ASSERT_EQ(end.glyphs.size(), 2u);
    EXPECT_EQ(word.glyphs.front().x, 0);
    EXPECT_EQ(word.glyphs.front().index, end.glyphs.front().index);
    EXPECT_LT(word.glyphs.front().x, word.glyphs.back().x);
}

// A tab moves the pen to Qt's next tab stop at the drawn size, every 80
// pixels as Qt has it by default; a line separator inside one row does not
// start another.
TEST(ShapedText, TabsAndSeparatorsInsideARow)
{
    const ScaledFont face = ResolveFont(font("Archivo Black"));
    const ShapedLine tabbed = ShapeLine(face, u"TO\tL");
    ASSERT_EQ(tabbed.glyphs.size(), 3u);
    const std::int64_t before = TextAdvance(face, u"TO");
    ASSERT_GT(before % 80, 10) << "clear of a stop";
    EXPECT_EQ(tabbed.glyphs[2].x, (before / 80 + 1) * 80);

    const PathData separated = record(font("Archivo Black"), u"AV\u2028AV");
    EXPECT_EQ(separated.points, record(font("Archivo Black"), u"AVAV").points);
}

// The row metrics from the face's own tables: the OS/2 typographic values
// when the font asks for them, else the Windows ascent and descent and the
// horizontal header's line gap.
TEST(TextMetrics, AscentDescentAndLeadingOfTheFaceInWholePixels)
{
    static const QByteArray gapped = LoadFaceWithLineGap().toUtf8();
    ASSERT_EQ(gapped, "DejaVu Gapz");
    struct Case { const char* family; int dpi; };
    for (const Case c : {Case{"Archivo Black", 96}, Case{"Archivo Black", 120}, Case{"Lohit Devanagari", 96},
                         Case{"DejaVu Sans", 120}, Case{gapped.constData(), 96}}) {
        SCOPED_TRACE(::testing::Message() << c.family << " at " << c.dpi << " dpi");
        const int ppem = MulDiv(100, c.dpi, 72);
        const TLogFont f = font(c.family, -ppem);
        const FontTables tables(ResolveFont(f).design);
        ASSERT_TRUE(tables.isTrueType());
        auto px = [&](int units) { return static_cast<std::int32_t>(std::lround(double(units) * ppem / tables.unitsPerEm())); };
        const bool typo = tables.useTypoMetrics();
        const std::int32_t ascent = px(typo ? tables.typoAscender() : tables.winAscent());
        const std::int32_t descent = px(typo ? -tables.typoDescender() : tables.winDescent());
        const std::int32_t gap = px(typo ? tables.typoLineGap() : tables.hheaLineGap());
        if (c.family == gapped) {
            EXPECT_EQ(gap, 19) << "300 units at 133 pixels per em of 2048";
        }

        DeviceContext dc(nullptr, c.dpi);
        SelectFont(dc, f);
        TTextMetric tm;
        ASSERT_TRUE(GetTextMetrics(dc, tm));
        EXPECT_EQ(tm, (TTextMetric{ascent + descent, ascent, descent, ascent + descent - ppem, gap}));
    }
}

}  // namespace
}  // namespace pathedit::test
