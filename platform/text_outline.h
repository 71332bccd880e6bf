// Plain text as path figures: one glyph per character as it stands (no
// shaping, kerning or ligatures), whole-pixel advances and coordinates, the
// text cell's top-left at the origin and the baseline one ascent below it.
#pragma once

#include <QRawFont>
#include <QStringView>

#include <cstdint>

#include "platform/path_data.h"

namespace pathedit {

/// A face at its design size (one pixel per font unit) and the pixel size it
/// is drawn at. Outlines and metrics are scaled from design units once, in
/// double precision, so rounding sees the font's true geometry.
struct ScaledFont {
    QRawFont design;
    double pixelSize = 0;

    double scale() const { return design.isValid() ? pixelSize / design.unitsPerEm() : 0; }
};

/// The face `font` at `pixelSize`, with its design-size twin.
ScaledFont ScaleFont(const QRawFont& font, double pixelSize);

/// The font's ascent in whole pixels: the distance from the cell top to the baseline.
std::int32_t FontAscent(const ScaledFont& font);

/// Width of `text` in whole pixels: the sum of each glyph's advance, each rounded.
std::int64_t TextAdvance(const ScaledFont& font, QStringView text);

/// Appends the glyph outlines of `text`, cell top-left at `origin`. Each contour
/// becomes one figure: a move-to, line-tos, Bézier triples, and the close flag
/// on its last point; a closing line back to the start is left to the close
/// flag instead of being stored. Returns the text's width as TextAdvance does.
std::int64_t AppendTextOutline(const ScaledFont& font, TPoint origin, QStringView text,
                               PathData& out);

}  // namespace pathedit
