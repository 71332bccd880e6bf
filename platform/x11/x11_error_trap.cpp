#include "platform/x11/x11_error_trap.h"

#include <X11/Xlib.h>

namespace pathedit {
namespace {

// Xlib's handler is process-wide; traps are only set on the GUI thread and
// never nest, so one slot each is enough.
int gFirstError = 0;
XErrorHandler gPrevious = nullptr;

int RecordError(Display*, XErrorEvent* event)
{
    if (gFirstError == 0)
        gFirstError = event->error_code;
    return 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(_XDisplay* display) : display_(display)
{
    XSync(display_, False);  // errors of earlier requests are not ours
    gFirstError = 0;
    gPrevious = XSetErrorHandler(RecordError);
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSync(display_, False);
    XSetErrorHandler(gPrevious);
}

int X11ErrorTrap::sync()
{
    XSync(display_, False);
    return gFirstError;
}

}  // namespace pathedit
