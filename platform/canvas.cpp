/*
 * Carries the canvas's settings to whichever device context is current, sending only what changed.
 * Settings are compared with copies of what was last selected there, and switchContext() drops
 * those copies because another context has not received them. A PaintScope builds the repaint's
 * context, lends it the canvas's figure cache and makes it current; when the scope ends, the
 * window's own context takes over again.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <limits>

#include "platform/qt_types.h"

TCanvas::TCanvas(QWidget& window) : window_(window)
{
    // Point sizes become pixel heights at the screen's vertical resolution.
    Font.PixelsPerInch = pathedit::GetDeviceCaps(context(), LOGPIXELSY);
}

int TCanvas::PixelsPerInch() const { return window_.logicalDpiY(); }

pathedit::DeviceContext& TCanvas::windowContext()
{
    if (!windowDc_) windowDc_.emplace(nullptr, PixelsPerInch());
    return *windowDc_;
}

void TCanvas::switchContext(pathedit::DeviceContext* paintDc)
{
    paintDc_ = paintDc;
    selectedFont_.reset();
    selectedBrush_.reset();
    selectedPen_.reset();
}

pathedit::DeviceContext& TCanvas::Handle()
{
    pathedit::DeviceContext& dc = context();
    selectFont(dc);
    selectPenAndBrush(dc);
    return dc;
}

void TCanvas::selectFont(pathedit::DeviceContext& dc)
{
    if (selectedFont_ != Font) {
        TLogFont f;
        f.Height = Font.Height;
        // Bold raises 400 to 700 but leaves 900 alone; a weight of 0 becomes 1.
        f.Weight = std::clamp((Font.Style & fsBold) ? std::max(Font.Weight, 700) : Font.Weight, 1, 1000);
        f.Italic = (Font.Style & fsItalic) != 0;
        f.Charset = Font.Charset;
        f.FaceName = Font.Name;
        f.StyleName = Font.StyleName;
        pathedit::SelectFont(dc, f);
        pathedit::SetTextColor(dc, Font.Color);
        selectedFont_ = Font;
    }
}

void TCanvas::selectPenAndBrush(pathedit::DeviceContext& dc)
{
    if (selectedPen_ != Pen) {
        pathedit::SelectPen(dc, {Pen.Style, Pen.Width, Pen.Color});
        selectedPen_ = Pen;
    }
    if (selectedBrush_ != Brush) {
        pathedit::SelectBrush(dc, {Brush.Style, Brush.Color});
        // Text background follows the brush: a solid one fills the cell behind the text, others
        // leave the picture showing.
        pathedit::SetBkColor(dc, Brush.Color);
        pathedit::SetBkMode(dc, Brush.Style == bsSolid ? OPAQUE : TRANSPARENT);
        selectedBrush_ = Brush;
    }
}

void TCanvas::TextOut(std::int32_t X, std::int32_t Y, QStringView Text)
{
    pathedit::DeviceContext& dc = Handle();
    pathedit::ExtTextOut(dc, X, Y, Text);
    // ExtTextOut has just remembered this text's width, so it is not measured again. The sum is
    // 64-bit because a large X plus the width can pass the int32 limit.
    const std::int64_t end = std::int64_t{X} + pathedit::GetTextWidth(dc, Text);
    pathedit::MoveTo(dc, static_cast<std::int32_t>(std::min<std::int64_t>(end, std::numeric_limits<std::int32_t>::max())), Y);
}

TCanvas::PaintScope::PaintScope(TCanvas& canvas, QPainter& painter)
    : canvas_(canvas), dc_(&painter, canvas.PixelsPerInch())
{
    pathedit::SetPathCache(dc_, &canvas_.figures_);
    canvas_.switchContext(&dc_);
}

TCanvas::PaintScope::PaintScope(TCanvas& canvas, const std::vector<QPainter*>& bands,
                                const std::vector<QRect>& bandRects, pathedit::BandRunner& runner)
    : canvas_(canvas), dc_(bands, bandRects, runner, canvas.PixelsPerInch())
{
    pathedit::SetPathCache(dc_, &canvas_.figures_);
    canvas_.switchContext(&dc_);
}

TCanvas::PaintScope::PaintScope(TCanvas& canvas, QPainter& painter, const QRect& area)
    : PaintScope(canvas, painter)
{
    // dc_ already has the device's bounds from the delegated constructor; this can only shrink
    // them.
    pathedit::LimitDrawingTo(dc_, pathedit::ToTRect(area));
}

// The canvas lets go before dc_ is destroyed; dc_ then flushes its batched rectangles, so the
// painters must outlive the scope.
TCanvas::PaintScope::~PaintScope() { canvas_.switchContext(nullptr); }
