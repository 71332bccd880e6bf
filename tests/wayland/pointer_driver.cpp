// A user's hands on a Wayland desktop: one virtual pointer and one virtual
// keyboard (US layout), driven by lines on stdin, each answered with "ok"
// once the compositor has taken it.
//   abs X Y W H   move to X,Y of a W x H layout
//   rel DX DY     move by DX,DY (what pointer constraints act on)
//   down B | up B press or release button B: left, right or middle
//   key COMBO     press and release a key with modifiers held: z, ctrl+z,
//                 ctrl+shift+z, Escape, Menu, shift+F10 (xkb key names)
//   hold MODS     hold modifiers (shift, ctrl+shift) for the pointer's
//                 presses and moves that follow, or none; a key lets them go
//   wheel N       N notches of a wheel, down when positive, up when negative
// The keyboard lives as long as the driver: a seat whose only keyboard came
// and went with each key would have the client's keyboard come and go too,
// and lose the keys sent in between.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <time.h>

#include "platform/wayland/wayland_owned.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "virtual-pointer-unstable-v1-client-protocol.h"

namespace {

// evdev codes (linux/input-event-codes.h)
constexpr std::uint32_t kBtnLeft = 0x110, kBtnRight = 0x111, kBtnMiddle = 0x112;

template <class T, auto Destroy>
using Owned = pathedit::WaylandOwned<T, Destroy>;

struct Globals {
    Owned<zwlr_virtual_pointer_manager_v1, zwlr_virtual_pointer_manager_v1_destroy> manager;
    Owned<zwp_virtual_keyboard_manager_v1, zwp_virtual_keyboard_manager_v1_destroy> keyboards;
    Owned<wl_seat, wl_seat_destroy> seat;

    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t)
    {
        auto& self = *static_cast<Globals*>(data);
        if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0 && !self.manager)
            self.manager.reset(static_cast<zwlr_virtual_pointer_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1)));
        else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0 && !self.keyboards)
            self.keyboards.reset(static_cast<zwp_virtual_keyboard_manager_v1*>(
                wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1)));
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

/// A US keymap, handed to the compositor, and the key presses in it.
class Keyboard {
public:
    bool start(zwp_virtual_keyboard_v1* device)
    {
        device_ = device;
        context_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
        const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
        if (context_) keymap_.reset(xkb_keymap_new_from_names(context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        if (!keymap_) return false;
        std::unique_ptr<char, decltype(&std::free)> text(xkb_keymap_get_as_string(keymap_.get(), XKB_KEYMAP_FORMAT_TEXT_V1),
                                                         &std::free);
        if (!text) return false;
        const std::size_t size = std::strlen(text.get()) + 1;
        const int fd = memfd_create("pathedit-keymap", MFD_CLOEXEC);
        if (fd < 0) return false;
        const bool written = write(fd, text.get(), size) == static_cast<ssize_t>(size);
        if (written) zwp_virtual_keyboard_v1_keymap(device_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
        close(fd);  // the request carries its own copy of the descriptor
        return written;
    }

    /// "shift", "ctrl+shift": modifiers held from now on; "none" lets them go.
    bool hold(const std::string& names)
    {
        std::uint32_t mods = 0;
        std::size_t from = 0;
        while (names != "none" && from <= names.size()) {
            const std::size_t plus = std::min(names.find('+', from), names.size());
            const std::uint32_t mod = modifierMask(names.substr(from, plus - from));
            if (!mod) return false;
            mods |= mod;
            from = plus + 1;
        }
        zwp_virtual_keyboard_v1_modifiers(device_, mods, 0, 0, 0);
        return true;
    }

    /// "ctrl+shift+z": the modifiers held around one press and release.
    bool press(const std::string& combo)
    {
        std::uint32_t mods = 0;
        std::size_t from = 0, plus = 0;
        while ((plus = combo.find('+', from)) != std::string::npos && plus + 1 < combo.size()) {
            const std::uint32_t mod = modifierMask(combo.substr(from, plus - from));
            if (!mod) return false;
            mods |= mod;
            from = plus + 1;
        }
        const std::uint32_t code = evdevCode(combo.substr(from));
        if (!code) return false;
        const std::uint32_t t = nowMs();
        zwp_virtual_keyboard_v1_modifiers(device_, mods, 0, 0, 0);
        zwp_virtual_keyboard_v1_key(device_, t, code, WL_KEYBOARD_KEY_STATE_PRESSED);
        zwp_virtual_keyboard_v1_key(device_, t + 1, code, WL_KEYBOARD_KEY_STATE_RELEASED);
        zwp_virtual_keyboard_v1_modifiers(device_, 0, 0, 0, 0);
        return true;
    }

private:
    std::uint32_t modifierMask(const std::string& name) const
    {
        const char* xkb = name == "ctrl" ? XKB_MOD_NAME_CTRL : name == "shift" ? XKB_MOD_NAME_SHIFT
                        : name == "alt"  ? XKB_MOD_NAME_ALT  : nullptr;
        if (!xkb) return 0;
        const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap_.get(), xkb);
        return index == XKB_MOD_INVALID ? 0 : std::uint32_t{1} << index;
    }

    /// The evdev code of the key whose first level gives the named symbol; 0 for none.
    std::uint32_t evdevCode(const std::string& name) const
    {
        const xkb_keysym_t wanted = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
        if (wanted == XKB_KEY_NoSymbol) return 0;
        for (xkb_keycode_t k = xkb_keymap_min_keycode(keymap_.get()); k <= xkb_keymap_max_keycode(keymap_.get()); ++k) {
            const xkb_keysym_t* syms = nullptr;
            const int n = xkb_keymap_key_get_syms_by_level(keymap_.get(), k, 0, 0, &syms);
            for (int i = 0; i < n; ++i)
                if (syms[i] == wanted) return k - 8;  // xkb codes are evdev codes plus 8
        }
        return 0;
    }

    zwp_virtual_keyboard_v1* device_ = nullptr;
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context_{nullptr, &xkb_context_unref};
    std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap_{nullptr, &xkb_keymap_unref};
};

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
    if (!globals.keyboards || !globals.seat) {
        std::fputs("pointer_driver: the compositor offers no zwp_virtual_keyboard_manager_v1 or seat\n", stderr);
        return 2;
    }
    Owned<zwlr_virtual_pointer_v1, zwlr_virtual_pointer_v1_destroy> pointer(
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager.get(), globals.seat.get()));
    Owned<zwp_virtual_keyboard_v1, zwp_virtual_keyboard_v1_destroy> keyboardDevice(
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards.get(), globals.seat.get()));
    Keyboard keyboard;
    if (!keyboard.start(keyboardDevice.get())) {
        std::fputs("pointer_driver: no US keymap could be made (xkb-data)\n", stderr);
        return 2;
    }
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
        } else if (command == "key") {
            std::string combo;
            understood = static_cast<bool>(words >> combo) && keyboard.press(combo);
        } else if (command == "hold") {
            std::string mods;
            understood = static_cast<bool>(words >> mods) && keyboard.hold(mods);
        } else if (command == "wheel") {
            // Notches of a wheel: positive down, negative up, as Wayland counts them.
            int notches = 0;
            understood = static_cast<bool>(words >> notches) && notches != 0;
            if (understood) {
                const std::uint32_t t = nowMs();
                zwlr_virtual_pointer_v1_axis_source(pointer.get(), WL_POINTER_AXIS_SOURCE_WHEEL);
                zwlr_virtual_pointer_v1_axis_discrete(pointer.get(), t, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                                      wl_fixed_from_int(15 * notches), notches);
            }
        } else {
            understood = false;
        }
        if (!understood) {
            std::cout << "error: " << line << std::endl;
            continue;
        }
        if (command != "key" && command != "hold") zwlr_virtual_pointer_v1_frame(pointer.get());
        if (wl_display_roundtrip(display.get()) < 0) {
            std::fputs("pointer_driver: the compositor went away\n", stderr);
            return 2;
        }
        std::cout << "ok" << std::endl;
    }
    return 0;
}
