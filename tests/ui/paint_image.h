// Runs the window's painting on a given editor state into an image of the
// client size, erased first with the window colour as a repaint is.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <utility>
#include <vector>

#include "core/editor_state.h"
#include "platform/canvas.h"
#include "platform/qt_types.h"
#include "ui/outline_painting.h"

namespace pathedit::test {

inline constexpr QRgb kFillPixel = 0xFFFFEFD5;
inline constexpr QRgb kBlackPixel = 0xFF000000;

inline QRgb backgroundPixel() { return ToQColor(clBtnFace).rgb(); }

/// Paints `s` as FormPaint would, on a canvas that belongs to `window`.
inline QImage paintToImage(TCanvas& canvas, const EditorState& s)
{
    QImage image(655, 409, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), ToQColor(clBtnFace));
    {
        TCanvas::PaintScope scope(canvas, painter);
        PaintOutline(canvas, s);
    }
    painter.end();
    return image;
}

/// Runs of equal pixels along row y from x0 to x1, as their colours and lengths.
inline std::vector<std::pair<QRgb, int>> runLengthsAlongRow(const QImage& image, int y, int x0, int x1)
{
    std::vector<std::pair<QRgb, int>> runs;
    for (int x = x0; x <= x1; ++x) {
        const QRgb c = image.pixel(x, y);
        if (runs.empty() || runs.back().first != c) runs.push_back({c, 0});
        ++runs.back().second;
    }
    return runs;
}

/// Runs of equal pixels along row y from x0 to x1, as their colours.
inline std::vector<QRgb> runsAlongRow(const QImage& image, int y, int x0, int x1)
{
    std::vector<QRgb> colours;
    for (const auto& [colour, length] : runLengthsAlongRow(image, y, x0, x1)) colours.push_back(colour);
    return colours;
}

}  // namespace pathedit::test
