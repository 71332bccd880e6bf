// Asked before QApplication exists: Qt's Wayland plugin gives up when it cannot
// reach the compositor, so the program checks first and can explain why.
#pragma once

#include <optional>
#include <string>

namespace pathedit {

/// Why no Wayland compositor can be reached the way Qt's plugin reaches one
/// (WAYLAND_SOCKET, else WAYLAND_DISPLAY or wayland-0), or nullopt when one can.
std::optional<std::string> WaylandDisplayProblem();

}  // namespace pathedit
