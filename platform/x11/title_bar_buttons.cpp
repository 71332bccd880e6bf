#include "platform/x11/title_bar_buttons.h"

#include <QByteArray>
#include <QWidget>

#include "platform/x11/x11_display.h"

// Xlib last: its macros (None, Bool, Status) would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pathedit {
namespace {

/// A property's raw bytes; empty when it is missing or of another format.
QByteArray readProperty(Display* display, Window window, const char* name, Atom type, int format)
{
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    QByteArray bytes;
    const int status = XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 256,
                                          False, type, &actualType, &actualFormat, &count, &remaining, &data);
    if (status == Success && actualType == type && actualFormat == format && data) {
        // 32-bit items come back as longs, whatever the size of long.
        const std::size_t itemSize = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
        bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count * itemSize));
    }
    if (data) XFree(data);
    return bytes;
}

/// The running window manager's name (EWMH _NET_SUPPORTING_WM_CHECK), if it gives one.
QByteArray windowManagerName(Display* display)
{
    const QByteArray check = readProperty(display, DefaultRootWindow(display),
                                          "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 32);
    if (check.size() < static_cast<qsizetype>(sizeof(long))) return {};
    const auto wm = static_cast<Window>(*reinterpret_cast<const long*>(check.constData()));
    return readProperty(display, wm, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False), 8);
}

}  // namespace

void KeepMinimizeAndMaximizeOff(QWidget& window)
{
    Display* display = QtX11Display();
    if (!display || windowManagerName(display) != "Openbox") return;
    const long types[] = {
        static_cast<long>(XInternAtom(display, "_NET_WM_WINDOW_TYPE_TOOLBAR", False)),
        static_cast<long>(XInternAtom(display, "_NET_WM_WINDOW_TYPE_NORMAL", False)),
    };
    XChangeProperty(display, static_cast<Window>(window.window()->winId()),
                    XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(types), 2);
    XFlush(display);
}

}  // namespace pathedit
