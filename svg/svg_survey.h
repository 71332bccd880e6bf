// The reader's first pass over a document's XML: the checks before Qt SVG
// sees it, and what the second pass needs to know (what each id names, the
// style sheets, the clip paths rules set), with the small readers of SVG's
// attribute syntax both passes share.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QXmlStreamAttributes>

#include <cstdint>
#include <utility>
#include <vector>

#include "svg/svg_prepass.h"

namespace pathedit {

inline const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
inline const QString kXlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");

/// Text from a document or from Qt, fit into a one-line message: one line, at most `max` characters.
QString Shown(QStringView text, qsizetype max = 80);

/// The id a reference names: "#id", "url(#id)", with quotes or not; empty for any other.
QString ReferencedId(QStringView value);

/// An element's style attribute as declarations, in order.
using Declarations = std::vector<std::pair<QString, QString>>;
Declarations ParseStyle(QStringView style);
QString WriteStyle(const Declarations& d);
/// The value of a property as the element sets it: its style, else its attribute.
QString Property(const Declarations& style, const QXmlStreamAttributes& attributes, const QString& name);

/// The shape elements.
bool IsShape(QStringView name);
/// Elements the rewriting leaves out with all they hold: they draw nothing
/// of their own (paint servers, effects, metadata), draw what an outline does
/// not take (text, images), or are not SVG that browsers draw.
bool IsDropped(QStringView name, bool svg);

/// What an id names, as far as the rewriting needs to know.
struct Defined {
    QString tag;                ///< the element's local name
    int node = -1;              ///< its first occurrence, in document order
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

/// What the first pass found.
struct Survey {
    QString error;                    ///< why the document is refused, translated; empty when it is not
    std::vector<ClipRule> clipRules;  ///< in the order of the style sheets
    bool ours = false;                ///< written by this program
    bool text = false, images = false, uses = false;
    QXmlStreamAttributes root;
    QHash<QString, Defined> ids;
    QSet<QString> maskUsers;          ///< masks the document refers to
    QStringList styleSheets;          ///< the text of each <style>
    qint64 shapes = 0;                ///< shape elements outside definitions, as written
    bool sliceable = true;            ///< every <use> refers to something inside definitions
};

/// Reads the document once with QXmlStreamReader before Qt SVG sees it:
/// well-formed XML, an <svg> root, no DTD (so no entity can expand), a
/// bounded depth and count of what <use> draws, numbers Qt SVG would read
/// wrongly, masks and clip paths it cannot follow; and what the second pass
/// needs. `cancelled` is set when `progress` asked to stop.
Survey SurveyDocument(const QByteArray& data, const SvgProgress& progress, bool& cancelled);

}  // namespace pathedit
