#include "platform/text_outline.h"

#include <QList>
#include <QPainterPath>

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

struct Glyphs {
    QList<quint32> indexes;
    QList<QPointF> advances;
};

Glyphs glyphsFor(const ScaledFont& font, QStringView text)
{
    Glyphs g;
    g.indexes = font.design.glyphIndexesForString(text.toString());
    g.advances = font.design.advancesForGlyphIndexes(g.indexes, QRawFont::UseDesignMetrics);
    return g;
}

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

}  // namespace

ScaledFont ScaleFont(const QRawFont& font, double pixelSize)
{
    ScaledFont f{font, pixelSize};
    if (f.design.isValid()) f.design.setPixelSize(f.design.unitsPerEm());
    return f;
}

std::int32_t FontAscent(const ScaledFont& font)
{
    return saturate(roundToPixel(font.design.ascent() * font.scale()));
}

std::int64_t TextAdvance(const ScaledFont& font, QStringView text)
{
    std::int64_t width = 0;
    for (const QPointF& a : glyphsFor(font, text).advances) width += roundToPixel(a.x() * font.scale());
    return width;
}

std::int64_t AppendTextOutline(const ScaledFont& font, TPoint origin, QStringView text,
                               PathData& out)
{
    const Glyphs g = glyphsFor(font, text);
    const double scale = font.scale();
    const std::int64_t baseline = std::int64_t{origin.Y} + FontAscent(font);
    std::int64_t pen = origin.X;
    FigureWriter figures(out);
    for (qsizetype gi = 0; gi < g.indexes.size(); ++gi) {
        const QPainterPath glyph = font.design.pathForGlyph(g.indexes[gi]);
        auto at = [&](int e) {
            const QPainterPath::Element el = glyph.elementAt(e);
            return TPoint{saturate(pen + roundToPixel(el.x * scale)),
                          saturate(baseline + roundToPixel(el.y * scale))};
        };
        for (int e = 0; e < glyph.elementCount(); ++e) {
            switch (glyph.elementAt(e).type) {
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
        pen += roundToPixel(g.advances[gi].x() * scale);
    }
    return pen - origin.X;
}

}  // namespace pathedit
