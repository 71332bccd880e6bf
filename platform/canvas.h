// The window's canvas: font, brush and pen settings that reach the device
// context at the next Handle() read or drawing call. Outside a repaint it
// draws on a context of its own for the window (paths and measuring only);
// during one it draws on the repaint's context.
#pragma once

#include <QPainter>
#include <QString>
#include <QStringView>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/device_context.h"
#include "platform/mul_div.h"
#include "platform/types.h"

struct TBrush {
    TBrushStyle Style = bsSolid;
    TColor Color = clWhite;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

struct TPen {
    TPenStyle Style = psSolid;
    std::int32_t Width = 1;
    TColor Color = clBlack;
    friend bool operator==(const TPen&, const TPen&) = default;
};

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2 };

/// Height in pixels is what is stored; Size in points follows from PixelsPerInch.
struct TFont {
    QString Name;
    std::int32_t Height = -12;
    std::uint8_t Charset = 1;
    std::uint8_t Style = 0;  ///< TFontStyle bits
    /// 1 .. 1000 as QFont and CSS count it; fsBold makes it at least 700.
    std::int32_t Weight = 400;
    QString StyleName;  ///< a face by its style name, as TLogFont's
    TColor Color = clWindowText;
    std::int32_t PixelsPerInch = 96;

    std::int32_t Size() const { return -MulDiv(Height, 72, PixelsPerInch); }
    void SetSize(std::int32_t points) { Height = -MulDiv(points, PixelsPerInch, 72); }
    friend bool operator==(const TFont&, const TFont&) = default;
};

class TCanvas {
public:
    /// A canvas for `window`; its font measures points at the screen's dots per inch.
    explicit TCanvas(QWidget& window);

    TFont Font;
    TBrush Brush;
    TPen Pen;

    /// The current context, with this canvas's font, pen and brush selected.
    pathedit::DeviceContext& Handle();
    /// One row of text with its cell's top-left at (X, Y); the position moves to its end.
    void TextOut(std::int32_t X, std::int32_t Y, QStringView Text);
    /// Fills R with the brush, right and bottom edges excluded.
    void FillRect(const TRect& R)
    {
        // The font plays no part in a rectangle, and every path to the context
        // that text takes goes through Handle(), which selects it; inline, as
        // it runs once for every handle square.
        pathedit::DeviceContext& dc = context();
        if (selectedPen_ != Pen || selectedBrush_ != Brush) selectPenAndBrush(dc);
        pathedit::FillRect(dc, R, {Brush.Style, Brush.Color});
    }

    /// The rectangle drawing on the current context reaches.
    TRect ClipRect() { return pathedit::GetClipBox(context()); }

    /// Screen dots per inch for the canvas's window.
    int PixelsPerInch() const;

    /// Makes a repaint's painter the canvas's context until it ends.
    class PaintScope {
    public:
        PaintScope(TCanvas& canvas, QPainter& painter);
        /// A repaint of `area` only, on a device of which only that part is
        /// used: the context draws what can reach it (LimitDrawingTo).
        PaintScope(TCanvas& canvas, QPainter& painter, const QRect& area);
        /// A whole repaint in bands: one painter per band of one device, each
        /// clipped to its rows, drawn side by side on `runner`'s threads.
        PaintScope(TCanvas& canvas, const std::vector<QPainter*>& bands, const std::vector<QRect>& bandRects,
                   pathedit::BandRunner& runner);
        ~PaintScope();
        PaintScope(const PaintScope&) = delete;
        PaintScope& operator=(const PaintScope&) = delete;

    private:
        TCanvas& canvas_;
        pathedit::DeviceContext dc_;
    };

private:
    pathedit::DeviceContext& context() { return paintDc_ ? *paintDc_ : windowContext(); }
    pathedit::DeviceContext& windowContext();
    void switchContext(pathedit::DeviceContext* paintDc);
    void selectFont(pathedit::DeviceContext& dc);
    void selectPenAndBrush(pathedit::DeviceContext& dc);

    QWidget& window_;
    pathedit::FigureCache figures_;  // what repaints keep of the outline they draw
    std::optional<pathedit::DeviceContext> windowDc_;
    pathedit::DeviceContext* paintDc_ = nullptr;
    // What the current context has selected, so that a handle read with
    // nothing changed costs a comparison, not a re-selection.
    std::optional<TFont> selectedFont_;
    std::optional<TBrush> selectedBrush_;
    std::optional<TPen> selectedPen_;
};
