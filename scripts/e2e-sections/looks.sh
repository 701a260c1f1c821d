# The windows a newcomer sees first, in the light and in a dark desktop
# look: the Preferences toolbar, the Processes toolbar, the Menu Items
# inspector with an application selected, and the About window. Each is
# opened from the tray menu with a real click and shot alone.

looks_close() { # window-id: closed with the keyboard, as a user would
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.3
  xdotool key ctrl+w
  looks_gone() { ! viewable "$1"; }
  wait_for 50 looks_gone "$1" || fail "Ctrl+W did not close the window $2"
}
looks_shot() { # window-id name
  sleep 0.8
  import -window "$1" "$out/$2.png" || fail "no screenshot $2"
  [ "$(identify -format %k "$out/$2.png")" -gt 16 ] || fail "the screenshot $2 shows an empty window"
}

looks_in() { # light|dark
  local look=$1 window
  status_menu_home
  if [ "$look" = dark ]; then
    prefs_dark_desktop
    KDEHOME=$work/kde XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 start_vantrel "looks-$look"
  else
    start_vantrel "looks-$look"
  fi
  wait_for 150 tray_icon_shown || fail "no tray icon ($look)"
  sleep 1

  open_menu
  menu_click "Settings…"
  wait_for 100 window_of General || fail "Settings… opened no Preferences window ($look)"
  window=$(window_of General)
  looks_shot "$window" "looks-preferences-$look"
  looks_close "$window" Preferences

  open_menu
  menu_click "Processes…"
  wait_for 100 window_of Processes || fail "Processes… opened no Processes window ($look)"
  window=$(window_of Processes)
  sleep 2
  looks_shot "$window" "looks-processes-$look"
  looks_close "$window" Processes

  open_menu
  menu_click "Organize Menu…"
  wait_for 100 items_window_shown || fail "Organize Menu… opened no Menu Items window ($look)"
  sleep 1
  # Beta, the pinned application, in the first row: the inspector shows it.
  items_content_height=440
  items_click 150 "$(items_row_y 0)"
  window=$(items_window)
  looks_shot "$window" "looks-menu-items-$look"
  looks_close "$window" "Menu Items"

  open_menu
  menu_click "About Vantrel…"
  wait_for 100 smallwin_about_shown || fail "About Vantrel… opened no About window ($look)"
  window=$(smallwin_about_window)
  looks_shot "$window" "looks-about-$look"
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool key Escape
  wait_for 50 smallwin_about_gone || fail "Escape did not close the About window ($look)"
  terminate_vantrel
  echo "e2e: Preferences, Processes, Menu Items and About in the $look look; screenshots in $out/looks-*-$look.png"
}

section_looks() {
  looks_in light
  looks_in dark
}

sections+=(looks)
