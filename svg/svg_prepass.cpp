#include "svg/svg_prepass.h"

#include <QCoreApplication>
#include <QHash>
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
#include "svg/svg_limits.h"
#include "svg/svg_path_split.h"
#include "svg/svg_warnings.h"
#include "svg/svg_writer.h"

namespace pathedit {
namespace {

const QString kSvgNs = QStringLiteral("http://www.w3.org/2000/svg");
const QString kXlinkNs = QStringLiteral("http://www.w3.org/1999/xlink");

/// Deeper documents are refused: Qt SVG draws groups by recursion.
constexpr int kMaxDepth = 256;
/// Elements Qt SVG may draw, counting each time a <use> draws its target again.
constexpr std::int64_t kMaxDrawnElements = 1000000;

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
    thread_local const QRegularExpression kNumber(QStringLiteral(R"([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)"));
    thread_local const QRegularExpression kNotFinite(QStringLiteral("nan|inf"), QRegularExpression::CaseInsensitiveOption);
    if (kNotFinite.match(value).hasMatch())
        return QCoreApplication::translate("SvgReader", "The document has a number that is not finite (in “%1”).").arg(Shown(name));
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
            return QCoreApplication::translate("SvgReader", "The document has a number beyond ±%L1: %2.")
                .arg(kMaxSvgCoordinate, 0, 'f', 0)
                .arg(Shown(m.capturedView(), 30));
    }
    return std::nullopt;
}

/// The id a reference names: "#id", "url(#id)", with quotes or not; empty for any other.
QString ReferencedId(QStringView value)
{
    QStringView v = value.trimmed();
    if (v.startsWith(u"url(")) {
        const qsizetype close = v.indexOf(u')');
        if (close < 0) return {};
        v = v.mid(4, close - 4).trimmed();
        if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
    }
    return v.startsWith(u'#') ? v.mid(1).toString() : QString();
}

/// An element's style attribute as declarations, in order.
using Declarations = std::vector<std::pair<QString, QString>>;

Declarations ParseStyle(QStringView style)
{
    Declarations out;
    for (QStringView part : style.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = part.indexOf(u':');
        if (colon < 0) continue;
        const QString name = part.left(colon).trimmed().toString().toLower();
        const QString value = part.mid(colon + 1).trimmed().toString();
        if (!name.isEmpty()) out.emplace_back(name, value);
    }
    return out;
}

QString WriteStyle(const Declarations& d)
{
    QStringList parts;
    for (const auto& [name, value] : d) parts << name + QLatin1Char(':') + value;
    return parts.join(QLatin1Char(';'));
}

/// The value of a property as the element sets it: its style, else its attribute.
QString Property(const Declarations& style, const QXmlStreamAttributes& attributes, const QString& name)
{
    for (auto it = style.rbegin(); it != style.rend(); ++it)
        if (it->first == name) return it->second;
    return attributes.value(name).toString();
}

// ---------------------------------------------------------------------------
// The first pass: the checks, and what the second needs to know.

/// An element as far as <use> is concerned: what it holds, what it refers to.
struct Node {
    int firstChild = -1, nextSibling = -1;
    int target = -1;  ///< of a <use>, once resolved
};

/// How many elements drawing `n` visits and how deep it goes, through its
/// children and what a <use> refers to; a reference back into itself counts
/// nothing (Qt SVG skips it, with a warning). Counts saturate past the bounds.
class UseExpansion {
public:
    explicit UseExpansion(const std::vector<Node>& nodes) : nodes_(nodes), state_(nodes.size(), 0), drawn_(nodes.size()) {}
    struct Drawn {
        std::int64_t elements = 0;
        int depth = 0;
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
        for (int child = nodes_[i].firstChild; child >= 0; child = nodes_[static_cast<std::size_t>(child)].nextSibling)
            add(child);
        if (nodes_[i].target >= 0) add(nodes_[i].target);
        state_[i] = 2;
        drawn_[i] = d;
        return d;
    }

private:
    const std::vector<Node>& nodes_;
    std::vector<char> state_;  // 0 not seen, 1 being counted, 2 counted
    std::vector<Drawn> drawn_;
};

/// What an id names, as far as the rewriting needs to know.
struct Defined {
    QString tag;                ///< the element's local name
    int node = -1;              ///< its first occurrence
    bool inDefinitions = false; ///< inside <defs>, <symbol>, <clipPath>... : drawn only through references
    QString href;               ///< a gradient's or pattern's, for its stops or content
    int content = 0;            ///< a gradient's stops, a pattern's children
    QString viewBox, aspectRatio, overflow;  ///< a symbol's
    bool boxUnits = false;      ///< a clipPath in objectBoundingBox units
    QString clipPath;           ///< a clipPath's own clip-path
    bool hasText = false;       ///< a clipPath holding text
    bool dropped = false;       ///< in or under an element the rewriting leaves out
};

/// A style sheet's rule that sets clip-path, by a selector simple enough to
/// follow: an element's type, one of its classes, or its id.
struct ClipRule {
    enum Kind : std::uint8_t { Type, Class, Id } kind;
    QString name;
    QString clipPath;  ///< the value, "url(#c)" or "none"
    int specificity() const { return kind == Id ? 2 : kind == Class ? 1 : 0; }
};

struct Survey {
    QString error;
    std::vector<ClipRule> clipRules;  ///< in the order of the style sheets
    bool ours = false;
    bool text = false, images = false, uses = false;
    QXmlStreamAttributes root;
    QHash<QString, Defined> ids;
    QSet<QString> maskUsers;        ///< masks the document refers to
    QStringList styleSheets;        ///< the text of each <style>
    qint64 shapes = 0;              ///< shape elements, as written
    bool sliceable = true;          ///< every <use> refers to something inside definitions
};

bool IsShape(QStringView name)
{
    static const QStringView kShapes[] = {u"path", u"rect", u"circle", u"ellipse", u"line", u"polyline", u"polygon"};
    return std::find(std::begin(kShapes), std::end(kShapes), name) != std::end(kShapes);
}

/// Elements whose content is drawn only where something refers to it.
bool IsDefinition(QStringView name)
{
    static const QStringView kNames[] = {u"defs", u"symbol", u"clipPath", u"mask", u"pattern", u"marker",
                                         u"linearGradient", u"radialGradient", u"filter", u"font"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

/// Elements the rewriting leaves out with all they hold: they draw nothing
/// of their own (paint servers, effects, metadata), draw what an outline does
/// not take (text, images), or are not SVG that browsers draw.
bool IsDropped(QStringView name, bool svg)
{
    static const QStringView kDropped[] = {
        u"linearGradient", u"radialGradient", u"pattern", u"solidColor", u"filter", u"marker", u"title", u"desc",
        u"metadata", u"script", u"style", u"mask", u"animate", u"animateColor", u"animateMotion",
        u"animateTransform", u"set", u"cursor", u"view", u"font", u"font-face", u"glyph", u"missing-glyph",
        u"hkern", u"vkern", u"color-profile", u"image", u"text", u"textArea", u"foreignObject"};
    static const QStringView kKnown[] = {u"svg", u"g", u"a", u"switch", u"defs", u"symbol", u"clipPath", u"use",
                                         u"path", u"rect", u"circle", u"ellipse", u"line", u"polyline", u"polygon"};
    if (!svg) return true;
    return std::find(std::begin(kDropped), std::end(kDropped), name) != std::end(kDropped) ||
           std::find(std::begin(kKnown), std::end(kKnown), name) == std::end(kKnown);
}

/// Reads the document once with QXmlStreamReader before Qt SVG sees it:
/// well-formed XML, an <svg> root, no DTD (so no entity can expand), a
/// bounded depth, and numbers Qt SVG would read wrongly; and what the second
/// pass needs: what each id names, style sheets, masks in use.
Survey SurveyDocument(const QByteArray& data, const SvgProgress& progress, bool& cancelled)
{
    Survey s;
    QXmlStreamReader xml(data);
    int depth = 0, definitions = 0;  // definitions: how many of the open elements are definitions
    int droppedAt = 0;               // depth of the outermost open element left out, 0 for none
    int clipPathOpen = -1;           // depth of an open <clipPath>
    QString clipPathId;
    bool root = true;
    std::vector<Node> nodes;
    std::vector<std::pair<int, QString>> uses;
    std::vector<std::pair<int, int>> open;  // the elements being read, each with its last child so far
    QString* styleText = nullptr;
    std::vector<QString> openIds;  // of the open gradient or pattern, for its stops
    qint64 tokens = 0;
    while (!xml.atEnd()) {
        if (++tokens % 4096 == 0 && progress && !progress(0.1 * static_cast<double>(xml.characterOffset()) / static_cast<double>(data.size()))) {
            cancelled = true;
            return s;
        }
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // A bare DOCTYPE is common in SVG files; entities are what can expand without end.
            if (xml.dtdName() != u"svg") {
                s.error = QCoreApplication::translate("SvgReader", "The document is not SVG: it is a document of type “%1”.").arg(Shown(xml.dtdName()));
                return s;
            }
            if (!xml.entityDeclarations().isEmpty()) {
                s.error = QCoreApplication::translate("SvgReader", "The document declares entities, which are not read.");
                return s;
            }
            break;
        case QXmlStreamReader::EntityReference:
            s.error = QCoreApplication::translate("SvgReader", "The document refers to entities, which are not read.");
            return s;
        case QXmlStreamReader::StartElement: {
            if (++depth > kMaxDepth) {
                s.error = QCoreApplication::translate("SvgReader", "The document nests its elements more than %1 levels deep.").arg(kMaxDepth);
                return s;
            }
            const QXmlStreamAttributes attributes = xml.attributes();
            if (root) {
                root = false;
                if (xml.name() != u"svg") {
                    s.error = QCoreApplication::translate("SvgReader", "The document is not SVG: its root element is <%1>.").arg(Shown(xml.qualifiedName()));
                    return s;
                }
                if (xml.namespaceUri() != kSvgNs) {
                    s.error = QCoreApplication::translate("SvgReader", "The document is not SVG: its <svg> root is not in the SVG namespace.");
                    return s;
                }
                s.ours = attributes.value(QLatin1String(kSvgGeneratorNamespace), QStringLiteral("outline")) == u"1";
                s.root = attributes;
            }
            const bool svg = xml.namespaceUri() == kSvgNs;
            const QString name = xml.name().toString();
            if (droppedAt == 0 && depth > 1 && IsDropped(name, svg)) droppedAt = depth;
            if (svg && (name == u"text" || name == u"textArea" || name == u"foreignObject")) {
                s.text = true;
                if (clipPathOpen >= 0) s.ids[clipPathId].hasText = true;
            }
            if (svg && name == u"image") s.images = true;
            if (svg && IsShape(name) && definitions == 0 && droppedAt == 0) ++s.shapes;
            nodes.emplace_back();
            const int index = static_cast<int>(nodes.size()) - 1;
            if (!open.empty()) {
                auto& [parent, last] = open.back();
                if (last >= 0) nodes[static_cast<std::size_t>(last)].nextSibling = index;
                else nodes[static_cast<std::size_t>(parent)].firstChild = index;
                last = index;
            }
            open.emplace_back(index, -1);
            const QString id = attributes.value(QStringLiteral("id")).toString();
            if (!id.isEmpty() && !s.ids.contains(id)) {
                Defined d;
                d.tag = svg ? name : QString();
                d.node = index;
                d.inDefinitions = definitions > 0;
                d.dropped = droppedAt > 0;
                if (name == u"symbol") {
                    d.viewBox = attributes.value(QStringLiteral("viewBox")).toString();
                    d.aspectRatio = attributes.value(QStringLiteral("preserveAspectRatio")).toString();
                    d.overflow = Property(ParseStyle(attributes.value(QStringLiteral("style"))), attributes, QStringLiteral("overflow"));
                }
                if (name == u"clipPath") {
                    d.boxUnits = attributes.value(QStringLiteral("clipPathUnits")) == u"objectBoundingBox";
                    d.clipPath = Property(ParseStyle(attributes.value(QStringLiteral("style"))), attributes, QStringLiteral("clip-path"));
                }
                QString href = attributes.value(kXlinkNs, QStringLiteral("href")).toString();
                if (href.isEmpty()) href = attributes.value(QStringLiteral("href")).toString();
                if (href.startsWith(u'#')) d.href = href.mid(1);
                s.ids.insert(id, d);
            }
            if (svg && name == u"clipPath" && clipPathOpen < 0) {
                clipPathOpen = depth;
                clipPathId = id;
            }
            if (svg && (name == u"linearGradient" || name == u"radialGradient" || name == u"pattern")) openIds.push_back(id);
            else if (!openIds.empty() && (name == u"stop" || openIds.size() == 1)) {
                if (!openIds.back().isEmpty() && s.ids.contains(openIds.back())) ++s.ids[openIds.back()].content;
                openIds.push_back(QString());
            } else if (!openIds.empty()) {
                openIds.push_back(QString());
            }
            if (svg && name == u"use") {
                s.uses = true;
                QStringView href = attributes.value(kXlinkNs, QStringLiteral("href"));
                if (href.isEmpty()) href = attributes.value(QStringLiteral("href"));
                if (href.startsWith(u'#')) uses.emplace_back(index, href.mid(1).toString());
                if (definitions == 0) ++s.shapes;
            }
            const Declarations style = ParseStyle(attributes.value(QStringLiteral("style")));
            const QString mask = ReferencedId(Property(style, attributes, QStringLiteral("mask")));
            if (!mask.isEmpty()) s.maskUsers.insert(mask);
            if (svg && name == u"style") styleText = &s.styleSheets.emplace_back();
            if (svg && IsDefinition(name)) ++definitions;
            for (const QXmlStreamAttribute& a : attributes) {
                if (!a.namespaceUri().isEmpty() || !HoldsNumbers(a.name())) continue;
                if (std::optional<QString> why = CheckNumbers(a.name(), a.value())) {
                    s.error = *why;
                    return s;
                }
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (styleText) *styleText += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            const bool svg = xml.namespaceUri() == kSvgNs;
            if (svg && IsDefinition(xml.name())) --definitions;
            if (svg && xml.name() == u"style") styleText = nullptr;
            if (depth == clipPathOpen) clipPathOpen = -1;
            if (depth == droppedAt) droppedAt = 0;
            if (!openIds.empty()) openIds.pop_back();
            --depth;
            if (!open.empty()) open.pop_back();
            break;
        }
        default:
            break;
        }
    }
    if (xml.hasError()) {
        QString why = Shown(xml.errorString(), 120);
        if (why.endsWith(u'.')) why.chop(1);
        s.error = root ? QCoreApplication::translate("SvgReader", "The document is not XML (line %1: %2).").arg(xml.lineNumber()).arg(why)
                       : QCoreApplication::translate("SvgReader", "The document is not well-formed XML (line %1: %2).").arg(xml.lineNumber()).arg(why);
        return s;
    }
    if (root) {
        s.error = QCoreApplication::translate("SvgReader", "The document is empty.");
        return s;
    }
    for (const auto& [node, id] : uses) {
        const auto target = s.ids.constFind(id);
        if (target == s.ids.cend()) continue;
        nodes[static_cast<std::size_t>(node)].target = target->node;
        if (!target->inDefinitions && target->tag != u"symbol") s.sliceable = false;
    }
    // Style sheets that set clip-path or mask: by simple selectors they are
    // followed (mask to refuse it); by any other, they cannot be told apart.
    thread_local const QRegularExpression kComment(QStringLiteral(R"(/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption);
    thread_local const QRegularExpression kProperty(QStringLiteral(R"((^|[;{\s])(clip-path|mask)\s*:\s*([^;}]*))"));
    thread_local const QRegularExpression kSimple(QStringLiteral(R"(^([.#]?)([A-Za-z_][\w-]*)$)"));
    for (const QString& sheet : std::as_const(s.styleSheets)) {
        const QString css = QString(sheet).remove(kComment);
        for (const QString& rule : css.split(u'}', Qt::SkipEmptyParts)) {
            const qsizetype open = rule.indexOf(u'{');
            if (open < 0) continue;
            const QString body = rule.mid(open + 1);
            QRegularExpressionMatchIterator it = kProperty.globalMatch(body);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                const QString property = m.captured(2), value = m.captured(3).trimmed();
                for (const QString& selector : rule.left(open).split(u',', Qt::SkipEmptyParts)) {
                    const QRegularExpressionMatch simple = kSimple.match(selector.trimmed());
                    if (!simple.hasMatch()) {
                        s.error = QCoreApplication::translate("SvgReader", "The document sets %1 in a style sheet, which is not read.").arg(property);
                        return s;
                    }
                    if (property == u"mask") {
                        const QString mask = ReferencedId(value);
                        if (!mask.isEmpty()) s.maskUsers.insert(mask);
                        continue;
                    }
                    const QString kind = simple.captured(1);
                    s.clipRules.push_back({kind == u"." ? ClipRule::Class : kind == u"#" ? ClipRule::Id : ClipRule::Type,
                                           simple.captured(2), value});
                }
            }
        }
    }
    // What Qt SVG would bring in wrong and the rewriting cannot mend.
    for (const QString& mask : std::as_const(s.maskUsers)) {
        const auto m = s.ids.constFind(mask);
        if (m != s.ids.cend() && m->tag == u"mask") {
            s.error = QCoreApplication::translate("SvgReader", "The document has a mask (<mask id=\"%1\">), which an outline cannot show.").arg(Shown(mask, 40));
            return s;
        }
    }
    for (auto d = s.ids.cbegin(); d != s.ids.cend(); ++d) {
        if (d->tag != u"clipPath") continue;
        if (d->hasText) {
            s.error = QCoreApplication::translate("SvgReader", "The document clips with text (<clipPath id=\"%1\">), which is not read.").arg(Shown(d.key(), 40));
            return s;
        }
        if (!ReferencedId(d->clipPath).isEmpty()) {
            s.error = QCoreApplication::translate("SvgReader", "The document has a clip path that is clipped itself (<clipPath id=\"%1\">), which is not read.").arg(Shown(d.key(), 40));
            return s;
        }
    }
    // <use> can draw a group of uses of groups...: billion laughs without entities.
    const UseExpansion::Drawn drawn = UseExpansion(nodes).of(0);
    if (drawn.depth > kMaxDepth)
        s.error = QCoreApplication::translate("SvgReader", "The document nests its elements more than %1 levels deep through <use>.").arg(kMaxDepth);
    else if (drawn.elements > kMaxDrawnElements)
        s.error = s.uses ? QCoreApplication::translate("SvgReader", "The document draws more than %L1 elements, counting those <use> draws again.").arg(kMaxDrawnElements)
                         : QCoreApplication::translate("SvgReader", "The document has more than %L1 elements.").arg(kMaxDrawnElements);
    return s;
}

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
        xml.writeDefaultNamespace(kSvgNs);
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
        if ((attribute.namespaceUri() == kXlinkNs || attribute.namespaceUri().isEmpty()) && n == u"href") {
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
        if (n == u"href") xml_.writeAttribute(kXlinkNs, QStringLiteral("href"), v);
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
        xml_.writeAttribute(kXlinkNs, QStringLiteral("href"), group);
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
    xml_.writeDefaultNamespace(kSvgNs);
    xml_.writeNamespace(kXlinkNs, QStringLiteral("xlink"));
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
        const Viewport& vp = context.viewport;
        auto len = [&](QStringView n, LengthAxis axis, double fallback) {
            const QString v = w.value(n);
            const std::optional<double> l = v.isEmpty() ? std::nullopt : ParseLength(v, axis, vp, context.fontSize);
            return l.value_or(fallback);
        };
        const QRectF port(len(u"x", LengthAxis::Horizontal, 0), len(u"y", LengthAxis::Vertical, 0),
                          len(u"width", LengthAxis::Horizontal, vp.width), len(u"height", LengthAxis::Vertical, vp.height));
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
            const Viewport& vp = context.viewport;
            auto len = [&](QStringView n, LengthAxis axis, double fallback) {
                const QString v = w.value(n);
                const std::optional<double> l = v.isEmpty() ? std::nullopt : ParseLength(v, axis, vp, context.fontSize);
                return l.value_or(fallback);
            };
            const QRectF port(len(u"x", LengthAxis::Horizontal, 0), len(u"y", LengthAxis::Vertical, 0),
                              len(u"width", LengthAxis::Horizontal, vp.width), len(u"height", LengthAxis::Vertical, vp.height));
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
            xml_.writeAttribute(kXlinkNs, QStringLiteral("href"), href);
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
            const bool svg = xml.namespaceUri() == kSvgNs;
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

// ---------------------------------------------------------------------------
// Slices: a large document as several that Qt SVG reads one at a time.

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

bool EachSlice(const PreparedSvg& prepared, const std::function<bool(const QByteArray& slice, double done)>& take)
{
    if (!prepared.sliced) return take(prepared.document, 1.0);
    const QByteArray& document = prepared.document;
    const MarkKey& key = prepared.key;
    // The style sheets and the definitions, in one element of their own.
    QByteArray definitions;
    QXmlStreamAttributes rootAttributes;
    {
        QXmlStreamReader xml(document);
        QXmlStreamWriter out(&definitions);
        out.writeStartElement(QStringLiteral("definitions"));
        int depth = 0, copying = 0;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType t = xml.readNext();
            if (t == QXmlStreamReader::StartElement) {
                ++depth;
                if (depth == 1) rootAttributes = xml.attributes();
                if (copying == 0 && (xml.name() == u"defs" || (xml.name() == u"style" && depth == 2))) copying = depth;
            }
            if (copying > 0 && (t == QXmlStreamReader::StartElement || t == QXmlStreamReader::EndElement ||
                                t == QXmlStreamReader::Characters))
                out.writeCurrentToken(xml);
            if (t == QXmlStreamReader::EndElement) {
                if (depth == copying) copying = 0;
                --depth;
            }
        }
        out.writeEndElement();
    }
    const QString markStart = QStringLiteral("M %1 %2 L ").arg(key.x).arg(key.y);
    QByteArray slice;
    bool going = true;
    std::optional<QXmlStreamWriter> out;
    struct Ancestor {
        QString name;
        QXmlStreamAttributes attributes;
    };
    std::vector<Ancestor> ancestors;  // the open elements below the root
    auto begin = [&] {
        slice.clear();
        out.emplace(&slice);
        out->writeStartElement(QStringLiteral("svg"));
        out->writeDefaultNamespace(kSvgNs);
        out->writeNamespace(kXlinkNs, QStringLiteral("xlink"));
        for (const QXmlStreamAttribute& a : rootAttributes) out->writeAttribute(a);
        QXmlStreamReader prefix(definitions);
        prefix.readNextStartElement();  // the wrapper
        int depth = 1;
        while (!prefix.atEnd() && depth > 0) {
            const QXmlStreamReader::TokenType t = prefix.readNext();
            if (t == QXmlStreamReader::StartElement) ++depth;
            if (t == QXmlStreamReader::EndElement && --depth == 0) break;
            if (t == QXmlStreamReader::StartElement || t == QXmlStreamReader::EndElement || t == QXmlStreamReader::Characters)
                out->writeCurrentToken(prefix);
        }
        for (const Ancestor& a : ancestors) {
            out->writeStartElement(a.name);
            for (const QXmlStreamAttribute& at : a.attributes) out->writeAttribute(at);
        }
    };
    QXmlStreamReader xml(document);
    auto end = [&] {
        for (std::size_t i = 0; i < ancestors.size(); ++i) out->writeEndElement();
        out->writeEndElement();
        out->writeEndDocument();
        out.reset();
        going = going && take(slice, static_cast<double>(xml.characterOffset()) / static_cast<double>(document.size()));
    };
    int depth = 0, skipping = 0, units = 0, switches = 0;
    qsizetype shapes = 0;
    while (!xml.atEnd() && going) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 1) {
                begin();
                continue;
            }
            if (skipping == 0 && (xml.name() == u"defs" || (xml.name() == u"style" && depth == 2))) skipping = depth;
            if (skipping > 0) continue;
            const bool shape = IsShape(xml.name()) || xml.name() == u"use";
            if (shape && units == 0 && switches == 0 && shapes >= kSvgSliceShapes) {
                end();
                begin();
                shapes = 0;
            }
            if (xml.name() == u"path") {
                const QStringView d = xml.attributes().value(QStringLiteral("d"));
                if (d.startsWith(markStart)) {
                    const int mark = d.mid(markStart.size()).split(u' ').front().toInt();
                    if (mark == static_cast<int>(Mark::ClipBegin) || mark == static_cast<int>(Mark::ShapeBegin)) ++units;
                    if (mark == static_cast<int>(Mark::ClipEnd) || mark == static_cast<int>(Mark::ShapeEnd)) --units;
                }
            }
            if (xml.name() == u"switch") ++switches;
            if (shape) ++shapes;
            out->writeCurrentToken(xml);
            ancestors.push_back({xml.name().toString(), xml.attributes()});
        } else if (t == QXmlStreamReader::EndElement) {
            if (skipping > 0) {
                if (depth == skipping) skipping = 0;
                --depth;
                continue;
            }
            --depth;
            if (depth == 0) {
                end();
                continue;
            }
            if (xml.name() == u"switch") --switches;
            out->writeCurrentToken(xml);
            ancestors.pop_back();
        } else if (skipping == 0 && depth > 0 && t == QXmlStreamReader::Characters && !xml.isWhitespace()) {
            out->writeCurrentToken(xml);
        }
    }
    return going;
}


}  // namespace pathedit
