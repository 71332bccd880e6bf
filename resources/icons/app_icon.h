// The application icon, built from the images that pathedit_icon_generator
// draws and pathedit_icons embeds raw under :/icons.
#pragma once

#include <array>

#include <QIcon>

namespace pathedit {

/// The square sizes the icon ships in, smallest first (pathedit-<size>.png,
/// embedded as pathedit-<size>.argb32).
inline constexpr std::array<int, 5> kAppIconSizes{16, 24, 32, 48, 256};

/// The icon with one image per size in kAppIconSizes; a size whose embedded
/// image cannot be read is left out, with a warning.
QIcon AppIcon();

}  // namespace pathedit
