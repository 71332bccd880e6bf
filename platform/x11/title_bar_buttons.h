// Keeping minimise and maximise off the title bar where the window manager
// ignores the standard request for that.
#pragma once

class QWidget;

namespace pathedit {

/// Qt already asks through the Motif hints for a title bar without minimise
/// and maximise. Openbox ignores those two bits by design and drops the
/// buttons only from toolbar windows, so under Openbox the not-yet-mapped
/// `window` is announced as a toolbar first, normal second; a lone toolbar
/// window there still takes focus and cycles like a normal one. Elsewhere,
/// and off X11, this does nothing.
void KeepMinimizeAndMaximizeOff(QWidget& window);

}  // namespace pathedit
