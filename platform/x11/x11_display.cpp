#include "platform/x11/x11_display.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace pathedit {

_XDisplay* QtX11Display()
{
    // The offscreen platform offers the X11 interface too, sometimes with a
    // display of its own for GLX; only xcb windows live on that display.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

}  // namespace pathedit
