// Every two boxes that meet, found by a sweep from the left with the open
// boxes kept by band: what cuts segments where they meet and what groups
// regions for a union both ask. Internal to geometry/.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

#include "geometry/bezier_math.h"

namespace pathedit::geometry {

/// Calls `pair(i, j)` once for every two boxes that meet: a sweep from left to
/// right whose open boxes are kept by horizontal band, so that a box looks only
/// at those beside it on its own lines. False once `poll` says to stop.
template <class Pair, class Poll>
bool ForMeetingBoxes(const std::vector<Box>& boxes, Pair&& pair, Poll&& poll)
{
    const std::size_t n = boxes.size();
    if (n < 2) return true;
    double top = boxes[0].top, bottom = boxes[0].bottom;
    std::vector<double> heights(n);
    for (std::size_t i = 0; i < n; ++i) {
        top = std::min(top, boxes[i].top);
        bottom = std::max(bottom, boxes[i].bottom);
        heights[i] = boxes[i].bottom - boxes[i].top;
    }
    std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(n / 2), heights.end());
    const double typical = std::max(heights[n / 2], (bottom - top) / 4096);
    const auto bands = static_cast<std::size_t>(std::clamp((bottom - top) / (2 * typical), 1.0, 4096.0));
    const double bandHeight = (bottom - top) / static_cast<double>(bands);
    auto band = [&](double y) {
        const double b = bandHeight > 0 ? std::floor((y - top) / bandHeight) : 0;
        return static_cast<std::size_t>(std::clamp(b, 0.0, static_cast<double>(bands - 1)));
    };
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return boxes[a].left < boxes[b].left; });
    std::vector<std::vector<std::uint32_t>> open(bands);
    for (const std::uint32_t i : order) {
        const Box& b = boxes[i];
        for (std::size_t k = band(b.top), last = band(b.bottom); k <= last; ++k) {
            std::vector<std::uint32_t>& here = open[k];
            std::size_t kept = 0;
            for (const std::uint32_t o : here) {
                const Box& c = boxes[o];
                if (c.right < b.left) continue;  // closed: no later box meets it
                here[kept++] = o;
                if (c.top > b.bottom || b.top > c.bottom) continue;
                if (band(std::max(b.top, c.top)) != k) continue;  // met in another band
                pair(o, i);
            }
            here.resize(kept);
            here.push_back(i);
        }
        if (!poll()) return false;
    }
    return true;
}

}  // namespace pathedit::geometry
