// Text as path figures: shaped by Qt (fallback faces, joining, reordering,
// marks; no kerning), whole-pixel advances and coordinates, the text cell's
// top-left at the origin and the baseline one ascent below it.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/path_data.h"

namespace pathedit {

/// A face at its design size (one pixel per font unit) and the pixel size it
/// is drawn at. Outlines and metrics are scaled from design units once, in
/// double precision, so rounding sees the font's true geometry.
struct ScaledFont {
    QRawFont design;
    double pixelSize = 0;
    /// The requested font at the design size: Qt lays text out with it and
    /// picks the faces for characters the primary face lacks.
    QFont shaping;

    double scale() const { return design.isValid() ? pixelSize / design.unitsPerEm() : 0; }
};

/// The face Qt takes for `font`, at `pixelSize`, with its design-size twin.
ScaledFont ScaleFont(const QFont& font, double pixelSize);

/// The font's ascent in whole pixels: the distance from the cell top to the baseline.
std::int32_t FontAscent(const ScaledFont& font);

/// One row of text as Qt lays it out, in whole pixels from the cell's left
/// edge and the baseline, glyphs in visual order (left to right).
struct ShapedLine {
    struct Glyph {
        quint32 index = 0;       ///< in faces[face]
        std::uint32_t face = 0;
        std::int64_t x = 0;      ///< pen position plus shaping offset
        std::int64_t y = 0;      ///< shaping offset below the baseline
    };
    std::vector<QRawFont> faces;  ///< at the design size of the primary face
    std::vector<Glyph> glyphs;
    std::int64_t width = 0;       ///< where text drawn next would start
    /// Some character had no outline: no face has it (the face's missing glyph
    /// stood in), or only a face of pictures does (colour emoji). Such glyphs
    /// are left out of `glyphs`; the pen still moves past them.
    bool missing = false;
};

/// Shapes `text` as one row. The pen moves by each glyph's own advance,
/// rounded glyph by glyph; what the layout adds to that (mark placement,
/// cursive joins, tab stops) is added rounded once, so unshaped text keeps
/// exactly the rounded advances and shaped text stays within rounding of
/// Qt's placement. Line separators inside `text` do not start a new row.
ShapedLine ShapeLine(const ScaledFont& font, QStringView text);

/// The characters of `text` (each a grapheme: a flag, a letter with its marks)
/// that no face gives an outline for, each once, in the order they come.
QStringList CharactersWithoutOutline(const ScaledFont& font, QStringView text);

/// Width of `text` in whole pixels, as ShapeLine gives it.
std::int64_t TextAdvance(const ScaledFont& font, QStringView text);

/// Glyph outlines as figures in whole pixels from the glyph's own origin. Each
/// glyph is rounded on its own, so its figures are the same wherever it
/// stands; a page of text loads each distinct glyph once.
class GlyphFigures {
public:
    /// The key of `face` for of(); faces compare as Qt's do.
    std::uint32_t face(const QRawFont& face);
    /// The figures of `glyph` of face `face` scaled by `scale`; valid until the next call.
    const PathData& of(std::uint32_t face, quint32 glyph, double scale);
    void clear();

private:
    std::vector<QRawFont> faces_;
    std::unordered_map<std::uint64_t, PathData> figures_;  // by face and glyph
    double scale_ = 0;
    std::size_t points_ = 0;
};

/// Appends the glyph outlines of `line`, cell top-left at `origin`. Each contour
/// becomes one figure: a move-to, line-tos, Bézier triples, and the close flag
/// on its last point; a closing line back to the start is left to the close
/// flag instead of being stored; an empty glyph (a space) adds nothing.
/// Returns the line's width.
std::int64_t AppendTextOutline(const ScaledFont& font, const ShapedLine& line, TPoint origin,
                               PathData& out, GlyphFigures& glyphs);
/// Shapes `text` and appends its outline.
std::int64_t AppendTextOutline(const ScaledFont& font, TPoint origin, QStringView text,
                               PathData& out);

}  // namespace pathedit
