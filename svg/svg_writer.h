// The outline as one SVG document in the window's own look: filled by the
// alternate rule, stroked with the window's 2-pixel round pen.
#pragma once

#include <QByteArray>
#include <QSize>

#include <cstdint>

#include "core/editor_state.h"

namespace pathedit {

/// Elements (M, L, C, Z) one <path> may hold: Qt SVG reads no more of one path.
inline constexpr int kMaxSvgPathElements = 32767;

/// The area a document covers, in the store's own pixels: the view box, and
/// the width and height at one pixel per unit.
struct SvgFrame {
    std::int64_t left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const SvgFrame&, const SvgFrame&) = default;
};

/// The client area (0, 0) to `client`, grown to take in points from (left, top)
/// to (right, bottom) with the stroke's reach around them, at whole pixels;
/// no number beyond ±(2^31 - 1), as Qt SVG's sizes are ints, so an outline
/// spread wider than that is framed from its left and top.
SvgFrame SvgFrameOf(QSize client, double left, double top, double right, double bottom);

/// The frame WriteSvgDocument gives the store.
SvgFrame SvgFrameOf(const EditorState& s, QSize client);

/// The store's valid entries as a document covering the client area and the
/// whole outline with its stroke (SvgFrameOf), in the store's coordinates, so
/// that an outline within the client area gets client.width() x client.height().
/// Each figure goes as written in the store: M for a move-to, L for a line-to,
/// C for a Bézier triple, Z after a point with the close flag, integer
/// coordinates. Figures go over several <path>s when they would exceed
/// kMaxSvgPathElements, split only between groups of figures whose boxes meet
/// no figure of another group (OverlapGroups), so that a renderer filling each
/// path alone fills what the window fills; a group larger than that stays one
/// path (Qt SVG then reads it only through this program's reader). A point
/// that Qt would drop or misread (a line or curve of no length, a figure
/// ending on its start by a line or left open there) is written a quarter
/// pixel off in x, which reading rounds back, so that every store reads back
/// the same. Entries are written up to the first one
/// the window cannot replay either (a first point that is no move-to, an
/// unknown kind, a Bézier triple cut short, a close flag on a move-to or a
/// control point); a count below 1 gives a document with no path.
QByteArray WriteSvgDocument(const EditorState& s, QSize client);

}  // namespace pathedit
