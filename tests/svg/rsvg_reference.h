// librsvg's drawing of a document as the silhouette the reader should make of
// it: every fill and stroke black and opaque, images and text taken out, drawn
// by rsvg-convert at the document's own size.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace pathedit::test {

/// The document with every paint black and opaque (a gradient or pattern
/// black too, a reference to nothing without a fallback none), every opacity
/// above 0 made 1, and <image> and <text> taken out.
QByteArray BlackSilhouetteDocument(const QByteArray& document);

/// rsvg-convert's drawing of `document`, at its own size; a null image when
/// rsvg-convert is missing or fails (`why` says which).
QImage RsvgDrawing(const QByteArray& document, QString& why);

}  // namespace pathedit::test
