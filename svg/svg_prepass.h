// The reader's pass over the XML before Qt SVG sees it: the document checked,
// then written again in what Qt SVG 6.4 draws as browsers do (units, view
// boxes, symbols, nested viewports, paint it cannot resolve, long paths, clip
// paths through marks for our paint engine), or refused with a sentence that
// names what it cannot bring in; large documents in slices Qt reads one by one.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

#include <functional>

#include "svg/svg_markers.h"

namespace pathedit {

/// Called now and then with the share of the work done; false cancels.
using SvgProgress = std::function<bool(double done)>;

/// What the pass found and wrote.
struct PreparedSvg {
    QString error;          ///< empty when prepared; else one sentence for the user, translated
    bool cancelled = false; ///< the progress callback asked to stop
    bool ours = false;      ///< written by this program: read 1:1, fills only
    bool text = false;      ///< text (or foreign content) left out
    bool images = false;    ///< images left out
    bool paint = false;     ///< gradients, patterns or filters drawn as plain paint
    bool decorations = false;  ///< markers (arrowheads) left out
    QRectF viewBox;         ///< the user space Qt SVG maps onto itself
    QTransform toPixels;    ///< user units to the document's pixels
    QSize pixels;           ///< the document's size in pixels, at least 1 x 1
    MarkKey key;            ///< the marks' key in `document`
    QByteArray document;    ///< the document for Qt SVG
    bool sliced = false;    ///< large: Qt SVG reads it in slices (EachSlice)
};

/// Checks the document and writes it for Qt SVG. `client` is the window's
/// client size, the viewport of a document that gives no size of its own.
PreparedSvg PrepareSvg(const QByteArray& data, QSize client, const SvgProgress& progress = {});

/// Documents with more shapes than this are read in slices of about this many.
inline constexpr qsizetype kSvgSliceShapes = 20000;

/// Calls `slice` with each document Qt SVG is to draw, one after another,
/// and how far through the whole it is: `prepared.document` itself, or its
/// slices, each with the root, the style sheets and all the definitions, then
/// its part of the drawing inside the groups it lies in (cut between
/// elements, never between a clip's marks nor inside a <switch>). Stops when
/// `slice` returns false; returns whether it went through all.
bool EachSlice(const PreparedSvg& prepared, const std::function<bool(const QByteArray& slice, double done)>& slice);

}  // namespace pathedit
