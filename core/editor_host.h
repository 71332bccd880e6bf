// What the editor asks of the window it lives in. The window implements it;
// tests use a recording one.
#pragma once

#include "platform/types.h"

namespace pathedit {

class EditorHost {
public:
    virtual void invalidate() = 0;                       ///< repaint the whole window
    virtual TRect windowRect() = 0;                      ///< outer rectangle on screen, frame included
    virtual void confinePointer(const TRect& rect) = 0;  ///< keep the pointer inside rect (screen)
    virtual void freePointer() = 0;                      ///< lift any confinement

protected:
    ~EditorHost() = default;
};

}  // namespace pathedit
