# The list windows in a larger look and with a highlighted icon: Import Menu
# at twice the scale and with a 12 pt desktop font, each time wholly on the
# screen with its action bar in view; the Processes window with the row of
# an application whose icon is blue selected, the icon still plain to see.

# Clicks a row of the tray menu at twice the scale: the menu log gives
# points, xdotool wants pixels.
lists_menu_click_2x() { # title
  local x y width height flags
  wait_for 100 menu_has_row "$1" || fail "no row \"$1\" in the menu; its rows: $(menu_titles)"
  read -r x y width height flags <<<"$(menu_row "$1")"
  xdotool mousemove "$((2 * (x + width / 2)))" "$((2 * (y + height / 2)))" click 1
}

# Import Menu opened from the Menu Items window, a file read so the preview
# shows; the window must lie on the screen, its action bar too.
lists_import_large() { # scale|font
  local look=$1 items left top width height screen_w screen_h
  status_menu_home
  start_vantrel_large "$look" "lists-import-$look"
  wait_for 150 tray_icon_ready || fail "no tray icon at the $look look"
  open_menu
  if [ "$look" = scale ]; then lists_menu_click_2x "Organize Menu…"; else menu_click "Organize Menu…"; fi
  wait_for 100 window_of "Menu Items" || fail "Organize Menu… opened no Menu Items window at the $look look"
  items=$(window_of "Menu Items")
  import_from_file_menu "$items"
  import_config "$work/lists-import.json" e2e-alpha "" e2e-gamma "Game"
  local window panel preview
  window=$(found_window "Import Menu" import_window)
  focus_window "$window" "Import Menu"
  # The preview shows in the upper half, above the action bar at any look.
  read -r left top width height <<<"$(import_geometry)"
  preview="${width}x$((height / 2))+0+0"
  window_picture "$window" "$work/import-before.png" "$preview" || fail "no picture of the Import Menu window"
  lists_import_choose "$look"
  wait_for 100 import_panel || fail "Choose File… opened no panel at the $look look"
  panel=$(import_panel)
  panel_take "$panel" "open panel" "$work/lists-import.json" import_panel_gone \
    || fail "the open panel did not take the path at the $look look"
  await_change "$window" "$work/import-before.png" "the Import Menu window shows no preview at the $look look" "$preview"
  import_shot "lists-import-$look"
  read -r left top width height <<<"$(import_geometry)"
  read -r screen_w screen_h <<<"$(xdpyinfo | awk '/dimensions:/ { split($2, s, "x"); print s[1], s[2] }')"
  echo "e2e: Import Menu at the $look look: ${width}x$height at $left,$top on a ${screen_w}x$screen_h screen"
  [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ $((left + width)) -le "$screen_w" ] && [ $((top + height)) -le "$screen_h" ] ||
    fail "Import Menu at the $look look reaches past the screen: ${width}x$height at $left,$top"
  lists_check_action_bar "$look"
  echo "e2e: Import Menu at the $look look lies on the screen, its action bar in view; screenshot in $out/lists-import-$look.png"
  keys_to "$window" "Import Menu" Escape
  wait_for 100 import_window_gone || fail "Escape did not close Import Menu at the $look look"
  terminate_vantrel
}

# Clicks Choose File…, the first segment of the action bar: 20 points in,
# at least 112 wide, its bar ending 20 points above the bottom edge.
lists_import_choose() { # scale|font
  local left top width height factor=1
  [ "$1" != scale ] || factor=2
  read -r left top width height <<<"$(import_geometry)"
  xdotool mousemove "$((left + factor * 40))" "$((top + height - factor * 32))" click 1
}

# The action bar's captions, read off the screenshot's bottom band: the
# band holds dark text on the window's background, which an off-screen or
# clipped bar would not.
lists_check_action_bar() { # look
  local shot=$out/lists-import-$1.png band dark
  band=$out/lists-import-$1-bar.png
  convert "$shot" -gravity South -crop "100%x12%+0+0" +repage "$band" || fail "no crop of $shot"
  dark=$(convert "$band" -colorspace Gray -threshold 40% -negate -format '%[fx:round(mean*w*h)]' info:)
  [ "$dark" -gt 150 ] || fail "the bottom of Import Menu at the $1 look shows no action bar ($dark dark pixels); $band"
}

section_lists_looks() {
  lists_import_large scale
  fresh_home
  lists_import_large font
  fresh_home
  lists_processes_blue_icon
}

# A fixture application whose desktop entry has a blue icon; its row
# selected in the Processes window.
lists_processes_blue_icon() {
  local apps=$XDG_DATA_HOME/applications bluey x y width height blue light
  status_menu_home
  convert -size 48x48 xc:'#2f6fd0' "$work/bluey.png"
  printf '[Desktop Entry]\nType=Application\nName=Bluey\nIcon=%s\nExec=%s --wm-class E2eBluey%s --title Bluey-Window\nStartupWMClass=E2eBluey%s\n' \
    "$work/bluey.png" "$fixture" "$tag" "$tag" >"$apps/e2e-bluey.desktop"
  update-desktop-database "$apps" >/dev/null 2>&1 || true
  start_fixture bluey Bluey
  export VANTREL_PROCESS_LIST_LOG=$process_log
  rm -f "$process_log"
  start_vantrel lists-blue
  wait_for 150 tray_icon_ready || fail "no tray icon for the blue icon run"
  open_menu
  menu_click "Processes…"
  wait_for 100 window_of Processes || fail "Processes… opened no window"
  processes_window=$(window_of Processes)
  wait_for 50 list_blocks_more_than 0 || fail "the Processes window lists nothing"
  wait_for 100 list_has_pid "$bluey" || fail "Bluey is not in the Processes window"
  await_placed "$processes_window" Processes
  read -r x y width height <<<"$(list_row_of "$bluey")"
  xdotool mousemove "$((x + 200))" "$((y + height / 2))" click 1
  xdotool mousemove 5 5
  # The row where the list has it now, past its icon: mostly the highlight's blue.
  bluey_selected() {
    read -r x y width height <<<"$(list_row_of "$bluey")"
    [ -n "$height" ] && import -window root -crop "160x${height}+$((x + 40))+${y}" +repage "$work/bluey-row.png" 2>/dev/null &&
      [ "$(convert "$work/bluey-row.png" -fx 'b - r > 0.25 ? 1 : 0' -format '%[fx:round(100 * mean)]' info:)" -ge 50 ]
  }
  wait_for 100 bluey_selected || fail "a click on Bluey's row did not select it"
  sleep 0.3
  import -window "$processes_window" "$out/lists-processes-blue.png" || fail "no screenshot of Processes"
  read -r x y width height <<<"$(list_row_of "$bluey")"
  import -window root "$work/root.png"
  # The icon's blue within the selected row, and around it the light
  # background it reads on (on the highlight itself it would not).
  convert "$work/root.png" -crop "26x${height}+${x}+${y}" +repage "$work/icon.png"
  blue=$(convert "$work/icon.png" -fill white +opaque '#2f6fd0' -fill black -opaque '#2f6fd0' -negate \
    -format '%[fx:round(mean*w*h)]' info:)
  light=$(convert "$work/icon.png" -colorspace Gray -threshold 85% -format '%[fx:round(mean*w*h)]' info:)
  convert "$work/root.png" -crop "260x$((height * 3))+${x}+$((y - height))" +repage "$out/lists-processes-blue-row.png"
  [ "$blue" -ge 150 ] || fail "the highlighted row shows $blue pixels of the icon's blue; $out/lists-processes-blue-row.png"
  [ "$light" -ge 60 ] ||
    fail "the blue icon of the highlighted row has no light background ($light light pixels); $out/lists-processes-blue-row.png"
  echo "e2e: the highlighted row of Bluey shows its blue icon ($blue pixels) on a light background ($light pixels); screenshots in $out/lists-processes-blue.png and $out/lists-processes-blue-row.png"
  terminate_vantrel
  unset VANTREL_PROCESS_LIST_LOG
  desktop_stop "$bluey"
}

sections+=(lists-looks)

# What a reader finds in the list windows, alone: a11y-lists.py's checks on
# Import Menu, Processes and both kinds of Info window. The a11y section
# reads the same among all the others, so this one runs only by name.
section_a11y_lists() {
  : >"$out/a11y-faults.txt"
  a11y_faults=0
  a11y_start_bus
  status_menu_home
  a11y_prefs_add "${a11y_offline[@]}"
  prepare_holder
  "$holder" 5 >>"$out/hold-memory.log" 2>&1 &
  a11y_holder=$!
  desktop_track "$a11y_holder" HoldMemory
  # The row the reader clicks in the Processes window (a11y-lists.py).
  export A11Y_PROCESS_PID=$a11y_holder
  local alpha
  start_fixture alpha Alpha
  export VANTREL_PROCESS_LIST_LOG=$process_log
  rm -f "$process_log"
  a11y_start a11y-lists
  a11y_check "Import Menu" import-menu a11y_open_import
  a11y_dismiss "$a11y_items"
  a11y_check Processes processes a11y_open_processes
  a11y_check "$holder_name Info" info-process a11y_open_process_info
  a11y_dismiss "$a11y_processes"
  a11y_check "Alpha Info" info-application a11y_open_app_info
  lists_debug_log_heights
  terminate_vantrel
  unset VANTREL_PROCESS_LIST_LOG A11Y_PROCESS_PID
  desktop_stop "$alpha"
  desktop_stop "$a11y_holder"
  desktop_stop "$a11y_bus"
  [ "$a11y_faults" -eq 0 ] || fail "$a11y_faults check(s) failed; every fault is in $out/a11y-faults.txt"
}

# The Debug Log, read by the reader once the list windows have opened: none
# of them logged a control off the height its content needs.
lists_debug_log_heights() {
  local listing=$out/lists-debug-log.txt items off
  open_menu
  menu_click "Organize Menu…"
  a11y_wait "Menu Items"
  items=$a11y_window
  a11y_front "Menu Items"
  local before
  before=$(popup_count)
  keys_to "$items" "Menu Items" --clearmodifiers alt+f
  wait_for 100 popups_more_than "$before" || fail "Alt+F opened no File menu in Menu Items"
  # Help opens with nothing chosen: Down, Down passes Contact Support.
  keys_to "$items" "Menu Items" Left Down Down Return
  a11y_wait "Debug Log"
  /usr/bin/python3 "$source_dir/scripts/e2e-sections/a11y-lists.py" debuglog >"$listing" 2>&1 || true
  # The windows opened above log their size checks among other lines.
  # The log's first line at a start with debugging on shows the reader read
  # it; with every window laid out the log may hold little else.
  grep -q '^Debugging Enabled' "$listing" || fail "the reader read nothing of the Debug Log; $listing"
  off=$(grep -E 'pixels high where its content needs .* in the window \W?(Import Menu|Processes|[^"]* Info|Application Info|Sample Activity)\W' "$listing" || true)
  [ -z "$off" ] || a11y_fault "the list windows logged controls off their content's height: $off"
  echo "e2e: the Debug Log ($(wc -l <"$listing") lines, $(grep -c 'pixels high' "$listing") of other windows' sizes) holds no line of a list window's control off its content's height; read in $listing"
  a11y_dismiss "$a11y_window" "Debug Log"
  a11y_dismiss "$items" "Menu Items"
}

