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

namespace pathedit {
namespace {


/// Deeper documents are refused: Qt SVG draws groups by recursion.
constexpr int kMaxDepth = 256;
/// Where a foreign document that lies wholly outside the client area is put.
constexpr QPointF kForeignOrigin(40, 40);

/// Text from a document or from Qt, fit into a one-line message: one line, at most `max` characters.
QString Shown(QStringView text, qsizetype max = 80)
{
    QString line = text.toString().simplified();
    if (line.size() > max) line = line.left(max - 1) + QChar(0x2026);
    return line;
}

bool IsSvgCommand(QChar c) { return QStringView(u"MmLlHhVvCcSsQqTtAaZz").contains(c); }

// Attributes that hold coordinates, lengths or transforms: their numbers are
// checked before Qt SVG reads them, since it reads 1e300 as 0 and stops a
// path at a NaN with only a warning.
bool HoldsNumbers(QStringView name)
{
    static const QStringView kNames[] = {u"d", u"points", u"x", u"y", u"x1", u"y1", u"x2", u"y2",
                                         u"cx", u"cy", u"r", u"rx", u"ry", u"width", u"height",
                                         u"transform", u"viewBox", u"dx", u"dy"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

/// Why the numbers of one attribute cannot be read as they are, or nothing.
std::optional<QString> CheckNumbers(QStringView name, QStringView value)
{
    static const QRegularExpression kNumber(QStringLiteral(R"([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)"));
    static const QRegularExpression kNotFinite(QStringLiteral("nan|inf"), QRegularExpression::CaseInsensitiveOption);
    if (kNotFinite.match(value).hasMatch()) return QCoreApplication::translate("SvgReader", "The document has a number that is not finite (in “%1”).").arg(Shown(name));
    if (name == u"d") {
        for (QChar c : value) {
            if (c.isLetter() && !IsSvgCommand(c) && c != u'e' && c != u'E')
                return QCoreApplication::translate("SvgReader", "The document has path data it cannot be read from (“%1” in it).").arg(c);
        }
    }
    QRegularExpressionMatchIterator it = kNumber.globalMatch(value);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const double v = m.capturedView().toDouble(&ok);
        if (!ok || !std::isfinite(v) || std::fabs(v) > kMaxSvgCoordinate)
            return QCoreApplication::translate("SvgReader", "The document has a number beyond ±%L1: %2.").arg(kMaxSvgCoordinate, 0, 'f', 0).arg(Shown(m.capturedView(), 30));
    }
    return std::nullopt;
}

/// Elements Qt SVG may draw, counting each time a <use> draws its target again.
constexpr std::int64_t kMaxDrawnElements = 1000000;

/// An element as far as <use> is concerned: where it is, what it refers to.
struct Node {
    int parent = -1;
    QString id;
    QString href;  ///< of a <use>, without its '#'
    std::vector<int> children;
};

/// How many elements drawing `n` visits and how deep it goes, through its
/// children and what a <use> refers to; a reference back into itself counts
/// nothing (Qt SVG skips it, with a warning). Counts saturate past the bounds.
class UseExpansion {
public:
    explicit UseExpansion(const std::vector<Node>& nodes)
        : nodes_(nodes), state_(nodes.size(), 0), drawn_(nodes.size(), {0, 0})
    {
        for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
            if (!nodes[static_cast<std::size_t>(i)].id.isEmpty()) ids_.insert(nodes[static_cast<std::size_t>(i)].id, i);
        }
    }
    struct Drawn {
        std::int64_t elements;
        int depth;
    };
    /// What drawing `n` visits. Our own recursion is as deep as the depth it
    /// finds at most, so it stops once that passes kMaxDepth.
    Drawn of(int n, int recursion = 0)
    {
        const std::size_t i = static_cast<std::size_t>(n);
        if (state_[i] == 2) return drawn_[i];
        if (state_[i] == 1) return {0, 0};
        if (recursion > kMaxDepth) return {0, kMaxDepth + 1};
        state_[i] = 1;
        Drawn d{1, 1};
        auto add = [&](int other) {
            const Drawn o = of(other, recursion + 1);
            d.elements = std::min(d.elements + o.elements, kMaxDrawnElements + 1);
            d.depth = std::min(std::max(d.depth, o.depth + 1), kMaxDepth + 1);
        };
        for (int child : nodes_[i].children) add(child);
        if (!nodes_[i].href.isEmpty()) {
            const auto target = ids_.constFind(nodes_[i].href);
            if (target != ids_.cend()) add(*target);
        }
        state_[i] = 2;
        drawn_[i] = d;
        return d;
    }

private:
    const std::vector<Node>& nodes_;
    std::vector<char> state_;  // 0 not seen, 1 being counted, 2 counted
    std::vector<Drawn> drawn_;
    QHash<QString, int> ids_;
};

struct Checked {
    QString error;
    bool ours = false;      ///< written by this program
    bool leftOut = false;   ///< text or images in it
};

/// Reads the document once with QXmlStreamReader before Qt SVG sees it:
/// well-formed XML, an <svg> root, no DTD (so no entity can expand), a
/// bounded depth, and numbers Qt SVG would read wrongly.
Checked CheckDocument(const QByteArray& data)
{
    Checked c;
    QXmlStreamReader xml(data);
    int depth = 0;
    bool root = true;
    std::vector<Node> nodes;
    int open = -1;  // the element being read
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // A bare DOCTYPE is common in SVG files; entities are what can expand without end.
            if (xml.dtdName() != u"svg") {
                c.error = QCoreApplication::translate("SvgReader", "The document is not SVG: it is a document of type “%1”.").arg(Shown(xml.dtdName()));
                return c;
            }
            if (!xml.entityDeclarations().isEmpty()) {
                c.error = QCoreApplication::translate("SvgReader", "The document declares entities, which are not read.");
                return c;
            }
            break;
        case QXmlStreamReader::EntityReference:
            c.error = QCoreApplication::translate("SvgReader", "The document refers to entities, which are not read.");
            return c;
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxDepth) {
                c.error = QCoreApplication::translate("SvgReader", "The document nests its elements more than %1 levels deep.").arg(kMaxDepth);
                return c;
            }
            if (root) {
                root = false;
                if (xml.name() != u"svg") {
                    c.error = QCoreApplication::translate("SvgReader", "The document is not SVG: its root element is <%1>.").arg(Shown(xml.qualifiedName()));
                    return c;
                }
                if (xml.namespaceUri() != u"http://www.w3.org/2000/svg") {
                    c.error = QCoreApplication::translate("SvgReader", "The document is not SVG: its <svg> root is not in the SVG namespace.");
                    return c;
                }
                c.ours = xml.attributes().value(QLatin1String(kSvgGeneratorNamespace), QStringLiteral("outline")) ==
                         u"1";
            }
            const QStringView name = xml.name();
            if (name == u"text" || name == u"image" || name == u"textArea") c.leftOut = true;
            Node node;
            node.parent = open;
            node.id = xml.attributes().value(QStringLiteral("id")).toString();
            if (name == u"use") {
                QStringView href = xml.attributes().value(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href"));
                if (href.isEmpty()) href = xml.attributes().value(QStringLiteral("href"));
                if (href.startsWith(u'#')) node.href = href.mid(1).toString();
            }
            nodes.push_back(std::move(node));
            const int index = static_cast<int>(nodes.size()) - 1;
            if (open >= 0) nodes[static_cast<std::size_t>(open)].children.push_back(index);
            open = index;
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                if (!a.namespaceUri().isEmpty() || !HoldsNumbers(a.name())) continue;
                if (std::optional<QString> why = CheckNumbers(a.name(), a.value())) {
                    c.error = *why;
                    return c;
                }
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            if (open >= 0) open = nodes[static_cast<std::size_t>(open)].parent;
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) {
        QString why = Shown(xml.errorString(), 120);
        if (why.endsWith(u'.')) why.chop(1);
        c.error = root ? QCoreApplication::translate("SvgReader", "The document is not XML (line %1: %2).").arg(xml.lineNumber()).arg(why)
                       : QCoreApplication::translate("SvgReader", "The document is not well-formed XML (line %1: %2).").arg(xml.lineNumber()).arg(why);
    } else if (root) {
        c.error = QCoreApplication::translate("SvgReader", "The document is empty.");
    } else {
        // <use> can draw a group of uses of groups...: billion laughs without entities.
        const UseExpansion::Drawn drawn = UseExpansion(nodes).of(0);
        if (drawn.depth > kMaxDepth)
            c.error = QCoreApplication::translate("SvgReader", "The document nests its elements more than %1 levels deep through <use>.").arg(kMaxDepth);
        else if (drawn.elements > kMaxDrawnElements)
            c.error = QCoreApplication::translate("SvgReader", "The document draws more than %L1 elements, counting those <use> draws again.").arg(kMaxDrawnElements);
    }
    return c;
}

/// Collects what Qt SVG reports in its logging categories while it is installed.
class SvgWarnings {
public:
    SvgWarnings() : previous_(qInstallMessageHandler(&SvgWarnings::handle)) { current_ = this; }
    ~SvgWarnings()
    {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    SvgWarnings(const SvgWarnings&) = delete;
    SvgWarnings& operator=(const SvgWarnings&) = delete;

    const QString& first() const { return first_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        SvgWarnings* self = current_;
        if (!self) return;
        const QLatin1String category(context.category ? context.category : "");
        if (category == QLatin1String("qt.svg") || category.startsWith(QLatin1String("qt.svg."))) {
            if (self->first_.isEmpty()) self->first_ = message;
            return;
        }
        if (self->previous_) self->previous_(type, context, message);
    }

    // The one read in progress; reads run on the GUI thread only, one at a time.
    static inline SvgWarnings* current_ = nullptr;
    QtMessageHandler previous_;
    QString first_;
};

/// A paint engine that keeps what it is asked to draw as figures in store
/// coordinates. Qt SVG draws a shape in two passes, the fill without a pen,
/// then the stroke without a brush (a polyline's stroke as a polyline): a
/// shape is kept once, from its fill, or from its stroke when it has no fill;
/// one with neither draws nothing and is not kept. Text comes as a path drawn
/// with a pen and a brush at once, and is left out like images.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath& path) override
    {
        if (state->pen().style() != Qt::NoPen && state->brush().style() != Qt::NoBrush) {
            leftOut = true;  // text; a shape's passes have one of the two only
            return;
        }
        take(path, path, state->brush().style() != Qt::NoBrush);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 1) return;
        QPainterPath open;
        open.moveTo(points[0]);
        for (int i = 1; i < count; ++i) open.lineTo(points[i]);
        if (mode == PolylineMode) {  // a stroke whatever the brush
            take(open, open, false);
            return;
        }
        QPainterPath closed = open;
        closed.closeSubpath();
        take(closed, open, state->brush().style() != Qt::NoBrush);
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { leftOut = true; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { leftOut = true; }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { leftOut = true; }
    void drawTextItem(const QPointF&, const QTextItem&) override { leftOut = true; }

    std::vector<QPainterPath> paths;  ///< in the order drawn, transform applied
    bool leftOut = false;

private:
    /// `key` names the shape across its passes: its points, whether closed or not.
    void take(const QPainterPath& path, const QPainterPath& key, bool fill)
    {
        const QTransform& t = state->transform();
        if (fill) {
            lastFill_ = t.map(key);
            paths.push_back(t.map(path));
            return;
        }
        const QPen pen = state->pen();
        const bool stroke = pen.style() != Qt::NoPen && pen.brush().style() != Qt::NoBrush && pen.widthF() != 0;
        if (state->pen().style() == Qt::NoPen) {  // a fill pass without a fill
            lastFill_.reset();
            return;
        }
        const bool filled = lastFill_ && *lastFill_ == t.map(key);
        lastFill_.reset();
        if (stroke && !filled) paths.push_back(t.map(path));
    }

    std::optional<QPainterPath> lastFill_;  ///< the last shape kept from its fill
};

/// A device of the document's own size that draws through RecordingEngine.
class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    RecordingEngine& engine() { return engine_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmNumColors: return 0;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
    mutable RecordingEngine engine_;
};

/// The store's points and kinds of Qt's paths. A figure whose last point is
/// its first is closed: a last line there is the one a close draws, so it
/// goes and the point before carries the close flag; a last curve there keeps
/// its end point. Coordinates round to whole pixels; a lone move-to draws
/// nothing and is left out.
bool AppendFigures(const QPainterPath& path, std::vector<TPoint>& points, std::vector<std::uint8_t>& kinds,
                   QString& error)
{
    auto pixel = [&](double v, std::int32_t& out) {
        const long long r = std::isfinite(v) && std::fabs(v) <= 2 * kMaxSvgCoordinate ? std::llround(v) : INT64_MAX;
        if (r < INT32_MIN || r > INT32_MAX) {
            error = QCoreApplication::translate("SvgReader", "The document places a point outside the pixels the outline can hold (±2^31).");
            return false;
        }
        out = static_cast<std::int32_t>(r);
        return true;
    };
    const int n = path.elementCount();
    int e = 0;
    while (e < n) {
        const QPainterPath::Element start = path.elementAt(e);
        int end = e + 1;  // the figure is elements [e, end)
        while (end < n && path.elementAt(end).type != QPainterPath::MoveToElement) ++end;
        if (end - e < 2) {
            e = end;
            continue;
        }
        const QPainterPath::Element last = path.elementAt(end - 1);
        const bool closed = last.x == start.x && last.y == start.y;
        // The element that the close draws, dropped: a line back to the start.
        const bool dropLast = closed && last.type == QPainterPath::LineToElement;
        const std::size_t figure = points.size();
        for (int i = e; i < end - (dropLast ? 1 : 0); ++i) {
            const QPainterPath::Element el = path.elementAt(i);
            TPoint p;
            if (!pixel(el.x, p.X) || !pixel(el.y, p.Y)) return false;
            points.push_back(p);
            kinds.push_back(el.type == QPainterPath::MoveToElement   ? PT_MOVETO
                            : el.type == QPainterPath::LineToElement ? PT_LINETO
                                                                     : PT_BEZIERTO);
        }
        if (points.size() - figure < 2) {  // only its move-to is left
            points.resize(figure);
            kinds.resize(figure);
        } else if (closed) {
            kinds.back() |= PT_CLOSEFIGURE;
        }
        e = end;
    }
    return true;
}

/// Whether a figure of the outline can be seen in the client area: its fill
/// or a point meets it.
bool MeetsClient(const std::vector<TPoint>& points, const std::vector<std::uint8_t>& kinds, QSize client)
{
    const QRect area(QPoint(0, 0), client);
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF p(points[i].X, points[i].Y);
        if (area.contains(points[i].X, points[i].Y)) return true;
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
    return QCoreApplication::translate("SvgReader", "The file %1 is larger than %2 MiB.")
        .arg(shown, QString::number(kMaxSvgFileBytes >> 20));
}

}  // namespace

SvgOutline ReadSvgDocument(const QByteArray& data, QSize client)
{
    if (data.size() > kMaxSvgFileBytes)
        return Failed(DocumentTooLarge());
    if (data.trimmed().isEmpty()) return Failed(QCoreApplication::translate("SvgReader", "The document is empty."));
    const Checked checked = CheckDocument(data);
    if (!checked.error.isEmpty()) return Failed(checked.error);

    RecordingEngine* engine = nullptr;
    std::optional<RecordingDevice> device;
    QString warning;
    {
        const SvgWarnings warnings;
        QSvgRenderer renderer(data);
        if (renderer.isValid() && warnings.first().isEmpty()) {
            // The view box 1:1 onto a device of its size, so user units are pixels.
            const QRectF box = renderer.viewBoxF();
            const QSize size(static_cast<int>(std::clamp(std::ceil(box.width()), 1.0, 1e6)),
                             static_cast<int>(std::clamp(std::ceil(box.height()), 1.0, 1e6)));
            device.emplace(size);
            engine = &device->engine();
            QPainter painter(&*device);
            renderer.render(&painter, box);
        }
        warning = warnings.first();
        if (warning.isEmpty() && !renderer.isValid()) warning = QCoreApplication::translate("SvgReader", "no drawing in it");
    }
    if (!warning.isEmpty()) {
        QString why = Shown(warning, 120);
        while (why.endsWith(u'.') || why.endsWith(u'!')) why.chop(1);
        return Failed(QCoreApplication::translate("SvgReader", "Qt SVG could not read the document: %1.").arg(why));
    }

    SvgOutline out;
    out.leftOut = checked.leftOut || engine->leftOut;
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;
    QString error;
    for (const QPainterPath& path : engine->paths) {
        if (!AppendFigures(path, points, kinds, error)) return Failed(error);
    }
    if (points.empty()) {
        return Failed(out.leftOut ? QCoreApplication::translate("SvgReader", "The document has only text or images, which are not taken.")
                                  : QCoreApplication::translate("SvgReader", "The document has nothing to draw."));
    }

    if (!checked.ours && !MeetsClient(points, kinds, client)) {
        std::int64_t left = points[0].X, top = points[0].Y;
        for (const TPoint& p : points) {
            left = std::min<std::int64_t>(left, p.X);
            top = std::min<std::int64_t>(top, p.Y);
        }
        const std::int64_t dx = static_cast<std::int64_t>(kForeignOrigin.x()) - left;
        const std::int64_t dy = static_cast<std::int64_t>(kForeignOrigin.y()) - top;
        for (TPoint& p : points) {
            const std::int64_t x = p.X + dx, y = p.Y + dy;
            if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX)
                return Failed(QCoreApplication::translate("SvgReader", "The document is too large to be moved into the window."));
            p = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        }
    }

    out.found = static_cast<std::int32_t>(std::min<std::size_t>(points.size(), INT32_MAX));
    const std::int32_t kept = WholeFiguresWithin(kinds.data(), out.found, kPointCapacity);
    points.resize(static_cast<std::size_t>(kept));
    kinds.resize(static_cast<std::size_t>(kept));
    out.points = std::move(points);
    out.kinds = std::move(kinds);
    return out;
}

SvgOutline ReadSvgText(const QString& text, QSize client)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return Failed(QCoreApplication::translate("SvgReader", "The text is empty."));
    if (trimmed.startsWith(u'<')) return ReadSvgDocument(trimmed.toUtf8(), client);
    if (!IsSvgCommand(trimmed[0]) || (trimmed[0] != u'M' && trimmed[0] != u'm'))
        return Failed(QCoreApplication::translate("SvgReader", "The text is neither an SVG document nor path data."));
    if (trimmed.size() > kMaxSvgFileBytes) return Failed(DocumentTooLarge());
    // Bare path data: a document of the client's size around it, read the same way.
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(client.width()));
    xml.writeAttribute(QStringLiteral("height"), QString::number(client.height()));
    xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(client.width()).arg(client.height()));
    xml.writeEmptyElement(QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("d"), trimmed);
    xml.writeEndElement();
    return ReadSvgDocument(document, client);
}

SvgOutline ReadSvgFile(const QString& path, QSize client)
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
    const QByteArray data = file.read(kMaxSvgFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Failed(QCoreApplication::translate("SvgReader", "The file %1 could not be read: %2.").arg(shown, file.errorString()));
    if (data.size() > kMaxSvgFileBytes)
        return Failed(FileTooLarge(shown));
    return ReadSvgDocument(data, client);
}

void StoreSvgOutline(EditorState& s, const SvgOutline& outline)
{
    if (!outline.ok()) return;
    const std::int32_t n = static_cast<std::int32_t>(std::min(outline.points.size(), outline.kinds.size()));
    StoreOutline(s, n, outline.points.data(), outline.kinds.data());
}

}  // namespace pathedit
