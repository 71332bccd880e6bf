// Figures in double coordinates, laid out as the path store lays out its
// points, and the conversion from the store and back to it in whole pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace pathedit::geometry {

/// A point or a direction in pixels, y downward.
struct Vec {
    double x = 0;
    double y = 0;
    friend constexpr bool operator==(const Vec&, const Vec&) = default;
};

/// Figures in store layout: one PT_* kind per point. A figure starts at a
/// PT_MOVETO; PT_LINETO is a line to its point; PT_BEZIERTO comes in threes,
/// two control points and the end; PT_CLOSEFIGURE is OR-ed into the kind of a
/// closed figure's last point. Walking it:
///   for (std::size_t i = 0; i < f.points.size(); ++i)
///       switch (f.kinds[i] & ~PT_CLOSEFIGURE) { case PT_MOVETO: ...; case PT_LINETO: ...;
///                                               case PT_BEZIERTO: ... i += 2; }
struct Figures {
    std::vector<Vec> points;           ///< parallel to kinds
    std::vector<std::uint8_t> kinds;   ///< PT_* of the point with the same index
    friend bool operator==(const Figures&, const Figures&) = default;
};

/// How a region's figures fill: odd-even (as the store is painted) or nonzero winding.
enum class FillRule : std::uint8_t { EvenOdd, NonZero };

/// What a shape fills: its figures, open ones closed for the fill, by its rule.
struct Region {
    Figures figures;                     ///< any well-formed figures, closed or open
    FillRule rule = FillRule::NonZero;   ///< how they fill
};

/// Whether `f` keeps the store's rules: parallel arrays, known kinds only, every
/// figure starts with a move-to, Bézier points in threes with the close flag at
/// most on the third, and every coordinate finite.
bool IsWellFormed(const Figures& f);

/// The store's points as painting replays them: data that painting refuses
/// (a first point that is no move-to, unknown kinds, Bézier points not in
/// threes, a close flag inside a run) gives no figures, as it draws nothing;
/// a line or curve after a closed point starts a new figure at the move-to of
/// the figure just closed. Otherwise points and kinds as they are; a count
/// below 1 gives no figures.
Figures FromStore(const TPoint* points, const std::uint8_t* kinds, std::int32_t count);

/// `f` in store form, rounded to whole pixels (saturated at the 32-bit limits):
/// lines that round to no length and curves whose four points round to one
/// are dropped, so is a closed figure's last line when it ends on its start
/// (the close flag draws it); a figure left without a segment, or closed with
/// all its points on one line (it encloses nothing), is dropped. The output is
/// a valid store (every figure starts with a move-to, Bézier points in threes,
/// the close flag only on a figure's last point) that may be longer than the
/// store's capacity: the caller checks. `points` and `kinds` are replaced;
/// both are left empty for input that IsWellFormed refuses.
void ToStore(const Figures& f, std::vector<TPoint>& points, std::vector<std::uint8_t>& kinds);

}  // namespace pathedit::geometry
