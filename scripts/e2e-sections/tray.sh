# The tray icon and its menu as a person sees them: the icon in the program's
# dark palette on a light tray, a dark tray and a tray that asks for its own
# colour; right and middle clicks; the menu's rows (a hidden application, a
# highlighted row with a blue icon, a folder pin without an icon theme, the
# third level of submenus, Ctrl+, while the menu is open); a start without
# any tray; and what a screen reader hears of the rows.

# A tray of this section's own in place of the run's: trayer with these
# options. tray_restore brings the run's tray back.
tray_start_with() { # trayer options...
  desktop_stop_tray
  trayer --edge top --align right --widthtype request --height 24 "$@" >>"$out/trayer.log" 2>&1 &
  desktop_tray=$!
  desktop_track "$desktop_tray" "the tray"
  wait_for 600 desktop_search --onlyvisible --class trayer || fail "the tray ($*) did not show its window"
}
tray_restore() {
  desktop_stop_tray
  desktop_start_tray
}

# Sets _NET_SYSTEM_TRAY_COLORS on the tray manager's window, as a tray that
# asks its icons for a colour does: normal, error, warning, success.
tray_set_colours() { # r g b, 16 bits each
  python3 - "$@" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetSelectionOwner.restype = ctypes.c_ulong
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
owner = x11.XGetSelectionOwner(display, x11.XInternAtom(display, b"_NET_SYSTEM_TRAY_S0", 0))
if not owner:
    sys.exit("no tray owns the selection")
r, g, b = (int(v, 0) for v in sys.argv[1:4])
values = (ctypes.c_long * 12)(r, g, b, 0xffff, 0, 0, 0xffff, 0xffff, 0, 0, 0xffff, 0)
x11.XChangeProperty(display, owner, x11.XInternAtom(display, b"_NET_SYSTEM_TRAY_COLORS", 0), 6, 32, 0,
                    values, 12)
x11.XCloseDisplay(display)
PY
}

# The icon's own pixels on the screen as $out/NAME.png, once two shots
# 0.5 s apart agree. Its place is read each time: the tray sizes the icon
# after embedding it.
tray_icon_settled() { # name
  local window x y width height
  window=$(tray_icon_window)
  [ -n "$window" ] && viewable "$window" || return 1
  read -r x y width height <<<"$(window_geometry "$window")"
  [ -n "$height" ] || return 1
  import -window root -crop "${width}x${height}+${x}+${y}" +repage "$work/icon-a.png" 2>/dev/null || return 1
  sleep 0.5
  import -window root -crop "${width}x${height}+${x}+${y}" +repage "$work/icon-b.png" 2>/dev/null || return 1
  [ "$(differing_pixels "$work/icon-a.png" "$work/icon-b.png")" = 0 ] || return 1
  cp "$work/icon-b.png" "$out/$1.png"
}
# Pixels of the picture darker than 80, lighter than 192, and red.
tray_pixel_counts() { # picture
  convert "$1" -depth 8 txt:- | sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | awk '{
      r = $1; g = $2; b = $3; grey = (r + g + b) / 3
      if (grey < 80) dark++; if (grey > 192) light++; if (r > 192 && g < 64 && b < 64) red++ }
    END { print dark + 0, light + 0, red + 0 }'
}
tray_icon_drawn() { # name dark|light|red minimum
  local dark light red
  tray_icon_settled "$1" || return 1
  read -r dark light red <<<"$(tray_pixel_counts "$out/$1.png")"
  [ "${!2}" -ge "$3" ]
}
# Waits for the settled icon to have that many pixels of the kind: the
# program paints it again once it has read the tray's look.
tray_icon_awaited() { # name dark|light|red minimum sentence
  local dark light red
  rm -f "$out/$1.png"
  wait_for 40 tray_icon_drawn "$1" "$2" "$3" && return 0
  [ -f "$out/$1.png" ] || fail "the tray icon did not settle ($1)"
  read -r dark light red <<<"$(tray_pixel_counts "$out/$1.png")"
  fail "$4 (${!2} $2 pixels); see $out/$1.png"
}

tray_dark_program() { # log name
  prefs_dark_desktop
  KDEHOME=$work/kde XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 start_vantrel "$1"
  wait_for 150 tray_icon_ready || fail "no tray icon ($1)"
}

# The default icon, the program in a dark palette, on three trays.
section_tray_colours() {
  local dark light red
  write_prefs false
  tray_start_with --transparent true --alpha 0 --tint 0xf0f0f0
  tray_dark_program tray-light
  tray_icon_awaited tray-icon-light dark 40 "on a light tray the icon is not drawn dark"
  read -r dark light red <<<"$(tray_pixel_counts "$out/tray-icon-light.png")"
  echo "e2e: the icon on a light tray, dark palette: $dark dark pixels; screenshot in $out/tray-icon-light.png"
  terminate_vantrel

  tray_start_with --transparent true --alpha 0 --tint 0x202020
  tray_dark_program tray-dark
  tray_icon_awaited tray-icon-dark light 40 "on a dark tray the icon is not drawn light"
  read -r dark light red <<<"$(tray_pixel_counts "$out/tray-icon-dark.png")"
  echo "e2e: the icon on a dark tray, dark palette: $light light pixels; screenshot in $out/tray-icon-dark.png"
  terminate_vantrel

  # A tray that asks for red keeps red, on its light panel as well.
  tray_start_with --transparent true --alpha 0 --tint 0xf0f0f0
  tray_set_colours 0xffff 0 0 || fail "could not set the tray's colours"
  tray_dark_program tray-red
  tray_icon_awaited tray-icon-asked red 40 "the icon did not take the colour the tray asks for"
  read -r dark light red <<<"$(tray_pixel_counts "$out/tray-icon-asked.png")"
  echo "e2e: the icon in the colour the tray sets (_NET_SYSTEM_TRAY_COLORS); screenshot in $out/tray-icon-asked.png"
  terminate_vantrel
  tray_restore
}

# A right and a middle click on the icon open the menu, as a left one does.
section_tray_clicks() {
  write_prefs false
  start_vantrel tray-clicks
  wait_for 150 tray_icon_ready || fail "no tray icon for the clicks"
  local button shown
  for button in 3 2; do
    shown=$(menus_shown)
    click_tray_icon "$button"
    wait_for 50 menus_shown_more_than "$shown" || fail "a click of button $button on the tray icon opened no menu"
    wait_for 50 newest_menu_viewable || fail "the menu of button $button is not on screen"
    menu_has_row "Settings…" || fail "button $button opened another menu: $(menu_titles)"
    shot "tray-click-$button"
    close_menus
    echo "e2e: button $button on the tray icon opened the tray menu; screenshot in $out/tray-click-$button.png"
  done
  terminate_vantrel
}

# "x y width height" of an X window.
tray_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
tray_overlap() { # window window: true when they overlap
  local ax ay aw ah bx by bw bh
  read -r ax ay aw ah <<<"$(tray_geometry "$1")"
  read -r bx by bw bh <<<"$(tray_geometry "$2")"
  [ "$ax" -lt $((bx + bw)) ] && [ "$bx" -lt $((ax + aw)) ] && [ "$ay" -lt $((by + bh)) ] && [ "$by" -lt $((ay + ah)) ]
}
# Pixels of the colour (hex) in the screenshot's area.
tray_colour_count() { # shot x y width height colour
  convert "$out/$1.png" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- | grep -ci "#$6" || true
}

section_tray_menu_rows() {
  status_menu_home
  local apps=$XDG_DATA_HOME/applications alpha x y width height flags plain lit
  mkdir -p "$work/pictures"
  menu_icons_png "$work/pictures/bluebird.png" 32 0 0 220
  printf '[Desktop Entry]\nType=Application\nName=Bluebird\nExec=true\nIcon=%s\n' "$work/pictures/bluebird.png" \
    >"$apps/org.example.Bluebird.desktop"
  write_prefs false "<key>ApplicationMenuSchemaVersion</key><integer>3</integer>
<key>ApplicationMenuConfigurationV2</key><dict><key>schema</key><integer>3</integer><key>pins</key><array>
$(record pin-bluebird app "$apps/org.example.Bluebird.desktop" org.example.Bluebird.desktop Bluebird)
$(record pin-pinned folder "$work/pinned" "" pinned)
</array><key>exclusions</key><array/></dict>"
  start_fixture alpha Alpha
  local alpha_window
  alpha_window=$(found_window Alpha-Window window_of Alpha-Window)
  xdotool windowminimize "$alpha_window"
  wait_for 50 is_hidden "$alpha_window" || fail "Alpha's window was not minimized"
  tray_dark_program tray-rows

  open_menu
  local top
  top=$(newest_menu | head -n 1)
  read -r x y width height flags <<<"$(menu_row Alpha)"
  [ -n "$x" ] || fail "no row for the hidden Alpha; the rows: $(menu_titles)"
  [[ $flags != *disabled* ]] || fail "the hidden Alpha's row is disabled"
  shot tray-menu-hidden
  convert "$out/tray-menu-hidden.png" -crop "${width}x${height}+${x}+${y}" +repage "$out/tray-row-hidden.png"
  # Its caption in the palette's full text colour (light here), not dimmed.
  local caption_light
  convert "$out/tray-row-hidden.png" -crop "$((width - 28))x${height}+28+0" +repage "$work/hidden-caption.png"
  caption_light=$(tray_pixel_counts "$work/hidden-caption.png" | cut -d' ' -f2)
  [ "$caption_light" -ge 20 ] || fail "the hidden Alpha's row is drawn dimmed ($caption_light light pixels); see $out/tray-row-hidden.png"
  echo "e2e: the hidden Alpha's row, its marker after the name; screenshot in $out/tray-row-hidden.png"

  # The folder pin has an icon, the program's own without an icon theme.
  read -r x y width height flags <<<"$(menu_row pinned)"
  convert "$out/tray-menu-hidden.png" -crop "${width}x${height}+${x}+${y}" +repage "$out/tray-row-folder.png"
  local ink
  convert "$out/tray-menu-hidden.png" -crop "28x${height}+${x}+${y}" +repage "$work/folder-icon.png"
  ink=$(tray_pixel_counts "$work/folder-icon.png" | cut -d' ' -f2)
  [ "$ink" -ge 20 ] || fail "the folder pin shows no icon ($ink light pixels); see $out/tray-row-folder.png"
  echo "e2e: the folder pin's row has its icon; screenshot in $out/tray-row-folder.png"

  # Bluebird's blue icon, plain and under the highlight.
  read -r x y width height flags <<<"$(menu_row Bluebird)"
  plain=$(tray_colour_count tray-menu-hidden "$x" "$y" 40 "$height" 0000DC)
  window_picture root "$work/bluebird-plain.png" "${width}x${height}+${x}+${y}" || fail "no picture of Bluebird's row"
  xdotool mousemove "$((x + width / 2))" "$((y + height / 2))"
  await_change root "$work/bluebird-plain.png" "the mouse on Bluebird's row did not highlight it" "${width}x${height}+${x}+${y}"
  shot tray-menu-highlight
  lit=$(tray_colour_count tray-menu-highlight "$x" "$y" 40 "$height" 0000DC)
  convert "$out/tray-menu-highlight.png" -crop "${width}x${height}+${x}+${y}" +repage "$out/tray-row-highlight.png"
  [ "$plain" -ge 150 ] || fail "Bluebird's icon is not blue in its plain row ($plain pixels)"
  [ "$lit" -ge "$plain" ] || fail "the highlight washed Bluebird's icon out ($lit blue pixels of $plain)"
  echo "e2e: Bluebird's blue icon under the highlight: $lit blue pixels ($plain plain); screenshot in $out/tray-row-highlight.png"

  # App Actions, then Alpha's actions: beside each other, never over the menu.
  menu_click "App Actions"
  local actions third
  actions=$(newest_menu | head -n 1)
  menu_click Alpha
  third=$(newest_menu | head -n 1)
  shot tray-third-level
  if tray_overlap "$third" "$top"; then fail "the third level covers the tray menu; see $out/tray-third-level.png"; fi
  if tray_overlap "$third" "$actions"; then fail "the third level covers App Actions; see $out/tray-third-level.png"; fi
  echo "e2e: the third level opened beside App Actions, clear of the tray menu; screenshot in $out/tray-third-level.png"
  close_menus

  # Ctrl+, while the menu is open opens the Preferences.
  open_menu
  xdotool key ctrl+comma
  # Any pane: preferences.sh's prefs_window looks for one by its title.
  tray_prefs_window() { desktop_search --onlyvisible --name '^(General|Appearance|Keyboard|Notifications|Updates|Debug)$' | head -n 1; }
  tray_prefs_up() { [ -n "$(tray_prefs_window)" ]; }
  tray_prefs_gone() { [ -z "$(tray_prefs_window)" ]; }
  wait_for 100 tray_prefs_up || fail "Ctrl+, in the open menu opened no Preferences"
  local shown_menu
  shown_menu=$(newest_menu | head -n 1)
  menu_closed() { ! viewable "$shown_menu"; }
  wait_for 50 menu_closed || fail "the menu stayed open after Ctrl+,"
  sleep 0.5
  shot tray-ctrl-comma
  echo "e2e: Ctrl+, in the open menu closed it and opened the Preferences; screenshot in $out/tray-ctrl-comma.png"
  local preferences
  preferences=$(found_window Preferences tray_prefs_window)
  focus_window "$preferences" Preferences
  keys_to "$preferences" Preferences --clearmodifiers ctrl+w
  wait_for 50 tray_prefs_gone || fail "Ctrl+W did not close the Preferences"
  terminate_vantrel
  desktop_stop "$alpha"
}

# Without any tray the program says so in one sentence and exits non-zero.
section_no_tray() {
  write_prefs false
  desktop_stop_tray
  start_vantrel no-tray
  wait_for 300 force_quit_question_shown || fail "no message without a tray"
  wait_for 50 message_window_shown || fail "the message without a tray is not on screen"
  sleep 0.5
  shot no-tray
  echo "e2e: the message without a tray; screenshot in $out/no-tray.png"
  keys_to "$message_window" "message without a tray" Return
  wait_for 100 desktop_ended "$app" || fail "Vantrel did not quit after the message"
  desktop_stop "$app"
  [ "${desktop_code:-0}" -ne 0 ] || fail "without a tray Vantrel exited with code 0"
  echo "e2e: without a tray Vantrel exited with code $desktop_code"
  desktop_start_tray
}

# What a reader hears of the rows: the running Alpha without "checked" but
# with words, and the rows that open submenus as menus.
# What a reader hears of the tray menu's rows: Alpha running and not
# checked, App Actions a submenu. The a11y section reads the menu among all
# the windows and checks it so; this section does it alone, run by name.
tray_a11y_rows_check() { # listing
  grep -E "'Alpha'" "$1" | grep -q "Running" || fail "the reader does not hear Alpha run; $1"
  if grep -E "'Alpha'" "$1" | grep -q checked; then fail "the reader hears Alpha as checked; $1"; fi
  grep -Eq "^  (popup )?menu 'App Actions'" "$1" || fail "the reader does not hear App Actions as a submenu; $1"
  echo "e2e: the reader hears Alpha running, not checked, and App Actions as a menu; listing in $1"
}
section_a11y_tray() {
  : >"$out/a11y-faults.txt"
  a11y_faults=0
  a11y_start_bus
  status_menu_home
  local alpha
  start_fixture alpha Alpha
  a11y_start a11y-tray
  wait_for 150 tray_icon_ready || fail "no tray icon for the reader of the tray menu"
  open_menu
  a11y_read traymenu "$out/a11y-tray-rows.txt"
  close_menus
  tray_a11y_rows_check "$out/a11y-tray-rows.txt"
  terminate_vantrel
  desktop_stop "$alpha"
  desktop_stop "$a11y_bus"
  [ "$a11y_faults" -eq 0 ] || fail "$a11y_faults check(s) failed; every fault is in $out/a11y-faults.txt"
}

sections+=(tray-colours tray-clicks tray-menu-rows no-tray)
