#include "platform/x11/display_check.h"

#include <cstdlib>
#include <string_view>

#include <X11/Xlib.h>

namespace pathedit {

std::optional<std::string> X11DisplayProblem()
{
    // Qt picks xcb by default on this desktop; any other named platform
    // (offscreen, wayland, vnc) never touches the X display.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && !std::string_view(platform).starts_with("xcb"))
        return std::nullopt;

    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return std::string("cannot open the display: DISPLAY is not set");
    Display* display = XOpenDisplay(name);
    if (!display)
        return "cannot open display '" + std::string(name) + "'";
    XCloseDisplay(display);
    return std::nullopt;
}

}  // namespace pathedit
