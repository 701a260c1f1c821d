# The Settings window as a screen reader and a person with a larger look
# find it: the pane buttons are a tab list whose selected tab follows the
# pane shown, a combo box says its choice, the Debug pane is nowhere while
# it is not offered, Tab on Appearance follows the screen; and every pane
# at twice the scale and with a 12 pt font, nothing cut and every button on
# screen.

settings_reader=$source_dir/scripts/e2e-sections/a11y-settings.py
settings_read() { # command title listing
  local status=0
  /usr/bin/python3 "$settings_reader" "$1" "$2" >"$out/a11y-settings-$3.txt" 2>"$work/settings-said" || status=$?
  cat "$work/settings-said" >&2
  [ "$status" -eq 0 ] || { cat "$work/settings-said" >>"$out/a11y-faults.txt"; a11y_fault "the reader found fault with Settings' $3 (above)"; }
  echo "e2e: Settings' $3 read by the reader; listing in $out/a11y-settings-$3.txt"
}

# The checks of Settings, in a run of their own without debugging mode (the
# Debug pane is not offered), on the accessibility bus a11y_start_bus runs.
a11y_settings() {
  fresh_home
  write_prefs false "${a11y_offline[@]}"
  a11y_start a11y-settings
  wait_for 150 tray_icon_ready || fail "no tray icon for the Settings reader"
  open_menu
  menu_click "Settings…"
  a11y_wait General
  prefs_win=$a11y_window
  await_placed "$prefs_win" Preferences
  prefs_top
  # The reader's Tab keys go to the window with the focus.
  focus_window "$prefs_win" Preferences
  settings_read probe General probe-general
  settings_read nodebug General nodebug
  settings_read switcher General switcher
  a11y_wait Appearance
  focus_window "$prefs_win" Preferences
  settings_read combos Appearance combos
  settings_read taborder Appearance taborder
  terminate_vantrel
}

# The a11y section runs these checks among the others; this section runs
# them alone, by name.
section_settings_a11y() {
  : >"$out/a11y-faults.txt"
  a11y_faults=0
  a11y_start_bus
  a11y_settings
  desktop_stop "$a11y_bus"
  [ "$a11y_faults" -eq 0 ] || fail "$a11y_faults check(s) failed; every fault is in $out/a11y-faults.txt"
}

# Settings… from the tray menu; the menu's rows are logged in the program's
# own pixels, the screen's are as many more as the scale.
settings_open() { # scale
  local x y width height flags
  open_menu
  wait_for 100 menu_has_row "Settings…" || fail "no row Settings… in the menu; its rows: $(menu_titles)"
  read -r x y width height flags <<<"$(menu_row "Settings…")"
  xdotool mousemove "$(((x + width / 2) * $1))" "$(((y + height / 2) * $1))" click 1
  wait_for 100 prefs_shown General || fail "Settings… opened no Preferences window on General"
  prefs_win=$(prefs_window General)
  wait_for 50 viewable "$prefs_win" || fail "the Preferences window is not on screen"
  await_placed "$prefs_win" Preferences
}

# Every pane in a larger look, walked with Ctrl+PageDown (the buttons are
# not where they are at the default size): the window stays on the screen
# and shows every pane button; the screenshots show nothing cut.
settings_large_panes() { # default|scale|font
  local look=$1 title X Y WIDTH HEIGHT
  fresh_home
  write_prefs false "$prefs_debugging"
  if [ "$look" = default ]; then
    start_vantrel "settings-$look"
  else
    start_vantrel_large "$look" "settings-$look"
  fi
  wait_for 150 tray_icon_ready || fail "no tray icon ($look)"
  settings_open "$([ "$look" = scale ] && echo 2 || echo 1)"
  focus_window "$prefs_win" "Preferences ($look)"
  for title in General Appearance Keyboard Notifications Updates Debug; do
    if [ "$title" != General ]; then
      keys_to "$prefs_win" "Preferences ($look)" --clearmodifiers ctrl+Next
      wait_for 50 prefs_shown "$title" || fail "Ctrl+PageDown did not show $title ($look)"
      prefs_win=$(prefs_window "$title")
      # The window takes the pane's height, then may move to stay on the
      # screen: what is measured is where it comes to rest.
      await_placed "$prefs_win" "$title pane's ($look)"
    fi
    # xwininfo's absolute corner is the window's own (xdotool adds the
    # title bar to it once more).
    read -r X Y WIDTH HEIGHT <<<"$(window_geometry "$prefs_win")"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$settings_screen_width" ] \
      && [ $((Y + HEIGHT)) -le "$settings_screen_height" ] \
      || fail "the $title pane ($look) runs past the screen: ${WIDTH}x$HEIGHT at $X,$Y"
    echo "e2e: $title ($look): ${WIDTH}x$HEIGHT at $X,$Y"
    settings_sizes+=("$look $title $WIDTH $HEIGHT")
    prefs_shot "$prefs_win" "settings-$look-${title,,}"
  done
  terminate_vantrel
}

section_settings_large() {
  local size
  size=$(xdotool getdisplaygeometry) || fail "the screen's size is unknown"
  settings_screen_width=${size% *} settings_screen_height=${size#* }
  settings_sizes=()
  # The default look first: the larger font must make the window larger,
  # or the desktop's font never reached the program.
  settings_large_panes default
  settings_large_panes scale
  settings_large_panes font
  local general_default general_font
  general_default=$(printf '%s\n' "${settings_sizes[@]}" | awk '$1 == "default" && $2 == "General" { print $4 }')
  general_font=$(printf '%s\n' "${settings_sizes[@]}" | awk '$1 == "font" && $2 == "General" { print $4 }')
  [ "$general_font" -gt "$general_default" ] \
    || fail "with a 12 pt font the General pane is $general_font high, as at the default font ($general_default): the font did not reach the program"
  echo "e2e: every pane at the default size, at twice the scale and with a 12 pt font; screenshots in $out/settings-*.png"
}

sections+=(settings-large)
