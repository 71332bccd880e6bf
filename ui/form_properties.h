// The form definition's window properties that Qt widgets have no direct
// counterpart for: the window colour, the font's pixel height, charset and
// colour, the title-bar icons and the first placement.
#pragma once

#include <QWidget>

#include "platform/canvas.h"
#include "platform/types.h"

namespace pathedit {

struct FormProperties {
    TColor color = clBtnFace;        ///< background, erased before each repaint
    TFont font;                      ///< name, height in pixels, charset, colour
    Qt::WindowFlags windowFlags = Qt::Window;
    bool centerOnScreen = false;
};

/// Reads them from the dynamic properties the loaded form carries.
FormProperties ReadFormProperties(const QWidget& form);

/// Font in pixels for the form and its children, title-bar icons, palette.
void ApplyFormProperties(QWidget& form, const FormProperties& p);

}  // namespace pathedit
