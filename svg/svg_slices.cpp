/*
 * Cuts a prepared document into smaller standalone SVG documents and hands them to a callback one
 * at a time, in document order. A first pass gathers the definitions and the style sheets directly
 * under the root, which each slice repeats so that references into them still resolve. A second
 * pass streams the rest into the current slice while tracking the open elements; at a cut they are
 * closed, then opened again in the next slice. Marked units and switch elements stay whole, so a
 * slice can grow past its limit.
 */
#include "svg/svg_prepass.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>
#include <vector>

#include "svg/svg_survey.h"

namespace pathedit {

// Returns false once `take` has asked to stop, and does not call it again. When slicing, one
// buffer is refilled for each call, so `take` must not keep a reference to it.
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
        // `copying` is the depth of the outermost element being copied, 0 for none, so defs nested
        // in defs are copied once, with their parent.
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
        // The reader does not list namespace declarations among the attributes, so copying the
        // root's attributes would lose them.
        out->writeDefaultNamespace(kSvgNamespace);
        out->writeNamespace(kXlinkNamespace, QStringLiteral("xlink"));
        for (const QXmlStreamAttribute& a : rootAttributes) out->writeAttribute(a);
        QXmlStreamReader prefix(definitions);
        prefix.readNextStartElement();  // the wrapper
        // Counts the wrapper just read; its end tag brings this to 0 and is not written.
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
            // begin() has already put these in the slice, so they must not reach `ancestors` or
            // the counts.
            if (skipping == 0 && (xml.name() == u"defs" || (xml.name() == u"style" && depth == 2))) skipping = depth;
            if (skipping > 0) continue;
            const bool shape = IsShape(xml.name()) || xml.name() == u"use";
            // Checked before this element is counted or opened: with a limit of 100, shape 101
            // starts the next slice, or, inside a unit or switch, the first shape after it closes.
            if (shape && units == 0 && switches == 0 && shapes >= kSvgSliceShapes) {
                end();
                // Needed even if `take` has just refused, since the code below still writes
                // through `out`.
                begin();
                shapes = 0;
            }
            if (xml.name() == u"path") {
                const QStringView d = xml.attributes().value(QStringLiteral("d"));
                if (d.startsWith(markStart)) {
                    // With a key of 3 and 7, "M 3 7 L 2 0" leaves "2 0", which gives mark 2.
                    const int mark = d.mid(markStart.size()).split(u' ').front().toInt();
                    if (mark == static_cast<int>(Mark::ClipBegin) || mark == static_cast<int>(Mark::ShapeBegin)) ++units;
                    if (mark == static_cast<int>(Mark::ClipEnd) || mark == static_cast<int>(Mark::ShapeEnd)) --units;
                }
            }
            // A switch draws only one of its children; split, it could draw one in each slice.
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
                // This closes the root and destroys the writer, so nothing may be written
                // afterwards.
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
