// Enter and Return on the window's push buttons: a plain window gives them
// only Space, while the desktops the form comes from press a focused button
// on Enter too.
#pragma once

class QAbstractButton;

namespace pathedit {

/// Makes Enter, Return and the keypad's Enter click `button` while it has the
/// focus, once per press of the key; the filter doing it is a child of the button.
void ClickOnEnter(QAbstractButton& button);

}  // namespace pathedit
