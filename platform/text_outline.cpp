#include "platform/text_outline.h"

#include <QGlyphRun>
#include <QList>
#include <QPainterPath>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pathedit {
namespace {

std::int32_t saturate(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int64_t roundToPixel(qreal v) { return std::llround(v); }

/// Qt's tab stops when a layout names none: every 80 pixels at the drawn size.
constexpr qreal kTabStopPixels = 80;

/// Collects one glyph's contours into figures, dropping the closing line that
/// the close flag draws anyway.
class FigureWriter {
public:
    explicit FigureWriter(PathData& out) : out_(out) {}

    void moveTo(TPoint p)
    {
        finish();
        start_ = out_.size();
        out_.add(p, PT_MOVETO);
    }
    void lineTo(TPoint p) { out_.add(p, PT_LINETO); }
    void curveTo(TPoint c1, TPoint c2, TPoint end)
    {
        out_.add(c1, PT_BEZIERTO);
        out_.add(c2, PT_BEZIERTO);
        out_.add(end, PT_BEZIERTO);
    }
    void finish()
    {
        if (start_ < 0) return;
        const TPoint first = out_.points[static_cast<std::size_t>(start_)];
        if (out_.size() - start_ > 1 && out_.kinds.back() == PT_LINETO && out_.points.back() == first) {
            out_.points.pop_back();
            out_.kinds.pop_back();
        }
        if (out_.size() - start_ < 2) {  // a lone move-to draws nothing
            out_.points.resize(static_cast<std::size_t>(start_));
            out_.kinds.resize(static_cast<std::size_t>(start_));
        } else {
            out_.kinds.back() |= PT_CLOSEFIGURE;
        }
        start_ = -1;
    }

private:
    PathData& out_;
    std::int32_t start_ = -1;
};

/// A face of outlines, not of pictures alone (colour emoji: CBDT, sbix or
/// EBDT tables and no glyf or CFF ones). Type 1 faces have no such tables
/// and are outlines.
bool hasOutlines(const QRawFont& face)
{
    const bool pictures = !face.fontTable("CBDT").isEmpty() || !face.fontTable("sbix").isEmpty() ||
                          !face.fontTable("EBDT").isEmpty();
    return !pictures || !face.fontTable("glyf").isEmpty() || !face.fontTable("CFF ").isEmpty() ||
           !face.fontTable("CFF2").isEmpty();
}

std::uint32_t faceIndex(std::vector<QRawFont>& faces, const QRawFont& face)
{
    const auto known = std::find(faces.begin(), faces.end(), face);
    if (known != faces.end()) return static_cast<std::uint32_t>(known - faces.begin());
    faces.push_back(face);
    return static_cast<std::uint32_t>(faces.size() - 1);
}

/// Appends one laid-out row to `out`, its pen starting at `out.width`.
void addRow(const QTextLine& row, double scale, ShapedLine& out)
{
    // Item by item in visual order, as the row's own drawing visits them.
    const QList<QGlyphRun> runs = row.glyphRuns();
    const qreal baseline = row.y() + row.ascent();
    qreal nominal = 0;  // where the layout's pen would be, moved by each glyph's own advance
    std::int64_t pen = out.width;
    for (const QGlyphRun& run : runs) {
        const QRawFont face = run.rawFont();
        const std::uint32_t f = faceIndex(out.faces, face);
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QList<QPointF> advances = face.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
        const qsizetype n = std::min({indexes.size(), positions.size(), advances.size()});
        // A right-to-left run lists its glyphs in logical order, rightmost first.
        const bool rtl = run.isRightToLeft();
        const bool outlines = hasOutlines(face);
        for (qsizetype k = 0; k < n; ++k) {
            const qsizetype i = rtl ? n - 1 - k : k;
            // Glyph 0 is the face's stand-in for a character it lacks, a box at most.
            if (!outlines || indexes[i] == 0)
                out.missing = true;
            else
                out.glyphs.push_back({indexes[i], f, pen + roundToPixel((positions[i].x() - nominal) * scale),
                                      roundToPixel((positions[i].y() - baseline) * scale)});
            nominal += advances[i].x();
            pen += roundToPixel(advances[i].x() * scale);
        }
    }
    // Whatever the row's advance holds beyond the glyphs' own (tabs, glyphs
    // that are not drawn) moves the end as it moves the glyphs.
    out.width = pen + roundToPixel((row.horizontalAdvance() - nominal) * scale);
}

}  // namespace

ScaledFont ScaleFont(const QFont& font, double pixelSize)
{
    ScaledFont f{QRawFont::fromFont(font), pixelSize, font};
    if (!f.design.isValid()) return f;
    f.design.setPixelSize(f.design.unitsPerEm());
    f.shaping.setPixelSize(std::max(1, static_cast<int>(std::lround(f.design.unitsPerEm()))));
    return f;
}

std::int32_t FontAscent(const ScaledFont& font)
{
    return saturate(roundToPixel(font.design.ascent() * font.scale()));
}

ShapedLine ShapeLine(const ScaledFont& font, QStringView text)
{
    ShapedLine out;
    const double scale = font.scale();
    if (text.isEmpty() || scale <= 0) return out;
    QTextLayout layout(text.toString(), font.shaping);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    // Each row reads in its own direction, from its first strong character,
    // and starts at the cell's left edge whichever that is.
    option.setTextDirection(Qt::LayoutDirectionAuto);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    // Tab stops where Qt puts them at the drawn size.
    option.setTabStopDistance(kTabStopPixels / scale);
    layout.setTextOption(option);
    layout.beginLayout();
    // Qt ends a row at a line separator; what follows continues this row.
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine())
        row.setNumColumns(static_cast<int>(std::min<qsizetype>(text.size(), std::numeric_limits<int>::max())));
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) addRow(layout.lineAt(i), scale, out);
    return out;
}

std::int64_t TextAdvance(const ScaledFont& font, QStringView text) { return ShapeLine(font, text).width; }

QStringList CharactersWithoutOutline(const ScaledFont& font, QStringView text)
{
    QStringList missing;
    if (!ShapeLine(font, text).missing) return missing;
    // Which ones: each distinct grapheme shaped alone, as few as the text has.
    QStringList graphemes;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), static_cast<int>(text.size()));
    // Qt 6.4 pairs a flag's two letters wrongly after another emoji: a run of
    // regional indicators is paired here, from its start.
    const auto indicators = [](const QString& g) {
        const QList<uint> cps = g.toUcs4();
        return !cps.isEmpty() && std::all_of(cps.begin(), cps.end(), [](uint c) { return c >= 0x1F1E6 && c <= 0x1F1FF; });
    };
    qsizetype start = 0;
    bool pairOpen = false;  // the last grapheme is one indicator, waiting for its pair
    for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
        const QString g = text.sliced(start, end - start).toString();
        start = end;
        if (!indicators(g)) {
            graphemes << g;
            pairOpen = false;
            continue;
        }
        for (qsizetype i = 0; i + 1 < g.size(); i += 2) {
            const QString one = g.sliced(i, 2);
            if (pairOpen)
                graphemes.last() += one;
            else
                graphemes << one;
            pairOpen = !pairOpen;
        }
    }
    QSet<QString> seen;
    for (const QString& g : std::as_const(graphemes)) {
        if (seen.contains(g)) continue;
        seen.insert(g);
        if (ShapeLine(font, g).missing) missing << g;
    }
    return missing;
}

std::uint32_t GlyphFigures::face(const QRawFont& face) { return faceIndex(faces_, face); }

const PathData& GlyphFigures::of(std::uint32_t face, quint32 glyph, double scale)
{
    // Enough for the distinct glyphs of many pages; a text of ever new glyphs
    // (a dictionary of ideographs) starts over rather than growing without end.
    constexpr std::size_t kMaxCachedPoints = std::size_t{1} << 20;
    if (scale != scale_ || points_ > kMaxCachedPoints) {
        figures_.clear();
        points_ = 0;
        scale_ = scale;
    }
    const auto [entry, added] = figures_.try_emplace((std::uint64_t{face} << 32) | glyph);
    if (!added) return entry->second;
    PathData& out = entry->second;
    const QPainterPath path = faces_[face].pathForGlyph(glyph);
    auto at = [&](int e) {
        const QPainterPath::Element el = path.elementAt(e);
        return TPoint{saturate(roundToPixel(el.x * scale)), saturate(roundToPixel(el.y * scale))};
    };
    FigureWriter figures(out);
    for (int e = 0; e < path.elementCount(); ++e) {
        switch (path.elementAt(e).type) {
        case QPainterPath::MoveToElement:
            figures.moveTo(at(e));
            break;
        case QPainterPath::LineToElement:
            figures.lineTo(at(e));
            break;
        case QPainterPath::CurveToElement:
            figures.curveTo(at(e), at(e + 1), at(e + 2));
            e += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;  // consumed with its curve
        }
    }
    figures.finish();
    points_ += out.points.size();
    return out;
}

void GlyphFigures::clear()
{
    faces_.clear();
    figures_.clear();
    points_ = 0;
}

std::int64_t AppendTextOutline(const ScaledFont& font, const ShapedLine& line, TPoint origin,
                               PathData& out, GlyphFigures& glyphs)
{
    const double scale = font.scale();
    const std::int64_t baseline = std::int64_t{origin.Y} + FontAscent(font);
    std::vector<std::uint32_t> faces;
    for (const QRawFont& f : line.faces) faces.push_back(glyphs.face(f));
    for (const ShapedLine::Glyph& g : line.glyphs) {
        const PathData& figures = glyphs.of(faces[g.face], g.index, scale);
        const std::int64_t x0 = origin.X + g.x;
        const std::int64_t y0 = baseline + g.y;
        for (std::int32_t i = 0; i < figures.size(); ++i) {
            const TPoint p = figures.points[static_cast<std::size_t>(i)];
            out.add({saturate(x0 + p.X), saturate(y0 + p.Y)}, figures.kinds[static_cast<std::size_t>(i)]);
        }
    }
    return line.width;
}

std::int64_t AppendTextOutline(const ScaledFont& font, TPoint origin, QStringView text, PathData& out)
{
    GlyphFigures glyphs;
    return AppendTextOutline(font, ShapeLine(font, text), origin, out, glyphs);
}

}  // namespace pathedit
