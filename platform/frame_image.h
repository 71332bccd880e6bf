// The image a repaint is drawn on before it reaches the window: kept from one
// repaint to the next, and drawn on in horizontal bands, one painter and one
// thread each, when the whole of it is repainted.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

#include "platform/band_runner.h"

namespace pathedit {

class FrameImage {
public:
    explicit FrameImage(int threads = BandThreads()) : runner_(threads) {}

    /// Painters on the kept image of `size` (made again when the size
    /// changes), with `area` erased in `erase`: one on the whole image, or with
    /// `bands` above one, that many on the same pixels, each clipped to its
    /// rows of `area`. `paint(painters, rows, runner)` draws with them; the
    /// image holds the picture when it returns.
    void paint(QSize size, const QRect& area, const QColor& erase, int bands,
               const std::function<void(const std::vector<QPainter*>&, const std::vector<QRect>&, BandRunner&)>& paint);

    const QImage& image() const { return image_; }
    BandRunner& runner() { return runner_; }
    int threads() const { return runner_.threads(); }

private:
    QImage image_;
    BandRunner runner_;
};

}  // namespace pathedit
