// Builds the benchmark outlines and frames; see bench_outlines.h.
#include "bench/bench_outlines.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/path_store.h"
#include "platform/path_data.h"
#include "platform/qt_types.h"
#include "platform/view_path.h"
#include "ui/outline_painting.h"

namespace pathedit::bench {
namespace {

constexpr std::int32_t kFarReach = 30000;
// Shifts that keep a copy of the text (about 40..650 x 80..180) over the client area.
constexpr std::int32_t kNearReachX = 300;
constexpr std::int32_t kNearLowY = -150;
constexpr std::int32_t kNearHighY = 250;
// Filler figures sit in a row well outside the client area.
constexpr std::int32_t kFillerX = 20000;
constexpr std::int32_t kFillerY = -20000;
constexpr std::int32_t kFillerStep = 8;

constexpr std::uint8_t baseKind(std::uint8_t k) { return k & ~PT_CLOSEFIGURE; }

// A fixed sequence, so every run draws the same outline.
class ShiftSource {
public:
    std::int32_t next(std::int32_t low, std::int32_t high)
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return low + static_cast<std::int32_t>(state_ % static_cast<std::uint32_t>(high - low + 1));
    }

private:
    std::uint32_t state_ = 0x2545F491u;
};

struct Figures {
    std::vector<TPoint> points;
    std::vector<std::uint8_t> kinds;

    void add(TPoint p, std::uint8_t kind)
    {
        points.push_back(p);
        kinds.push_back(kind);
    }
};

// Small closed figures of exactly `count` (>= 2) points: triangles, led by
// one closed Bézier (4 points) or one closed line (2 points) when three does
// not divide the count.
std::int32_t addFillers(Figures& out, std::int32_t count)
{
    std::int32_t figures = 0;
    std::int32_t x = kFillerX;
    auto origin = [&] {
        const TPoint p{x, kFillerY};
        x += kFillerStep;
        ++figures;
        return p;
    };
    if (count % 3 == 1) {
        const TPoint p = origin();
        out.add(p, PT_MOVETO);
        out.add({p.X + 4, p.Y}, PT_BEZIERTO);
        out.add({p.X + 4, p.Y + 4}, PT_BEZIERTO);
        out.add({p.X, p.Y + 4}, PT_BEZIERTO | PT_CLOSEFIGURE);
        count -= 4;
    } else if (count % 3 == 2) {
        const TPoint p = origin();
        out.add(p, PT_MOVETO);
        out.add({p.X + 4, p.Y + 4}, PT_LINETO | PT_CLOSEFIGURE);
        count -= 2;
    }
    for (; count > 0; count -= 3) {
        const TPoint p = origin();
        out.add(p, PT_MOVETO);
        out.add({p.X + 4, p.Y}, PT_LINETO);
        out.add({p.X, p.Y + 4}, PT_LINETO | PT_CLOSEFIGURE);
    }
    return figures;
}

QColor outlineFill() { return {RedOf(kOutlineFill), GreenOf(kOutlineFill), BlueOf(kOutlineFill)}; }

void drawBlackSquares(QPainter& painter, const std::vector<QRect>& squares)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRects(squares.data(), static_cast<int>(squares.size()));
}

}  // namespace

QPen OutlinePen() { return QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QPainterPath OutlinePath(const EditorState& s, std::optional<QRect> keep)
{
    const std::int32_t n = UsablePointCount(s);
    const TPoint* p = s.FPointArray;
    const std::uint8_t* k = s.FPointKindArray;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.reserve(n + 1);
    for (std::int32_t start = 0; start < n;) {
        std::int32_t end = start + 1;
        while (end < n && k[end] != PT_MOVETO) ++end;
        if (keep) {
            // A Bézier stays inside its control points' hull.
            QRect box(p[start].X, p[start].Y, 1, 1);
            for (std::int32_t i = start + 1; i < end; ++i) box |= QRect(p[i].X, p[i].Y, 1, 1);
            if (!box.intersects(*keep)) {
                start = end;
                continue;
            }
        }
        bool open = false;
        for (std::int32_t i = start; i < end; ++i) {
            switch (baseKind(k[i])) {
            case PT_MOVETO:
                path.moveTo(p[i].X, p[i].Y);
                break;
            case PT_LINETO:
                path.lineTo(p[i].X, p[i].Y);
                break;
            case PT_BEZIERTO:
                path.cubicTo(p[i].X, p[i].Y, p[i + 1].X, p[i + 1].Y, p[i + 2].X, p[i + 2].Y);
                i += 2;
                break;
            }
            open = !(k[i] & PT_CLOSEFIGURE);
            if (!open) path.closeSubpath();
        }
        if (open) path.closeSubpath();  // filling and stroking close every figure
        start = end;
    }
    return path;
}

RepeatedOutline RepeatOutline(const EditorState& small, EditorState& big)
{
    const std::int32_t n = UsablePointCount(small);
    RepeatedOutline made;
    made.copies = kPointCapacity / n;
    std::int32_t rest = kPointCapacity - made.copies * n;
    if (rest == 1) {  // one point cannot be a closed figure
        --made.copies;
        rest += n;
    }

    Figures out;
    out.points.reserve(kPointCapacity);
    out.kinds.reserve(kPointCapacity);
    ShiftSource shifts;
    for (std::int32_t c = 0; c < made.copies; ++c) {
        TPoint shift;  // the first copy stays where generation put it
        if (c % 4 == 0) {
            if (c > 0) shift = {shifts.next(-kNearReachX, kNearReachX), shifts.next(kNearLowY, kNearHighY)};
            ++made.nearCopies;
        } else {
            shift = {shifts.next(-kFarReach, kFarReach), shifts.next(-kFarReach, kFarReach)};
        }
        for (std::int32_t i = 0; i < n; ++i) {
            const TPoint p = small.FPointArray[i];
            out.add({p.X + shift.X, p.Y + shift.Y}, small.FPointKindArray[i]);
        }
    }
    made.fillerFigures = rest > 0 ? addFillers(out, rest) : 0;
    StoreOutline(big, static_cast<std::int32_t>(out.points.size()), out.points.data(), out.kinds.data());
    return made;
}

bool HasWholeClosedFigures(const EditorState& s)
{
    const std::int32_t n = UsablePointCount(s);
    if (!IsReplayable(s.FPointKindArray, n)) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        const bool last = i + 1 == n || s.FPointKindArray[i + 1] == PT_MOVETO;
        if (last && !(s.FPointKindArray[i] & PT_CLOSEFIGURE)) return false;
    }
    return true;
}

void PaintLikeWindow(QImage& image, TCanvas& canvas, TColor windowColor, const EditorState& s)
{
    QPainter painter(&image);
    painter.fillRect(image.rect(), ToQColor(windowColor));
    TCanvas::PaintScope scope(canvas, painter);
    PaintOutline(canvas, s);
}

BaselineFrame::BaselineFrame(const EditorState& s, const QColor& windowColor)
    : path_(OutlinePath(s, kVisibleArea)),
      background_(windowColor),
      fill_(outlineFill()),
      pen_(OutlinePen())
{
    const std::int32_t n = UsablePointCount(s);
    const TPoint* p = s.FPointArray;
    const QRect client(0, 0, kClientWidth, kClientHeight);
    const std::int32_t grab = s.FGrabSize;
    for (std::int32_t i = 0; i < n; ++i) {
        const QRect square(p[i].X - grab, p[i].Y - grab, 2 * grab, 2 * grab);
        if (square.intersects(client)) squares_.push_back(square);
    }
}

void BaselineFrame::draw(QImage& image, bool edit) const
{
    QPainter painter(&image);
    draw(painter, image.rect(), edit);
}

void BaselineFrame::draw(QPainter& painter, const QRect& area, bool edit) const
{
    painter.fillRect(area, background_);
    painter.fillPath(path_, fill_);
    painter.strokePath(path_, pen_);
    if (edit) drawSquares(painter);
}

void BaselineFrame::drawSquares(QPainter& painter) const { drawBlackSquares(painter, squares_); }

FloorFrame::FloorFrame(const EditorState& s, const QColor& windowColor)
    : background_(windowColor),
      fill_(outlineFill()),
      pen_(OutlinePen())
{
    const std::int32_t n = UsablePointCount(s);
    const QRect client(0, 0, kClientWidth, kClientHeight);
    // The margin the device context gives a 2 px pen: its width and 2 more.
    figures_ = FiguresForView(s.FPointArray, s.FPointKindArray, n, true, client, 4);
    groups_ = FillGroups(figures_);
    for (std::int32_t i = 0; i < n; ++i) {
        const QRect square = ClippedRect(InflatedRect(s.FPointArray[i], s.FGrabSize), client);
        if (!square.isEmpty()) squares_.push_back(square);
    }
}

void FloorFrame::draw(QImage& image, bool edit) const
{
    QPainter painter(&image);
    painter.fillRect(image.rect(), background_);
    for (const QPainterPath& group : groups_) painter.fillPath(group, fill_);
    for (const QPainterPath& figure : figures_) painter.strokePath(figure, pen_);
    if (edit) drawBlackSquares(painter, squares_);
}

QImage MakeFrameImage() { return QImage(kClientWidth, kClientHeight, kFrameFormat); }

std::string CompareImages(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return "different sizes";
    std::int64_t differing = 0;
    int left = std::numeric_limits<int>::max(), top = left, right = -1, bottom = -1;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            ++differing;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (differing == 0) return "identical";
    char text[160];
    std::snprintf(text, sizeof text, "%lld of %lld pixels differ, within x %d..%d, y %d..%d",
                  static_cast<long long>(differing), static_cast<long long>(a.width()) * a.height(),
                  left, right, top, bottom);
    return text;
}

}  // namespace pathedit::bench
