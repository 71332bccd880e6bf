// Asked before QApplication exists: which platform plugins Qt will try, in its
// order, and which of them can start, since Qt aborts when the one it tries cannot.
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

/// The platform entries Qt tries, in the same order, as given: the name with
/// any ":options", for Qt's -platform option.
std::vector<std::string> QtPlatformEntries(const EnvironmentLookup& environment,
                                           const std::string& defaultPlatform = "xcb");

/// The first platform of Qt's order that is shown to start, or why none is.
struct PlatformChoice {
    std::string platform;  ///< as Qt's -platform option takes it; empty when none
    std::string problem;   ///< one line, when none is shown to start
};

/// Walks Qt's order: X11 and Wayland count once their display answers,
/// offscreen, minimal and vnc need none; any other platform cannot be shown
/// to start before Qt tries it (and Qt aborts where it fails), so it is passed
/// over. Every platform needs its plugin installed.
PlatformChoice ChoosePlatform();

/// ChoosePlatform's problem, or nullopt when a platform is shown to start.
std::optional<std::string> DisplayProblem();

}  // namespace pathedit
