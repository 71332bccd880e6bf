#include "svg/svg_writer.h"

#include <QXmlStreamWriter>

namespace pathedit {
namespace {

constexpr std::uint8_t base(std::uint8_t kind) { return kind & ~PT_CLOSEFIGURE; }

/// How many leading entries form a sequence the window replays: a move-to
/// first, known kinds, Bézier points in whole threes with the close flag on a
/// run's last point only, never on a move-to.
std::int32_t WellFormedPrefix(const std::uint8_t* kinds, std::int32_t count)
{
    if (count < 1 || kinds[0] != PT_MOVETO) return 0;
    std::int32_t i = 0;
    while (i < count) {
        const std::uint8_t k = kinds[i];
        if (k == PT_MOVETO || base(k) == PT_LINETO) {
            ++i;
        } else if (k == PT_BEZIERTO && count - i >= 3 && kinds[i + 1] == PT_BEZIERTO &&
                   base(kinds[i + 2]) == PT_BEZIERTO) {
            i += 3;
        } else {
            break;
        }
    }
    return i;
}

/// Qt's path elements for the entry at `i` of well-formed data: a move-to or
/// a line one, a Bézier triple three, and a close one more. Sets `next` past it.
int UnitElements(const std::uint8_t* kinds, std::int32_t i, std::int32_t& next)
{
    const int points = base(kinds[i]) == PT_BEZIERTO ? 3 : 1;
    next = i + points;
    return points + ((kinds[next - 1] & PT_CLOSEFIGURE) ? 1 : 0);
}

/// Where the path that starts at `from` ends: after as many whole figures as
/// Qt SVG reads of one path; a single figure longer than that (only a long
/// polygon read from a foreign document makes one) is cut after the units
/// that fit, and the next path goes on from its last point.
std::int32_t PathEnd(const std::uint8_t* kinds, std::int32_t from, std::int32_t n, bool continued)
{
    int elements = continued ? 1 : 0;  // the move-to a continued piece starts with
    std::int32_t figureStart = from, i = from;
    while (i < n) {
        if (kinds[i] == PT_MOVETO) figureStart = i;
        std::int32_t next = i;
        const int cost = UnitElements(kinds, i, next);
        if (elements + cost > kMaxSvgPathElements) return figureStart > from ? figureStart : i;
        elements += cost;
        i = next;
    }
    return n;
}

void AppendPoint(QByteArray& d, TPoint p)
{
    d += ' ';
    d += QByteArray::number(p.X);
    d += ' ';
    d += QByteArray::number(p.Y);
}

/// Path data for entries [from, to) of well-formed data.
QByteArray PathData(const TPoint* points, const std::uint8_t* kinds, std::int32_t from, std::int32_t to)
{
    QByteArray d;
    for (std::int32_t i = from; i < to; ++i) {
        if (!d.isEmpty()) d += ' ';
        switch (base(kinds[i])) {
        case PT_MOVETO:
            d += 'M';
            AppendPoint(d, points[i]);
            break;
        case PT_LINETO:
            d += 'L';
            AppendPoint(d, points[i]);
            break;
        default:  // a Bézier triple, whole in well-formed data
            d += 'C';
            AppendPoint(d, points[i]);
            AppendPoint(d, points[i + 1]);
            AppendPoint(d, points[i + 2]);
            i += 2;
            break;
        }
        if (kinds[i] & PT_CLOSEFIGURE) d += " Z";
    }
    return d;
}

}  // namespace

QByteArray WriteSvgDocument(const EditorState& s, QSize client)
{
    const std::int32_t n = WellFormedPrefix(s.FPointKindArray, UsablePointCount(s));
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(client.width()));
    xml.writeAttribute(QStringLiteral("height"), QString::number(client.height()));
    xml.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(client.width()).arg(client.height()));
    std::int32_t from = 0;
    bool continued = false;  // a piece of a figure cut at the end of the last path
    while (from < n) {
        const std::int32_t to = PathEnd(s.FPointKindArray, from, n, continued);
        QByteArray d;
        if (continued) {
            d = "M";
            AppendPoint(d, s.FPointArray[from - 1]);
        }
        const QByteArray rest = PathData(s.FPointArray, s.FPointKindArray, from, to);
        d += d.isEmpty() ? rest : ' ' + rest;
        continued = to < n && s.FPointKindArray[to] != PT_MOVETO;
        xml.writeEmptyElement(QStringLiteral("path"));
        xml.writeAttribute(QStringLiteral("d"), QString::fromLatin1(d));
        // The window's look: alternate fill, 2-pixel black pen with round ends and joins.
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#ffefd5"));
        xml.writeAttribute(QStringLiteral("fill-rule"), QStringLiteral("evenodd"));
        xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#000"));
        xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("2"));
        xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
        xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
        from = to;
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

}  // namespace pathedit
