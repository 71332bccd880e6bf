#include "platform/wayland/wayland_pointer_confinement.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <wayland-client.h>

#include "platform/wayland/wayland_owned.h"
#include "pointer-constraints-unstable-v1-client-protocol.h"

namespace pathedit {

namespace {

template <class T, auto Destroy>
using Owned = WaylandOwned<T, Destroy>;

void destroyWrapper(wl_display* wrapper) { wl_proxy_wrapper_destroy(wrapper); }

void destroySeat(wl_seat* seat)
{
    if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION)
        wl_seat_release(seat);
    else
        wl_seat_destroy(seat);
}

void destroyPointer(wl_pointer* pointer)
{
    if (wl_pointer_get_version(pointer) >= WL_POINTER_RELEASE_SINCE_VERSION)
        wl_pointer_release(pointer);
    else
        wl_pointer_destroy(pointer);
}

void* nativeResource(const char* name)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? native->nativeResourceForIntegration(name) : nullptr;
}

}  // namespace

// Our objects live on a queue of their own, so that Qt never dispatches
// their events and our round trips never run Qt's handlers.
struct WaylandPointerConfinement::Connection {
    wl_display* display = nullptr;  ///< Qt's, not ours to close
    Owned<wl_event_queue, wl_event_queue_destroy> queue;
    Owned<wl_display, destroyWrapper> wrapper;  ///< the display, as seen from our queue
    Owned<wl_registry, wl_registry_destroy> registry;
    Owned<zwp_pointer_constraints_v1, zwp_pointer_constraints_v1_destroy> constraints;
    Owned<wl_seat, destroySeat> seat;
    std::uint32_t capabilities = 0;

    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version)
    {
        auto& self = *static_cast<Connection*>(data);
        if (std::strcmp(interface, zwp_pointer_constraints_v1_interface.name) == 0 && !self.constraints) {
            self.constraints.reset(static_cast<zwp_pointer_constraints_v1*>(
                wl_registry_bind(registry, name, &zwp_pointer_constraints_v1_interface, 1)));
        } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self.seat) {
            // The first seat is the one Qt's pointer belongs to on a one-seat desktop.
            const std::uint32_t bound = std::min<std::uint32_t>(version, WL_SEAT_RELEASE_SINCE_VERSION);
            self.seat.reset(static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, bound)));
            wl_seat_add_listener(self.seat.get(), &kSeatListener, &self);
        }
    }
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}
    static void seatCapabilities(void* data, wl_seat*, std::uint32_t capabilities)
    {
        static_cast<Connection*>(data)->capabilities = capabilities;
    }
    static void seatName(void*, wl_seat*, const char*) {}

    static constexpr wl_registry_listener kRegistryListener{global, globalRemove};
    static constexpr wl_seat_listener kSeatListener{seatCapabilities, seatName};
};

// A confinement needs a pointer object of the seat; ours exists only for the
// drag, so the events the compositor sends it never pile up between drags.
struct WaylandPointerConfinement::Confinement {
    Owned<wl_pointer, destroyPointer> pointer;
    Owned<zwp_confined_pointer_v1, zwp_confined_pointer_v1_destroy> confined;
};

WaylandPointerConfinement::WaylandPointerConfinement(QWidget& window) : window_(window) {}

WaylandPointerConfinement::~WaylandPointerConfinement() { free(); }

WaylandPointerConfinement::Connection* WaylandPointerConfinement::connection()
{
    if (looked_up_)
        return connection_.get();
    looked_up_ = true;
    auto* display = static_cast<wl_display*>(nativeResource("wl_display"));
    if (!display)
        return nullptr;
    auto c = std::make_unique<Connection>();
    c->display = display;
    c->queue.reset(wl_display_create_queue(display));
    c->wrapper.reset(static_cast<wl_display*>(wl_proxy_create_wrapper(display)));
    if (!c->queue || !c->wrapper)
        return nullptr;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(c->wrapper.get()), c->queue.get());
    c->registry.reset(wl_display_get_registry(c->wrapper.get()));
    wl_registry_add_listener(c->registry.get(), &Connection::kRegistryListener, c.get());
    // The first trip brings the globals, the second the seat's capabilities.
    if (wl_display_roundtrip_queue(display, c->queue.get()) < 0 ||
        wl_display_roundtrip_queue(display, c->queue.get()) < 0)
        return nullptr;
    if (!c->constraints || !c->seat)
        return nullptr;
    connection_ = std::move(c);
    return connection_.get();
}

bool WaylandPointerConfinement::confine(const TRect&)
{
    free();
    // Only a window on screen has a surface; asking one that is not would
    // create a platform window behind the caller's back.
    QWidget* topLevel = window_.window();
    QWindow* handle = topLevel->windowHandle();
    if (!topLevel->isVisible() || !handle || !handle->handle())
        return false;
    Connection* c = connection();
    if (!c)
        return false;
    // Events Qt's reader has already queued for us (seat changes) are handled now.
    if (wl_display_dispatch_queue_pending(c->display, c->queue.get()) < 0)
        return false;
    if (!(c->capabilities & WL_SEAT_CAPABILITY_POINTER))
        return false;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", handle));
    if (!surface)
        return false;

    auto held = std::make_unique<Confinement>();
    held->pointer.reset(wl_seat_get_pointer(c->seat.get()));
    // No region: the whole surface, which holds Qt's own decoration where it draws one.
    held->confined.reset(zwp_pointer_constraints_v1_confine_pointer(
        c->constraints.get(), surface, held->pointer.get(), nullptr,
        ZWP_POINTER_CONSTRAINTS_V1_LIFETIME_ONESHOT));
    if (!held->pointer || !held->confined)
        return false;
    // The press that asked for this is already with the compositor; the
    // confinement must follow it now, not with Qt's next frame.
    wl_display_flush(c->display);
    held_ = std::move(held);
    return true;
}

void WaylandPointerConfinement::free()
{
    if (!held_)
        return;
    held_.reset();  // the constraint goes before the pointer it was made for
    if (connection_) {
        wl_display_flush(connection_->display);
        // Drops what the compositor sent the pointer object during the drag.
        wl_display_dispatch_queue_pending(connection_->display, connection_->queue.get());
    }
}

bool WaylandPointerConfinement::active() const { return held_ != nullptr; }

}  // namespace pathedit
