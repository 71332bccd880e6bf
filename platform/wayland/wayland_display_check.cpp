#include "platform/wayland/wayland_display_check.h"

#include <cstdlib>

#include <wayland-client.h>

namespace pathedit {

std::optional<std::string> WaylandDisplayProblem()
{
    // A socket handed down by the compositor can be connected only once, and
    // that one connection belongs to Qt.
    if (const char* socket = std::getenv("WAYLAND_SOCKET"); socket && *socket)
        return std::nullopt;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        const char* name = std::getenv("WAYLAND_DISPLAY");
        return "cannot connect to the Wayland display '" +
               std::string(name && *name ? name : "wayland-0") + "'";
    }
    wl_display_disconnect(display);
    return std::nullopt;
}

}  // namespace pathedit
