// What the editor asks of the window it lives in. The window implements it;
// tests use a recording one.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace pathedit {

class EditorHost {
public:
    virtual void invalidate() = 0;                       ///< repaint the whole window
    /// Repaint the client pixels inside r, given in client coordinates over
    /// the whole 32-bit range (most of it lies outside any window).
    virtual void invalidateRect(const TRect& r) = 0;
    /// How far beyond the points of the outline's segments and curves its
    /// painted fill and stroke can change a pixel.
    virtual std::int32_t strokeReach() = 0;
    virtual TRect windowRect() = 0;                      ///< outer rectangle on screen, frame included
    virtual void confinePointer(const TRect& rect) = 0;  ///< keep the pointer inside rect (screen)
    virtual void freePointer() = 0;                      ///< lift any confinement
    /// Whether a selection that is a press's pick alone is drawn as selected;
    /// by default it is drawn as every other point, and changing it repaints nothing.
    virtual bool showsPressPick() { return false; }

protected:
    ~EditorHost() = default;
};

}  // namespace pathedit
