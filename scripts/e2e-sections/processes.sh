# The Processes window: opened from the tray menu, a process of the tests'
# own coming and going, the search, the memory sort and Force Quit from the
# context menu. processes-cpu measures the program's CPU time with the window
# open beside that of top over the same minute (not part of the full run).

process_log=$out/process-rows.log
# The fixture runs under a name of this run's own: the window lists every
# process on the machine, and another run's fixtures must not match.
holder_name=HoldMem$$
holder=$out/$holder_name
prepare_holder() {
  [ -x "$build/tests/fixture_HoldMemory" ] || fail "no fixture program at $build/tests/fixture_HoldMemory"
  [ -x "$holder" ] || cp "$build/tests/fixture_HoldMemory" "$holder"
}

# The newest block of the window's list log.
newest_list() {
  [ -f "$process_log" ] || return 0
  awk -F'\t' '
    $1 == "list" { block = $0 "\n"; next }
    $1 == "end" { last = block; next }
    { block = block $0 "\n" }
    END { printf "%s", last }' "$process_log"
}
list_count() { newest_list | awk -F'\t' '$1 == "list" { print $3 }'; }
list_count_is() { [ "$(list_count)" = "$1" ]; }
list_has_pid() { newest_list | awk -F'\t' -v pid="$1" '$1 == "row" && $7 == pid { found = 1 } END { exit !found }'; }
list_lacks_pid() { [ -f "$process_log" ] && ! list_has_pid "$1"; }
list_top_pid_is() { newest_list | awk -F'\t' -v pid="$1" '$1 == "row" && $2 == 0 { top = $7 } END { exit top != pid }'; }
# "x y width height" of the row of that pid, or of the header of a column.
list_row_of() { newest_list | awk -F'\t' -v pid="$1" '$1 == "row" && $7 == pid { print $3, $4, $5, $6; exit }'; }
list_column() { newest_list | awk -F'\t' -v id="$1" '$1 == "column" && $2 == id { print $3, $4, $5, $6; exit }'; }
list_blocks() { [ -f "$process_log" ] && grep -c '^list' "$process_log" || echo 0; }
list_blocks_more_than() { [ "$(list_blocks)" -gt "$1" ]; }

# Opens the Processes window from the tray menu and turns on Show All
# Processes from the keyboard (Find puts the focus in the search field, the
# checkbox follows it).
open_processes_window() {
  open_menu
  menu_click "Processes…"
  wait_for 100 window_of Processes || fail "Processes… opened no window"
  processes_window=$(window_of Processes)
  if [ -n "${VANTREL_PROCESS_LIST_LOG:-}" ]; then
    wait_for 50 list_blocks_more_than 0 || fail "the Processes window lists nothing"
  else
    sleep 2
  fi
  xdotool windowactivate --sync "$processes_window" 2>/dev/null || xdotool windowfocus "$processes_window"
  sleep 0.5
  xdotool key ctrl+f Tab space
  sleep 1.5
}

section_processes_window() {
  prepare_holder
  rm -f "$process_log"
  write_prefs false
  export VANTREL_PROCESS_LIST_LOG=$process_log
  start_vantrel processes
  wait_for 150 tray_icon_shown || fail "no tray icon for the Processes window"
  sleep 1
  open_processes_window

  # A process of the tests' own appears soon after its start.
  local began=$SECONDS big small
  "$holder" 200 >>"$out/hold-memory.log" 2>&1 &
  big=$!
  desktop_track "$big" HoldMemory
  wait_for 30 list_has_pid "$big" || fail "the fixture did not appear in the Processes window"
  echo "e2e: the fixture (pid $big) appeared in the list after $((SECONDS - began)) s or less"
  shot processes-all
  echo "e2e: every process, Show All on; screenshot in $out/processes-all.png"

  # The search narrows the list to the fixtures: the one holding 200 MB and
  # a small one. Other programs on the machine may hold more than 200 MB, so
  # the memory order is checked among these two.
  "$holder" 5 >>"$out/hold-memory.log" 2>&1 &
  small=$!
  desktop_track "$small" HoldMemorySmall
  xdotool key ctrl+f
  xdotool type --delay 50 "$holder_name"
  wait_for 40 list_count_is 2 || fail "the search did not narrow the list to the two fixtures; it shows $(list_count)"
  list_has_pid "$big" && list_has_pid "$small" || fail "the search kept rows other than the fixtures"
  shot processes-search
  echo "e2e: typing $holder_name narrowed the list to the two fixtures; screenshot in $out/processes-search.png"
  # Tab goes from the field to its clear button, which shows the focus.
  xdotool key Tab
  shot processes-search-clear-focused
  xdotool key shift+Tab
  echo "e2e: Tab from the search field went to its clear button; screenshot in $out/processes-search-clear-focused.png"

  # Memory, clicked twice: largest first.
  local x y width height
  read -r x y width height <<<"$(list_column memory)"
  [ -n "$height" ] || fail "the Memory column is not in the list log"
  xdotool mousemove "$((x + width / 2))" "$((y + height / 2))" click 1
  sleep 0.5
  xdotool click 1
  wait_for 30 list_top_pid_is "$big" || fail "sorting by memory did not put the 200 MB fixture at the top"
  shot processes-memory
  echo "e2e: sorting by memory put the 200 MB fixture above the small one; screenshot in $out/processes-memory.png"

  # Force Quit from its context menu, confirmed. As root the session refuses
  # signals to plain processes, so the menu offers neither Quit nor Force
  # Quit (the toolbar's buttons say why), and the script ends the fixture.
  read -r x y width height <<<"$(list_row_of "$big")"
  xdotool mousemove "$((x + 40))" "$((y + height / 2))" click 1
  sleep 0.3
  local shown
  shown=$(menus_shown)
  xdotool click 3
  wait_for 50 menus_shown_more_than "$shown" || fail "a right click on the fixture's row opened no menu"
  sleep 0.3
  shot processes-context-menu
  if [ "$(id -u)" -eq 0 ]; then
    menu_has_row "Info" || fail "the fixture's row menu has no Info; its rows: $(menu_titles)"
    ! menu_has_row "Force Quit…" && ! menu_has_row "Quit" ||
      fail "as root the row menu offers a signal the session refuses; its rows: $(menu_titles)"
    xdotool key Escape
    echo "e2e: as root the row menu offers no Quit or Force Quit; screenshot in $out/processes-context-menu.png"
    desktop_stop "$big"
  else
    menu_click "Force Quit…"
    sleep 2
    shot processes-force-quit-question
    xdotool key Return
    wait_for 50 desktop_ended "$big" || fail "Force Quit did not end the fixture"
    echo "e2e: Force Quit, confirmed, ended the fixture"
  fi
  desktop_forget "$big"
  began=$SECONDS
  wait_for 30 list_lacks_pid "$big" || fail "the ended fixture stayed in the list"
  echo "e2e: the ended fixture left the list within $((SECONDS - began)) s"
  desktop_stop "$small"
  terminate_vantrel
  unset VANTREL_PROCESS_LIST_LOG
}

# CPU time (user and system, in clock ticks) of a process and its threads.
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# The program's CPU time with the window open, shown and listing every
# process, beside top's (-b -d 1) over the same time; goal: no more than top.
# Runs without the list log, which would be written at every update and
# counted too. VANTREL_E2E_CPU_SECONDS sets the measured time (default 60).
section_processes_cpu() {
  local seconds=${VANTREL_E2E_CPU_SECONDS:-60} before top_pid top_ticks after window
  unset VANTREL_PROCESS_LIST_LOG
  write_prefs false
  start_vantrel processes-cpu
  wait_for 150 tray_icon_shown || fail "no tray icon for the CPU measurement"
  sleep 1
  open_processes_window
  window=$processes_window
  sleep 3
  shot processes-cpu
  before=$(cpu_ticks "$app")
  top -b -d 1 -n $((seconds + 1)) >"$work/top.txt" 2>&1 &
  top_pid=$!
  desktop_track "$top_pid" top
  sleep "$seconds"
  top_ticks=$(cpu_ticks "$top_pid")
  after=$(cpu_ticks "$app")
  wait "$top_pid" 2>/dev/null || true
  desktop_forget "$top_pid"
  [ "$(window_of Processes)" = "$window" ] || fail "the Processes window did not stay open for the measurement"
  # Counted from the glob alone: a process that ends while ls looks fails it.
  local verdict=met pids=(/proc/[0-9]*) processes
  processes=${#pids[@]}
  [ $((after - before)) -le "$top_ticks" ] || verdict="NOT MET"
  echo "e2e: $seconds s with the Processes window open and Show All on ($processes processes):" \
    "Vantrel $((after - before)) ticks, top -b -d 1 $top_ticks ticks (goal: at most top's): $verdict" \
    | tee -a "$out/processes-cpu.txt"
  terminate_vantrel
}

sections+=(processes-window)
