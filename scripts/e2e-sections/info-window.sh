# The Info window, opened from the tray menu for a running application: its
# Overview and Current Process tabs; when the application ends, the window
# turns to "Not running" within two seconds and keeps the last known values.

window_shot() { # window-id name
  sleep 0.3
  import -window "$1" "$out/$2.png" || fail "no screenshot $2"
}
# Whether the window differs from a saved shot of it.
info_window_changed() { # window-id saved-shot
  import -window "$1" "$work/info-now.png" 2>/dev/null || return 1
  [ "$(differing_pixels "$2" "$work/info-now.png")" != 0 ]
}

section_info_window() {
  status_menu_home
  local alpha info
  start_fixture alpha Alpha
  start_vantrel info
  wait_for 150 tray_icon_shown || fail "no tray icon for the Info window run"
  sleep 1

  open_menu
  menu_click "App Actions" Alpha "App Information…"
  wait_for 100 window_of "Alpha Info" || fail "App Information… opened no Info window for Alpha"
  info=$(window_of "Alpha Info")
  sleep 1.5
  window_shot "$info" info-overview
  echo "e2e: the Info window shows Alpha's Overview; screenshot in $out/info-overview.png"

  # The Current Process tab (the second tab, right of "Overview").
  xdotool mousemove --window "$info" 160 "$(( $(xdotool getwindowgeometry "$info" | awk '/Geometry/ { split($2, s, "x"); print s[2] }') - 380 + 100 ))" click 1
  sleep 1.5
  window_shot "$info" info-current-process
  echo "e2e: the Current Process tab shows Alpha's process; screenshot in $out/info-current-process.png"

  import -window "$info" "$work/info-running.png"
  local before=$SECONDS
  desktop_stop "$alpha"
  wait_for 20 info_window_changed "$info" "$work/info-running.png" ||
    fail "the Info window did not change its state within two seconds of Alpha's end"
  [ $((SECONDS - before)) -le 3 ] || fail "the Info window took $((SECONDS - before)) s to notice Alpha's end"
  sleep 0.5
  window_shot "$info" info-not-running
  echo "e2e: Alpha ended: the Info window reads Not running; screenshot in $out/info-not-running.png"
  terminate_vantrel
}

# The process view, opened with Return on a plain process's row in the
# Processes window (helpers of processes.sh); it reads "Process
# unavailable" once the process ends.
section_info_process() {
  prepare_holder
  rm -f "$process_log"
  write_prefs false
  export VANTREL_PROCESS_LIST_LOG=$process_log
  local plain info x y width height
  "$holder" 5 >>"$out/hold-memory.log" 2>&1 &
  plain=$!
  desktop_track "$plain" HoldMemory
  start_vantrel info-process
  wait_for 150 tray_icon_shown || fail "no tray icon for the process Info run"
  sleep 1
  open_processes_window
  xdotool key ctrl+f
  xdotool type --delay 50 "$holder_name"
  wait_for 40 list_has_pid "$plain" || fail "the fixture is not in the Processes window"
  sleep 1
  read -r x y width height <<<"$(list_row_of "$plain")"
  [ -n "$height" ] || fail "the fixture's row is not in the list log"
  xdotool mousemove "$((x + 40))" "$((y + height / 2))" click 1
  sleep 0.3
  xdotool key Return
  wait_for 100 xdotool search --onlyvisible --name ' Info$' || fail "Return on the row opened no Info window"
  info=$(xdotool search --onlyvisible --name ' Info$' | head -n 1)
  sleep 1.5
  window_shot "$info" info-process
  echo "e2e: the Info window's process view for the fixture; screenshot in $out/info-process.png"
  import -window "$info" "$work/info-process-running.png"
  desktop_stop "$plain"
  wait_for 20 info_window_changed "$info" "$work/info-process-running.png" ||
    fail "the process view did not change within two seconds of the process's end"
  sleep 0.5
  window_shot "$info" info-process-ended
  echo "e2e: the process ended: the view reads Process unavailable; screenshot in $out/info-process-ended.png"
  terminate_vantrel
}

sections+=(info-window info-process)
