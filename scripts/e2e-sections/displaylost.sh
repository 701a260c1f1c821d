# The X server goes away under a running program that holds a change not
# saved yet: icon text typed in Preferences, whose save waits on its timer,
# and goes on waiting while the tray menu is open. The program ends with
# exit code 1 (the display it lost is an error), and the preferences file
# holds the text and what a quit saves. The display here is one of its own,
# with a window manager and a tray: the run's display stays.

# Starts the X server, window manager and tray that go away.
lost_desktop_start() {
  : >"$out/xvfb-lost.log"
  rm -f "$work/lost-display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset \
    3>"$work/lost-display" 2>>"$out/xvfb-lost.log" &
  lost_xvfb=$!
  desktop_track "$lost_xvfb" "the X server that goes away"
  wait_for 300 test -s "$work/lost-display" || fail "the X server that goes away did not start"
  local number
  number=$(cat "$work/lost-display")
  desktop_display_owned "$lost_xvfb" "$number" || fail "display :$number answers for another X server"
  export DISPLAY=:$number
  wait_for 100 xdpyinfo || fail "display $DISPLAY does not answer"
  openbox --sm-disable >"$out/openbox-lost.log" 2>&1 &
  lost_wm=$!
  desktop_track "$lost_wm" "the window manager of the display that goes away"
  wait_for 300 desktop_wm_up || fail "the window manager of the display that goes away did not start"
  trayer --edge top --align right --widthtype request --height 24 --transparent false \
    >"$out/trayer-lost.log" 2>&1 &
  lost_tray=$!
  desktop_track "$lost_tray" "the tray of the display that goes away"
  wait_for 600 desktop_search --onlyvisible --class trayer || fail "the tray of the display that goes away did not show"
}

section_display_lost() {
  local run_display=$DISPLAY lost_xvfb lost_wm lost_tray
  write_prefs false
  lost_desktop_start
  prefs_start display-lost
  prefs_pane Appearance
  await_placed "$prefs_win" Preferences
  # The key and the click on the tray icon go out together: the menu is
  # open before the commit timer (300 ms) fires, and the commit then waits
  # for it to close. A letter saved all the same is tried again with the next.
  # The preview right of the field shows the letter typed at once.
  local letter saved= shown icon preview="50x44+420+$((prefs_top + 110))"
  for letter in V W X; do
    prefs_click 250 132
    keys_to "$prefs_win" Preferences ctrl+a
    shown=$(menus_shown)
    icon=$(found_window "tray icon" tray_icon_window)
    window_picture "$prefs_win" "$work/preview-before.png" "$preview" || fail "no picture of the icon text's preview"
    keys_to "$prefs_win" Preferences "$letter"
    xdotool mousemove --window "$icon" 8 8 click 1
    wait_for 150 menus_shown_more_than "$shown" || fail "a click on the tray icon opened no menu"
    wait_for 50 newest_menu_viewable || fail "the tray menu is not on screen"
    await_change "$prefs_win" "$work/preview-before.png" "the Tray icon field did not take the letter $letter" "$preview"
    if ! grep -q "<string>$letter</string>" "$prefs" 2>/dev/null; then
      saved=$letter
      break
    fi
    close_menus
  done
  [ -n "$saved" ] || fail "the typed icon text was saved at once three times: nothing waited to be saved"
  grep -q '<key>LastVersion</key>' "$prefs" 2>/dev/null && fail "what a quit saves is in the preferences already"
  shot display-lost-pending
  kill -KILL "$lost_xvfb"
  if ! wait_for 100 desktop_ended "$app"; then
    desktop_stop "$app" 1
    fail "Vantrel did not end within 10 s after its X server went away"
  fi
  desktop_reap "$app"
  desktop_forget "$app"
  [ "$desktop_code" = 1 ] || fail "Vantrel ended with code $desktop_code after its X server went away"
  grep -q "<string>$saved</string>" "$prefs" || fail "the icon text that waited to be saved was lost with the X server"
  grep -q '<key>LastVersion</key>' "$prefs" || fail "what a quit saves was lost with the X server"
  desktop_stop "$lost_tray"
  desktop_stop "$lost_wm"
  desktop_stop "$lost_xvfb"
  export DISPLAY=$run_display
  echo "e2e: the X server went away under a change not yet saved; Vantrel saved it and ended with code 1; screenshot in $out/display-lost-pending.png"
}

sections+=(display-lost)
