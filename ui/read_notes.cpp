#include "ui/read_notes.h"

#include <QCoreApplication>

namespace pathedit {

QStringList ReadNotes(const SvgOutline& outline)
{
    QStringList said;
    if (outline.text && outline.images) said << QCoreApplication::translate("ReadNotes", "Text and images in the document are left out: only its shapes are taken.");
    else if (outline.text) said << QCoreApplication::translate("ReadNotes", "Text in the document is left out: only its shapes are taken.");
    else if (outline.images) said << QCoreApplication::translate("ReadNotes", "Images in the document are left out: only its shapes are taken.");
    if (outline.paint) said << QCoreApplication::translate("ReadNotes", "The paint of the document's gradients, patterns and filters is left out: the shapes they paint are taken.");
    if (outline.decorations) said << QCoreApplication::translate("ReadNotes", "The markers (arrowheads) of the document's lines are left out.");
    if (outline.united > 0) said << QCoreApplication::translate("ReadNotes", "%n shape(s) that overlap were united into their common outline.", nullptr, outline.united);
    if (outline.stroked > 0) said << QCoreApplication::translate("ReadNotes", "%n stroke(s) became the outlines they cover.", nullptr, outline.stroked);
    return said;
}

}  // namespace pathedit
