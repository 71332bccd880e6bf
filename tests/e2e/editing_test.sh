#!/usr/bin/env bash
# Editing that forgives, on X11 under a window manager: Ctrl+Z after a drag
# gives back the picture pixel for pixel, Esc mid-drag puts the point back
# and frees the pointer, and the right-click menu opens (never over a drag)
# and its items work.
set -euo pipefail
program=${1:?usage: editing_test.sh PATHEDIT SCREEN_PROBE}
screen_probe=${2:?usage: editing_test.sh PATHEDIT SCREEN_PROBE}
source "$(dirname "$0")/lib.sh"

key() { xdotool key "$@"; }
menu_open() { [[ -n $(probe popups "$app_pid") ]]; }
menu_closed() { [[ -z $(probe popups "$app_pid") ]]; }
# Right-clicks at client X,Y and waits for the menu.
open_menu_at() {
    click_at "$1" "$2" 3
    wait_until "the context menu at $1,$2" menu_open
}
# Chooses a menu item by its underlined letter; the menu closes.
choose() {
    key "$1"
    wait_until "the menu to close after '$1'" menu_closed
}

start_editing
# An empty spot of the client area, right of the letters and below the buttons.
read -r _ _ last_r _ _ < <(letters_of handles | tail -n 1)
empty_x=$(((last_r + client_w) / 2)) empty_y=$((client_h - 40))
[[ $(probe pixel "$work/handles.png" "$empty_x" "$empty_y") == "$kBackground" ]] ||
    fail "the spot $empty_x,$empty_y for the menu is not empty"

# 1. Undo and redo of a drag, by the keys.
p_x=$((tr_x + 60)) p_y=$((tr_y + 45))
press_left_at "$tr_x" "$tr_y"
move_to $((tr_x + 30)) $((tr_y + 20))
move_to "$p_x" "$p_y"
settle  # under mutter a release right behind the last move can overtake it
xdotool mouseup 1
await_shot dragged "the dragged handle at $p_x,$p_y" has_handle_at "$p_x" "$p_y"
check_undo_redo_of_drag

# 2. Esc mid-drag: the point goes back, the pointer is free at once although
# the button is still down, and no step is made: Ctrl+Y still redoes the drag.
press_left_at "$tl_x" "$tl_y"
move_to $((tl_x + 50)) $((tl_y + 70))
await_shot moving "the handle following the drag" has_handle_at $((tl_x + 50)) $((tl_y + 70))
[[ $(probe grab) == grabbed ]] || fail "the drag does not hold the pointer"
key Escape
await_shot cancelled "Esc: the point back where it was" same_drawing "$work/handles.png"
[[ $(probe grab) == free ]] || fail "the pointer is still held after Esc"
expect_free 5 5 "after Esc with the left button still down"
move_to $((tl_x + 50)) $((tl_y + 70))
xdotool mouseup 1
settle
shot released
same_drawing "$work/released.png" "$work/handles.png" || fail "the release after Esc moved something"
key ctrl+y
await_shot redo_after_esc "Ctrl+Y: the earlier drag, so Esc made no step" same_drawing "$work/dragged.png"
echo "Esc: point back, pointer free with the button down, no step"

# 3. The menu and its items, each chosen by its underlined letter.
open_menu_at "$empty_x" "$empty_y"
read -r _ m_l m_t m_r m_b < <(probe popups "$app_pid")
import -window root -crop "$((m_r - m_l))x$((m_b - m_t))+$m_l+$m_t" +repage "$work/menu.png"
keep_artifact "$work/menu.png" menu.png
((m_l >= client_x + empty_x - 1 && m_t >= client_y + empty_y - 1 || m_b <= client_y + empty_y + 1)) ||
    fail "the menu at $m_l,$m_t,$m_r,$m_b is not at the click"
choose u
await_shot menu_undo "the menu's Undo" same_drawing "$work/handles.png"
open_menu_at "$empty_x" "$empty_y"
choose r
await_shot menu_redo "the menu's Redo" same_drawing "$work/dragged.png"
open_menu_at "$empty_x" "$empty_y"
choose e
await_shot menu_edit_off "the menu's Edit: handles off" lacks_handles
open_menu_at "$empty_x" "$empty_y"
choose e
await_shot menu_edit_on "the menu's Edit: handles on" has_handles
open_menu_at "$empty_x" "$empty_y"
choose g
await_shot menu_generate "the menu's Generate: the outline as generated" same_drawing "$work/handles.png"
open_menu_at "$empty_x" "$empty_y"
choose t
dialog_up() { xdotool search --onlyvisible --name '^Text and Font$' >/dev/null 2>&1; }
wait_until "the Text and Font dialog" dialog_up
key Escape
dialog_gone() { ! dialog_up; }
wait_until "the dialog to close on Esc" dialog_gone
shot after_dialog
same_drawing "$work/after_dialog.png" "$work/handles.png" || fail "cancelling the dialog changed the picture"
echo "menu: Undo, Redo, Edit off and on, Generate, Text and Font (cancelled) each did its job"

# The keyboard's ways to the menu.
for keys in Menu shift+F10; do
    move_to "$empty_x" "$empty_y"
    key "$keys"
    wait_until "the menu on $keys" menu_open
    key Escape
    wait_until "the menu to close on Esc" menu_closed
done

# 4. No menu over a drag: not by its keys, not on a right press, not on the
# release of the right button that ends the drag.
press_left_at "$bl_x" "$bl_y"
move_to $((bl_x + 30)) $((bl_y + 30))
await_shot held "the handle following the drag" has_handle_at $((bl_x + 30)) $((bl_y + 30))
for keys in Menu shift+F10 ctrl+z; do
    key "$keys"
    settle
    menu_closed || fail "the menu opened on $keys during a drag"
done
shot held_keys
same_drawing "$work/held_keys.png" "$work/held.png" || fail "a key changed the picture during the drag"
xdotool mousedown 3
settle
menu_closed || fail "the menu opened on a right press during a drag"
xdotool mouseup 3
await_free "the right release ended the drag"
settle
menu_closed || fail "the menu opened on the right release that ended a drag"
xdotool mouseup 1
echo "no menu and no key during a drag, nor a menu on the right release that ended it"

pass "undo and redo by keys and menu, Esc mid-drag, the context menu and its items"
