#include "svg/svg_writer.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/figure_groups.h"

#include "svg/svg_limits.h"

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

/// Index past the unit (a move-to, a line-to or a Bézier triple) at `i`.
std::int32_t UnitEnd(const std::uint8_t* kinds, std::int32_t i)
{
    return i + (base(kinds[i]) == PT_BEZIERTO ? 3 : 1);
}

/// Qt's elements for entries [from, to): a move-to, a line and a close one each, a curve three.
std::int64_t Elements(const std::uint8_t* kinds, std::int32_t from, std::int32_t to)
{
    std::int64_t elements = 0;
    for (std::int32_t i = from; i < to; i = UnitEnd(kinds, i))
        elements += (UnitEnd(kinds, i) - i) + ((kinds[UnitEnd(kinds, i) - 1] & PT_CLOSEFIGURE) ? 1 : 0);
    return elements;
}

/// Where the paths start: at figure boundaries that no group of overlapping
/// figures (OverlapGroups) spans, so that every renderer, filling each path
/// alone, fills what the window fills of them all; a new path only once the
/// next run of figures up to such a boundary would take the current one past
/// what Qt SVG reads of one path. A run larger than that stays one path.
std::vector<std::int32_t> PathStarts(const TPoint* points, const std::uint8_t* kinds, std::int32_t n)
{
    const std::vector<FigureSpan> figures = FigureSpans(points, kinds, n);
    std::vector<FigureBox> boxes(figures.size());
    for (std::size_t f = 0; f < figures.size(); ++f) boxes[f] = figures[f].box;
    const std::vector<std::size_t> group = OverlapGroups(boxes);
    std::vector<std::size_t> lastOfGroup(figures.size(), 0);
    for (std::size_t f = 0; f < figures.size(); ++f) lastOfGroup[group[f]] = f;
    std::vector<std::int32_t> starts;
    std::int64_t elements = 0;  // of the path being filled
    std::size_t f = 0;
    while (f < figures.size()) {
        // The run from f to the next boundary that no group spans.
        std::size_t end = f, reach = f;
        do {
            reach = std::max(reach, lastOfGroup[group[end]]);
            ++end;
        } while (end <= reach);
        const std::int64_t run = Elements(kinds, figures[f].start, figures[end - 1].end);
        if (starts.empty() || elements + run > kMaxSvgPathElements) {
            starts.push_back(figures[f].start);
            elements = 0;
        }
        elements += run;
        f = end;
    }
    return starts;
}

/// A point as written: the store's integers, or a quarter pixel off in x
/// where Qt would otherwise lose or misread the point (see PathWriter).
struct Written {
    double x, y;
    friend bool operator==(const Written&, const Written&) = default;
};

Written At(TPoint p) { return {static_cast<double>(p.X), static_cast<double>(p.Y)}; }

void AppendNumber(QByteArray& d, double v)
{
    d += ' ';
    if (v == std::floor(v)) d += QByteArray::number(static_cast<long long>(v));
    else d += QByteArray::number(v, 'f', 2);
}

void AppendPoint(QByteArray& d, Written p)
{
    AppendNumber(d, p.x);
    AppendNumber(d, p.y);
}

/// Path data of well-formed entries, each as the store holds it. Qt builds the
/// path it draws by dropping a line of no length and a curve whose points all
/// coincide, and the reader takes a figure whose last point is its first as
/// closed, and a last line there as the close's own. So where a point would be
/// lost or misread (a line or a curve of no length, a figure ending at its
/// start on a line, or open), it is written a quarter pixel off in x, which
/// the reader's rounding to whole pixels takes back: the same drawing, and
/// the same store read back.
class PathWriter {
public:
    /// The smallest and largest coordinates written so far, in x and y.
    struct Bounds {
        double left = 0, top = 0, right = 0, bottom = 0;
        bool any = false;
    };

    PathWriter(const TPoint* points, const std::uint8_t* kinds, std::int32_t count)
        : points_(points), kinds_(kinds), count_(count)
    {
    }

    /// Entries [from, to), whole figures.
    QByteArray write(std::int32_t from, std::int32_t to)
    {
        d_.clear();
        for (std::int32_t i = from; i < to; i = UnitEnd(kinds_, i)) {
            const std::int32_t next = UnitEnd(kinds_, i);
            const bool lastOfFigure = next >= count_ || kinds_[next] == PT_MOVETO;
            const bool closed = kinds_[next - 1] & PT_CLOSEFIGURE;
            switch (base(kinds_[i])) {
            case PT_MOVETO:
                moveTo(points_[i]);
                break;
            case PT_LINETO: {
                Written p = At(points_[i]);
                if (p == current_ || (lastOfFigure && p == start_)) p = nudged(points_[i]);
                lineTo(p);
                break;
            }
            default: {
                Written c1 = At(points_[i]), c2 = At(points_[i + 1]), end = At(points_[i + 2]);
                if (lastOfFigure && !closed && end == start_) end = nudged(points_[i + 2]);
                if (c1 == current_ && c2 == current_ && end == current_) c1 = nudged(points_[i]);
                command('C');
                for (const Written& p : {c1, c2, end}) {
                    AppendPoint(d_, p);
                    extend(p);
                }
                current_ = end;
                break;
            }
            }
            if (closed) {
                d_ += " Z";
                current_ = start_;
            }
        }
        return d_;
    }

    const Bounds& bounds() const { return bounds_; }

private:
    // Control points too: a curve stays within them, so its stroke does.
    void extend(Written p)
    {
        if (!bounds_.any) bounds_ = {p.x, p.y, p.x, p.y, true};
        bounds_.left = std::min(bounds_.left, p.x);
        bounds_.top = std::min(bounds_.top, p.y);
        bounds_.right = std::max(bounds_.right, p.x);
        bounds_.bottom = std::max(bounds_.bottom, p.y);
    }
    void command(char c)
    {
        if (!d_.isEmpty()) d_ += ' ';
        d_ += c;
    }
    void moveTo(TPoint p)
    {
        command('M');
        start_ = current_ = At(p);
        AppendPoint(d_, current_);
        extend(current_);
    }
    void lineTo(Written p)
    {
        command('L');
        AppendPoint(d_, p);
        extend(p);
        current_ = p;
    }
    /// A quarter pixel off in x, on the side away from the point written before.
    Written nudged(TPoint p) const
    {
        const Written right{p.X + 0.25, static_cast<double>(p.Y)};
        return right == current_ ? Written{p.X - 0.25, static_cast<double>(p.Y)} : right;
    }

    const TPoint* points_;
    const std::uint8_t* kinds_;
    std::int32_t count_;
    QByteArray d_;
    Written start_{0, 0}, current_{0, 0};
    Bounds bounds_;
};

/// Half the pen's width: how far the round stroke reaches past a point.
constexpr double kStrokeReach = 1;

}  // namespace

SvgFrame SvgFrameOf(QSize client, double left, double top, double right, double bottom)
{
    SvgFrame f{0, 0, client.width(), client.height()};
    const std::int64_t l = static_cast<std::int64_t>(std::floor(left - kStrokeReach));
    const std::int64_t t = static_cast<std::int64_t>(std::floor(top - kStrokeReach));
    const std::int64_t r = static_cast<std::int64_t>(std::ceil(right + kStrokeReach));
    const std::int64_t b = static_cast<std::int64_t>(std::ceil(bottom + kStrokeReach));
    // Every number stays within what readers take: Qt SVG's sizes are ints.
    // An outline spread over more than that is framed from its left and top.
    constexpr std::int64_t kMax = INT32_MAX;
    const std::int64_t x0 = std::clamp<std::int64_t>(l, -kMax, 0), y0 = std::clamp<std::int64_t>(t, -kMax, 0);
    f.left = x0;
    f.top = y0;
    f.width = std::min(std::max<std::int64_t>(client.width(), r) - x0, kMax);
    f.height = std::min(std::max<std::int64_t>(client.height(), b) - y0, kMax);
    return f;
}

namespace {

/// The path data of each <path> of `s`, and the frame around them.
std::vector<QByteArray> WritePaths(const EditorState& s, QSize client, SvgFrame& frame)
{
    const std::int32_t n = WellFormedPrefix(s.FPointKindArray, UsablePointCount(s));
    PathWriter writer(s.FPointArray, s.FPointKindArray, n);
    std::vector<QByteArray> paths;
    const std::vector<std::int32_t> starts = PathStarts(s.FPointArray, s.FPointKindArray, n);
    for (std::size_t p = 0; p < starts.size(); ++p)
        paths.push_back(writer.write(starts[p], p + 1 < starts.size() ? starts[p + 1] : n));
    const PathWriter::Bounds& b = writer.bounds();
    frame = b.any ? SvgFrameOf(client, b.left, b.top, b.right, b.bottom)
                  : SvgFrame{0, 0, client.width(), client.height()};
    return paths;
}

}  // namespace

SvgFrame SvgFrameOf(const EditorState& s, QSize client)
{
    SvgFrame frame;
    WritePaths(s, client, frame);
    return frame;
}

QByteArray WriteSvgDocument(const EditorState& s, QSize client)
{
    // The paths first: the frame around them comes before them in the document.
    SvgFrame frame;
    const std::vector<QByteArray> paths = WritePaths(s, client, frame);

    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeNamespace(QLatin1String(kSvgGeneratorNamespace), QStringLiteral("pathedit"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(frame.width));
    xml.writeAttribute(QStringLiteral("height"), QString::number(frame.height));
    xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("%1 %2 %3 %4")
                                                      .arg(frame.left)
                                                      .arg(frame.top)
                                                      .arg(frame.width)
                                                      .arg(frame.height));
    // Marks the document as ours: read back, it keeps its place wherever that is.
    xml.writeAttribute(QLatin1String(kSvgGeneratorNamespace), QStringLiteral("outline"), QStringLiteral("1"));
    for (const QByteArray& d : paths) {
        xml.writeEmptyElement(QStringLiteral("path"));
        xml.writeAttribute(QStringLiteral("d"), QString::fromLatin1(d));
        // The window's look: alternate fill, 2-pixel black pen with round ends and joins.
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#ffefd5"));
        xml.writeAttribute(QStringLiteral("fill-rule"), QStringLiteral("evenodd"));
        xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#000"));
        xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("2"));
        xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
        xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

}  // namespace pathedit
