#include "platform/figure_groups.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pathedit {

std::vector<std::size_t> OverlapGroups(const std::vector<FigureBox>& figureBoxes)
{
    std::vector<GroupBox> boxes(figureBoxes.size());
    for (std::size_t i = 0; i < figureBoxes.size(); ++i) {
        const FigureBox& b = figureBoxes[i];
        boxes[i] = {b.left - 1.0, b.top - 1.0, b.right + 1.0, b.bottom + 1.0};
    }
    return OverlapGroups(boxes);
}

std::vector<std::size_t> OverlapGroups(const std::vector<GroupBox>& boxes)
{
    using Box = GroupBox;
    const std::size_t n = boxes.size();
    // Figures joined so far share a root, the smallest index among them.
    std::vector<std::size_t> parent(n);
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    auto root = [&parent](std::size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    // A sweep from left to right: each box meets only those still open at
    // its left edge. An open box began at or left of this one's left edge and
    // ends right of it, so the two overlap across; they meet if they overlap
    // down too. Open boxes are kept by horizontal band, so that a box looks
    // only at those on its own lines of a page.
    constexpr double kBandHeight = 64;
    constexpr double kMaxBands = 256;
    double top = 0, bottom = 0;
    for (std::size_t i = 0; i < n; ++i) {
        top = i == 0 ? boxes[i].top : std::min(top, boxes[i].top);
        bottom = i == 0 ? boxes[i].bottom : std::max(bottom, boxes[i].bottom);
    }
    const auto bands = static_cast<std::size_t>(std::clamp((bottom - top) / kBandHeight, 1.0, kMaxBands));
    const double bandHeight = (bottom - top) / static_cast<double>(bands);
    auto band = [&](double y) {
        const double b = bandHeight > 0 ? std::floor((y - top) / bandHeight) : 0;
        return static_cast<std::size_t>(std::clamp(b, 0.0, static_cast<double>(bands - 1)));
    };
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&boxes](std::size_t a, std::size_t b) { return boxes[a].left < boxes[b].left; });
    std::vector<std::vector<std::size_t>> open(bands);
    for (const std::size_t i : order) {
        const Box b = boxes[i];
        for (std::size_t k = band(b.top), last = band(b.bottom); k <= last; ++k) {
            std::vector<std::size_t>& here = open[k];
            std::size_t kept = 0;
            for (const std::size_t o : here) {
                const Box& c = boxes[o];
                if (c.right <= b.left) continue;  // closed: no later box meets it
                here[kept++] = o;
                if (c.top >= b.bottom || b.top >= c.bottom) continue;
                const std::size_t x = root(o), y = root(i);
                if (x != y) parent[std::max(x, y)] = std::min(x, y);
            }
            here.resize(kept);
            here.push_back(i);
        }
    }
    std::vector<std::size_t> group(n);
    std::size_t groups = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t r = root(i);
        group[i] = r == i ? groups++ : group[r];
    }
    return group;
}

std::vector<FigureSpan> FigureSpans(const TPoint* points, const std::uint8_t* kinds, std::int32_t count)
{
    std::vector<FigureSpan> spans;
    std::int32_t start = 0;
    while (start < count) {
        std::int32_t end = start + 1;
        while (end < count && kinds[end] != PT_MOVETO) ++end;
        spans.push_back({start, end, BoxOfPoints(points, start, end)});
        start = end;
    }
    return spans;
}

}  // namespace pathedit
