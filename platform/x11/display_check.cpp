/*
 * Tries a short-lived Xlib connection to the display that DISPLAY names and returns a message on
 * failure; an unset and an empty DISPLAY count alike.
 */
#include "platform/x11/display_check.h"

#include <cstdlib>

#include <X11/Xlib.h>

namespace pathedit {

std::optional<std::string> X11DisplayProblem()
{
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
