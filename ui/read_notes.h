// What a read of SVG left out or changed, in sentences for the note the
// window shows and for --export's messages: only what the document holds.
#pragma once

#include <QStringList>

#include "svg/svg_reader.h"

namespace pathedit {

/// One sentence for each thing the read left out (text, images, paint,
/// markers) or made of the shapes (united, strokes as outlines); none when it
/// took the document as it is.
QStringList ReadNotes(const SvgOutline& outline);

}  // namespace pathedit
