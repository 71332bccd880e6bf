// Qt's own Xlib connection, shared by the X11 helpers so that grabs and
// properties belong to the client that owns the window. Xlib-free on purpose.
#pragma once

struct _XDisplay;

namespace pathedit {

/// Qt's Xlib display when the application runs on xcb, otherwise nullptr.
_XDisplay* QtX11Display();

}  // namespace pathedit
