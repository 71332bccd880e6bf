// A drawing context over a Qt painter, with the operations the window's canvas
// and painting use: a path bracket that records figures from text and from
// replayed point data, fill and stroke of the recorded path, rectangles, and
// the selected pen, brush and font with its metrics. Coordinates are device pixels.
#pragma once

#include <QPainter>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/band_runner.h"
#include "platform/figure_cache.h"
#include "platform/path_data.h"
#include "platform/qt_types.h"
#include "platform/text_outline.h"
#include "platform/types.h"

enum TBrushStyle : std::uint8_t { bsSolid, bsClear };
enum TPenStyle : std::uint8_t { psSolid, psClear };
enum TBkMode : std::uint8_t { TRANSPARENT = 1, OPAQUE = 2 };

/// GetDeviceCaps index: logical pixels per inch along the screen's height.
inline constexpr int LOGPIXELSY = 90;

/// A pen: solid pens wider than one pixel have round ends and round joins.
struct TLogPen {
    TPenStyle Style = psSolid;
    std::int32_t Width = 1;
    TColor Color = clBlack;
    friend bool operator==(const TLogPen&, const TLogPen&) = default;
};

struct TLogBrush {
    TBrushStyle Style = bsSolid;
    TColor Color = clWhite;
    friend bool operator==(const TLogBrush&, const TLogBrush&) = default;
};

/// A font request. Height < 0 is the character (em) height in pixels, > 0 the
/// cell height, 0 a default size.
struct TLogFont {
    std::int32_t Height = 0;
    std::int32_t Weight = 400;
    bool Italic = false;
    std::uint8_t Charset = 1;
    QString FaceName;
    /// A face of the family by its style name ("Condensed Bold"), widths included;
    /// empty: by weight and slant alone.
    QString StyleName;
    friend bool operator==(const TLogFont&, const TLogFont&) = default;
};

/// Metrics of the selected font in whole pixels, each rounded on its own.
struct TTextMetric {
    std::int32_t tmHeight = 0;           ///< ascent plus descent: the text cell
    std::int32_t tmAscent = 0;           ///< cell top to baseline
    std::int32_t tmDescent = 0;          ///< baseline to cell bottom
    std::int32_t tmInternalLeading = 0;  ///< the cell less the em
    std::int32_t tmExternalLeading = 0;  ///< the gap the font asks for between rows
    friend bool operator==(const TTextMetric&, const TTextMetric&) = default;
};

namespace pathedit {

class DeviceContext {
public:
    /// Draws through `painter`, or with a null painter records paths and
    /// measures text but draws nothing. `logPixelsY` is the screen's dots per inch.
    DeviceContext(QPainter* painter, int logPixelsY);
    /// Draws through one painter per horizontal band of one device, each
    /// clipped to its band, the bands' work side by side on `runner`'s threads.
    DeviceContext(const std::vector<QPainter*>& bands, const std::vector<QRect>& bandRects, BandRunner& runner,
                  int logPixelsY);
    ~DeviceContext();  ///< draws what is still batched
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

private:
    enum class Bracket : std::uint8_t { None, Open, Closed };

    void flush();
    /// Queues a rectangle already clipped to the device, a handle square mostly.
    void batchRect(const QRect& r, TColor c)
    {
        if (c != pendingColor_ && !pendingRects_.empty()) flush();
        pendingColor_ = c;
        pendingRects_.push_back(r);
    }
    const ScaledFont& scaledFont();
    void remember(QStringView text, std::int64_t width);
    void recordReplay(const TPoint* points, const std::uint8_t* kinds, std::int32_t count);
    /// The borrowed data copied into the path, before anything else is recorded.
    void takeBorrowed();
    /// `draw(painter, band)` for every band, side by side when `parallel`.
    template <class Draw>
    void forEachBand(bool parallel, Draw&& draw);
    void strokeAndFillThroughView();

    QPainter* painter_;
    QRect bounds_;
    int logPixelsY_;
    Bracket bracket_ = Bracket::None;
    PathData path_;
    TPoint position_;
    TLogPen pen_;
    TLogBrush brush_;
    TLogFont font_;
    std::optional<ScaledFont> face_;  // resolved at the first text call after a font change
    // The last text shaped and its width: TextOut asks for the width of the
    // text it has just drawn, which then costs no second layout.
    QString measuredText_;
    std::optional<std::int64_t> measuredWidth_;
    GlyphFigures glyphs_;  // of the selected font
    TBkMode bkMode_ = OPAQUE;
    TColor bkColor_ = clWhite;
    TColor textColor_ = clBlack;
    std::vector<QRect> pendingRects_;  // consecutive same-colour FillRects, drawn in one call
    TColor pendingColor_ = clBlack;
    std::vector<QPainter*> painters_;  // one per band, the first is painter_
    std::vector<QRect> bandRects_;     // the rows each band's painter is clipped to
    BandRunner* runner_ = nullptr;
    TView view_;
    FigureCache* cache_ = nullptr;
    // A PolyDraw into an empty bracket of data the cache holds already: the
    // path is the cache's copy, read at StrokeAndFillPath, not copied again.
    const TPoint* borrowedPoints_ = nullptr;
    const std::uint8_t* borrowedKinds_ = nullptr;
    std::int32_t borrowedCount_ = 0;
    // How many points the last StrokeAndFillPath drew through the cache, and
    // the cache's generation then; -1 for none.
    std::int32_t drawnCount_ = -1;
    std::uint64_t drawnGeneration_ = 0;

    friend bool BeginPath(DeviceContext&);
    friend bool EndPath(DeviceContext&);
    friend std::int32_t GetPath(DeviceContext&, TPoint*, std::uint8_t*, std::int32_t);
    friend bool PolyDraw(DeviceContext&, const TPoint*, const std::uint8_t*, std::int32_t);
    friend bool StrokeAndFillPath(DeviceContext&);
    friend bool FillRect(DeviceContext&, const TRect&, const TLogBrush&);
    friend bool ExtTextOut(DeviceContext&, std::int32_t, std::int32_t, QStringView);
    friend std::int32_t GetTextWidth(DeviceContext&, QStringView);
    friend bool GetTextMetrics(DeviceContext&, TTextMetric&);
    friend TPoint MoveTo(DeviceContext&, std::int32_t, std::int32_t);
    friend TPoint CurrentPosition(const DeviceContext&);
    friend void SelectPen(DeviceContext&, const TLogPen&);
    friend void SelectBrush(DeviceContext&, const TLogBrush&);
    friend void SelectFont(DeviceContext&, const TLogFont&);
    friend void SetBkMode(DeviceContext&, TBkMode);
    friend void SetBkColor(DeviceContext&, TColor);
    friend void SetTextColor(DeviceContext&, TColor);
    friend int GetDeviceCaps(const DeviceContext&, int);
    friend void GdiFlush(DeviceContext&);
    friend bool LimitDrawingTo(DeviceContext&, const TRect&);
    friend TRect GetClipBox(const DeviceContext&);
    friend void SetViewTransform(DeviceContext&, const TView&);
    friend TView GetViewTransform(const DeviceContext&);
    friend TPoint LPtoDP(const DeviceContext&, TPoint);
    friend void SetPathCache(DeviceContext&, FigureCache*);
    friend void DrawPixelShapes(DeviceContext&, const std::function<void(QPainter&, const QRect&)>&);
    friend bool FillHandles(DeviceContext&, const TPoint*, std::int32_t, std::int32_t, const TLogBrush&);
};

/// Opens a path bracket, discarding any path recorded before.
bool BeginPath(DeviceContext& dc);
/// Closes the bracket; the path stays for GetPath or StrokeAndFillPath. False if none was open.
bool EndPath(DeviceContext& dc);
/// Size 0: the number of points in the closed path. Size n: copies the path
/// (n at least its length) and returns the number copied. -1 without a closed
/// path, for a negative size, or for a buffer smaller than the path.
std::int32_t GetPath(DeviceContext& dc, TPoint* points, std::uint8_t* kinds, std::int32_t size);
/// Replays point data: recorded as figures inside a bracket, stroked with the
/// pen outside one. Data that IsReplayable refuses is rejected whole: nothing is
/// recorded or drawn and the call returns false.
bool PolyDraw(DeviceContext& dc, const TPoint* points, const std::uint8_t* kinds, std::int32_t count);
/// Closes open figures, fills the path (alternate rule) with the brush, strokes
/// it with the pen, then discards it. False without a closed path. The path's
/// points are document pixels, which the view transform maps to the device;
/// the pen's width is in document pixels too, but never under a device pixel.
bool StrokeAndFillPath(DeviceContext& dc);
/// Fills r with the brush; right and bottom edges excluded. r is in device
/// pixels whatever the view (handles keep their size; LPtoDP places them).
/// Calls in a row with one colour are batched and drawn together at the next other call.
inline bool FillRect(DeviceContext& dc, const TRect& r, const TLogBrush& brush)
{
    // Inline and without a call to Qt: it runs once for every handle square,
    // and most squares of a large store lie off the device.
    if (brush.Style == bsClear || !dc.painter_) return true;
    // Most squares of a large store miss a small area by far: four 32-bit
    // comparisons say so before any clipping.
    const QRect& b = dc.bounds_;
    if (r.Right <= b.left() || r.Left > b.right() || r.Bottom <= b.top() || r.Top > b.bottom()) return true;
    const QRect visible = ClippedRect(r, b);
    if (!visible.isEmpty()) dc.batchRect(visible, brush.Color);
    return true;
}
/// One row of text with its cell's top-left at (x, y), shaped as ShapeLine
/// does: glyph outlines become figures inside a bracket, and are filled in the
/// text colour outside one.
bool ExtTextOut(DeviceContext& dc, std::int32_t x, std::int32_t y, QStringView text);
std::int32_t GetTextWidth(DeviceContext& dc, QStringView text);
/// The selected font's metrics; a row of text lies tmHeight + tmExternalLeading
/// below the one before. False when no face could be loaded (all zero then).
bool GetTextMetrics(DeviceContext& dc, TTextMetric& tm);
/// Sets the current position; returns the previous one.
TPoint MoveTo(DeviceContext& dc, std::int32_t x, std::int32_t y);
TPoint CurrentPosition(const DeviceContext& dc);
void SelectPen(DeviceContext& dc, const TLogPen& pen);
void SelectBrush(DeviceContext& dc, const TLogBrush& brush);
void SelectFont(DeviceContext& dc, const TLogFont& font);
void SetBkMode(DeviceContext& dc, TBkMode mode);
void SetBkColor(DeviceContext& dc, TColor color);
void SetTextColor(DeviceContext& dc, TColor color);
int GetDeviceCaps(const DeviceContext& dc, int index);
/// Draws whatever is batched now.
void GdiFlush(DeviceContext& dc);
/// From now on draws only the figures and handle squares that can reach the
/// part of r inside the context's bounds. There the pixels come out as they
/// do when everything is drawn; outside it some may change and others not, so
/// only that part of the device is to be used, as when a repaint of a part is
/// drawn on an image and that part copied. The painter is not clipped: Qt's
/// rasterizer cuts edges at a clip's bounds, and cut at other bounds than a
/// whole drawing's it now and then puts a crossing a pixel off at the cut.
/// False when nothing is left to draw in, or without a painter.
bool LimitDrawingTo(DeviceContext& dc, const TRect& r);
/// The part of the device drawing reaches: all of it, or what LimitDrawingTo
/// left; empty without a painter.
TRect GetClipBox(const DeviceContext& dc);

/// From now on StrokeAndFillPath maps the path's document pixels to the
/// device through `view`, as GDI's world transform does; the start view maps
/// each to itself.
void SetViewTransform(DeviceContext& dc, const TView& view);
TView GetViewTransform(const DeviceContext& dc);
/// The device pixel a document point's handle is centred on, saturated to 32 bits.
TPoint LPtoDP(const DeviceContext& dc, TPoint p);
/// Keeps the figures' paths of what StrokeAndFillPath draws in `cache`
/// between contexts; null draws without keeping anything.
void SetPathCache(DeviceContext& dc, FigureCache* cache);

/// For each of `count` points, FillRect of the square from LPtoDP(p) - half
/// to LPtoDP(p) + half - 1 in the brush: handles, in device pixels. Squares
/// that miss what drawing reaches are passed over. Right after
/// StrokeAndFillPath of the same points (compared point for point), the path
/// cache's figures say which lie near, and the squares are kept with them for
/// the next repaint of the same area at the same view.
bool FillHandles(DeviceContext& dc, const TPoint* points, std::int32_t count, std::int32_t half, const TLogBrush& brush);

/// Runs `draw(painter, clip)` for the device, band by band side by side, to
/// draw the pixel-exact shapes of pixel_shapes.h; `clip` is what drawing
/// reaches in that band. Nothing without a painter.
void DrawPixelShapes(DeviceContext& dc, const std::function<void(QPainter&, const QRect&)>& draw);

/// The pen's width on the device at a view's scale: its document width
/// scaled, and never so thin that Qt would draw it as a hairline, whose
/// pixels depend on where the device's edges are.
double DevicePenWidth(const TLogPen& pen, double scale);
/// PenReach for a pen drawn at a view's scale, in device pixels.
std::int64_t PenReachInView(const TLogPen& pen, double scale);

/// How far beyond a path's points a fill and a stroke with this pen can change
/// a pixel: half the pen's width with its round ends and joins, and the fill's
/// rounding, with room to spare.
std::int64_t PenReach(const TLogPen& pen);

/// The face a TLogFont asks for, after substitution, at its pixel size.
ScaledFont ResolveFont(const TLogFont& font);

}  // namespace pathedit
