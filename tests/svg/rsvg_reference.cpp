/*
 * Rewrites an SVG document so that its paints become solid black, and has rsvg-convert draw a
 * document for comparison. BlackSilhouetteDocument reads its input twice: once to collect gradient
 * and pattern ids, then to copy it element by element, passing attributes and style declarations
 * through Black. RsvgDrawing applies no such rewriting, so a caller wanting a silhouette must pass
 * it the rewritten document.
 */
#include "tests/svg/rsvg_reference.h"

#include <QProcess>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace pathedit::test {
namespace {

/// Ids of the paint servers a document defines.
QSet<QString> PaintServers(const QByteArray& document)
{
    QSet<QString> ids;
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView n = xml.name();
        if (n == u"linearGradient" || n == u"radialGradient" || n == u"pattern")
            ids.insert(xml.attributes().value(QStringLiteral("id")).toString());
    }
    return ids;
}

// Gives the value to write for one attribute or style declaration. Names other than the paints and
// opacities handled here come back unchanged, so this can be called on every attribute without a
// namespace.
QString Black(const QString& name, const QString& value, const QSet<QString>& servers)
{
    const QString v = value.trimmed();
    if (name == u"fill" || name == u"stroke") {
        if (v == u"none") return v;
        // For "url(#a) red" the id is "a" and the text after the bracket is a fallback, so the
        // paint is black even if "a" is undefined. "url(#a)" alone is black only when "a" is a
        // known paint server, otherwise none.
        if (v.startsWith(u"url(")) {
            const qsizetype hash = v.indexOf(u'#'), close = v.indexOf(u')');
            const QString id = v.mid(hash + 1, close - hash - 1);
            const bool fallback = !v.mid(close + 1).trimmed().isEmpty();
            return servers.contains(id) || fallback ? QStringLiteral("#000") : QStringLiteral("none");
        }
        return QStringLiteral("#000");
    }
    // An opacity of 0.3 becomes 1, while 0 stays 0, so that invisible shapes stay invisible.
    if (name == u"opacity" || name == u"fill-opacity" || name == u"stroke-opacity") {
        return v.toDouble() > 0 ? QStringLiteral("1") : v;
    }
    return value;
}

}  // namespace

QByteArray BlackSilhouetteDocument(const QByteArray& document)
{
    // The ids need a pass of their own, as a shape may refer to a gradient defined further down.
    const QSet<QString> servers = PaintServers(document);
    QByteArray out;
    QXmlStreamReader xml(document);
    QXmlStreamWriter w(&out);
    int skip = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            // skip counts the open elements inside a removed one. For <text><tspan/></text> it
            // goes 1, 2, 1, 0, and copying resumes only after the matching end tag.
            if (skip > 0 || xml.name() == u"image" || xml.name() == u"text") {
                ++skip;
                continue;
            }
            w.writeStartElement(xml.namespaceUri().toString(), xml.name().toString());
            for (const QXmlStreamNamespaceDeclaration& ns : xml.namespaceDeclarations()) w.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
            for (const QXmlStreamAttribute& a : xml.attributes()) {
                if (a.name() == u"style") {
                    QStringList declarations;
                    for (const QString& d : a.value().toString().split(u';', Qt::SkipEmptyParts)) {
                        const qsizetype colon = d.indexOf(u':');
                        // A piece with no colon has no name to judge by and is dropped.
                        if (colon < 0) continue;
                        const QString n = d.left(colon).trimmed();
                        declarations << n + QLatin1Char(':') + Black(n, d.mid(colon + 1), servers);
                    }
                    w.writeAttribute(QStringLiteral("style"), declarations.join(QLatin1Char(';')));
                } else if (a.namespaceUri().isEmpty()) {
                    w.writeAttribute(a.name().toString(), Black(a.name().toString(), a.value().toString(), servers));
                } else {
                    // Attributes in a namespace, such as xlink:href, are copied as they are.
                    w.writeAttribute(a);
                }
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (skip > 0) {
                --skip;
                continue;
            }
            w.writeEndElement();
        } else if (t == QXmlStreamReader::Characters && skip == 0) {
            w.writeCharacters(xml.text().toString());
        }
    }
    return out;
}

QImage RsvgDrawing(const QByteArray& document, QString& why)
{
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("--format=png")});
    if (!rsvg.waitForStarted()) {
        why = QStringLiteral("rsvg-convert does not start: ") + rsvg.errorString();
        return {};
    }
    rsvg.write(document);
    // Closing the channel tells rsvg-convert that its input has ended; without it, it would wait
    // for more until the timeout.
    rsvg.closeWriteChannel();
    if (!rsvg.waitForFinished(30000) || rsvg.exitCode() != 0) {
        why = QStringLiteral("rsvg-convert failed: ") + QString::fromLocal8Bit(rsvg.readAllStandardError());
        return {};
    }
    QImage image = QImage::fromData(rsvg.readAllStandardOutput(), "PNG");
    if (image.isNull()) why = QStringLiteral("rsvg-convert gave no image");
    // One fixed format spares callers from depending on how the PNG was stored; a null image stays
    // null.
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace pathedit::test
