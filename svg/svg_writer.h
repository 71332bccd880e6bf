// The outline as one SVG document in the window's own look: filled by the
// alternate rule, stroked with the window's 2-pixel round pen.
#pragma once

#include <QByteArray>
#include <QSize>

#include "core/editor_state.h"

namespace pathedit {

/// Elements (M, L, C, Z) one <path> may hold: Qt SVG reads no more of one path.
inline constexpr int kMaxSvgPathElements = 32767;

/// The store's valid entries as a document of client.width() x client.height() pixels.
/// Each figure goes as written in the store: M for a move-to, L for a line-to,
/// C for a Bézier triple, Z after a point with the close flag, integer
/// coordinates. Figures go over several <path>s when they would exceed
/// kMaxSvgPathElements, split only between groups of figures whose boxes meet
/// no figure of another group (OverlapGroups), so that a renderer filling each
/// path alone fills what the window fills; a group larger than that stays one
/// path (Qt SVG then reads it only through this program's reader). A point that Qt would drop or misread (a
/// line or curve of no length, a figure ending on its start by a line or left
/// open there) is written a quarter pixel off in x, which reading rounds back,
/// so that every store reads back the same. Entries are written up to the first one
/// the window cannot replay either (a first point that is no move-to, an
/// unknown kind, a Bézier triple cut short, a close flag on a move-to or a
/// control point); a count below 1 gives a document with no path.
QByteArray WriteSvgDocument(const EditorState& s, QSize client);

}  // namespace pathedit
