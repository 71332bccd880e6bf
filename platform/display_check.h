// Asked before QApplication exists: which platform plugins Qt will try, in its
// order, and whether any of them can reach a display, since Qt aborts when none can.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pathedit {

/// An environment variable's value, nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

/// The platform plugin names Qt tries, in order, as its application object
/// chooses them from QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY and
/// XDG_SESSION_TYPE; names lower-case, without their ":options".
std::vector<std::string> QtPlatformOrder(const EnvironmentLookup& environment,
                                         const std::string& defaultPlatform = "xcb");

/// Why Qt could start on none of the platforms it will try, in one line, or
/// nullopt when one of them is usable (platforms other than X11 and Wayland
/// are taken as usable once their plugin is installed).
std::optional<std::string> DisplayProblem();

}  // namespace pathedit
