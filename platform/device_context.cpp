#include "platform/device_context.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainterPath>
#include <private/qvectorpath_p.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/font_substitutes.h"
#include "platform/figure_cache.h"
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

// Holds a 64-bit result at the nearest 32-bit limit, where a plain cast would wrap: 3,000,000,000
// becomes 2,147,483,647.
std::int32_t saturate(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Simplifying paths beyond this changes no pixel, and a drag step's damage
// is grown by it.
std::int64_t PenReach(const TLogPen& p) { return std::int64_t{std::max(p.Width, 1)} + 2; }

// Qt draws a pen of a device pixel or less with its hairline stroker, which
// cuts lines at the device's edges and steps along them from there: the
// same line would come out differently in a band, a part or a panned
// picture. A touch more than a pixel goes through the stroker and the scan
// converter that draw every other pen, where it does not.
constexpr double kThinnestPen = 1 + 1.0 / 64;

double DevicePenWidth(const TLogPen& p, double scale)
{
    if (scale == 1) return std::max(p.Width, 1);
    return std::max(std::max(p.Width, 1) * scale, kThinnestPen);
}

std::int64_t PenReachInView(const TLogPen& p, double scale)
{
    if (scale == 1) return PenReach(p);
    return static_cast<std::int64_t>(std::ceil(DevicePenWidth(p, scale))) + 2;
}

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

DeviceContext::DeviceContext(const std::vector<QPainter*>& bands, const std::vector<QRect>& bandRects,
                             BandRunner& runner, int logPixelsY)
    : DeviceContext(bands.empty() ? nullptr : bands.front(), logPixelsY)
{
    painters_ = bands;
    bandRects_ = bandRects;
    runner_ = &runner;
    for (QPainter* p : painters_) p->setRenderHint(QPainter::Antialiasing, false);
}

DeviceContext::~DeviceContext() { flush(); }

template <class Draw>
void DeviceContext::forEachBand(bool parallel, Draw&& draw)
{
    if (painters_.size() <= 1) {
        draw(*painter_, bounds_);
        return;
    }
    auto band = [&](int i) {
        const auto k = static_cast<std::size_t>(i);
        draw(*painters_[k], bandRects_[k] & bounds_);
    };
    if (parallel && runner_) {
        runner_->run(static_cast<int>(painters_.size()), band);
    } else {
        for (int i = 0; i < static_cast<int>(painters_.size()); ++i) band(i);
    }
}

void DeviceContext::flush()
{
    if (pendingRects_.empty()) return;
    const QColor colour = ToQColor(pendingColor_);
    forEachBand(pendingRects_.size() > 256, [&](QPainter& painter, const QRect& band) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        if (painters_.size() <= 1) {
            painter.drawRects(pendingRects_.data(), static_cast<int>(pendingRects_.size()));
            return;
        }
        std::vector<QRect> mine;
        for (const QRect& r : pendingRects_)
            if (r.intersects(band)) mine.push_back(r);
        if (!mine.empty()) painter.drawRects(mine.data(), static_cast<int>(mine.size()));
    });
    pendingRects_.clear();
}

void DeviceContext::takeBorrowed()
{
    if (!borrowedPoints_) return;
    const TPoint* points = borrowedPoints_;
    const std::uint8_t* kinds = borrowedKinds_;
    borrowedPoints_ = nullptr;
    borrowedKinds_ = nullptr;
    recordReplay(points, kinds, borrowedCount_);
    borrowedCount_ = 0;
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
    // Kinds move, line, line with close, line, line: at i = 3 the first three entries are copied,
    // a move-to at entry 0's point is added and run becomes 3, so five entries end as six. start
    // stays at 0, so a second close would return to the same point.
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
    dc.borrowedPoints_ = nullptr;
    dc.borrowedKinds_ = nullptr;
    dc.borrowedCount_ = 0;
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
    dc.takeBorrowed();
    const std::int32_t n = dc.path_.size();
    if (size == 0) return n;
    if (size < n || !points || !kinds) return -1;
    std::copy(dc.path_.points.begin(), dc.path_.points.end(), points);
    std::copy(dc.path_.kinds.begin(), dc.path_.kinds.end(), kinds);
    return n;
}

bool PolyDraw(DeviceContext& dc, const TPoint* points, const std::uint8_t* kinds, std::int32_t count)
{
    if (!points || !kinds) return false;
    const bool open = dc.bracket_ == DeviceContext::Bracket::Open;
    // The kinds the cache holds were found replayable when it took them.
    const bool known = open && dc.cache_ && dc.cache_->holds(kinds, count);
    if (!known && !IsReplayable(kinds, count)) return false;
    dc.position_ = points[count - 1];
    if (open) {
        // Data of the figures the cache holds is read from the cache's copy
        // when the path is filled: a repaint with nothing changed records
        // nothing. The caller's own data may be gone by then.
        // Of the same figures moved (a drag step), the cache takes the
        // changed ones now, and the path is its copy all the same.
        if (known && dc.path_.size() == 0 && !dc.borrowedPoints_) {
            dc.cache_->update(points, kinds, count, ViewScale(dc.view_.ZoomStep));
            dc.borrowedPoints_ = dc.cache_->points();
            dc.borrowedKinds_ = dc.cache_->kinds();
            dc.borrowedCount_ = count;
            return true;
        }
        dc.takeBorrowed();
        dc.recordReplay(points, kinds, count);
        return true;
    }
    if (!dc.painter_ || dc.pen_.Style == psClear) return true;
    dc.flush();
    QPainterPath path;
    AppendForView(path, points, kinds, count, false, dc.bounds_, PenReach(dc.pen_));
    const QPen pen = toQPen(dc.pen_);
    dc.forEachBand(false, [&](QPainter& painter, const QRect&) { painter.strokePath(path, pen); });
    return true;
}

bool StrokeAndFillPath(DeviceContext& dc)
{
    if (dc.bracket_ != DeviceContext::Bracket::Closed) return false;
    dc.bracket_ = DeviceContext::Bracket::None;
    if (dc.painter_ && (dc.cache_ || dc.view_ != TView{}) && !dc.bounds_.isEmpty() &&
        (dc.path_.size() > 0 || dc.borrowedPoints_)) {
        dc.flush();
        dc.strokeAndFillThroughView();
    } else if (dc.painter_ && dc.path_.size() > 0 && !dc.bounds_.isEmpty()) {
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
    dc.borrowedPoints_ = nullptr;
    dc.borrowedKinds_ = nullptr;
    dc.borrowedCount_ = 0;
    return true;
}

void DeviceContext::strokeAndFillThroughView()
{
    FigureCache local;
    FigureCache& cache = cache_ ? *cache_ : local;
    const TPoint* points = borrowedPoints_ ? borrowedPoints_ : path_.points.data();
    const std::uint8_t* kinds = borrowedPoints_ ? borrowedKinds_ : path_.kinds.data();
    const std::int32_t count = borrowedPoints_ ? borrowedCount_ : path_.size();
    const double scale = ViewScale(view_.ZoomStep);
    cache.update(points, kinds, count, scale);
    drawnCount_ = cache_ ? count : -1;
    drawnGeneration_ = cache.generation();

    const double dx = static_cast<double>(view_.OffsetX), dy = static_cast<double>(view_.OffsetY);
    const auto margin = static_cast<double>(PenReachInView(pen_, scale));
    // Client pixels, then the same in scaled coordinates (less the offset).
    const QRectF near(QPointF(bounds_.left() - margin, bounds_.top() - margin),
                      QPointF(bounds_.right() + 1 + margin, bounds_.bottom() + 1 + margin));
    const QRectF scaledNear = near.translated(-dx, -dy);
    // Room for the stroke inside the square of 2^21 around the client's origin,
    // where Qt's fixed point holds every coordinate as it is.
    const double limit = 2097152 - 2 * margin;
    const QRectF inRange(QPointF(-limit - dx, -limit - dy), QPointF(limit - dx, limit - dy));

    struct Visible {
        const QPainterPath* path;
        QRectF box;  // scaled, grown by the pen's reach
    };
    std::vector<Visible> visible;
    std::vector<QPainterPath> simplified;  // groups that reach beyond Qt's range or span huge curves
    const auto& groups = cache.groups();
    const bool banded = painters_.size() > 1;
    // A part of the window on one thread (a pan's strip, a drag step's
    // neighbourhood) draws the groups that reach beyond it simplified there,
    // as far figures are: the edges that cross into it are the same, and only
    // what reaches it is filled and stroked, not whole rows of letters. A
    // whole repaint and its bands draw the kept paths.
    const QPaintDevice* device = painter_ ? painter_->device() : nullptr;
    const bool part = !banded && device && bounds_ != QRect(0, 0, device->width(), device->height());
    std::vector<std::size_t> needsOwn, kept;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const QRectF box = groups[g].box.adjusted(-margin, -margin, margin, margin);
        if (!box.intersects(scaledNear)) continue;
        if (groups[g].largeCurves || !inRange.contains(groups[g].box) || (part && !scaledNear.contains(box))) {
            needsOwn.push_back(g);
            continue;
        }
        kept.push_back(g);
    }
    // Paths not made yet (all of them at a new scale) are made on the bands'
    // threads, each group's by one, with what Qt converts them to for
    // drawing, so that the bands' threads only read them afterwards.
    std::vector<std::size_t> unbuilt;
    for (const std::size_t g : kept)
        if (!groups[g].built) unbuilt.push_back(g);
    auto build = [&](std::size_t from, std::size_t step, const std::vector<std::size_t>& which) {
        for (std::size_t k = from; k < which.size(); k += step) {
            const QPainterPath& path = cache.path(which[k]);
            if (banded) qtVectorPathForPath(path).controlPointRect();
        }
    };
    if (banded && runner_ && unbuilt.size() > 1) {
        const auto threads = static_cast<std::size_t>(runner_->threads());
        runner_->run(static_cast<int>(std::min(threads, unbuilt.size())),
                     [&](int i) { build(static_cast<std::size_t>(i), threads, unbuilt); });
    } else {
        build(0, 1, unbuilt);
    }
    for (const std::size_t g : kept)
        visible.push_back({&cache.path(g), groups[g].box.adjusted(-margin, -margin, margin, margin)});
    simplified.reserve(needsOwn.size());
    for (const std::size_t g : needsOwn) {
        QPainterPath& path = simplified.emplace_back();
        path.setFillRule(Qt::OddEvenFill);
        for (const std::int32_t i : groups[g].figures) {
            const FigureCache::Figure& f = cache.figures()[static_cast<std::size_t>(i)];
            AppendScaledForView(path, cache.points() + f.start, cache.kinds() + f.start, f.end - f.start, true,
                                scale, scaledNear, QPointF(-dx, -dy));
        }
        visible.push_back({&path, groups[g].box.adjusted(-margin, -margin, margin, margin)});
    }
    // Qt converts a path for drawing once and keeps that with it, and the
    // bounds of its control points, which the engine asks for: made here for
    // the paths made above without it, the bands' threads only read them.
    if (banded)
        for (const Visible& v : visible) qtVectorPathForPath(*v.path).controlPointRect();
    const bool fill = brush_.Style == bsSolid;
    const QColor fillColour = ToQColor(brush_.Color);
    QPen pen = toQPen(pen_);
    if (pen_.Style != psClear) pen.setWidthF(DevicePenWidth(pen_, scale));
    forEachBand(banded, [&](QPainter& painter, const QRect& band) {
        const QRectF rows = QRectF(band).translated(-dx, -dy);
        const bool moved = dx != 0 || dy != 0;
        const QTransform before = painter.transform();
        if (moved) painter.translate(dx, dy);
        // Groups fill disjoint pixels; the strokes, all one colour, go over every fill.
        if (fill)
            for (const Visible& v : visible)
                if (v.box.intersects(rows)) painter.fillPath(*v.path, fillColour);
        if (pen_.Style != psClear)
            for (const Visible& v : visible)
                if (v.box.intersects(rows)) painter.strokePath(*v.path, pen);
        if (moved) painter.setTransform(before);
    });
}

bool ExtTextOut(DeviceContext& dc, std::int32_t x, std::int32_t y, QStringView text)
{
    const ScaledFont& font = dc.scaledFont();
    const ShapedLine line = ShapeLine(font, text);
    dc.remember(text, line.width);
    if (dc.bracket_ == DeviceContext::Bracket::Open) {
        dc.takeBorrowed();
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
        const QRect visible = ClippedRect(cell, dc.bounds_);
        const QColor bk = ToQColor(dc.bkColor_);
        dc.forEachBand(false, [&](QPainter& painter, const QRect&) { painter.fillRect(visible, bk); });
    }
    if (glyphs.size() > 0) {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);  // glyph contours fill by the nonzero rule
        AppendForView(path, glyphs.points.data(), glyphs.kinds.data(), glyphs.size(), true, dc.bounds_, 1);
        const QColor text = ToQColor(dc.textColor_);
        dc.forEachBand(false, [&](QPainter& painter, const QRect&) { painter.fillPath(path, text); });
    }
    return true;
}

std::int32_t GetTextWidth(DeviceContext& dc, QStringView text)
{
    // The optional tells a remembered empty text from nothing remembered, when measuredText_ is
    // empty too.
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
    // A cell of 23 over an em of 20 gives 3; a face whose cell is smaller than its em gives a
    // negative leading.
    tm.tmInternalLeading = saturate(std::int64_t{tm.tmHeight} - std::llround(font.pixelSize));
    tm.tmExternalLeading = px(font.design.leading());
    return true;
}

TPoint MoveTo(DeviceContext& dc, std::int32_t x, std::int32_t y)
{
    // Only the stored position changes: an open bracket records no move-to, and PolyDraw does not
    // start from it.
    return std::exchange(dc.position_, TPoint{x, y});
}

TPoint CurrentPosition(const DeviceContext& dc) { return dc.position_; }

// Takes effect when something is stroked, so a recorded path gets the pen selected at
// StrokeAndFillPath. Queued rectangles carry their own colour and need no flush.
void SelectPen(DeviceContext& dc, const TLogPen& pen) { dc.pen_ = pen; }

void SelectBrush(DeviceContext& dc, const TLogBrush& brush) { dc.brush_ = brush; }

void SelectFont(DeviceContext& dc, const TLogFont& font)
{
    if (font == dc.font_) return;
    dc.font_ = font;
    // All three hold results of the old font; one left behind would give its widths or outlines
    // for the new.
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

void SetViewTransform(DeviceContext& dc, const TView& view) { dc.view_ = view; }

TView GetViewTransform(const DeviceContext& dc) { return dc.view_; }

TPoint LPtoDP(const DeviceContext& dc, TPoint p)
{
    if (dc.view_ == TView{}) return p;
    const double s = ViewScale(dc.view_.ZoomStep);
    return {saturate(ScreenPixel(p.X, s, dc.view_.OffsetX)), saturate(ScreenPixel(p.Y, s, dc.view_.OffsetY))};
}

bool FillHandles(DeviceContext& dc, const TPoint* points, std::int32_t count, std::int32_t half, const TLogBrush& brush)
{
    if (brush.Style == bsClear || !dc.painter_ || !points || count < 1) return true;
    const QRect& area = dc.bounds_;
    // A square Xi - half .. Xi + half - 1 meets the area's columns when Xi lies
    // strictly between their ends grown by half; rows alike.
    const std::int64_t left = std::int64_t{area.left()} - half, right = std::int64_t{area.right()} + 1 + half;
    const std::int64_t top = std::int64_t{area.top()} - half, bottom = std::int64_t{area.bottom()} + 1 + half;
    const TView& v = dc.view_;
    const double scale = ViewScale(v.ZoomStep);
    // The document pixels that can land there, as four comparisons.
    const double docLeft = (static_cast<double>(left - v.OffsetX) - 1) / scale - 1;
    const double docRight = (static_cast<double>(right - v.OffsetX) + 1) / scale + 1;
    const double docTop = (static_cast<double>(top - v.OffsetY) - 1) / scale - 1;
    const double docBottom = (static_cast<double>(bottom - v.OffsetY) + 1) / scale + 1;
    auto square = [&](TPoint p, std::vector<QRect>& out) {
        if (p.X < docLeft || p.X > docRight || p.Y < docTop || p.Y > docBottom) return;
        const TPoint d = LPtoDP(dc, p);
        if (d.X > left && d.X < right && d.Y > top && d.Y < bottom) out.push_back(ClippedRect(InflatedRect(d, half), area));
    };
    // The points the last StrokeAndFillPath drew, unchanged since: the
    // cache's figures then say which lie near the area.
    const bool known = dc.cache_ && count == dc.drawnCount_ && dc.cache_->generation() == dc.drawnGeneration_ &&
                       std::memcmp(points, dc.cache_->points(), static_cast<std::size_t>(count) * sizeof(TPoint)) == 0;
    if (!known) {
        // Without the figures: each point in turn, as FillRect of each would do.
        dc.flush();
        std::vector<QRect> squares;
        for (std::int32_t i = 0; i < count; ++i) square(points[i], squares);
        for (const QRect& r : squares)
            if (!r.isEmpty()) dc.batchRect(r, brush.Color);
        return true;
    }
    dc.flush();
    const std::vector<QRect> bands = dc.painters_.size() > 1 ? dc.bandRects_ : std::vector<QRect>{area};
    const FigureCache::HandleKey key{dc.drawnGeneration_, v, area, half, bands};
    const std::vector<std::vector<QRect>>* kept = dc.cache_->handles(key);
    if (!kept) {
        // Only the figures whose points' bounds come near the area, a share
        // of them on each band's thread, each square put with the bands it
        // meets, found among the bands' rows, which run top to bottom; then
        // each band's squares together, on that band's thread.
        const std::vector<FigureCache::Figure>& figures = dc.cache_->figures();
        const int jobs = dc.painters_.size() > 1 && dc.runner_ ? dc.runner_->threads() : 1;
        std::vector<std::vector<std::vector<QRect>>> found(static_cast<std::size_t>(jobs),
                                                           std::vector<std::vector<QRect>>(bands.size()));
        auto collect = [&](int job) {
            std::vector<QRect> squares;
            for (std::size_t k = static_cast<std::size_t>(job); k < figures.size(); k += static_cast<std::size_t>(jobs)) {
                const FigureCache::Figure& f = figures[k];
                if (f.box.Right < docLeft || f.box.Left > docRight || f.box.Bottom < docTop || f.box.Top > docBottom)
                    continue;
                for (std::int32_t i = f.start; i < f.end; ++i) square(points[i], squares);
            }
            std::vector<std::vector<QRect>>& mine = found[static_cast<std::size_t>(job)];
            for (const QRect& r : squares) {
                if (r.isEmpty()) continue;
                auto b = std::lower_bound(bands.begin(), bands.end(), r.top(),
                                          [](const QRect& band, int top) { return band.bottom() < top; });
                for (; b != bands.end() && b->top() <= r.bottom(); ++b)
                    if (r.intersects(*b)) mine[static_cast<std::size_t>(b - bands.begin())].push_back(r);
            }
        };
        std::vector<std::vector<QRect>> perBand(bands.size());
        auto gather = [&](int band) {
            std::vector<QRect>& all = perBand[static_cast<std::size_t>(band)];
            for (const auto& some : found) all.insert(all.end(), some[static_cast<std::size_t>(band)].begin(),
                                                      some[static_cast<std::size_t>(band)].end());
        };
        if (jobs > 1) {
            dc.runner_->run(jobs, collect);
            dc.runner_->run(static_cast<int>(bands.size()), gather);
        } else {
            collect(0);
            gather(0);
        }
        dc.cache_->keepHandles(key, std::move(perBand));
        kept = dc.cache_->handles(key);
    }
    const QColor colour = ToQColor(brush.Color);
    if (dc.painters_.size() <= 1) {
        const std::vector<QRect>& mine = kept->front();
        dc.painter_->setPen(Qt::NoPen);
        dc.painter_->setBrush(colour);
        if (!mine.empty()) dc.painter_->drawRects(mine.data(), static_cast<int>(mine.size()));
        return true;
    }
    dc.runner_->run(static_cast<int>(dc.painters_.size()), [&](int i) {
        const auto b = static_cast<std::size_t>(i);
        QPainter& painter = *dc.painters_[b];
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        if (!(*kept)[b].empty()) painter.drawRects((*kept)[b].data(), static_cast<int>((*kept)[b].size()));
    });
    return true;
}

void DrawPixelShapes(DeviceContext& dc, const std::function<void(QPainter&, const QRect&)>& draw)
{
    if (!dc.painter_ || dc.bounds_.isEmpty()) return;
    dc.flush();
    dc.forEachBand(true, [&](QPainter& painter, const QRect& band) {
        if (!band.isEmpty()) draw(painter, band);
    });
}

void SetPathCache(DeviceContext& dc, FigureCache* cache)
{
    dc.takeBorrowed();
    dc.cache_ = cache;
}

bool LimitDrawingTo(DeviceContext& dc, const TRect& r)
{
    if (!dc.painter_) return false;
    dc.flush();  // batched squares were clipped to the bounds before
    // Only ever shrinks: 0 to 50 followed by 40 to 90 leaves 40 to 50, and no later call widens
    // it.
    dc.bounds_ = ClippedRect(r, dc.bounds_);
    return !dc.bounds_.isEmpty();
}

}  // namespace pathedit
