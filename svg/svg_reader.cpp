/*
 * Turns an SVG document, bare path data or a file into one outline of points and kinds for the
 * editor. The entry points check their input and converge on ReadDocument, which has the XML
 * rewritten by PrepareSvg, lets Qt SVG paint it slice by slice onto one recording engine, and has
 * MakeSilhouette make points of the recording. An outline from a foreign document that misses the
 * client area is moved into it, then cut to the point capacity. Failure and cancelling come back
 * in the SvgOutline itself, which StoreSvgOutline then refuses to store.
 */
#include "svg/svg_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/path_store.h"
#include "svg/svg_limits.h"
#include "svg/svg_prepass.h"
#include "svg/svg_recording.h"
#include "svg/svg_silhouette.h"
#include "svg/svg_warnings.h"

namespace pathedit {
namespace {


/// Where a foreign document that lies wholly outside the client area is put.
constexpr QPointF kForeignOrigin(40, 40);

/// Text from a document or from Qt, fit into a one-line message: one line, at most `max` characters.
QString Shown(QStringView text, qsizetype max = 80)
{
    // Line breaks and runs of blanks become single spaces. The ellipsis counts towards `max`: with
    // 80, a line of 100 characters keeps its first 79.
    QString line = text.toString().simplified();
    if (line.size() > max) line = line.left(max - 1) + QChar(0x2026);
    return line;
}

bool IsSvgCommand(QChar c) { return QStringView(u"MmLlHhVvCcSsQqTtAaZz").contains(c); }

/// Whether a warning of Qt SVG's is about paint only: the shapes are all
/// there, drawn without what it could not resolve.
bool AboutPaintOnly(const QString& warning)
{
    // Compiled once per thread, on its first call. The pattern is not anchored, so it matches
    // anywhere in the message.
    thread_local const QRegularExpression kPaint(QStringLiteral(
        R"(Could not resolve property|Could not parse node: (linearGradient|radialGradient|stop|pattern|solidColor|filter)|invalid color|Unsupported color)"),
        QRegularExpression::CaseInsensitiveOption);
    return kPaint.match(warning).hasMatch();
}

/// Whether a figure of the outline can be seen in the client area: its fill
/// or a point meets it.
bool MeetsClient(const std::vector<TPoint>& points, const std::vector<std::uint8_t>& kinds, QSize client)
{
    // QRect holds whole pixels: a client 100 wide contains x from 0 to 99. One point inside
    // settles it, and control points count too; the path is needed for a shape whose points all
    // lie outside but whose fill covers the area.
    const QRect area(QPoint(0, 0), client);
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF p(points[i].X, points[i].Y);
        if (area.contains(points[i].X, points[i].Y)) return true;
        // PT_CLOSEFIGURE is a flag bit beside the kind, so it is masked off. Closing needs no step
        // of its own, as the fill test closes open figures implicitly.
        if ((kinds[i] & ~PT_CLOSEFIGURE) == PT_MOVETO) path.moveTo(p);
        else path.lineTo(p);  // control points as corners: a box around the curves is enough here
    }
    // Pixels are covered by their centres: a shape that only touches the edge covers none.
    return path.intersects(QRectF(0.5, 0.5, client.width() - 1.0, client.height() - 1.0));
}

SvgOutline Failed(const QString& error)
{
    SvgOutline out;
    out.error = error;
    return out;
}

QString DocumentTooLarge()
{
    return QCoreApplication::translate("SvgReader", "The document is larger than %1 MiB.").arg(kMaxSvgFileBytes >> 20);
}

QString FileTooLarge(const QString& shown)
{
    // Both values go in with one call: with chained calls, a file name that holds "%2" would have
    // the size put into it.
    return QCoreApplication::translate("SvgReader", "The file %1 is larger than %2 MiB.")
        .arg(shown, QString::number(kMaxSvgFileBytes >> 20));
}

/// ReadSvgDocument of bytes it may let go of once it has written them again for Qt SVG.
SvgOutline ReadDocument(QByteArray data, QSize client, const SvgProgress& progress)
{
    if (data.size() > kMaxSvgFileBytes) return Failed(DocumentTooLarge());
    if (data.trimmed().isEmpty()) return Failed(QCoreApplication::translate("SvgReader", "The document is empty."));
    SvgOutline out;
    // Starts again from an empty outline, so a cancelled read carries no flags or points from the
    // steps before.
    auto cancelled = [&out] {
        out = SvgOutline{};
        out.cancelled = true;
        out.error = QCoreApplication::translate("SvgReader", "The read was cancelled.");
        return out;
    };
    PreparedSvg prepared = PrepareSvg(data, client, progress);
    data = QByteArray();  // its memory back, if it was ours alone
    if (prepared.cancelled) return cancelled();
    if (!prepared.error.isEmpty()) return Failed(prepared.error);

    // Qt SVG draws each slice onto our engine, the document's user space in its pixels.
    double share = 0;  // of the drawing done
    // One engine serves all slices, so their shapes gather in one drawing. The callback reads
    // `share` by reference, and it moves only between slices: after half the drawing it reports
    // 0.2 + 0.5 * 0.5 = 0.45.
    RecordingEngine engine(prepared.ours, prepared.key, [&] { return !progress || progress(0.2 + 0.5 * share); });
    bool paintOnly = false;
    QString warning;
    const bool drawn = EachSlice(prepared, [&](const QByteArray& slice, double done) {
        // Must exist before the renderer, whose constructor already parses and warns. The inner
        // block ends the painter before its device and engine's next use.
        SvgWarnings warnings;
        {
            QSvgRenderer renderer(slice);
            if (renderer.isValid()) {
                RecordingDevice device(prepared.pixels, engine);
                QPainter painter(&device);
                // The target rectangle equals the view box, so Qt's own fitting changes nothing
                // and this transform alone takes user units to pixels.
                painter.setWorldTransform(prepared.toPixels);
                renderer.render(&painter, prepared.viewBox);
            } else if (warnings.all().isEmpty()) {
                warning = QCoreApplication::translate("SvgReader", "no drawing in it");
            }
        }
        // The first warning that is not about paint ends the read and becomes its message; paint
        // warnings only set the flag.
        for (const QString& w : warnings.all()) {
            if (AboutPaintOnly(w)) paintOnly = true;
            else if (warning.isEmpty()) warning = w;
        }
        share = done;
        return warning.isEmpty() && !engine.cancelled && (!progress || progress(0.2 + 0.5 * share));
    });
    prepared.document.clear();
    // Tested before `drawn`, because a warning also stops EachSlice and would otherwise be
    // reported as a cancelled read.
    if (!warning.isEmpty()) {
        QString why = Shown(warning, 120);
        while (why.endsWith(u'.') || why.endsWith(u'!')) why.chop(1);
        return Failed(QCoreApplication::translate("SvgReader", "Qt SVG could not read the document: %1.").arg(why));
    }
    if (!drawn || engine.cancelled) return cancelled();
    // Finishing can itself be cancelled or fail, so both are looked at before the plain result,
    // which has the least specific message.
    const bool finished = engine.finish();
    if (engine.cancelled) return cancelled();
    if (!engine.failure.isEmpty())
        return Failed(QCoreApplication::translate("SvgReader", "A clip path of the document could not be applied (%1).").arg(engine.failure));
    if (!finished)
        return Failed(QCoreApplication::translate("SvgReader", "The document's style sheet hides parts of the drawing from the reader."));

    out.text = prepared.text || engine.text;
    out.images = prepared.images || engine.images;
    out.leftOut = out.text || out.images;
    out.paint = prepared.paint || paintOnly;
    out.decorations = prepared.decorations;
    // The last 30 percent of the progress: half done here reports 0.85.
    Silhouette silhouette = MakeSilhouette(engine.drawing(), prepared.ours, kPointCapacity, [&](double done) {
        return !progress || progress(0.7 + 0.3 * done);
    });
    if (silhouette.cancelled) return cancelled();
    if (!silhouette.error.isEmpty()) return Failed(silhouette.error);
    out.united = silhouette.united;
    out.stroked = silhouette.stroked;
    std::vector<TPoint>& points = silhouette.points;
    std::vector<std::uint8_t>& kinds = silhouette.kinds;
    if (points.empty()) {
        return Failed(out.leftOut ? QCoreApplication::translate("SvgReader", "The document has only text or images, which are not taken.")
                                  : QCoreApplication::translate("SvgReader", "The document has nothing to draw."));
    }

    // Our own documents keep their coordinates, and so does a foreign one that is partly in view.
    // Otherwise one offset moves all points: with left -500 and top 900 it is (540, -860), which
    // puts the corner at (40, 40).
    if (!prepared.ours && !MeetsClient(points, kinds, client)) {
        std::int64_t left = points[0].X, top = points[0].Y;
        for (const TPoint& p : points) {
            left = std::min<std::int64_t>(left, p.X);
            top = std::min<std::int64_t>(top, p.Y);
        }
        const std::int64_t dx = static_cast<std::int64_t>(kForeignOrigin.x()) - left;
        const std::int64_t dy = static_cast<std::int64_t>(kForeignOrigin.y()) - top;
        for (TPoint& p : points) {
            // Worked out in 64 bits, since the offset can exceed 32: with left at -2000000000, a
            // point at 1500000000 would land on 3500000040, and the document is refused instead of
            // wrapping round.
            const std::int64_t x = p.X + dx, y = p.Y + dy;
            if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
                return Failed(QCoreApplication::translate("SvgReader", "The document is too large to be moved into the window."));
            p = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        }
    }

    // Taken before the cut below, so `found` can be larger than the number of points handed over.
    out.found = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(points.size()) + silhouette.beyond, INT32_MAX));
    // Cuts between figures, so none is left half drawn; both arrays get the same length and stay
    // parallel.
    const std::int32_t kept = WholeFiguresWithin(kinds.data(), static_cast<std::int32_t>(points.size()), kPointCapacity);
    points.resize(static_cast<std::size_t>(kept));
    kinds.resize(static_cast<std::size_t>(kept));
    out.points = std::move(points);
    out.kinds = std::move(kinds);
    return out;
}

}  // namespace

SvgOutline ReadSvgDocument(const QByteArray& data, QSize client, const SvgProgress& progress)
{
    // Passes a shared copy, so letting go of it in ReadDocument leaves the caller's bytes alone.
    return ReadDocument(data, client, progress);
}

SvgOutline ReadSvgText(const QString& text, QSize client, const SvgProgress& progress)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return Failed(QCoreApplication::translate("SvgReader", "The text is empty."));
    if (trimmed.startsWith(u'<')) return ReadSvgDocument(trimmed.toUtf8(), client, progress);
    // Path data has to open with a moveto: "M0 0L9 9" goes on, "L9 9" is refused.
    if (!IsSvgCommand(trimmed[0]) || (trimmed[0] != u'M' && trimmed[0] != u'm'))
        return Failed(QCoreApplication::translate("SvgReader", "The text is neither an SVG document nor path data."));
    // An early check that spares the wrapping; ReadDocument measures the finished document again
    // in bytes.
    if (trimmed.size() > kMaxSvgFileBytes) return Failed(DocumentTooLarge());
    // Bare path data: a document of the client's size around it, read the same way.
    QByteArray document;
    // The writer escapes quotes and angle brackets, so the text stays inside its attribute
    // whatever it holds.
    QXmlStreamWriter xml(&document);
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(client.width()));
    xml.writeAttribute(QStringLiteral("height"), QString::number(client.height()));
    // The same size as width and height, so one path unit is one client pixel.
    xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(client.width()).arg(client.height()));
    xml.writeEmptyElement(QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("d"), trimmed);
    xml.writeEndElement();
    return ReadSvgDocument(document, client, progress);
}

SvgOutline ReadSvgFile(const QString& path, QSize client, const SvgProgress& progress)
{
    const QFileInfo info(path);
    const QString shown = Shown(QDir::toNativeSeparators(path), 240);
    if (!info.exists()) return Failed(QCoreApplication::translate("SvgReader", "The file %1 does not exist.").arg(shown));
    if (info.isDir()) return Failed(QCoreApplication::translate("SvgReader", "%1 is a folder, not a file.").arg(shown));
    if (info.size() > kMaxSvgFileBytes)
        return Failed(FileTooLarge(shown));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed(QCoreApplication::translate("SvgReader", "The file %1 could not be opened: %2.").arg(shown, file.errorString()));
    // At most one byte more than the limit: a file that grew since is refused too.
    QByteArray data = file.read(kMaxSvgFileBytes + 1);
    // A failed read can return an empty array just as an empty file does; only the error state
    // tells them apart.
    if (file.error() != QFileDevice::NoError)
        return Failed(QCoreApplication::translate("SvgReader", "The file %1 could not be read: %2.").arg(shown, file.errorString()));
    if (data.size() > kMaxSvgFileBytes)
        return Failed(FileTooLarge(shown));
    // Moved, so ReadDocument holds the only reference and can free the bytes before the drawing
    // starts.
    return ReadDocument(std::move(data), client, progress);
}

void StoreSvgOutline(EditorState& s, const SvgOutline& outline)
{
    // A failed or cancelled read leaves the editor's state as it was.
    if (!outline.ok()) return;
    const std::int32_t n = static_cast<std::int32_t>(std::min(outline.points.size(), outline.kinds.size()));
    StoreOutline(s, n, outline.points.data(), outline.kinds.data());
}

}  // namespace pathedit
