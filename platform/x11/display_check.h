// Asked before QApplication exists: Qt's xcb plugin aborts when it cannot
// reach the display, so the program checks first and exits with a message.
#pragma once

#include <optional>
#include <string>

namespace pathedit {

/// Before the application object exists: why the X display named by DISPLAY
/// cannot be used, or nullopt when it can.
std::optional<std::string> X11DisplayProblem();

}  // namespace pathedit
