# The Info window, opened from the tray menu for a running application: its
# Overview and Current Process tabs; when the application ends, the window
# reads "Not running" within two seconds (its own words, from its log) and
# keeps the last known values.

window_shot() { # window-id name
  sleep 0.3
  import -window "$1" "$out/$2.png" || fail "no screenshot $2"
}
# What the Info windows say, read from the log the program writes when
# VANTREL_INFO_LOG names a file: "state<TAB>title<TAB>state text" lines.
info_log=
info_state_of() { # window title: the window's latest state line
  awk -F'\t' -v t="$1" '$1 == "state" && $2 == t { s = $3 } END { print s }' "$info_log" 2>/dev/null
}
info_state_is() { [ "$(info_state_of "$1")" = "$2" ]; } # window title, state text
# The window has filled in what it shows once it has logged its state line.
info_state_logged() { [ -n "$(info_state_of "$1")" ]; } # window title

section_info_window() {
  status_menu_home
  local alpha info
  info_log=$work/info-window.log
  rm -f "$info_log"
  export VANTREL_INFO_LOG=$info_log
  start_fixture alpha Alpha
  start_vantrel info
  wait_for 150 tray_icon_ready || fail "no tray icon for the Info window run"

  open_menu
  menu_click "App Actions" Alpha "App Information…"
  wait_for 100 window_of "Alpha Info" || fail "App Information… opened no Info window for Alpha"
  info=$(window_of "Alpha Info")
  wait_for 50 info_state_logged "Alpha Info" || fail "the Info window of Alpha says nothing of its state"
  await_placed "$info" "Alpha Info"
  window_shot "$info" info-overview
  echo "e2e: the Info window shows Alpha's Overview; screenshot in $out/info-overview.png"

  # The Current Process tab (the second tab, right of "Overview"). The
  # page below the tabs shows the change; the tab under the mouse changes
  # with the mouse alone.
  local left top width height page
  read -r left top width height <<<"$(window_geometry "$info")"
  page="$((width - 40))x$((height - 230))+20+$((height - 260))"
  window_picture "$info" "$work/info-page.png" "$page" || fail "no picture of the Info window's Overview"
  xdotool mousemove --window "$info" 160 "$((height - 380 + 100))" click 1
  await_change "$info" "$work/info-page.png" "a click on the Current Process tab did not show it" "$page"
  window_shot "$info" info-current-process
  echo "e2e: the Current Process tab shows Alpha's process; screenshot in $out/info-current-process.png"

  [[ "$(info_state_of "Alpha Info")" == Running* ]] ||
    fail "the Info window does not say Alpha runs; its log: $(cat "$info_log" 2>/dev/null)"
  desktop_stop "$alpha"
  # Two seconds, read as the window's own words.
  wait_for 20 info_state_is "Alpha Info" "Not running" ||
    fail "the Info window did not read Not running within two seconds of Alpha's end; its log: $(cat "$info_log")"
  sleep 0.5
  window_shot "$info" info-not-running
  echo "e2e: Alpha ended: within two seconds the Info window reads Not running; screenshot in $out/info-not-running.png"
  info_close "$info" "the Info window"
  terminate_vantrel
  unset VANTREL_INFO_LOG
}

# Ctrl+W closes an Info window (the a11y section leaves this key to here).
info_close() { # window-id what
  focus_window "$1" "$2"
  keys_to "$1" "$2" ctrl+w
  info_gone() { ! viewable "$1"; }
  wait_for 50 info_gone "$1" || fail "Ctrl+W did not close $2"
  echo "e2e: Ctrl+W closed $2"
}

# The process view, opened with Return on a plain process's row in the
# Processes window (helpers of processes.sh); it reads "Process
# unavailable" once the process ends.
section_info_process() {
  prepare_holder
  rm -f "$process_log"
  write_prefs false
  export VANTREL_PROCESS_LIST_LOG=$process_log
  info_log=$work/info-process.log
  rm -f "$info_log"
  export VANTREL_INFO_LOG=$info_log
  local plain info x y width height
  "$holder" 5 >>"$out/hold-memory.log" 2>&1 &
  plain=$!
  desktop_track "$plain" HoldMemory
  start_vantrel info-process
  wait_for 150 tray_icon_ready || fail "no tray icon for the process Info run"
  open_processes_window
  processes_search "$holder_name"
  # The fixture is listed before the search narrows the list: its row is
  # where it stays once the list holds it alone.
  wait_for 40 list_count_is 1 || fail "the search did not narrow the list to the fixture; it shows $(list_count)"
  list_has_pid "$plain" || fail "the fixture is not in the Processes window"
  processes_select_row "$plain" "the fixture"
  keys_to "$processes_window" Processes Return
  process_info_window() { desktop_search --onlyvisible --name ' Info$' | head -n 1; }
  wait_for 100 process_info_window || fail "Return on the row opened no Info window"
  info=$(process_info_window)
  local title
  title=$(window_title "$info")
  wait_for 50 info_state_logged "$title" || fail "the process view says nothing of the fixture's state"
  await_placed "$info" "$title"
  window_shot "$info" info-process
  echo "e2e: the Info window's process view for the fixture; screenshot in $out/info-process.png"
  # Run as the superuser (as CI does) the view offers no signal: Quit is off
  # and its tooltip says why.
  local windows
  read -r x y width height <<<"$(window_geometry "$info")"
  windows=$(popup_count)
  xdotool mousemove --window "$info" "$((width - 105))" 45
  wait_for 100 popups_more_than "$windows" || fail "no tooltip showed over the process view's Quit button"
  shot info-process-quit-tooltip
  echo "e2e: the process view's Quit button and its tooltip; screenshot in $out/info-process-quit-tooltip.png"
  # The tooltip would cover the window's corner in the next picture.
  xdotool mousemove --window "$info" "$((width / 2))" "$((height - 20))"
  wait_for 100 popups_at_most "$windows" || fail "the tooltip over Quit stayed up after the mouse left it"
  info_state_is "$title" "Running process" || fail "the process view does not say the process runs; its log: $(cat "$info_log")"
  desktop_stop "$plain"
  wait_for 20 info_state_is "$title" "Process unavailable" ||
    fail "the process view did not read Process unavailable within two seconds; its log: $(cat "$info_log")"
  sleep 0.5
  window_shot "$info" info-process-ended
  echo "e2e: the process ended: the view reads Process unavailable; screenshot in $out/info-process-ended.png"
  info_close "$info" "the process view"
  terminate_vantrel
  unset VANTREL_INFO_LOG
}

sections+=(info-window info-process)
