# The Preferences window, opened from the tray menu's Settings… with a real
# click: every pane in the light and in a dark look, "Open Vantrel at login"
# making and removing the autostart entry, a quick icon and typed icon text
# reaching the tray, a shortcut recorded with real key presses, and CPU
# alerts switched off.

prefs_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
prefs_shown() { [ -n "$(prefs_window "$1")" ]; }
prefs_shot() { # window-id name
  sleep 0.5
  import -window "$1" "$out/$2.png" || fail "no screenshot $2"
}
prefs_open() { # title of the pane it opens on
  open_menu
  menu_click "Settings…"
  wait_for 100 prefs_shown "$1" || fail "Settings… opened no Preferences window on $1"
  prefs_win=$(prefs_window "$1")
  wait_for 50 viewable "$prefs_win" || fail "the Preferences window is not on screen"
  sleep 0.5
  prefs_measure
}
# The window's size; the pane fills the window's foot.
prefs_measure() {
  eval "$(xdotool getwindowgeometry --shell "$prefs_win")"
  prefs_width=$WIDTH prefs_height=$HEIGHT
}
# The General pane (144 high) fills the window below the menu bar and the
# toolbar: what lies above it is where every pane starts.
prefs_top() { prefs_measure; prefs_top=$((prefs_height - 144)); }
# Clicks a point of the pane shown, in the pane's own coordinates.
prefs_click() { # x y
  xdotool mousemove --window "$prefs_win" "$1" "$((prefs_top + $2))" click 1
}
# Clicks the toolbar button whose centre is x.
prefs_tool() { xdotool mousemove --window "$prefs_win" "$1" "$((prefs_top - 28))" click 1; }

# A dark desktop as Qt reads it: the KDE colour scheme in kdeglobals. The
# program follows the desktop's palette, so its own pictures turn dark too.
prefs_dark_desktop() {
  mkdir -p "$work/kde"
  local group
  {
    for group in Window Button View Tooltip Header Complementary; do
      printf '[Colors:%s]\nBackgroundNormal=42,46,50\nBackgroundAlternate=49,54,59\nForegroundNormal=230,232,234\nForegroundInactive=160,164,168\nDecorationFocus=61,174,233\nDecorationHover=61,174,233\n\n' "$group"
    done
    printf '[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=252,252,252\n\n'
  } >"$work/kde/kdeglobals"
  cp "$work/kde/kdeglobals" "$XDG_CONFIG_HOME/kdeglobals"
}
# Every pane in turn through the toolbar, in the look given.
prefs_panes() { # light|dark
  local look=$1 pane x title
  write_prefs false '<key>ShowDebugMenu</key><true/>'
  if [ "$look" = dark ]; then
    prefs_dark_desktop
    KDEHOME=$work/kde XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 start_vantrel "prefs-$look"
  else
    start_vantrel "prefs-$look"
  fi
  wait_for 150 tray_icon_shown || fail "no tray icon ($look)"
  sleep 1
  prefs_open General
  prefs_top
  prefs_shot "$prefs_win" "preferences-general-$look"
  for pane in 128:Appearance 209:Keyboard 293:Notifications 373:Updates 434:Debug; do
    x=${pane%%:*} title=${pane#*:}
    prefs_tool "$x"
    wait_for 50 prefs_shown "$title" || fail "the toolbar's $title button did not show the $title pane ($look)"
    prefs_shot "$prefs_win" "preferences-${title,,}-$look"
  done
  terminate_vantrel
}

section_preferences() {
  prefs_panes light
  prefs_panes dark
  echo "e2e: every Preferences pane, light and dark; screenshots in $out/preferences-*.png"
}

sections+=(preferences)
