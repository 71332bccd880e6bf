// Structure view's readout: where the pointer is in the document and, over a
// point or while dragging one, which point it is, what it is and where.
#pragma once

#include <QLabel>
#include <QString>

#include <cstdint>

#include "core/drag_step.h"
#include "core/editor_state.h"

namespace pathedit {

/// The readout's line: the pointer's document position; over point `over`
/// (-1: none) its index, kind and coordinates; during a drag (`drag` not
/// null) the dragged point's place and how far it has moved.
QString ReadoutText(const EditorState& s, TPoint pointer, std::int32_t over, const DragOrigin* drag);

/// The label the readout is shown in, in the client area's bottom-left corner.
QLabel* MakeReadout(QWidget& window);

/// Keeps the readout in its corner of the client area.
void PlaceReadout(QLabel& readout, const QWidget& window);

}  // namespace pathedit
