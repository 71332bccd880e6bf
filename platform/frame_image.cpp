#include "platform/frame_image.h"

#include <algorithm>

namespace pathedit {

void FrameImage::paint(QSize size, const QRect& area, const QColor& erase, int bands,
                       const std::function<void(const std::vector<QPainter*>&, const std::vector<QRect>&, BandRunner&)>& paint)
{
    // The window's backing store is RGB32 on X11 and offscreen, so copying
    // from this image is a plain copy of pixels.
    if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
    bands = std::clamp(bands, 1, std::max(area.height(), 1));
    if (bands == 1) {
        QPainter painter(&image_);
        painter.fillRect(area, erase);
        paint({&painter}, {area}, runner_);
        return;
    }
    // Each band draws through its own image over the same pixels: a painter
    // is one device's only. Clipped to its rows, it writes nowhere else.
    uchar* bits = image_.bits();
    std::vector<QImage> devices;
    std::vector<std::unique_ptr<QPainter>> owned;
    std::vector<QPainter*> painters;
    std::vector<QRect> rows;
    const int height = (area.height() + bands - 1) / bands;
    for (int top = area.top(); top <= area.bottom(); top += height) {
        const QRect band(area.left(), top, area.width(), std::min(height, area.bottom() + 1 - top));
        devices.emplace_back(bits, image_.width(), image_.height(), image_.bytesPerLine(), image_.format());
        rows.push_back(band);
    }
    for (std::size_t i = 0; i < devices.size(); ++i) {
        owned.push_back(std::make_unique<QPainter>(&devices[i]));
        owned.back()->setClipRect(rows[i]);
        painters.push_back(owned.back().get());
    }
    runner_.run(static_cast<int>(painters.size()),
                [&](int i) { painters[static_cast<std::size_t>(i)]->fillRect(rows[static_cast<std::size_t>(i)], erase); });
    paint(painters, rows, runner_);
    for (QPainter* p : painters) p->end();
}

}  // namespace pathedit
