#include "svg/svg_survey.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>

#include "svg/svg_limits.h"

namespace pathedit {
namespace {


/// Deeper documents are refused: Qt SVG draws groups by recursion.
constexpr int kMaxDepth = 256;
/// Elements Qt SVG may draw, counting each time a <use> draws its target again.
constexpr std::int64_t kMaxDrawnElements = 1000000;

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

/// Elements whose content is drawn only where something refers to it.
bool IsDefinition(QStringView name)
{
    static const QStringView kNames[] = {u"defs", u"symbol", u"clipPath", u"mask", u"pattern", u"marker",
                                         u"linearGradient", u"radialGradient", u"filter", u"font"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

}  // namespace

/// Text from a document or from Qt, fit into a one-line message: one line, at most `max` characters.
QString Shown(QStringView text, qsizetype max)
{
    QString line = text.toString().simplified();
    if (line.size() > max) line = line.left(max - 1) + QChar(0x2026);
    return line;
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

bool IsShape(QStringView name)
{
    static const QStringView kShapes[] = {u"path", u"rect", u"circle", u"ellipse", u"line", u"polyline", u"polygon"};
    return std::find(std::begin(kShapes), std::end(kShapes), name) != std::end(kShapes);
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
                if (xml.namespaceUri() != kSvgNamespace) {
                    s.error = QCoreApplication::translate("SvgReader", "The document is not SVG: its <svg> root is not in the SVG namespace.");
                    return s;
                }
                s.ours = attributes.value(QLatin1String(kSvgGeneratorNamespace), QStringLiteral("outline")) == u"1";
                s.root = attributes;
            }
            const bool svg = xml.namespaceUri() == kSvgNamespace;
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
                QString href = attributes.value(kXlinkNamespace, QStringLiteral("href")).toString();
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
                QStringView href = attributes.value(kXlinkNamespace, QStringLiteral("href"));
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
            const bool svg = xml.namespaceUri() == kSvgNamespace;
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

}  // namespace pathedit
