/*
 * Turns the flags and counts of an SVG read into translated sentences, in a fixed order: what was
 * left out first, then what was made of the shapes. Flags that are off and counts of zero add
 * nothing, so a plain document gives an empty list.
 */
#include "ui/read_notes.h"

#include <QCoreApplication>

namespace pathedit {

QStringList ReadNotes(const SvgOutline& outline)
{
    QStringList said;
    // Text and images share one sentence when both occur, so at most one of these three is added.
    if (outline.text && outline.images) said << QCoreApplication::translate("ReadNotes", "Text and images in the document are left out: only its shapes are taken.");
    else if (outline.text) said << QCoreApplication::translate("ReadNotes", "Text in the document is left out: only its shapes are taken.");
    else if (outline.images) said << QCoreApplication::translate("ReadNotes", "Images in the document are left out: only its shapes are taken.");
    if (outline.paint) said << QCoreApplication::translate("ReadNotes", "The paint of the document's gradients, patterns and filters is left out: the shapes they paint are taken.");
    if (outline.decorations) said << QCoreApplication::translate("ReadNotes", "The markers (arrowheads) of the document's lines are left out.");
    // One has its own wording because the other sentence is plural: 3 gives "3 shapes that overlap
    // were united…".
    if (outline.united == 1)
        said << QCoreApplication::translate("ReadNotes", "One shape was united with a shape it overlaps into their common outline.");
    else if (outline.united > 1)
        said << QCoreApplication::translate("ReadNotes", "%1 shapes that overlap were united into their common outline.").arg(outline.united);
    if (outline.stroked == 1)
        said << QCoreApplication::translate("ReadNotes", "One stroke became the outline it covers.");
    else if (outline.stroked > 1)
        said << QCoreApplication::translate("ReadNotes", "%1 strokes became the outlines they cover.").arg(outline.stroked);
    return said;
}

}  // namespace pathedit
