// A device context drawing into an image of the window's client size, with
// helpers to read pixels back.
#pragma once

#include <QImage>
#include <QPainter>

#include <memory>

#include "platform/device_context.h"

namespace pathedit::test {

inline constexpr QRgb kBackground = 0xFFF0F0F0;
inline constexpr QRgb kFill = 0xFFFFEFD5;  // red 255, green 239, blue 213
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr TColor kFillColor = 0x00D5EFFF;

class ImageDc {
public:
    explicit ImageDc(int width = 655, int height = 409, int dpi = 96)
        : image(width, height, QImage::Format_RGB32)
    {
        image.fill(kBackground);
        painter = std::make_unique<QPainter>(&image);
        dc = std::make_unique<DeviceContext>(painter.get(), dpi);
    }
    /// Ends drawing so that every batched call has reached the image.
    const QImage& finish()
    {
        dc.reset();
        painter.reset();
        return image;
    }
    QRgb at(int x, int y) { return finish().pixel(x, y); }

    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<DeviceContext> dc;
};

}  // namespace pathedit::test
