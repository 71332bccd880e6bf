// The size of the window manager's frame, so that a window can be placed by
// its outer size before the user sees it.
#pragma once

#include <chrono>
#include <optional>

class QWidget;

namespace pathedit {

/// Frame widths in pixels on each side of the client area.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

/// The frame the window manager will put around `window`, asked before the
/// window is mapped (EWMH _NET_REQUEST_FRAME_EXTENTS); nullopt when no X11
/// window manager answers within `timeout`.
std::optional<FrameExtents> RequestFrameExtents(QWidget& window, std::chrono::milliseconds timeout);
/// The frame as the window manager reports it now (_NET_FRAME_EXTENTS), if any.
std::optional<FrameExtents> CurrentFrameExtents(QWidget& window);

}  // namespace pathedit
