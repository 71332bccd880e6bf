// The size of the window manager's frame, so that a window can be placed by
// its outer size: asked before the first map, watched for where it comes later.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace pathedit {

/// Frame widths in pixels on each side of the client area.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

/// The frame `window` will get, asked before it is mapped: all zeros where no
/// X11 window manager runs (nothing will frame it), the manager's answer to
/// _NET_REQUEST_FRAME_EXTENTS when it comes within `timeout`, and nullopt when
/// the manager does not answer that request (it tells only once it frames the
/// window; FrameExtentsWatch hears it then). Returns at once without a manager
/// and for one that does not list the request among those it supports.
/// `meanwhile`, when given, runs once in every case: after the request has
/// gone out and before the wait for the answer, so that its work overlaps the
/// manager's.
std::optional<FrameExtents> RequestFrameExtents(QWidget& window, std::chrono::milliseconds timeout,
                                                const std::function<void()>& meanwhile = {});
/// The frame as the window manager reports it now (_NET_FRAME_EXTENTS), if any.
std::optional<FrameExtents> CurrentFrameExtents(QWidget& window);

/// Calls `arrived` once, from the event loop, the first time the window
/// manager sets _NET_FRAME_EXTENTS on the top-level `window`, then deletes
/// itself. A child of `window`; off X11 it never calls.
class FrameExtentsWatch : public QObject, public QAbstractNativeEventFilter {
public:
    FrameExtentsWatch(QWidget& window, std::function<void(const FrameExtents&)> arrived);
    ~FrameExtentsWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& window_;
    std::function<void(const FrameExtents&)> arrived_;
    unsigned long windowId_ = 0;  ///< the X window watched, 0 off X11
    unsigned long atom_ = 0;      ///< _NET_FRAME_EXTENTS on this display
    bool heard_ = false;          ///< the one call is on its way
};

}  // namespace pathedit
