#!/usr/bin/env bash
# Editing that forgives, in a native Wayland session: Ctrl+Z after a drag
# gives back the picture pixel for pixel, Esc mid-drag puts the point back
# and frees the pointer, and the right-click menu opens (never over a drag)
# and its items work.
set -euo pipefail
usage="usage: editing_test.sh PATHEDIT SCREEN_PROBE POINTER_DRIVER"
program=${1:?$usage} screen_probe=${2:?$usage} driver=${3:?$usage}
source "$(dirname "$0")/lib.sh"

key() { pointer key "$1"; }

start_editing

# The menu opens at the click, inside the client area: where the picture has
# nothing, the menu's text shows dark pixels.
menu_x=200 menu_y=250
menu_area=($((menu_x + 4)) $((menu_y + 4)) $((menu_x + 200)) $((menu_y + 90)))
[[ $(probe count "$work/handles.png" "!$kBackground" "${menu_area[@]}") == 0 ]] ||
    fail "the menu's place $menu_x,$menu_y is not empty"
shows_menu() { [[ $(probe count "$1" "<128" "${menu_area[@]}") -gt 40 ]]; }
shows_no_menu() { ! shows_menu "$1"; }
open_menu() {
    move_to "$menu_x" "$menu_y"
    pointer down right
    pointer up right
    await_shot menu "the context menu at $menu_x,$menu_y" shows_menu
}
choose() {  # LETTER: the item with that underlined letter
    key "$1"
    await_shot chosen "the menu to close after '$1'" shows_no_menu
}

# 1. Undo and redo of a drag, by the keys.
p_x=$((tr_x + 60)) p_y=$((tr_y + 45))
press_left_at "$tr_x" "$tr_y"
move_to $((tr_x + 30)) $((tr_y + 20))
move_to "$p_x" "$p_y"
pointer up left
park
await_shot dragged "the dragged handle at $p_x,$p_y" has_handle_at "$p_x" "$p_y"
check_undo_redo_of_drag

# 2. Esc mid-drag: the point goes back and the pointer is free although the
# button is still down: a far move then reaches the screen's corner, and a
# move back by the distance from there lands on the T's bottom-left handle.
press_left_at "$tl_x" "$tl_y"
pointer rel 40 30
await_shot moving "the handle following the drag" has_handle_at $((tl_x + 40)) $((tl_y + 30))
key Escape
await_shot cancelled "Esc: the point back where it was" same_drawing "$work/handles.png"
pointer rel 3000 3000
pointer up left
pointer rel $((client_x + bl_x - (kScreenW - 1))) $((client_y + bl_y - (kScreenH - 1)))
pointer down left
pointer rel 20 20
pointer up left
park
await_shot freed "the bottom-left handle dragged from the screen's corner" has_handle_at $((bl_x + 20)) $((bl_y + 20))
shot after_esc
key ctrl+z
await_shot esc_no_step "Ctrl+Z takes back the last drag, not an Esc" same_drawing "$work/handles.png"
echo "Esc: point back, pointer free with the button down, no step"

# 3. The menu and its items.
open_menu
keep_artifact "$work/menu.png" menu.png
choose r
await_shot menu_redo "the menu's Redo" same_drawing "$work/after_esc.png"
open_menu
choose u
await_shot menu_undo "the menu's Undo" same_drawing "$work/handles.png"
open_menu
choose e
await_shot menu_edit_off "the menu's Edit: handles off" lacks_handles
open_menu
choose e
await_shot menu_edit_on "the menu's Edit: handles on" has_handles
press_left_at "$br_x" "$br_y"
pointer rel 25 25
pointer up left
park
await_shot moved "the bottom-right handle dragged" has_handle_at $((br_x + 25)) $((br_y + 25))
open_menu
choose g
await_shot menu_generate "the menu's Generate: the outline as generated" same_drawing "$work/handles.png"
open_menu
key t  # the dialog, floating over the window, would pass for the menu in a screenshot
dialog_up() { swaymsg -t get_tree | jq -e '.. | objects | select(.name? == "Text and Font")' >/dev/null; }
wait_until "the Text and Font dialog" dialog_up
key Escape
dialog_gone() { ! dialog_up; }
wait_until "the dialog to close on Esc" dialog_gone
await_shot after_dialog "the picture as it was once the dialog is gone" same_drawing "$work/handles.png"
move_to "$menu_x" "$menu_y"
key Menu
await_shot menu_key "the menu on the Menu key" shows_menu
key Escape
await_shot menu_key_closed "the menu closed on Esc" shows_no_menu
echo "menu: Redo, Undo, Edit off and on, Generate, Text and Font (cancelled), the Menu key each did its job"

# 4. No menu over a drag, by its key or a right press, nor on the release of
# the right button that ends the drag.
press_left_at "$bl_x" "$bl_y"
pointer rel 30 30
await_shot held "the handle following the drag" has_handle_at $((bl_x + 30)) $((bl_y + 30))
key Menu
pointer down right
pointer up right
pointer rel 5 5
pointer up left
park
# Edit off and on again: handled after all of the above, and a menu left
# open would have taken the clicks instead.
toggle_edit off settled_off
toggle_edit on settled_on
has_handle_at $((bl_x + 30)) $((bl_y + 30)) "$work/settled_on.png" ||
    fail "the move after the right release still dragged the point"
shows_no_menu "$work/settled_on.png" || fail "a menu is open after the drag"
echo "no menu during a drag, nor on the right release that ended it"

pass "undo and redo by keys and menu, Esc mid-drag frees the pointer, the context menu and its items"
