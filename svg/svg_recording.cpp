/*
 * Turns the painter calls of Qt SVG into shapes in pixels. A path or polygon goes through pass(),
 * which either reads it as a mark or holds it in pending_, so that a stroke can still join the
 * fill drawn before it. flush() maps the held shape to pixels and appends it to the drawing of the
 * top frame. Marks open and close frames around a clipped element, and clip() puts what is left of
 * it into the frame below. The broken_, failure and cancelled states are not reset here, so
 * finish() has to come after the last drawing call to keep the last shape and report them.
 */
#include "svg/svg_recording.h"

#include <QPainterPathStroker>

#include "geometry/module_loader.h"
#include "svg/svg_boolean.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pathedit {
namespace {

/// The outline a stroke covers, as a vector editor's Stroke to Path makes it:
/// the pen's width, caps, joins, miter limit and dashes.
QPainterPath StrokeOutline(const QPainterPath& path, const QPen& pen)
{
    QPainterPathStroker stroker;
    stroker.setWidth(pen.widthF());
    stroker.setCapStyle(pen.capStyle());
    stroker.setJoinStyle(pen.joinStyle());
    stroker.setMiterLimit(pen.miterLimit());
    if (pen.style() != Qt::SolidLine) {
        stroker.setDashPattern(pen.dashPattern());
        stroker.setDashOffset(pen.dashOffset());
    }
    return stroker.createStroke(path);
}

// A plain colour counts unless its alpha is 0. Gradients and textures count without a look at
// their colours.
bool Visible(const QBrush& brush)
{
    return brush.style() != Qt::NoBrush && (brush.style() != Qt::SolidPattern || brush.color().alpha() > 0);
}

/// Appends `count` points of `from` starting at `start` to `to`; returns where they start there.
std::uint32_t CopyRange(const Drawing& from, std::uint32_t start, std::uint32_t count, Drawing& to)
{
    // `from` and `to` must be two drawings: a deque cannot insert a range of its own elements.
    const auto at = static_cast<std::uint32_t>(to.points.size());
    to.points.insert(to.points.end(), from.points.begin() + start, from.points.begin() + start + count);
    to.kinds.insert(to.kinds.end(), from.kinds.begin() + start, from.kinds.begin() + start + count);
    return at;
}

/// Whole pixels holding `r`, for the grouping: never less than it.
FigureBox Outward(const QRectF& r)
{
    // Clamped before the cast, since converting a double outside the int32 range is undefined.
    // Left and top round down, right and bottom up: 1.2 to 3.1 becomes 1 to 4.
    auto clamp = [](double v) { return static_cast<std::int32_t>(std::clamp(v, -2147483647.0, 2147483647.0)); };
    return {clamp(std::floor(r.left())), clamp(std::floor(r.top())), clamp(std::ceil(r.right())), clamp(std::ceil(r.bottom()))};
}

/// Appends figures (with their close flags) as a shape of their own.
void AppendClean(Drawing& d, const geometry::Figures& f)
{
    if (f.points.empty()) return;
    DrawnShape s;
    s.fill = static_cast<std::uint32_t>(d.points.size());
    s.fillCount = static_cast<std::uint32_t>(f.points.size());
    s.rule = geometry::FillRule::EvenOdd;
    s.clean = true;
    d.points.insert(d.points.end(), f.points.begin(), f.points.end());
    d.kinds.insert(d.kinds.end(), f.kinds.begin(), f.kinds.end());
    // Taken after the points are in, because bounds() reads them from the drawing.
    s.box = Outward(d.bounds(s));
    d.shapes.push_back(s);
}

/// The rectangle one figure of lines along the axes makes, if it makes one.
std::optional<QRectF> AxisRectangle(const Drawing& d, const DrawnShape& s)
{
    // Four corners, or five points when the path comes back to its start.
    if (s.strokeCount != 0 || s.fillCount < 4 || s.fillCount > 5) return std::nullopt;
    auto p = [&](std::uint32_t i) { return d.points[s.fill + i]; };
    // A second move-to fails here too, so the range is known to be a single figure.
    for (std::uint32_t i = 1; i < s.fillCount; ++i)
        if ((d.kinds[s.fill + i] & ~PT_CLOSEFIGURE) != PT_LINETO) return std::nullopt;
    if (s.fillCount == 5 && !(p(4) == p(0))) return std::nullopt;
    for (std::uint32_t i = 0; i < 4; ++i) {
        const geometry::Vec a = p(i), b = p((i + 1) % 4);
        // The index wraps, so the side from the fourth point to the first is tested as well. The
        // comparison is exact: a rectangle slightly turned, or off by rounding, takes the full
        // intersection in clip() instead.
        if (a.x != b.x && a.y != b.y) return std::nullopt;
    }
    return d.bounds(s);
}

}  // namespace

geometry::Figures Drawing::figures(std::uint32_t start, std::uint32_t count) const
{
    geometry::Figures f;
    f.points.assign(points.begin() + start, points.begin() + start + count);
    f.kinds.assign(kinds.begin() + start, kinds.begin() + start + count);
    return f;
}

// Control points count like any others, so a curve may lie well inside the result. A range with
// count 0 is skipped whatever its start, and a shape with neither range gives an empty rectangle
// at the origin.
QRectF Drawing::bounds(const DrawnShape& s) const
{
    double left = 0, top = 0, right = 0, bottom = 0;
    bool first = true;
    for (const auto& [start, count] : {std::pair{s.fill, s.fillCount}, std::pair{s.stroke, s.strokeCount}}) {
        for (std::uint32_t i = start; i < start + count; ++i) {
            const geometry::Vec v = points[i];
            if (first) {
                left = right = v.x;
                top = bottom = v.y;
                first = false;
            }
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            top = std::min(top, v.y);
            bottom = std::max(bottom, v.y);
        }
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Qt keeps a curve as three elements, two control points and the end, and all three become
// PT_BEZIERTO. An empty path appends nothing yet still returns a start, so callers take the count
// from the growth of `points`.
std::uint32_t Drawing::append(const QPainterPath& path, const QTransform& t)
{
    const auto start = static_cast<std::uint32_t>(points.size());
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p = t.map(QPointF(e.x, e.y));
        points.push_back({p.x(), p.y()});
        kinds.push_back(e.isMoveTo() ? PT_MOVETO : e.isLineTo() ? PT_LINETO : PT_BEZIERTO);
    }
    return start;
}

RecordingEngine::RecordingEngine(bool fillsOnly, const MarkKey& key, Wanted wanted)
    : QPaintEngine(QPaintEngine::AllFeatures), fillsOnly_(fillsOnly), key_(key), wanted_(std::move(wanted))
{
    // The bottom frame is the output that drawing() returns; clips push theirs above it and it is
    // never popped.
    frames_.emplace_back();
}

void RecordingEngine::drawPath(const QPainterPath& path) { pass(path, path, false); }

void RecordingEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    if (count < 1) return;
    QPainterPath open;
    open.moveTo(points[0]);
    for (int i = 1; i < count; ++i) open.lineTo(points[i]);
    if (mode == PolylineMode) {  // a stroke whatever the brush
        pass(open, open, true);
        return;
    }
    // The fill gets the closed path, but the open one is the key: a polyline's stroke arrives
    // open, and only an equal key lets it find this fill.
    QPainterPath closed = open;
    closed.closeSubpath();
    closed.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    pass(closed, open, false);
}

namespace {

/// Appends p's elements from `from` on to `a`.
void AppendElements(QPainterPath& a, const QPainterPath& p, int from)
{
    for (int i = from; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        if (e.isMoveTo()) {
            a.moveTo(e);
        } else if (e.isLineTo()) {
            a.lineTo(e);
        } else {
            // Uses up the curve's three elements: a curve at 5 reads 5, 6 and 7, and the loop goes
            // on at 8. `from` must therefore not point inside a curve.
            a.cubicTo(e, p.elementAt(i + 1), p.elementAt(i + 2));
            i += 2;
        }
    }
}

/// Appends piece `p` to `a`: as figures of its own, or with its first figure
/// going on from a's last when `goesOn` (the piece starts "M f L c", c where a ends).
void Join(QPainterPath& a, const QPainterPath& p, bool goesOn)
{
    if (!goesOn || a.elementCount() == 0) {
        if (a.elementCount() == 0) {
            a = p;
            return;
        }
        AppendElements(a, p, 0);
        return;
    }
    // Skipping the move-to keeps the figure whole; skipping the line to where `a` ends avoids a
    // segment of no length. With `a` ending at (50, 10), the piece "M 10 10 L 50 10 L 50 40" adds
    // only the line to (50, 40).
    int i = 1;
    if (p.elementCount() > 1 && p.elementAt(1).isLineTo() && QPointF(p.elementAt(1)) == a.currentPosition()) i = 2;
    AppendElements(a, p, i);
}

}  // namespace

void RecordingEngine::pass(const QPainterPath& path, const QPainterPath& key, bool strokeOnly)
{
    if (cancelled) return;
    // Asked at every 1024th pass to keep the cost low. Once cancelled, later passes return at the
    // top.
    if (++passes_ % 1024 == 0 && wanted_ && !wanted_()) {
        cancelled = true;
        return;
    }
    const QPen pen = state->pen();
    const QBrush brush = state->brush();
    const QTransform t = state->transform();
    const bool hasPen = pen.style() != Qt::NoPen;
    const bool clipping = frames_.back().kind == FrameKind::Clip;
    if (!strokeOnly && hasPen && brush.style() != Qt::NoBrush) {
        text = true;  // a shape's passes have one of the two only
        return;
    }
    const bool opaque = state->opacity() > 0;
    if (!strokeOnly && !hasPen) {
        // Marks are read before visibility is tested, so one painted with an unseen brush still
        // counts.
        if (const std::optional<std::pair<Mark, int>> m = key_.read(path)) {
            mark(m->first, m->second);
            return;
        }
        // The fill pass, with or without a fill; in a clip only the geometry counts.
        const bool fill = clipping || (Visible(brush) && opaque);
        if (pending_ && pending_->pieces) {
            if (fill) {
                // The first visible piece sets the transform and rule for the whole run; later
                // pieces are joined untransformed under them.
                if (!pending_->fill) {
                    pending_->fill = QPainterPath();
                    pending_->transform = t;
                    pending_->rule = path.fillRule();
                }
                Join(*pending_->fill, path, pending_->goesOnFill);
            }
            // Used up even by an unseen piece, so that the flag cannot pass to a later one.
            pending_->goesOnFill = false;
            return;
        }
        flush();
        // Made even when the fill is unseen, so that the key is there for the stroke to match. If
        // no stroke follows, flush() drops it as empty.
        pending_ = Pending{};
        pending_->key = key;
        pending_->transform = t;
        if (fill) {
            pending_->fill = path;
            pending_->rule = path.fillRule();
        }
        return;
    }
    // A stroke pass.
    const bool stroke = !fillsOnly_ && !clipping && Visible(pen.brush()) && pen.widthF() > 0 && opaque;
    if (pending_ && pending_->pieces) {
        if (stroke) {
            if (!pending_->stroke) {
                pending_->stroke = QPainterPath();
                pending_->pen = pen;
                pending_->strokeTransform = t;
            }
            Join(*pending_->stroke, path, pending_->goesOnStroke);
        }
        pending_->goesOnStroke = false;
        return;
    }
    if (!stroke) return;
    // A stroke joins the held shape only if that has no stroke yet and was drawn with the same
    // transform and key. Otherwise it becomes a shape of its own, without a fill.
    if (!(pending_ && !pending_->stroke && pending_->transform == t && pending_->key == key)) {
        flush();
        pending_ = Pending{};
        pending_->key = key;
        pending_->transform = t;
    }
    pending_->stroke = path;
    pending_->pen = pen;
    pending_->strokeTransform = t;
}

void RecordingEngine::flush()
{
    if (!pending_) return;
    // Moved out and reset first, so pending_ is empty on every way out, including the one that
    // keeps nothing.
    Pending p = std::move(*pending_);
    pending_.reset();
    Drawing& d = frames_.back().drawing;
    DrawnShape s;
    if (p.fill && p.fill->elementCount() > 0) {
        s.fill = d.append(*p.fill, p.transform);
        s.fillCount = static_cast<std::uint32_t>(d.points.size()) - s.fill;
        s.rule = p.rule == Qt::OddEvenFill ? geometry::FillRule::EvenOdd : geometry::FillRule::NonZero;
    }
    if (p.stroke && p.stroke->elementCount() > 0) {
        // A cosmetic pen's width is in pixels, so the path is mapped first and then stroked. Any
        // other pen strokes in user units and the outline is mapped afterwards: width 2 under a
        // scale of 3 covers 6 pixels.
        const QPainterPath outline = p.pen.isCosmetic() ? StrokeOutline(p.strokeTransform.map(*p.stroke), p.pen)
                                                        : StrokeOutline(*p.stroke, p.pen);
        s.stroke = d.append(outline, p.pen.isCosmetic() ? QTransform() : p.strokeTransform);
        s.strokeCount = static_cast<std::uint32_t>(d.points.size()) - s.stroke;
        if (s.strokeCount == 0) s.stroke = 0;
    }
    if (s.fillCount == 0 && s.strokeCount == 0) return;
    s.box = Outward(d.bounds(s));
    d.shapes.push_back(s);
}

void RecordingEngine::mark(Mark mark, int payload)
{
    // Valid only within a run of pieces. Both flags are set because the fill pass and the stroke
    // pass each clear their own.
    if (mark == Mark::FigureGoesOn) {
        if (!(pending_ && pending_->pieces)) broken_ = true;
        else pending_->goesOnFill = pending_->goesOnStroke = true;
        return;
    }
    if (mark == Mark::ShapeEnd) {
        if (!(pending_ && pending_->pieces)) {
            broken_ = true;
            return;
        }
        pending_->pieces = false;
        flush();
        return;
    }
    if (pending_ && pending_->pieces) {
        broken_ = true;
        return;
    }
    // Must come before the frames change: a shape drawn ahead of a clip would otherwise land in
    // the clip's target frame and be cut with it.
    flush();
    switch (mark) {
    case Mark::ShapeBegin:
        pending_ = Pending{};
        pending_->pieces = true;
        break;
    // The order is ClipBegin, the element, ClipContent, the clip's shapes, ClipEnd. The transform
    // is saved now because clip() needs the element's user space after the painter has moved on.
    case Mark::ClipBegin: {
        Frame f;
        f.kind = FrameKind::Target;
        f.boxUnits = payload == 1;
        f.userSpace = state->transform();
        frames_.push_back(std::move(f));
        break;
    }
    case Mark::ClipContent: {
        if (frames_.back().kind != FrameKind::Target) {
            broken_ = true;
            return;
        }
        Frame f;
        f.kind = FrameKind::Clip;
        frames_.push_back(std::move(f));
        break;
    }
    case Mark::ClipEnd:
        // At least three frames: the clip, its target, and one below to take the result. That one
        // may itself belong to an outer clip, which is how clips nest.
        if (frames_.size() < 3 || frames_.back().kind != FrameKind::Clip || frames_[frames_.size() - 2].kind != FrameKind::Target) {
            broken_ = true;
            return;
        }
        clip();
        break;
    default:
        break;
    }
}

void RecordingEngine::clip()
{
    Frame region = std::move(frames_.back());
    frames_.pop_back();
    Frame target = std::move(frames_.back());
    frames_.pop_back();
    Drawing& out = frames_.back().drawing;
    // A clip without shapes hides the whole element, so nothing is passed down.
    if (target.drawing.shapes.empty() || region.drawing.shapes.empty()) return;
    Drawing& r = region.drawing;
    if (target.boxUnits) {
        // The clip's units are the element's bounding box in its user space:
        // the clip's device points are mapped back there, fitted, and out again.
        bool invertible = false;
        const QTransform toUser = target.userSpace.inverted(&invertible);
        if (!invertible) return;
        double left = std::numeric_limits<double>::infinity(), top = left, right = -left, bottom = -left;
        for (const DrawnShape& s : target.drawing.shapes) {
            // Fill points only: the stroke does not widen the box that the clip's units refer to.
            for (std::uint32_t i = s.fill; i < s.fill + s.fillCount; ++i) {
                const QPointF u = toUser.map(QPointF(target.drawing.points[i].x, target.drawing.points[i].y));
                left = std::min(left, u.x());
                right = std::max(right, u.x());
                top = std::min(top, u.y());
                bottom = std::max(bottom, u.y());
            }
        }
        if (!(right > left) || !(bottom > top)) return;  // no box: the clip takes all
        const QTransform box(right - left, 0, 0, bottom - top, left, top);
        // QTransform products apply from left to right: back to user space, into the box, out to
        // pixels. For a box from (10, 20) to (110, 70), the clip's point (0.5, 0.5) lands at (60,
        // 45) in user space.
        const QTransform m = toUser * box * target.userSpace;
        for (DrawnShape& s : r.shapes) {
            for (std::uint32_t i = s.fill; i < s.fill + s.fillCount; ++i) {
                const QPointF p = m.map(QPointF(r.points[i].x, r.points[i].y));
                r.points[i] = {p.x(), p.y()};
            }
            s.box = Outward(r.bounds(s));
        }
    }
    // Measured again in pixels and with strokes, so that a rectangle that cuts only into a stroke
    // is not taken for one that holds everything.
    double left = std::numeric_limits<double>::infinity(), top = left, right = -left, bottom = -left;
    for (const DrawnShape& s : target.drawing.shapes) {
        const QRectF b = target.drawing.bounds(s);
        left = std::min(left, b.left());
        top = std::min(top, b.top());
        right = std::max(right, b.right());
        bottom = std::max(bottom, b.bottom());
    }
    // A rectangle along the axes that holds all of the element, the common
    // clip of a drawing to its page, changes nothing: the shapes stay as drawn.
    if (r.shapes.size() == 1) {
        if (const std::optional<QRectF> rect = AxisRectangle(r, r.shapes.front())) {
            if (rect->left() <= left && rect->top() <= top && rect->right() >= right && rect->bottom() >= bottom) {
                // Copied by value: only the starts change, while counts, rule and box still hold
                // because the points are the same.
                for (DrawnShape s : target.drawing.shapes) {
                    if (s.fillCount) s.fill = CopyRange(target.drawing, s.fill, s.fillCount, out);
                    if (s.strokeCount) s.stroke = CopyRange(target.drawing, s.stroke, s.strokeCount, out);
                    out.shapes.push_back(s);
                }
                return;
            }
            // A rectangle that merely touches the element's edge leaves no area, so the element
            // goes.
            if (rect->left() >= right || rect->right() <= left || rect->top() >= bottom || rect->bottom() <= top) return;
        }
    }
    const geometry::Progress progress = [this](double) { return !wanted_ || wanted_(); };
    auto united = [&](const Drawing& d, bool strokes) -> std::optional<geometry::Region> {
        // One fill without a stroke is already a region under its own rule, so the union is saved.
        if (d.shapes.size() == 1 && d.shapes.front().strokeCount == 0)
            return geometry::Region{d.figures(d.shapes.front().fill, d.shapes.front().fillCount), d.shapes.front().rule};
        std::vector<geometry::Region> regions;
        for (const DrawnShape& s : d.shapes) {
            if (s.fillCount) regions.push_back({d.figures(s.fill, s.fillCount), s.rule});
            if (strokes && s.strokeCount) regions.push_back({d.figures(s.stroke, s.strokeCount), geometry::FillRule::NonZero});
        }
        geometry::BooleanResult u = geometry_module::Unite(regions, progress);
        if (u.status == geometry::BooleanStatus::Cancelled) cancelled = true;
        if (u.status != geometry::BooleanStatus::Done) {
            // Only the first reason is kept. The element is then dropped, and finish() returns
            // false because `failure` is set.
            if (failure.isEmpty()) failure = QString::fromStdString(u.why);
            return std::nullopt;
        }
        return geometry::Region{std::move(u.figures), geometry::FillRule::EvenOdd};
    };
    const std::optional<geometry::Region> subject = united(target.drawing, true);
    if (!subject) return;
    const std::optional<geometry::Region> clipRegion = united(r, false);
    if (!clipRegion) return;
    geometry::BooleanResult i = geometry_module::Intersect(*subject, *clipRegion, progress);
    if (i.status == geometry::BooleanStatus::Cancelled) cancelled = true;
    if (i.status != geometry::BooleanStatus::Done) {
        if (failure.isEmpty()) failure = QString::fromStdString(i.why);
        return;
    }
    // The element's shapes end up as one fill, its strokes included, so later steps no longer see
    // them as strokes. An empty intersection adds nothing.
    AppendClean(out, i.figures);
}

bool RecordingEngine::finish()
{
    // A run of pieces still open means its ShapeEnd never came; it is not kept.
    if (pending_ && pending_->pieces) broken_ = true;
    else flush();
    // Frames left over are clips without their end. They are dropped with their shapes, leaving
    // only the output frame.
    if (frames_.size() != 1) broken_ = true;
    while (frames_.size() > 1) frames_.pop_back();
    return !broken_ && failure.isEmpty() && !cancelled;
}

int RecordingDevice::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth: return size_.width();
    case PdmHeight: return size_.height();
    // 25.4 mm per inch at 96 dots per inch, in whole numbers: 960 pixels give 254 mm, and 96 give
    // 25.
    case PdmWidthMM: return size_.width() * 254 / 960;
    case PdmHeightMM: return size_.height() * 254 / 960;
    case PdmNumColors: return 0;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    // Qt divides this value by the same scale, so the ratio comes out as exactly 1.
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

}  // namespace pathedit
