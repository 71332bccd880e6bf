#include "svg/svg_prepass.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <optional>

#include "svg/svg_lengths.h"
#include "svg/svg_path_split.h"
#include "svg/svg_survey.h"
#include "svg/svg_warnings.h"
#include "svg/svg_writer.h"

namespace pathedit {
namespace {

// ---------------------------------------------------------------------------
// Qt SVG asked where path data leaves off.

/// Keeps the first path drawn, untransformed.
class FirstPathEngine : public QPaintEngine {
public:
    FirstPathEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPath(const QPainterPath& p) override
    {
        if (!path) path = p;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    std::optional<QPainterPath> path;
};

class FirstPathDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable FirstPathEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight: return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }
};

std::optional<PathEnd> PathEndByQt(const QString& d)
{
    auto ask = [](const QString& data) -> std::optional<QPainterPath> {
        QByteArray doc;
        QXmlStreamWriter xml(&doc);
        xml.writeStartElement(QStringLiteral("svg"));
        xml.writeDefaultNamespace(kSvgNamespace);
        xml.writeEmptyElement(QStringLiteral("path"));
        xml.writeAttribute(QStringLiteral("d"), data);
        xml.writeEndElement();
        const SvgWarnings quiet;  // the document's own read reports them
        QSvgRenderer renderer(doc);
        FirstPathDevice device;
        QPainter painter(&device);
        renderer.render(&painter, renderer.viewBoxF());
        painter.end();
        return device.engine.path;
    };
    std::optional<QPainterPath> path = ask(d);
    if (path && !path->isEmpty()) {
        PathEnd end;
        end.current = path->currentPosition();
        end.figureStart = end.current;
        for (int i = path->elementCount() - 1; i >= 0; --i) {
            if (path->elementAt(i).isMoveTo()) {
                end.figureStart = path->elementAt(i);
                break;
            }
        }
        return end;
    }
    return std::nullopt;
}
// ---------------------------------------------------------------------------
// The second pass: the document written again for Qt SVG.

/// How the context of an element reads lengths and clips.
struct Context {
    Viewport viewport;
    double fontSize = 16;
    bool clipContent = false;  ///< inside a clip path: shapes are geometry, whatever their paint
    QString clipRule;          ///< the clip-rule in force there
};

/// The attributes of an element as written for Qt SVG.
struct Written {
    std::vector<std::pair<QString, QString>> attributes;  ///< in order; "href" goes as xlink:href
    Declarations style;
    QString clipPath;   ///< the clip path it refers to, when there is one
    QString transform;
    QString id;         ///< kept only on the first element with it, as browsers take it

    QString value(QStringView name) const
    {
        for (const auto& [n, v] : attributes)
            if (n == name) return v;
        return {};
    }
    void drop(std::initializer_list<QStringView> names)
    {
        attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                                        [&](const auto& p) { return std::find(names.begin(), names.end(), p.first) != names.end(); }),
                         attributes.end());
    }
};

/// The viewport a nested <svg>, or a <use> of a <symbol>, places: at its x
/// and y (0 when absent), as wide and high as it says or else as its parent's.
QRectF PortOf(const Written& w, const Context& context)
{
    const Viewport& vp = context.viewport;
    auto len = [&](QStringView n, LengthAxis axis, double fallback) {
        const QString v = w.value(n);
        const std::optional<double> l = v.isEmpty() ? std::nullopt : ParseLength(v, axis, vp, context.fontSize);
        return l.value_or(fallback);
    };
    return {len(u"x", LengthAxis::Horizontal, 0), len(u"y", LengthAxis::Vertical, 0),
            len(u"width", LengthAxis::Horizontal, vp.width), len(u"height", LengthAxis::Vertical, vp.height)};
}

QString Matrix(const QTransform& t)
{
    return QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
        .arg(SvgNumber(t.m11()), SvgNumber(t.m12()), SvgNumber(t.m21()), SvgNumber(t.m22()), SvgNumber(t.dx()),
             SvgNumber(t.dy()));
}

class Rewriter {
public:
    Rewriter(const Survey& survey, QSize client, PreparedSvg& out) : s_(survey), client_(client), out_(out)
    {
        suffix_ = QStringLiteral("-clip-%1").arg(out_.key.x);
    }

    /// The document written again; empty with out.error or out.cancelled set when it cannot be.
    QByteArray run(const QByteArray& data, const SvgProgress& progress);

private:
    struct Open {
        int ends = 1;                 ///< end tags to write at the element's end
        std::function<void()> tail;   ///< written after them
        Context context;
        bool skipChildren = false;    ///< a shape's children (titles, animations) are not drawn
    };

    void root(const QXmlStreamAttributes& a);
    /// Writes the start of an element, or all of it; false to leave it and all it holds out.
    bool element(const QString& name, const QXmlStreamAttributes& a, int node);
    Written rewrite(const QString& name, const QXmlStreamAttributes& a, Context& context, int node);
    QString paint(const QString& value);
    QString styleSheet(const QString& css);
    void writeAttributes(const Written& w);
    void writeMark(Mark mark, int payload = 0);
    void writeRect(const QRectF& r);
    /// Opens the clip wrapper of an element with a clip path; returns what closes it.
    std::function<void()> openClip(Written& w);

    const Survey& s_;
    QSize client_;
    PreparedSvg& out_;
    QByteArray document_;
    QXmlStreamWriter xml_{&document_};
    std::vector<Open> open_;
    QString suffix_;  ///< of the ids we give the clip paths' groups
};

QString Rewriter::paint(const QString& value)
{
    const QString v = value.trimmed();
    if (!v.startsWith(u"url(")) return value;
    const QString id = ReferencedId(v);
    const qsizetype close = v.indexOf(u')');
    const QString fallback = close >= 0 ? v.mid(close + 1).trimmed() : QString();
    // A gradient or pattern without stops or content of its own takes those of the one it refers to.
    auto server = s_.ids.constFind(id);
    QSet<QString> seen;
    while (server != s_.ids.cend() && server->content == 0 && !server->href.isEmpty() && !seen.contains(server->href)) {
        seen.insert(server->href);
        const auto next = s_.ids.constFind(server->href);
        if (next == s_.ids.cend()) break;
        server = next;
    }
    const bool isServer = server != s_.ids.cend() &&
                          (server->tag == u"linearGradient" || server->tag == u"radialGradient" ||
                           server->tag == u"pattern" || server->tag == u"solidColor");
    // Paint that refers to nothing is its fallback, or none.
    if (!isServer) return fallback.isEmpty() ? QStringLiteral("none") : fallback;
    out_.paint = true;
    // A gradient without stops paints nothing, as does a pattern without content.
    return server->content == 0 && server->tag != u"solidColor" ? QStringLiteral("none") : QStringLiteral("#000");
}

QString Rewriter::styleSheet(const QString& css)
{
    thread_local const QRegularExpression kUrl(
        QStringLiteral(R"(url\(\s*['"]?#[^)'"\s]+['"]?\s*\)(\s+(?:#[0-9A-Fa-f]+|[a-zA-Z]+(?:\([^)]*\))?))?)"));
    QString result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = kUrl.globalMatch(css);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += css.mid(last, m.capturedStart() - last);
        result += paint(m.captured(0));
        last = m.capturedEnd();
    }
    return result + css.mid(last);
}

Written Rewriter::rewrite(const QString& name, const QXmlStreamAttributes& a, Context& context, int node)
{
    Written w;
    w.style = ParseStyle(a.value(QStringLiteral("style")));
    // Lengths with units or in percent, and which side of the viewport they go by.
    static const std::pair<QStringView, LengthAxis> kLengths[] = {
        {u"x", LengthAxis::Horizontal},  {u"y", LengthAxis::Vertical},  {u"width", LengthAxis::Horizontal},
        {u"height", LengthAxis::Vertical}, {u"cx", LengthAxis::Horizontal}, {u"cy", LengthAxis::Vertical},
        {u"r", LengthAxis::Other},       {u"rx", LengthAxis::Horizontal}, {u"ry", LengthAxis::Vertical},
        {u"x1", LengthAxis::Horizontal}, {u"y1", LengthAxis::Vertical}, {u"x2", LengthAxis::Horizontal},
        {u"y2", LengthAxis::Vertical},   {u"stroke-width", LengthAxis::Other}, {u"stroke-dashoffset", LengthAxis::Other},
        {u"font-size", LengthAxis::Other}};
    const QString fontSize = Property(w.style, a, QStringLiteral("font-size"));
    if (!fontSize.isEmpty()) {
        if (std::optional<double> v = ParseLength(fontSize, LengthAxis::Other, context.viewport, context.fontSize))
            context.fontSize = *v;
    }
    auto length = [&](const QString& n, const QString& v) -> QString {
        for (const auto& [lengthName, axis] : kLengths) {
            if (lengthName != n) continue;
            if (!HasUnit(v)) return v;
            const std::optional<double> l = ParseLength(v, axis, context.viewport, context.fontSize);
            return l ? SvgNumber(*l) : v;
        }
        if (n == u"stroke-dasharray" && v.contains(QRegularExpression(QStringLiteral("[a-zA-Z%]"))) && v.trimmed() != u"none") {
            QStringList items;
            for (const QString& item : v.split(QRegularExpression(QStringLiteral(R"([\s,]+)")), Qt::SkipEmptyParts)) {
                const std::optional<double> l = ParseLength(item, LengthAxis::Other, context.viewport, context.fontSize);
                items << (l ? SvgNumber(*l) : item);
            }
            return items.join(QLatin1Char(' '));
        }
        return v;
    };
    // The clip path: by the element's style, else a style sheet's rule, else its attribute.
    QString clipStyle, clipSheet, clipAttribute;
    int sheetSpecificity = -1;
    const QStringList classes = a.value(QStringLiteral("class")).toString().split(u' ', Qt::SkipEmptyParts);
    const QStringView elementId = a.value(QStringLiteral("id"));
    for (const ClipRule& rule : s_.clipRules) {
        const bool matches = rule.kind == ClipRule::Type    ? rule.name == name
                             : rule.kind == ClipRule::Class ? classes.contains(rule.name)
                                                            : rule.name == elementId;
        if (matches && rule.specificity() >= sheetSpecificity) {
            clipSheet = rule.clipPath;
            sheetSpecificity = rule.specificity();
        }
    }
    // A property's value for Qt SVG; empty to leave it out.
    bool inStyle = true;
    auto handled = [&](const QString& n, const QString& v) -> QString {
        if (n == u"clip-path") {
            (inStyle ? clipStyle : clipAttribute) = v;
            return {};
        }
        if (n == u"mask") return {};  // one that exists refused the document already
        if (n == u"filter") {
            if (!ReferencedId(v).isEmpty()) out_.paint = true;
            return {};
        }
        if (n == u"marker" || n == u"marker-start" || n == u"marker-mid" || n == u"marker-end") {
            if (!ReferencedId(v).isEmpty()) out_.decorations = true;
            return {};
        }
        if (n == u"fill" || n == u"stroke") return paint(v);
        return length(n, v);
    };
    for (auto& [n, v] : w.style) v = handled(n, v);
    w.style.erase(std::remove_if(w.style.begin(), w.style.end(), [](const auto& d) { return d.second.isEmpty(); }),
                  w.style.end());
    inStyle = false;
    for (const QXmlStreamAttribute& attribute : a) {
        const QString n = attribute.name().toString();
        const QString v = attribute.value().toString();
        if ((attribute.namespaceUri() == kXlinkNamespace || attribute.namespaceUri().isEmpty()) && n == u"href") {
            if (w.value(u"href").isEmpty()) w.attributes.emplace_back(n, v);
            continue;
        }
        if (!attribute.namespaceUri().isEmpty() || n == u"style") continue;
        if (n == u"transform") {
            w.transform = v;
        } else if (n == u"id") {
            // Qt SVG takes the last of the elements with one id, browsers the first.
            const auto d = s_.ids.constFind(v);
            if (d != s_.ids.cend() && d->node == node) w.id = v;
        } else if (const QString r = handled(n, v); !r.isEmpty()) {
            w.attributes.emplace_back(n, r);
        }
    }
    {
        const QString clip = !clipStyle.isEmpty() ? clipStyle : !clipSheet.isEmpty() ? clipSheet : clipAttribute;
        const QString id = ReferencedId(clip);
        const auto c = s_.ids.constFind(id);
        if (!id.isEmpty() && c != s_.ids.cend() && c->tag == u"clipPath" && !c->dropped) w.clipPath = id;
    }
    if (context.clipContent && IsShape(name)) {
        // In a clip path only the geometry counts, filled by its clip rule.
        const QString rule = Property(w.style, a, QStringLiteral("clip-rule"));
        w.style.emplace_back(QStringLiteral("fill"), QStringLiteral("#000"));
        w.style.emplace_back(QStringLiteral("fill-opacity"), QStringLiteral("1"));
        w.style.emplace_back(QStringLiteral("stroke"), QStringLiteral("none"));
        w.style.emplace_back(QStringLiteral("opacity"), QStringLiteral("1"));
        w.style.emplace_back(QStringLiteral("fill-rule"),
                             !rule.isEmpty() ? rule : !context.clipRule.isEmpty() ? context.clipRule : QStringLiteral("nonzero"));
    }
    return w;
}

void Rewriter::writeAttributes(const Written& w)
{
    if (!w.id.isEmpty()) xml_.writeAttribute(QStringLiteral("id"), w.id);
    if (!w.transform.isEmpty()) xml_.writeAttribute(QStringLiteral("transform"), w.transform);
    for (const auto& [n, v] : w.attributes) {
        if (n == u"href") xml_.writeAttribute(kXlinkNamespace, QStringLiteral("href"), v);
        else xml_.writeAttribute(n, v);
    }
    if (!w.style.empty()) xml_.writeAttribute(QStringLiteral("style"), WriteStyle(w.style));
}

void Rewriter::writeMark(Mark mark, int payload)
{
    xml_.writeEmptyElement(QStringLiteral("path"));
    xml_.writeAttribute(QStringLiteral("d"), out_.key.pathData(mark, payload));
    xml_.writeAttribute(QStringLiteral("style"), MarkStyle());
}

void Rewriter::writeRect(const QRectF& r)
{
    xml_.writeEmptyElement(QStringLiteral("rect"));
    xml_.writeAttribute(QStringLiteral("x"), SvgNumber(r.x()));
    xml_.writeAttribute(QStringLiteral("y"), SvgNumber(r.y()));
    xml_.writeAttribute(QStringLiteral("width"), SvgNumber(r.width()));
    xml_.writeAttribute(QStringLiteral("height"), SvgNumber(r.height()));
    xml_.writeAttribute(QStringLiteral("style"), MarkStyle());
}

std::function<void()> Rewriter::openClip(Written& w)
{
    if (w.clipPath.isEmpty()) return {};
    // The wrapper takes the element's own transform and id, so that the clip
    // is in the element's user space and a <use> of it draws the marks too;
    // conditions go with it, for a <switch> to choose it as it would the element.
    xml_.writeStartElement(QStringLiteral("g"));
    if (!w.id.isEmpty()) xml_.writeAttribute(QStringLiteral("id"), w.id);
    if (!w.transform.isEmpty()) xml_.writeAttribute(QStringLiteral("transform"), w.transform);
    for (const auto& [n, v] : w.attributes) {
        if (n == u"requiredFeatures" || n == u"requiredExtensions" || n == u"systemLanguage") xml_.writeAttribute(n, v);
    }
    w.drop({u"requiredFeatures", u"requiredExtensions", u"systemLanguage"});
    w.id.clear();
    w.transform.clear();
    writeMark(Mark::ClipBegin, s_.ids[w.clipPath].boxUnits ? 1 : 0);
    const QString group = QLatin1Char('#') + w.clipPath + suffix_;
    return [this, group] {
        writeMark(Mark::ClipContent);
        xml_.writeEmptyElement(QStringLiteral("use"));
        xml_.writeAttribute(kXlinkNamespace, QStringLiteral("href"), group);
        writeMark(Mark::ClipEnd);
        xml_.writeEndElement();
    };
}

void Rewriter::root(const QXmlStreamAttributes& a)
{
    Context context;
    const Declarations style = ParseStyle(a.value(QStringLiteral("style")));
    const std::optional<QRectF> viewBox = ParseViewBox(a.value(QStringLiteral("viewBox")));
    // The document's size in pixels, as browsers and librsvg take it: its
    // width and height in their units, else the view box's, else the window's.
    const Viewport window{static_cast<double>(client_.width()), static_cast<double>(client_.height())};
    auto absolute = [&](const QString& n) -> std::optional<double> {
        const QString v = Property(style, a, n).trimmed();
        if (v.isEmpty() || v.endsWith(u'%') || v == u"auto") return std::nullopt;
        const std::optional<double> l = ParseLength(v, LengthAxis::Other, window, 16);
        return l && *l > 0 ? l : std::nullopt;
    };
    std::optional<double> width = absolute(QStringLiteral("width")), height = absolute(QStringLiteral("height"));
    if (viewBox) {
        if (!width && height) width = *height * viewBox->width() / viewBox->height();
        if (!height && width) height = *width * viewBox->height() / viewBox->width();
        if (!width) width = viewBox->width();
        if (!height) height = viewBox->height();
    }
    const double w = width.value_or(window.width), h = height.value_or(window.height);
    out_.pixels = QSize(static_cast<int>(std::clamp(std::ceil(w), 1.0, 1e6)), static_cast<int>(std::clamp(std::ceil(h), 1.0, 1e6)));
    if (viewBox && !s_.ours) {
        out_.viewBox = *viewBox;
        out_.toPixels = ViewBoxTransform(*viewBox, QRectF(0, 0, w, h), ParseAspectRatio(a.value(QStringLiteral("preserveAspectRatio"))));
    } else {
        // Our own documents keep their place 1:1, whatever their size says.
        out_.viewBox = viewBox.value_or(QRectF(0, 0, w, h));
        out_.toPixels = QTransform();
    }
    context.viewport = viewBox ? Viewport{viewBox->width(), viewBox->height()} : Viewport{w, h};
    Written written = rewrite(QStringLiteral("svg"), a, context, 0);
    written.drop({u"x", u"y", u"width", u"height", u"viewBox", u"preserveAspectRatio", u"version", u"baseProfile"});
    written.style.erase(std::remove_if(written.style.begin(), written.style.end(),
                                       [](const auto& p) { return p.first == u"width" || p.first == u"height"; }),
                        written.style.end());
    written.clipPath.clear();  // the root's viewport is not clipped: what lies outside it comes in too
    xml_.writeStartElement(QStringLiteral("svg"));
    xml_.writeDefaultNamespace(kSvgNamespace);
    xml_.writeNamespace(kXlinkNamespace, QStringLiteral("xlink"));
    xml_.writeAttribute(QStringLiteral("width"), SvgNumber(out_.viewBox.width()));
    xml_.writeAttribute(QStringLiteral("height"), SvgNumber(out_.viewBox.height()));
    xml_.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("%1 %2 %3 %4")
                                                       .arg(SvgNumber(out_.viewBox.x()), SvgNumber(out_.viewBox.y()),
                                                            SvgNumber(out_.viewBox.width()), SvgNumber(out_.viewBox.height())));
    writeAttributes(written);
    // Style sheets first: Qt SVG applies one only to what comes after it, browsers to all.
    for (const QString& css : s_.styleSheets) {
        xml_.writeStartElement(QStringLiteral("style"));
        xml_.writeCharacters(styleSheet(css));
        xml_.writeEndElement();
    }
    open_.push_back({1, {}, context, false});
}

bool Rewriter::element(const QString& name, const QXmlStreamAttributes& a, int node)
{
    Context context = open_.back().context;
    Written w = rewrite(name, a, context, node);
    Open here{1, {}, context, false};
    const bool drawn = name != u"defs" && name != u"symbol" && name != u"clipPath";
    std::function<void()> clipTail = drawn ? openClip(w) : std::function<void()>{};
    // What is written whole at its start: its content is not drawn as it stands.
    auto whole = [&] {
        if (clipTail) clipTail();
        return false;
    };

    if (name == u"svg") {
        // A nested viewport: a group moved to its place, its view box fitted
        // into it, its content clipped to it unless it lets it overflow.
        const QRectF port = PortOf(w, context);
        const std::optional<QRectF> viewBox = ParseViewBox(a.value(QStringLiteral("viewBox")));
        const QTransform t = viewBox ? ViewBoxTransform(*viewBox, port, ParseAspectRatio(a.value(QStringLiteral("preserveAspectRatio"))))
                                     : QTransform::fromTranslate(port.x(), port.y());
        const QString overflow = Property(w.style, a, QStringLiteral("overflow"));
        const bool clipped = overflow != u"visible" && overflow != u"auto";
        here.context.viewport = viewBox ? Viewport{viewBox->width(), viewBox->height()} : Viewport{port.width(), port.height()};
        w.drop({u"x", u"y", u"width", u"height", u"viewBox", u"preserveAspectRatio", u"overflow", u"version", u"baseProfile"});
        // Nothing in a viewport of no size is drawn.
        if (!(port.width() > 0) || !(port.height() > 0)) return whole();
        xml_.writeStartElement(QStringLiteral("g"));
        writeAttributes(w);
        if (clipped) writeMark(Mark::ClipBegin);
        xml_.writeStartElement(QStringLiteral("g"));
        xml_.writeAttribute(QStringLiteral("transform"), Matrix(t));
        here.tail = [this, port, clipped, clipTail] {
            if (clipped) {
                writeMark(Mark::ClipContent);
                writeRect(port);
                writeMark(Mark::ClipEnd);
            }
            xml_.writeEndElement();
            if (clipTail) clipTail();
        };
        open_.push_back(here);
        return true;
    }

    if (name == u"symbol") {
        // Drawn only through a <use>, which places and fits it.
        w.drop({u"x", u"y", u"width", u"height", u"viewBox", u"preserveAspectRatio", u"overflow", u"refX", u"refY"});
        xml_.writeStartElement(QStringLiteral("defs"));
        xml_.writeStartElement(QStringLiteral("g"));
        writeAttributes(w);
        if (const std::optional<QRectF> viewBox = ParseViewBox(a.value(QStringLiteral("viewBox"))))
            here.context.viewport = {viewBox->width(), viewBox->height()};
        here.ends = 2;
        open_.push_back(here);
        return true;
    }

    if (name == u"clipPath") {
        // Drawn only where an element clips with it, by a <use> of this group.
        if (w.id.isEmpty()) return false;
        xml_.writeStartElement(QStringLiteral("defs"));
        xml_.writeStartElement(QStringLiteral("g"));
        xml_.writeAttribute(QStringLiteral("id"), w.id + suffix_);
        if (!w.transform.isEmpty()) xml_.writeAttribute(QStringLiteral("transform"), w.transform);
        here.context.clipContent = true;
        here.context.clipRule = Property(w.style, a, QStringLiteral("clip-rule"));
        here.ends = 2;
        open_.push_back(here);
        return true;
    }

    if (name == u"use") {
        const QString href = w.value(u"href");
        const auto target = s_.ids.constFind(href.startsWith(u'#') ? href.mid(1) : QString());
        // A reference to nothing draws nothing.
        if (target == s_.ids.cend() || target->dropped || target->tag.isEmpty() || target->tag == u"clipPath")
            return whole();
        if (target->tag == u"symbol") {
            // The symbol's view box fitted into the viewport the <use> gives it.
            const QRectF port = PortOf(w, context);
            if (!(port.width() > 0) || !(port.height() > 0)) return whole();
            const std::optional<QRectF> viewBox = ParseViewBox(target->viewBox);
            const QTransform t = viewBox ? ViewBoxTransform(*viewBox, port, ParseAspectRatio(target->aspectRatio))
                                         : QTransform::fromTranslate(port.x(), port.y());
            const bool clipped = target->overflow != u"visible" && target->overflow != u"auto";
            w.drop({u"x", u"y", u"width", u"height", u"href"});
            xml_.writeStartElement(QStringLiteral("g"));
            writeAttributes(w);
            if (clipped) writeMark(Mark::ClipBegin);
            xml_.writeStartElement(QStringLiteral("g"));
            xml_.writeAttribute(QStringLiteral("transform"), Matrix(t));
            xml_.writeEmptyElement(QStringLiteral("use"));
            xml_.writeAttribute(kXlinkNamespace, QStringLiteral("href"), href);
            xml_.writeEndElement();
            if (clipped) {
                writeMark(Mark::ClipContent);
                writeRect(port);
                writeMark(Mark::ClipEnd);
            }
            xml_.writeEndElement();
            return whole();
        }
    }

    if (name == u"path" && PathElementsAtMost(w.value(u"d")) > kMaxSvgPathElements) {
        // Pieces that Qt SVG reads whole, drawn as the one shape they make.
        QString why;
        const std::optional<std::vector<PathPiece>> pieces =
            SplitPathData(w.value(u"d"), kMaxSvgPathElements, PathEndByQt, why);
        if (!pieces) {
            out_.error = QCoreApplication::translate("SvgReader", "The document has a path with a run of “%1” commands longer than Qt SVG reads of one path.").arg(why);
            return whole();
        }
        w.drop({u"d"});
        xml_.writeStartElement(QStringLiteral("g"));
        writeAttributes(w);
        writeMark(Mark::ShapeBegin);
        for (const PathPiece& piece : *pieces) {
            if (piece.goesOn) writeMark(Mark::FigureGoesOn);
            xml_.writeEmptyElement(QStringLiteral("path"));
            xml_.writeAttribute(QStringLiteral("d"), piece.d);
        }
        writeMark(Mark::ShapeEnd);
        xml_.writeEndElement();
        return whole();
    }

    xml_.writeStartElement(name);
    writeAttributes(w);
    here.tail = clipTail;
    here.skipChildren = IsShape(name);
    open_.push_back(here);
    return true;
}

QByteArray Rewriter::run(const QByteArray& data, const SvgProgress& progress)
{
    document_.reserve(data.size() + data.size() / 8 + 4096);
    QXmlStreamReader xml(data);
    int skip = 0;  // depth inside an element left out, 0 when none
    int node = -1;  // index of the element in document order, as the survey counts them
    qint64 tokens = 0;
    while (!xml.atEnd() && out_.error.isEmpty()) {
        if (++tokens % 4096 == 0 && progress &&
            !progress(0.1 + 0.1 * static_cast<double>(xml.characterOffset()) / static_cast<double>(data.size()))) {
            out_.cancelled = true;
            return {};
        }
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++node;
            if (skip > 0) {
                ++skip;
                break;
            }
            if (open_.empty()) {
                root(xml.attributes());
                break;
            }
            const bool svg = xml.namespaceUri() == kSvgNamespace;
            const QString name = xml.name().toString();
            if (open_.back().skipChildren || IsDropped(name, svg)) {
                if (svg && name == u"image") out_.images = true;
                if (svg && (name == u"text" || name == u"textArea" || name == u"foreignObject")) out_.text = true;
                skip = 1;
                break;
            }
            if (!element(name, xml.attributes(), node)) skip = 1;
            break;
        }
        case QXmlStreamReader::EndElement: {
            if (skip > 0) {
                --skip;
                break;
            }
            Open o = std::move(open_.back());
            open_.pop_back();
            for (int i = 0; i < o.ends; ++i) xml_.writeEndElement();
            if (o.tail) o.tail();
            break;
        }
        default:
            break;
        }
    }
    if (!out_.error.isEmpty()) return {};
    xml_.writeEndDocument();
    return document_;
}
}  // namespace

PreparedSvg PrepareSvg(const QByteArray& data, QSize client, const SvgProgress& progress)
{
    PreparedSvg out;
    out.key = MarkKey::random();
    bool cancelled = false;
    const Survey survey = SurveyDocument(data, progress, cancelled);
    if (cancelled) {
        out.cancelled = true;
        return out;
    }
    if (!survey.error.isEmpty()) {
        out.error = survey.error;
        return out;
    }
    out.ours = survey.ours;
    Rewriter rewriter(survey, client, out);
    QByteArray document = rewriter.run(data, progress);
    if (!out.error.isEmpty() || out.cancelled) return out;
    out.text = out.text || survey.text;
    out.images = out.images || survey.images;
    out.document = std::move(document);
    out.sliced = survey.shapes > kSvgSliceShapes && survey.sliceable;
    return out;
}

}  // namespace pathedit
