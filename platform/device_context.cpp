#include "platform/device_context.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/font_substitutes.h"
#include "platform/qt_types.h"
#include "platform/text_outline.h"
#include "platform/view_path.h"

namespace pathedit {
namespace {

constexpr int kDefaultPixelHeight = 12;

QPen toQPen(const TLogPen& p)
{
    if (p.Style == psClear) return QPen(Qt::NoPen);
    return QPen(ToQColor(p.Color), std::max(p.Width, 1), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

std::int32_t saturate(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Simplifying paths beyond this changes no pixel, and a drag step's damage
// is grown by it.
std::int64_t PenReach(const TLogPen& p) { return std::int64_t{std::max(p.Width, 1)} + 2; }

ScaledFont ResolveFont(const TLogFont& f)
{
    const QFont face = FontForFace(f.FaceName, f.Weight, f.Italic, kDefaultPixelHeight, f.StyleName);
    if (f.Height < 0) return ScaleFont(face, -static_cast<double>(f.Height));
    if (f.Height == 0) return ScaleFont(face, kDefaultPixelHeight);
    // A cell height: the em that makes ascent plus descent fill the cell.
    const ScaledFont design = ScaleFont(face, 1);
    const double cell = design.design.ascent() + design.design.descent();
    const double em = cell > 0 ? f.Height * design.design.unitsPerEm() / cell : f.Height;
    return ScaleFont(face, em);
}

DeviceContext::DeviceContext(QPainter* painter, int logPixelsY)
    : painter_(painter), logPixelsY_(logPixelsY)
{
    if (painter_ && painter_->device()) {
        bounds_ = QRect(0, 0, painter_->device()->width(), painter_->device()->height());
        painter_->setRenderHint(QPainter::Antialiasing, false);
        pendingRects_.reserve(256);  // a frame's handle squares, mostly
    }
}

DeviceContext::~DeviceContext() { flush(); }

void DeviceContext::flush()
{
    if (pendingRects_.empty()) return;
    painter_->setPen(Qt::NoPen);
    painter_->setBrush(ToQColor(pendingColor_));
    painter_->drawRects(pendingRects_.data(), static_cast<int>(pendingRects_.size()));
    pendingRects_.clear();
}

const ScaledFont& DeviceContext::scaledFont()
{
    if (!face_) face_ = ResolveFont(font_);
    return *face_;
}

void DeviceContext::remember(QStringView text, std::int64_t width)
{
    measuredText_ = text.toString();
    measuredWidth_ = width;
}

void DeviceContext::recordReplay(const TPoint* points, const std::uint8_t* kinds, std::int32_t count)
{
    path_.points.reserve(path_.points.size() + static_cast<std::size_t>(count));
    path_.kinds.reserve(path_.kinds.size() + static_cast<std::size_t>(count));
    // A line or curve after a closed figure starts a new one at that
    // figure's start, and the move-to recorded there keeps the path well
    // formed. Glyph outlines have none, and go in one copy; the search for
    // one has no branch, so that it runs at memory speed.
    bool restarts = false;
    for (std::int32_t i = 1; i < count; ++i) restarts |= (kinds[i - 1] & PT_CLOSEFIGURE) != 0 && kinds[i] != PT_MOVETO;
    std::int32_t start = 0;  // of the figure, in the data
    std::int32_t run = 0;    // first entry not yet copied
    for (std::int32_t i = 1; restarts && i < count; ++i) {
        if (kinds[i] == PT_MOVETO) {
            start = i;
        } else if (kinds[i - 1] & PT_CLOSEFIGURE) {
            path_.points.insert(path_.points.end(), points + run, points + i);
            path_.kinds.insert(path_.kinds.end(), kinds + run, kinds + i);
            path_.add(points[start], PT_MOVETO);
            run = i;
        }
    }
    path_.points.insert(path_.points.end(), points + run, points + count);
    path_.kinds.insert(path_.kinds.end(), kinds + run, kinds + count);
}

bool BeginPath(DeviceContext& dc)
{
    dc.path_.clear();
    dc.bracket_ = DeviceContext::Bracket::Open;
    return true;
}

bool EndPath(DeviceContext& dc)
{
    if (dc.bracket_ != DeviceContext::Bracket::Open) return false;
    dc.bracket_ = DeviceContext::Bracket::Closed;
    return true;
}

std::int32_t GetPath(DeviceContext& dc, TPoint* points, std::uint8_t* kinds, std::int32_t size)
{
    if (dc.bracket_ != DeviceContext::Bracket::Closed || size < 0) return -1;
    const std::int32_t n = dc.path_.size();
    if (size == 0) return n;
    if (size < n || !points || !kinds) return -1;
    std::copy(dc.path_.points.begin(), dc.path_.points.end(), points);
    std::copy(dc.path_.kinds.begin(), dc.path_.kinds.end(), kinds);
    return n;
}

bool PolyDraw(DeviceContext& dc, const TPoint* points, const std::uint8_t* kinds, std::int32_t count)
{
    if (!points || !kinds || !IsReplayable(kinds, count)) return false;
    dc.position_ = points[count - 1];
    if (dc.bracket_ == DeviceContext::Bracket::Open) {
        dc.recordReplay(points, kinds, count);
        return true;
    }
    if (!dc.painter_ || dc.pen_.Style == psClear) return true;
    dc.flush();
    QPainterPath path;
    AppendForView(path, points, kinds, count, false, dc.bounds_, PenReach(dc.pen_));
    dc.painter_->strokePath(path, toQPen(dc.pen_));
    return true;
}

bool StrokeAndFillPath(DeviceContext& dc)
{
    if (dc.bracket_ != DeviceContext::Bracket::Closed) return false;
    dc.bracket_ = DeviceContext::Bracket::None;
    if (dc.painter_ && dc.path_.size() > 0 && !dc.bounds_.isEmpty()) {
        dc.flush();
        const std::vector<QPainterPath> groups = FigureGroupsForView(
            dc.path_.points.data(), dc.path_.kinds.data(), dc.path_.size(), true, dc.bounds_, PenReach(dc.pen_));
        if (dc.brush_.Style == bsSolid) {
            const QColor fill = ToQColor(dc.brush_.Color);
            for (const QPainterPath& group : groups) dc.painter_->fillPath(group, fill);
        }
        if (dc.pen_.Style != psClear) {
            // A stroke is the union of its figures' strokes, all in one colour,
            // so group by group draws the same pixels; Qt's scan converter
            // slows down more than in proportion with the edges side by side
            // on a scanline, so a few figures at a time is much faster.
            const QPen pen = toQPen(dc.pen_);
            for (const QPainterPath& group : groups) dc.painter_->strokePath(group, pen);
        }
    }
    dc.path_.clear();
    return true;
}

bool ExtTextOut(DeviceContext& dc, std::int32_t x, std::int32_t y, QStringView text)
{
    const ScaledFont& font = dc.scaledFont();
    const ShapedLine line = ShapeLine(font, text);
    dc.remember(text, line.width);
    if (dc.bracket_ == DeviceContext::Bracket::Open) {
        AppendTextOutline(font, line, {x, y}, dc.path_, dc.glyphs_);
        return true;
    }
    if (!dc.painter_) return true;
    dc.flush();
    PathData glyphs;
    const std::int64_t width = AppendTextOutline(font, line, {x, y}, glyphs, dc.glyphs_);
    if (dc.bkMode_ == OPAQUE) {
        const std::int64_t height = std::llround((font.design.ascent() + font.design.descent()) * font.scale());
        const TRect cell{x, y, saturate(x + width), saturate(y + height)};
        dc.painter_->fillRect(ClippedRect(cell, dc.bounds_), ToQColor(dc.bkColor_));
    }
    if (glyphs.size() > 0) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);  // glyph contours fill by the nonzero rule
        AppendForView(path, glyphs.points.data(), glyphs.kinds.data(), glyphs.size(), true, dc.bounds_, 1);
        dc.painter_->fillPath(path, ToQColor(dc.textColor_));
    }
    return true;
}

std::int32_t GetTextWidth(DeviceContext& dc, QStringView text)
{
    if (!dc.measuredWidth_ || dc.measuredText_ != text) dc.remember(text, TextAdvance(dc.scaledFont(), text));
    return saturate(*dc.measuredWidth_);
}

bool GetTextMetrics(DeviceContext& dc, TTextMetric& tm)
{
    const ScaledFont& font = dc.scaledFont();
    auto px = [&font](qreal units) { return saturate(std::llround(units * font.scale())); };
    tm = {};
    if (!font.design.isValid()) return false;
    tm.tmAscent = FontAscent(font);
    tm.tmDescent = px(font.design.descent());
    tm.tmHeight = saturate(std::int64_t{tm.tmAscent} + tm.tmDescent);
    tm.tmInternalLeading = saturate(std::int64_t{tm.tmHeight} - std::llround(font.pixelSize));
    tm.tmExternalLeading = px(font.design.leading());
    return true;
}

TPoint MoveTo(DeviceContext& dc, std::int32_t x, std::int32_t y)
{
    return std::exchange(dc.position_, TPoint{x, y});
}

TPoint CurrentPosition(const DeviceContext& dc) { return dc.position_; }

void SelectPen(DeviceContext& dc, const TLogPen& pen) { dc.pen_ = pen; }

void SelectBrush(DeviceContext& dc, const TLogBrush& brush) { dc.brush_ = brush; }

void SelectFont(DeviceContext& dc, const TLogFont& font)
{
    if (font == dc.font_) return;
    dc.font_ = font;
    dc.face_.reset();
    dc.measuredWidth_.reset();
    dc.glyphs_.clear();
}

void SetBkMode(DeviceContext& dc, TBkMode mode) { dc.bkMode_ = mode; }

void SetBkColor(DeviceContext& dc, TColor color) { dc.bkColor_ = color; }

void SetTextColor(DeviceContext& dc, TColor color) { dc.textColor_ = color; }

int GetDeviceCaps(const DeviceContext& dc, int index)
{
    return index == LOGPIXELSY ? dc.logPixelsY_ : 0;
}

void GdiFlush(DeviceContext& dc) { dc.flush(); }

TRect GetClipBox(const DeviceContext& dc) { return dc.painter_ ? ToTRect(dc.bounds_) : TRect{}; }

bool LimitDrawingTo(DeviceContext& dc, const TRect& r)
{
    if (!dc.painter_) return false;
    dc.flush();  // batched squares were clipped to the bounds before
    dc.bounds_ = ClippedRect(r, dc.bounds_);
    return !dc.bounds_.isEmpty();
}

}  // namespace pathedit
