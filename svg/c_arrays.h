// The store as C source for PolyDraw: POINT and BYTE arrays and the count.
#pragma once

#include <QString>

#include "core/editor_state.h"

namespace pathedit {

/// `name` prefixes the identifiers (default "outline": outline_points, outline_kinds, outline_count).
/// Every usable entry is written as it is, kinds by their PT_ names; the source
/// expects POINT, BYTE and the PT_ values from the drawing interface's header.
QString WriteCArrays(const EditorState& s, const QString& name = QStringLiteral("outline"));

}  // namespace pathedit
