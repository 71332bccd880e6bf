// A user's hand on a Wayland desktop: one virtual pointer device, driven by
// lines on stdin, each answered with "ok" once the compositor has taken it.
//   abs X Y W H   move to X,Y of a W x H layout
//   rel DX DY     move by DX,DY (what pointer constraints act on)
//   down B | up B press or release button B: left, right or middle
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <time.h>

#include "platform/wayland/wayland_owned.h"
#include "virtual-pointer-unstable-v1-client-protocol.h"

namespace {

// evdev codes (linux/input-event-codes.h)
constexpr std::uint32_t kBtnLeft = 0x110, kBtnRight = 0x111, kBtnMiddle = 0x112;

template <class T, auto Destroy>
using Owned = pathedit::WaylandOwned<T, Destroy>;

struct Globals {
    Owned<zwlr_virtual_pointer_manager_v1, zwlr_virtual_pointer_manager_v1_destroy> manager;
    Owned<wl_seat, wl_seat_destroy> seat;

    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t)
    {
        auto& self = *static_cast<Globals*>(data);
        if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0 && !self.manager)
            self.manager.reset(static_cast<zwlr_virtual_pointer_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1)));
        else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self.seat)
            self.seat.reset(static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1)));
    }
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}
};
constexpr wl_registry_listener kRegistryListener{Globals::global, Globals::globalRemove};

std::uint32_t nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

bool buttonCode(const std::string& name, std::uint32_t& code)
{
    if (name == "left") code = kBtnLeft;
    else if (name == "right") code = kBtnRight;
    else if (name == "middle") code = kBtnMiddle;
    else return false;
    return true;
}

}  // namespace

int main()
{
    Owned<wl_display, wl_display_disconnect> display(wl_display_connect(nullptr));
    if (!display) {
        std::fputs("pointer_driver: cannot connect to the Wayland display\n", stderr);
        return 2;
    }
    Globals globals;
    Owned<wl_registry, wl_registry_destroy> registry(wl_display_get_registry(display.get()));
    wl_registry_add_listener(registry.get(), &kRegistryListener, &globals);
    wl_display_roundtrip(display.get());
    if (!globals.manager) {
        std::fputs("pointer_driver: the compositor offers no zwlr_virtual_pointer_manager_v1\n", stderr);
        return 2;
    }
    Owned<zwlr_virtual_pointer_v1, zwlr_virtual_pointer_v1_destroy> pointer(
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager.get(), globals.seat.get()));
    wl_display_roundtrip(display.get());
    std::cout << "ready" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        bool understood = true;
        if (command == "abs") {
            std::uint32_t x = 0, y = 0, w = 0, h = 0;
            understood = static_cast<bool>(words >> x >> y >> w >> h) && w > 0 && h > 0;
            if (understood) zwlr_virtual_pointer_v1_motion_absolute(pointer.get(), nowMs(), x, y, w, h);
        } else if (command == "rel") {
            double dx = 0, dy = 0;
            understood = static_cast<bool>(words >> dx >> dy);
            if (understood)
                zwlr_virtual_pointer_v1_motion(pointer.get(), nowMs(), wl_fixed_from_double(dx),
                                               wl_fixed_from_double(dy));
        } else if (command == "down" || command == "up") {
            std::string name;
            std::uint32_t code = 0;
            understood = static_cast<bool>(words >> name) && buttonCode(name, code);
            if (understood)
                zwlr_virtual_pointer_v1_button(pointer.get(), nowMs(), code,
                                               command == "down" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                                 : WL_POINTER_BUTTON_STATE_RELEASED);
        } else {
            understood = false;
        }
        if (!understood) {
            std::cout << "error: " << line << std::endl;
            continue;
        }
        zwlr_virtual_pointer_v1_frame(pointer.get());
        if (wl_display_roundtrip(display.get()) < 0) {
            std::fputs("pointer_driver: the compositor went away\n", stderr);
            return 2;
        }
        std::cout << "ok" << std::endl;
    }
    return 0;
}
