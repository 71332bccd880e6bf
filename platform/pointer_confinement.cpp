#include "platform/pointer_confinement.h"

#include <QGuiApplication>

#include "platform/wayland/wayland_pointer_confinement.h"
#include "platform/x11/pointer_confinement.h"

namespace pathedit {

namespace {

// Offscreen, VNC and the like have no pointer of their own to hold.
class NoPointerConfinement final : public PointerConfinement {
public:
    bool confine(const TRect&) override { return false; }
    void free() override {}
    bool active() const override { return false; }
};

}  // namespace

std::unique_ptr<PointerConfinement> MakePointerConfinement(QWidget& window)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return std::make_unique<X11PointerConfinement>(window);
    // "wayland", "wayland-egl" and the other Wayland plugins share one connection type.
    if (platform.startsWith(QLatin1String("wayland")))
        return std::make_unique<WaylandPointerConfinement>(window);
    return std::make_unique<NoPointerConfinement>();
}

}  // namespace pathedit
