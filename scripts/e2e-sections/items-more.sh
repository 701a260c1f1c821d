# The Menu Items window in the larger looks (twice the scale, a 12 pt
# desktop font): on screen whole, nothing cut; the chooser of installed
# applications by name and icon; pins moved with Ctrl+Up and Ctrl+Down,
# put back with Edit ▸ Undo, and kept over a restart.

# "left top width height" of the window's frame, as the window manager placed it.
items_frame() {
  xwininfo -id "$(found_window "Menu Items" items_window)" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }'
}
# The tray menu logs its rows in the program's points; at twice the scale
# the screen's pixels are twice that.
items_open_from_tray() { # look [scale factor]
  local factor=${2:-1} x y width height flags
  open_menu
  wait_for 100 menu_has_row "Organize Menu…" || fail "no Organize Menu… row; the rows: $(menu_titles)"
  read -r x y width height flags <<<"$(menu_row "Organize Menu…")"
  xdotool mousemove "$(((x + width / 2) * factor))" "$(((y + height / 2) * factor))" click 1
  items_await_window "Organize Menu… ($1)"
}

# The window in a larger look, Beta selected: on the screen, wide enough for
# its content, every button of the inspector and the action bar inside it.
items_large_look() { # scale|font
  status_menu_home
  start_vantrel_large "$1" "items-$1"
  wait_for 150 tray_icon_ready || fail "no tray icon in the $1 look"
  if [ "$1" = scale ]; then items_open_from_tray "$1" 2; else items_open_from_tray "$1"; fi
  local left top width height screen_w screen_h items inspector
  # Beta, the first pin, selected by the keyboard: the inspector shows its
  # label field and the Exclude button. Its upper part, right of the list,
  # shows the selection (the name), and no button the mouse may be over.
  items=$(items_window)
  read -r left top width height <<<"$(items_frame)"
  inspector="$((width / 2))x$((height / 4))+$((width / 2))+$((height / 8))"
  window_picture "$items" "$work/items-inspector.png" "$inspector" || fail "no picture of Menu Items in the $1 look"
  keys_to "$items" "Menu Items" --clearmodifiers Tab Down Up
  await_change "$items" "$work/items-inspector.png" "Tab, Down and Up showed no pin in the inspector in the $1 look" "$inspector"
  items_shot "items-large-$1"
  read -r left top width height <<<"$(items_frame)"
  read -r screen_w screen_h <<<"$(xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print s[1], s[2] }')"
  [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + width)) -le "$screen_w" ] && [ $((top + height)) -le "$screen_h" ] \
    || fail "Menu Items ($width x $height at $left,$top) is not whole on the $screen_w x $screen_h screen in the $1 look"
  # The inspector's controls end inside the window: its right edge, 20
  # points in, is the window's background, not a cut field.
  local edge
  edge=$(convert "$out/items-large-$1.png" -crop "4x$((height / 2))+$((width - 4))+$((height / 4))" -unique-colors -format '%k' info:)
  [ "$edge" -eq 1 ] || fail "something reaches the right edge of Menu Items in the $1 look ($edge colours there); screenshot in $out/items-large-$1.png"
  echo "e2e: Menu Items in the $1 look is $width x $height at $left,$top on a $screen_w x $screen_h screen; screenshot in $out/items-large-$1.png"
  terminate_vantrel
}

section_items_large() {
  items_large_look scale
  items_large_look font
}
sections+=(items-large)

# Installed applications by their names and icons; the chosen one is pinned.
# Moves by the keyboard, undone from the Edit menu, kept after a restart.
chooser_window() { desktop_search --onlyvisible --name '^Choose Applications$' | head -n 1; }
chooser_shown() { [ -n "$(chooser_window)" ]; }
chooser_gone() { [ -z "$(chooser_window)" ]; }
# Whether the chooser's list holds one row: below its first row the list is
# blank, all of one colour.
chooser_one_row() { # chooser window
  local left top width height
  read -r left top width height <<<"$(window_geometry "$1")"
  window_picture "$1" "$work/chooser-rows.png" "$((width - 40))x$((height - 170))+20+100" &&
    [ "$(identify -format %k "$work/chooser-rows.png")" -eq 1 ]
}
section_items_keys() {
  status_menu_home
  items_content_height=440
  start_vantrel items-keys
  wait_for 150 tray_icon_ready || fail "no tray icon for the Menu Items keys"
  items_open_from_tray keys
  local rows before items chooser
  items=$(items_window)
  items_list_picture
  items_add_menu 1
  wait_for 100 chooser_shown || fail "Choose Applications… opened no chooser"
  chooser=$(chooser_window)
  await_focus "$chooser" "Choose Applications"
  shot items-chooser
  echo "e2e: the chooser lists the installed applications by name and icon; screenshot in $out/items-chooser.png"
  chooser_one_row "$chooser" && fail "the chooser lists one application or none before a search; screenshot in $out/items-chooser.png"
  type_to "$chooser" "Choose Applications" "Gamma" 30
  wait_for 50 chooser_one_row "$chooser" || fail "typing Gamma did not narrow the chooser to one application"
  shot items-chooser-filtered
  keys_to "$chooser" "Choose Applications" Return
  wait_for 100 chooser_gone || fail "the chooser did not close on Return"
  items_list_changed "the pinned list shows no row for Gamma, chosen in the chooser"
  rows=$(tray_rows)
  [[ "$rows" == "Beta|pinned|big|Gamma|"* ]] || fail "Gamma chosen by its name is not pinned last; the tray rows: $rows"
  echo "e2e: Gamma, chosen by its name in the chooser, is pinned"

  # Gamma (row 3) up twice by Ctrl+Up, Beta (row 0) down once by Ctrl+Down;
  # the selection goes along with the row moved.
  focus_window "$items" "Menu Items"
  items_click 150 "$(items_row_y 3)"
  items_await_selected 3 "a click on Gamma's row did not select it"
  keys_to "$items" "Menu Items" --clearmodifiers ctrl+Up
  items_await_selected 2 "Ctrl+Up did not move Gamma up to the third row"
  keys_to "$items" "Menu Items" --clearmodifiers ctrl+Up
  items_await_selected 1 "Ctrl+Up did not move Gamma up to the second row"
  rows=$(tray_rows)
  [[ "$rows" == "Beta|Gamma|pinned|big|"* ]] || fail "Ctrl+Up did not move Gamma up twice; the tray rows: $rows"
  focus_window "$items" "Menu Items"
  items_click 150 "$(items_row_y 0)"
  items_await_selected 0 "a click on Beta's row did not select it"
  keys_to "$items" "Menu Items" --clearmodifiers ctrl+Down
  items_await_selected 1 "Ctrl+Down did not move Beta down to the second row"
  items_shot items-moved
  rows=$(tray_rows)
  [[ "$rows" == "Gamma|Beta|pinned|big|"* ]] || fail "Ctrl+Down did not move Beta below Gamma; the tray rows: $rows"
  echo "e2e: Ctrl+Up and Ctrl+Down moved the pins; screenshot in $out/items-moved.png"

  # Edit ▸ Undo (Ctrl+Z) puts Beta back above Gamma.
  focus_window "$items" "Menu Items"
  items_list_picture
  keys_to "$items" "Menu Items" --clearmodifiers ctrl+z
  items_list_changed "Ctrl+Z left the pinned list as it was"
  before=$(tray_rows)
  [[ "$before" == "Beta|Gamma|pinned|big|"* ]] || fail "Undo did not put Beta back; the tray rows: $before"
  echo "e2e: Edit ▸ Undo put the last move back"

  terminate_vantrel
  start_vantrel items-keys-again
  wait_for 150 tray_icon_ready || fail "no tray icon after the restart"
  rows=$(tray_rows)
  [[ "$rows" == "Beta|Gamma|pinned|big|"* ]] || fail "the restart lost the moved order; the tray rows: $rows"
  echo "e2e: after a restart the tray menu keeps the order the keys made"
  terminate_vantrel
}
sections+=(items-keys)
