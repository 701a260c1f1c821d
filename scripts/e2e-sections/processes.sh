# The Processes window: opened from the tray menu, a process of the tests'
# own coming and going, the search, the memory sort and Force Quit from the
# context menu. processes-cpu measures the program's CPU time with the window
# open beside that of top over the same minute, among 300, 3,000 and 10,000
# processes (not part of the full run).

process_log=$out/process-rows.log
# The fixture runs under a name of this run's own: the window lists every
# process on the machine, and another run's fixtures must not match. The
# run's pid is written out to seven digits, so that no run's name holds
# another's (a search for HoldMem123 would find HoldMem1234 too).
printf -v holder_name 'HoldMem%07d' $$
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

# The status line below the list ("2 matching processes · 1 selected"): a
# selection and Show All show there. The rest of the window changes at each
# refresh, the search field holds a blinking caret, and the Live label at
# the right end is left out.
processes_status_part() { # window id
  local left top width height
  read -r left top width height <<<"$(window_geometry "$1")"
  echo "400x24+10+$((height - 32))"
}
# The search field's clear button, at the field's right end.
processes_clear_part() { echo "44x36+598+87"; }
processes_status_settled() { # window id
  window_picture "$1" "$work/status-a.png" "$(processes_status_part "$1")" || return 1
  sleep 0.3
  window_picture "$1" "$work/status-b.png" "$(processes_status_part "$1")" &&
    [ "$(differing_pixels "$work/status-a.png" "$work/status-b.png")" = 0 ]
}
# Whether the top of the list shows rows (an empty list is blank there).
processes_rows_shown() { # window id
  window_picture "$1" "$work/rows.png" "400x48+10+160" && [ "$(identify -format %k "$work/rows.png")" -gt 4 ]
}
# Clicks the row of that pid, not selected yet, with the left button and
# waits for the status line to count it selected ($2 names the row in the
# failure).
processes_select_row() { # pid what
  local x y width height
  read -r x y width height <<<"$(list_row_of "$1")"
  [ -n "$height" ] || fail "the row of $2 is not in the list log"
  window_picture "$processes_window" "$work/status-before.png" "$(processes_status_part "$processes_window")" ||
    fail "no picture of the Processes window's status line"
  xdotool mousemove "$((x + 40))" "$((y + height / 2))" click 1
  await_change "$processes_window" "$work/status-before.png" "a click on the row of $2 selected nothing" \
    "$(processes_status_part "$processes_window")"
}
# Opens the row menu of that pid with a right click, and waits for it on
# screen.
processes_row_menu() { # pid what
  local x y width height shown
  read -r x y width height <<<"$(list_row_of "$1")"
  [ -n "$height" ] || fail "the row of $2 is not in the list log"
  shown=$(menus_shown)
  xdotool mousemove "$((x + 40))" "$((y + height / 2))" click 3
  wait_for 50 menus_shown_more_than "$shown" || fail "a right click on the row of $2 opened no menu"
  wait_for 50 newest_menu_viewable || fail "the row menu of $2 is not on screen"
}
# The Force Quit question's window: a message box titled with the program's
# name (see force_quit_question_shown). Its id in decimal, as the focus is
# told.
processes_question_window() { vantrel_message; }
# Force Quit… from the row menu of that pid, twice: Return takes the
# question's default, Cancel, and the process lives on; Tab to Force Quit
# and Space end it. Leaves the question's screenshot, and the row menu's
# when $3 names one.
processes_force_quit() { # pid what [menu-shot]
  local question
  processes_row_menu "$1" "$2"
  [ -z "${3:-}" ] || shot "$3"
  menu_has_row "Force Quit…" || fail "the row menu of $2 offers no Force Quit…; its rows: $(menu_titles)"
  menu_click "Force Quit…"
  wait_for 50 force_quit_question_shown || fail "Force Quit… asked nothing"
  question=$(found_window "Force Quit question" processes_question_window)
  await_focus "$question" "Force Quit question"
  shot processes-force-quit-question
  keys_to "$question" "Force Quit question" Return
  wait_for 50 force_quit_question_gone || fail "Return left the Force Quit question open"
  # A signal sent on Return would have ended the process within this second.
  sleep 1
  desktop_running "$1" || fail "Return on the Force Quit question ended $2"
  echo "e2e: Return on the Force Quit question kept $2 running; screenshot in $out/processes-force-quit-question.png"

  processes_row_menu "$1" "$2"
  menu_click "Force Quit…"
  wait_for 50 force_quit_question_shown || fail "the second Force Quit… asked nothing"
  question=$(found_window "Force Quit question" processes_question_window)
  # Tab from Cancel to Force Quit, then press it.
  keys_to "$question" "Force Quit question" Tab space
  wait_for 50 desktop_ended "$1" || fail "Force Quit, confirmed, did not end $2"
  echo "e2e: Force Quit, confirmed, ended $2"
}
# Types the text into the search field (Ctrl+F puts the focus there).
processes_search() { # text
  keys_to "$processes_window" Processes ctrl+f
  type_to "$processes_window" Processes "$1" 50
}

# Opens the Processes window from the tray menu and turns on Show All
# Processes from the keyboard (Find puts the focus in the search field, the
# checkbox follows it). Sets processes_window.
open_processes_window() {
  open_menu
  menu_click "Processes…"
  wait_for 100 window_of Processes || fail "Processes… opened no window"
  processes_window=$(window_of Processes)
  if [ -n "${VANTREL_PROCESS_LIST_LOG:-}" ]; then
    wait_for 50 list_blocks_more_than 0 || fail "the Processes window lists nothing"
  fi
  focus_window "$processes_window" Processes
  # The first list changes the status line too: the picture is taken once
  # it has come to rest, so that a change after the keys is the checkbox's.
  wait_for 100 processes_status_settled "$processes_window" ||
    fail "the Processes window's status line did not come to rest"
  window_picture "$processes_window" "$work/status-before.png" "$(processes_status_part "$processes_window")" ||
    fail "no picture of the Processes window's status line"
  keys_to "$processes_window" Processes ctrl+f Tab space
  await_change "$processes_window" "$work/status-before.png" \
    "Ctrl+F, Tab and Space did not turn on Show All Processes" "$(processes_status_part "$processes_window")"
  # This run's own shell is a background process: listed with Show All alone.
  if [ -n "${VANTREL_PROCESS_LIST_LOG:-}" ]; then
    wait_for 50 list_has_pid $$ || fail "Show All Processes is on, but the list leaves out background processes"
  fi
}

section_processes_window() {
  prepare_holder
  rm -f "$process_log"
  write_prefs false
  export VANTREL_PROCESS_LIST_LOG=$process_log
  start_vantrel processes
  wait_for 150 tray_icon_ready || fail "no tray icon for the Processes window"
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
  processes_search "$holder_name"
  wait_for 40 list_count_is 2 || fail "the search did not narrow the list to the two fixtures; it shows $(list_count)"
  list_has_pid "$big" && list_has_pid "$small" || fail "the search kept rows other than the fixtures"
  shot processes-search
  echo "e2e: typing $holder_name narrowed the list to the two fixtures; screenshot in $out/processes-search.png"
  # Tab goes from the field to its clear button, which shows the focus.
  window_picture "$processes_window" "$work/clear-before.png" "$(processes_clear_part)" ||
    fail "no picture of the search field's clear button"
  keys_to "$processes_window" Processes Tab
  await_change "$processes_window" "$work/clear-before.png" "Tab did not move the focus to the search field's clear button" \
    "$(processes_clear_part)"
  shot processes-search-clear-focused
  window_picture "$processes_window" "$work/clear-before.png" "$(processes_clear_part)" ||
    fail "no picture of the search field's clear button"
  keys_to "$processes_window" Processes shift+Tab
  await_change "$processes_window" "$work/clear-before.png" "Shift+Tab did not move the focus back from the clear button" \
    "$(processes_clear_part)"
  echo "e2e: Tab from the search field went to its clear button; screenshot in $out/processes-search-clear-focused.png"

  # Memory, clicked twice: smallest first, then largest first.
  local x y width height
  read -r x y width height <<<"$(list_column memory)"
  [ -n "$height" ] || fail "the Memory column is not in the list log"
  xdotool mousemove "$((x + width / 2))" "$((y + height / 2))" click 1
  wait_for 30 list_top_pid_is "$small" || fail "a click on Memory did not put the small fixture at the top"
  # Apart from the first by more than the double-click time.
  sleep 0.5
  xdotool click 1
  wait_for 30 list_top_pid_is "$big" || fail "sorting by memory did not put the 200 MB fixture at the top"
  shot processes-memory
  echo "e2e: sorting by memory put the 200 MB fixture above the small one; screenshot in $out/processes-memory.png"

  # The row menu from the keyboard: the Menu key and Shift+F10 open one menu
  # at the current row (the fixture's, clicked), and Escape leaves none.
  local key windows shown mx my mwidth mheight mflags
  processes_select_row "$big" "the 200 MB fixture"
  read -r x y width height <<<"$(list_row_of "$big")"
  windows=$(popup_count)
  for key in Menu shift+F10; do
    shown=$(menus_shown)
    keys_to "$processes_window" Processes "$key"
    wait_for 50 menus_shown_more_than "$shown" || fail "$key opened no row menu"
    wait_for 30 menu_has_row "Info" || fail "the menu $key opened is not the row menu; its rows: $(menu_titles)"
    read -r mx my mwidth mheight mflags <<<"$(menu_row "Info")"
    [ "$mx" -ge "$x" ] && [ "$my" -ge "$y" ] && [ "$my" -le $((y + 2 * height + 16)) ] ||
      fail "the menu of $key opened at $mx,$my, not at the current row at $x,$y"
    wait_for 50 newest_menu_viewable || fail "the row menu $key opened is not on screen"
    shot "processes-row-menu-${key/+/-}"
    # The menu is the focused window's popup: the key goes to it.
    keys_to "$processes_window" Processes Escape
    wait_for 30 popups_at_most "$windows" || fail "a menu stayed open after Escape; $key opened more than one"
    echo "e2e: $key opened the row menu at the current row; screenshot in $out/processes-row-menu-${key/+/-}.png"
  done

  # Force Quit from its context menu, confirmed. As root the session refuses
  # signals to plain processes, so the menu offers neither Quit nor Force
  # Quit (the toolbar's buttons say why), and the script ends the fixture.
  if [ "$(id -u)" -eq 0 ]; then
    processes_row_menu "$big" "the 200 MB fixture"
    shot processes-context-menu
    menu_has_row "Info" || fail "the fixture's row menu has no Info; its rows: $(menu_titles)"
    ! menu_has_row "Force Quit…" && ! menu_has_row "Quit" ||
      fail "as root the row menu offers a signal the session refuses; its rows: $(menu_titles)"
    keys_to "$processes_window" Processes Escape
    wait_for 30 popups_at_most "$windows" || fail "Escape did not close the fixture's row menu"
    echo "e2e: as root the row menu offers no Quit or Force Quit; screenshot in $out/processes-context-menu.png"
    desktop_stop "$big"
  else
    processes_force_quit "$big" "the 200 MB fixture" processes-context-menu
  fi
  desktop_forget "$big"
  began=$SECONDS
  wait_for 30 list_lacks_pid "$big" || fail "the ended fixture stayed in the list"
  echo "e2e: the ended fixture left the list within $((SECONDS - began)) s"
  desktop_stop "$small"
  terminate_vantrel
  unset VANTREL_PROCESS_LIST_LOG
  [ "$(id -u)" -ne 0 ] || processes_force_quit_as_user
}

# As root no plain process may be signalled, so the Force Quit question is
# seen in a run as user 1000 in a user namespace of its own (as the sampling
# run does), on a fixture of that user: Return takes the default, Cancel,
# and the fixture lives on; Force Quit pressed on purpose ends it.
processes_force_quit_as_user() {
  command -v unshare >/dev/null && command -v nsenter >/dev/null || fail "unshare or nsenter is missing"
  local saved_config=$XDG_CONFIG_HOME saved_data=$XDG_DATA_HOME saved_prefs=$prefs saved_log=$menu_log
  local saved_list=$process_log held
  sampling_home=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-e2e-user.XXXXXX")
  mkdir -p "$sampling_home"/{config,data,cache,state,runtime}
  chmod 700 "$sampling_home/runtime"
  export XDG_CONFIG_HOME=$sampling_home/config XDG_DATA_HOME=$sampling_home/data
  prefs=$XDG_CONFIG_HOME/com.brenvikapps.vantrel.plist
  menu_log=$sampling_home/menu-rows.log
  process_log=$sampling_home/process-rows.log
  export VANTREL_PROCESS_LIST_LOG=$process_log
  write_prefs false
  start_sampling_namespace
  (as_sampling_user "$holder" 5 >>"$out/hold-memory.log" 2>&1) &
  held=$!
  desktop_track "$held" "HoldMemory of user 1000"
  (as_sampling_user "$binary" >>"$out/vantrel-processes-user.log" 2>&1) &
  app=$!
  desktop_track "$app" Vantrel
  wait_for 150 tray_icon_ready || fail "no tray icon for the Processes window of user 1000"
  open_processes_window
  processes_search "$holder_name"
  wait_for 40 list_count_is 1 || fail "the search did not narrow user 1000's list to the fixture; it shows $(list_count)"
  list_has_pid "$held" || fail "the fixture of user 1000 is not in its Processes window"

  processes_select_row "$held" "the fixture of user 1000"
  processes_force_quit "$held" "the fixture of user 1000"
  desktop_forget "$held"

  terminate_vantrel
  desktop_stop "$sampling_userns"
  unset VANTREL_PROCESS_LIST_LOG
  export XDG_CONFIG_HOME=$saved_config XDG_DATA_HOME=$saved_data
  prefs=$saved_prefs menu_log=$saved_log process_log=$saved_list
  rm -rf "$sampling_home"
}

# CPU time (user and system, in clock ticks) of a process and its threads.
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# The program's CPU time with the window open, shown and listing every
# process, beside top's (-b -d 2: the catalogue refreshes every two seconds)
# over the same time; goal: at most half of top's, and a process costing at
# most 1.3 times as much among 10,000 as among 3,000. Each count runs in a PID
# namespace of its own that holds exactly that many processes while top runs
# (sleepers, the namespace's first process, Vantrel and top), so both see
# the same processes. Runs without the list log, which would be written at
# every update and counted too. VANTREL_E2E_CPU_SECONDS sets the measured
# time (default 60), VANTREL_E2E_CPU_REPEATS the repetitions per count
# (default 3), VANTREL_E2E_CPU_PROCESSES the counts (default "300 3000 10000").
section_processes_cpu() {
  local seconds=${VANTREL_E2E_CPU_SECONDS:-60} repeats=${VANTREL_E2E_CPU_REPEATS:-3}
  local counts count
  read -r -a counts <<<"${VANTREL_E2E_CPU_PROCESSES:-300 3000 10000}"
  unset VANTREL_PROCESS_LIST_LOG
  unshare --pid --fork --mount-proc --kill-child true 2>/dev/null ||
    fail "the CPU measurement needs a PID namespace of its own (unshare --pid, as root)"
  local pid_max
  pid_max=$(cat /proc/sys/kernel/pid_max)
  for count in "${counts[@]}"; do
    [ "$count" -lt "$pid_max" ] || fail "pid_max is $pid_max: a namespace cannot hold $count processes"
  done
  declare -A ticks_per_second=()
  for count in "${counts[@]}"; do
    processes_cpu_at "$count" "$seconds" "$repeats"
    ticks_per_second[$count]=$processes_cpu_ticks
  done
  # What one process costs the program among 10,000 beside among 3,000.
  if [ -n "${ticks_per_second[3000]:-}" ] && [ -n "${ticks_per_second[10000]:-}" ]; then
    awk -v small="${ticks_per_second[3000]}" -v large="${ticks_per_second[10000]}" 'BEGIN {
      ratio = (small > 0 ? (large / 10000) / (small / 3000) : 99)
      printf "e2e: the Processes window'"'"'s CPU per process among 10,000 beside among 3,000: %.2fx (goal: at most 1.30): %s\n",
        ratio, (ratio <= 1.3 ? "met" : "NOT MET") }' | tee -a "$out/processes-cpu.txt"
  fi
}

# The processes of the namespace whose first process is $1, read from its
# own /proc (nsenter enters only its mount namespace: nothing is added).
namespace_processes() { nsenter --target "$1" --mount -- find /proc -mindepth 1 -maxdepth 1 -name '[0-9]*' | wc -l; }

processes_cpu_at() { # count seconds repeats
  local count=$1 seconds=$2 repeats=$3 namespace init repeat before after entered top_pid top_ticks ratios=() own=() window
  write_prefs false
  # The namespace's first process starts the sleepers and Vantrel; top joins
  # for each measurement.
  unshare --pid --fork --mount-proc --kill-child bash -c \
    'for ((i = 0; i < $1; i++)); do sleep infinity & done; "$2" & wait' _ $((count - 3)) "$binary" \
    >>"$out/vantrel-processes-cpu-$count.log" 2>&1 &
  namespace=$!
  desktop_track "$namespace" "the namespace of $count processes"
  namespace_init() { pgrep -P "$namespace" | head -n 1; }
  namespace_started() { [ -n "$(namespace_init)" ]; }
  wait_for 50 namespace_started || fail "the namespace of $count processes did not start"
  init=$(namespace_init)
  vantrel_in_namespace() { pgrep -P "$init" -x vantrel | head -n 1; }
  vantrel_started() { [ -n "$(vantrel_in_namespace)" ]; }
  wait_for 600 vantrel_started || fail "Vantrel did not start in the namespace of $count processes"
  app=$(vantrel_in_namespace)
  desktop_track "$app" "Vantrel among $count processes"
  wait_for 150 tray_icon_ready || fail "no tray icon for the CPU measurement among $count processes"
  namespace_ready() { [ "$(namespace_processes "$init")" -eq $((count - 1)) ]; }
  wait_for 300 namespace_ready ||
    fail "the namespace holds $(namespace_processes "$init") processes, not $((count - 1)) before top"
  open_processes_window
  window=$processes_window
  # Among thousands the first list of every process takes a while: its
  # rows show once it is in.
  wait_for 600 processes_rows_shown "$window" || fail "the Processes window listed none of the $count processes"
  shot "processes-cpu-$count"
  # The first list of every process is a burst of its own, not what the
  # window costs while it stays open: it is left out of the measurement.
  sleep 3
  for ((repeat = 1; repeat <= repeats; repeat++)); do
    # One iteration more than the time needs: top is read before it ends.
    nsenter --target "$init" --pid --mount -- top -b -d 2 -n $((seconds / 2 + 2)) >"$work/top.txt" 2>&1 &
    entered=$!
    desktop_track "$entered" nsenter
    top_in_namespace() { pgrep -P "$entered" -x top | head -n 1; }
    top_started() { [ -n "$(top_in_namespace)" ]; }
    wait_for 50 top_started || fail "top did not start in the namespace"
    top_pid=$(top_in_namespace)
    desktop_track "$top_pid" top
    [ "$(namespace_processes "$init")" -eq "$count" ] ||
      fail "the namespace holds $(namespace_processes "$init") processes with top, not $count"
    before=$(cpu_ticks "$app")
    sleep "$seconds"
    top_ticks=$(cpu_ticks "$top_pid")
    after=$(cpu_ticks "$app")
    # top, not nsenter: top would live on in the namespace.
    desktop_stop "$top_pid"
    desktop_stop "$entered"
    [ "$(window_of Processes)" = "$window" ] || fail "the Processes window did not stay open for the measurement"
    ratios+=("$(awk -v a=$((after - before)) -v b="$top_ticks" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 99) }')")
    own+=($((after - before)))
    echo "e2e: $count processes, $seconds s, repetition $repeat: Vantrel $((after - before)) ticks," \
      "top -b -d 2 $top_ticks ticks: ${ratios[-1]}x top; load $(cut -d' ' -f1-3 /proc/loadavg)" |
      tee -a "$out/processes-cpu.txt"
  done
  local median verdict
  median=$(printf '%s\n' "${ratios[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  verdict=$(awk -v m="$median" 'BEGIN { print (m <= 0.5 ? "met" : "NOT MET") }')
  echo "e2e: the Processes window open with Show All among $count processes: median ${median}x top -b -d 2" \
    "over $repeats repetitions of $seconds s (goal: at most 0.50): $verdict;" \
    "resident $(awk '$1 == "VmRSS:" { print $2 }' "/proc/$app/status") kB" | tee -a "$out/processes-cpu.txt"
  # The median of the program's own ticks per second, for the cost per process.
  processes_cpu_ticks=$(printf '%s\n' "${own[@]}" | sort -n |
    awk -v s="$seconds" '{ v[NR] = $1 } END { printf "%.4f", v[int((NR + 1) / 2)] / s }')
  desktop_stop "$app" 600
  desktop_stop "$namespace"
}

sections+=(processes-window)
