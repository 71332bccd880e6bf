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
#include <optional>
#include <vector>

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
/// it with the pen, then discards it. False without a closed path.
bool StrokeAndFillPath(DeviceContext& dc);
/// Fills r with the brush; right and bottom edges excluded. Calls in a row with
/// one colour are batched and drawn together at the next other call.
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

/// How far beyond a path's points a fill and a stroke with this pen can change
/// a pixel: half the pen's width with its round ends and joins, and the fill's
/// rounding, with room to spare.
std::int64_t PenReach(const TLogPen& pen);

/// The face a TLogFont asks for, after substitution, at its pixel size.
ScaledFont ResolveFont(const TLogFont& font);

}  // namespace pathedit
