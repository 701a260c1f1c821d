# The cost of the program sitting in the tray with no window open, against a
# bare Qt tray program of the same build (bench's bare_tray), which runs
# beside it and is measured over the same seconds. A measurement, not a check
# a person sees, so it is not in the default list: run it by name, best on an
# optimised build:
#   scripts/e2e build-bench/src/vantrel idle-cost
# Each setting is measured on an idle machine and again with every core
# kept busy. VANTREL_E2E_IDLE_SECONDS sets the measured time of each
# (default 60), taken in VANTREL_E2E_IDLE_ROUNDS rounds (default 3).
# Each round's wake-ups of every thread of both programs go to
# idle-<setting>-threads.txt, so that the thread that wakes shows by name.
# Two applications started from desktop entries of the run's data folder run
# on this desktop, so the process monitor reads them as on a user's desktop;
# the menu is opened once before each measurement to check that it lists them
# (and the bare tray's one-row menu once at its start).
# With alerts on, a notification server runs on the run's bus and display, so
# that the alerts really watch.

# CPU ticks (user + system) of a process, its threads that ended included.
idle_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
idle_resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# The times the main thread went to sleep of its own: each ends in a
# wake-up. (The times it was put on a CPU count a preemption as well, and
# the thread it just woke preempts it on a busy machine.)
idle_main_runs() { awk '/^voluntary_ctxt_switches:/ { print $2 }' "/proc/$1/task/$1/status"; }
idle_load() { cut -d' ' -f1 /proc/loadavg; }
# Every thread of a process now: "tid voluntary involuntary name", one a line.
idle_thread_switches() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" '/^Name:/ { name = $2 } /^voluntary_ctxt_switches:/ { v = $2 }
      /^nonvoluntary_ctxt_switches:/ { n = $2 } END { if (v != "") print tid, v, n, name }' "$task/status" 2>/dev/null
  done
}
# The switches of each thread between two lists of idle_thread_switches
# ($1 before, $2 after; a thread started meanwhile counts from 0, one that
# ended is lost with its count): "tid voluntary involuntary name".
idle_thread_deltas() {
  awk 'NR == FNR { v[$1] = $2; n[$1] = $3; next } { print $1, $2 - v[$1], $3 - n[$1], $4 }' "$1" "$2"
}

# Measures the program ($1, its label $2, file tag $3) and the bare tray
# ($4) over the same rounds; prints each one's share of one core, the main
# thread's wake-ups and the resident memory, with the goals.
idle_measure() {
  local pid=$1 label=$2 tag=$3 bare=$4
  local seconds=${VANTREL_E2E_IDLE_SECONDS:-60} rounds=${VANTREL_E2E_IDLE_ROUNDS:-3}
  local each=$((seconds / rounds)) round ticks=0 bare_ticks=0 runs=0 loads=()
  local first bare_first runs_first threads="$out/idle-$tag-threads.txt" wakes=0 bare_wakes=0 preempted=0
  local bare_preempted=0
  # What the start and the menu's check set going has ended by then: the
  # measurement is of the program at rest.
  sleep 10
  : >"$threads"
  for round in $(seq "$rounds"); do
    first=$(idle_ticks "$pid") bare_first=$(idle_ticks "$bare") runs_first=$(idle_main_runs "$pid")
    idle_thread_switches "$pid" >"$threads.before"
    idle_thread_switches "$bare" >"$threads.bare-before"
    sleep "$each"
    ticks=$((ticks + $(idle_ticks "$pid") - first))
    bare_ticks=$((bare_ticks + $(idle_ticks "$bare") - bare_first))
    runs=$((runs + $(idle_main_runs "$pid") - runs_first))
    idle_thread_switches "$pid" >"$threads.after"
    idle_thread_switches "$bare" >"$threads.bare-after"
    loads+=("$(idle_load)")
    { echo "round $round, $each s (load ${loads[-1]}): tid voluntary involuntary name"
      idle_thread_deltas "$threads.before" "$threads.after"
      echo "the bare tray:"
      idle_thread_deltas "$threads.bare-before" "$threads.bare-after"; } >>"$threads"
    read -r round_wakes round_preempted < <(idle_thread_deltas "$threads.before" "$threads.after" \
      | awk '{ v += $2; n += $3 } END { print v + 0, n + 0 }')
    wakes=$((wakes + round_wakes)) preempted=$((preempted + round_preempted))
    read -r round_wakes round_preempted < <(idle_thread_deltas "$threads.bare-before" "$threads.bare-after" \
      | awk '{ v += $2; n += $3 } END { print v + 0, n + 0 }')
    bare_wakes=$((bare_wakes + round_wakes)) bare_preempted=$((bare_preempted + round_preempted))
  done
  rm -f "$threads.before" "$threads.after" "$threads.bare-before" "$threads.bare-after"
  awk -v t="$ticks" -v bt="$bare_ticks" -v hz="$(getconf CLK_TCK)" -v s=$((each * rounds)) -v what="$label" \
    -v runs="$runs" -v wakes="$wakes" -v bwakes="$bare_wakes" -v pre="$preempted" -v bpre="$bare_preempted" -v kb="$(idle_resident_kb "$pid")" -v bkb="$(idle_resident_kb "$bare")" -v loads="${loads[*]}" \
    'BEGIN { share = 100 * t / hz / s; bshare = 100 * bt / hz / s
      printf "e2e: idle %s for %d s (load %s): %.3f %% of one core, %d ticks (bare tray %.3f %%, %d ticks; goal at most 0.100 %%: %s)\n", \
        what, s, loads, share, t, bshare, bt, (share <= 0.1 ? "met" : "NOT MET")
      apart = runs > 0 ? s / runs : s
      printf "e2e: idle %s: the main thread woke %d times, every %.2f s (goal at most once per 2 s, 1.90 s apart or more: %s)\n", \
        what, runs, apart, (apart >= 1.9 ? "met" : "NOT MET")
      # All threads: the times each went to sleep of its own, a minute; the
      # preemptions are shown beside them, not counted against the goal.
      perminute = 60 * wakes / s; bperminute = 60 * bwakes / s
      printf "e2e: idle %s: all threads woke %.1f times a minute, %d in %d s (bare tray %.1f a minute, %d; goal at most 31: %s); preempted %.1f a minute (bare tray %.1f)\n", \
        what, perminute, wakes, s, bperminute, bwakes, (perminute <= 31 ? "met" : "NOT MET"), 60 * pre / s, 60 * bpre / s
      ratio = kb / bkb
      printf "e2e: idle %s: resident %.1f MB, the bare tray %.1f MB, ratio %.2f (goal at most 1.40: %s)\n", \
        what, kb / 1024, bkb / 1024, ratio, (ratio <= 1.4 ? "met" : "NOT MET") }' \
    | tee -a "$out/idle-cost.txt"
  cp "/proc/$pid/smaps_rollup" "$out/idle-$tag-smaps_rollup.txt" 2>/dev/null || true
  cp "/proc/$pid/smaps" "$out/idle-$tag-smaps.txt" 2>/dev/null || true
  cp "/proc/$bare/smaps" "$out/idle-bare-smaps.txt" 2>/dev/null || true
}

# The applications of the desktop, each started from its desktop entry as a
# launcher would: small X windows that sleep (idle-window.py).
idle_apps=()
idle_start_apps() {
  local apps=$XDG_DATA_HOME/applications name entry window=$source_dir/scripts/e2e-sections/idle-window.py
  mkdir -p "$apps"
  for name in Notes Clock; do
    entry=$apps/e2e-idle-${name,,}.desktop
    printf '[Desktop Entry]\nType=Application\nName=Idle %s\nExec=python3 %s e2eidle%s%s Idle-%s\nStartupWMClass=e2eidle%s%s\n' \
      "$name" "$window" "${name,,}" "$tag" "$name" "${name,,}" "$tag" >"$entry"
    GIO_LAUNCHED_DESKTOP_FILE=$entry bash -c 'GIO_LAUNCHED_DESKTOP_FILE_PID=$$ exec python3 "$@"' \
      python3 "$window" "e2eidle${name,,}$tag" "Idle-$name" >>"$out/idle-apps.log" 2>&1 &
    idle_apps+=("$!")
    desktop_track "$!" "idle application $name"
    wait_for 100 window_of "Idle-$name" || fail "the idle application $name shows no window"
  done
}
# The menu lists both applications as running: the monitor reads them. The
# program may still be matching their windows to their entries when its icon
# shows, so the menu is opened again until it lists them.
idle_menu_lists_apps() { menu_has_row "Idle Notes" && menu_has_row "Idle Clock"; }
idle_check_apps() {
  local attempt
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    open_menu
    if idle_menu_lists_apps; then
      shot idle-menu
      close_menus
      # The toolkit lets go of the pictures the menu drew 30 s later, in a
      # wake-up of its own: the check's, not the program's at rest.
      sleep 30
      return 0
    fi
    close_menus
    # The program matches the windows to their entries at its own pace.
    sleep 1
  done
  fail "the menu does not list the running Idle Notes and Idle Clock; its rows: $(menu_titles)"
}

# The bare tray opens its one-row menu once, as the program's is opened to
# check its rows: both then carry what a first menu loads (fonts, the
# style's pictures), and the memory ratio compares like with like.
idle_bare_icon_window() {
  local tray
  for tray in $(desktop_search --class trayer); do
    xwininfo -tree -id "$tray" 2>/dev/null | awk '/\("bare_tray" / { print $1; exit }'
  done | head -n 1
}
idle_bare_icon_shown() { [ -n "$(idle_bare_icon_window)" ]; }
# Embedded and on screen: a click on it reaches the bare tray.
idle_bare_icon_ready() {
  local id
  id=$(idle_bare_icon_window)
  [ -n "$id" ] && viewable "$id"
}
# Its mapped windows: the icon itself, and the menu while it is open.
idle_bare_windows() { desktop_search --onlyvisible --class '^bare_tray$' | wc -l; }
idle_bare_windows_more_than() { [ "$(idle_bare_windows)" -gt "$1" ]; }
idle_bare_windows_exactly() { [ "$(idle_bare_windows)" -eq "$1" ]; }
idle_open_bare_menu() {
  local before
  wait_for 100 idle_bare_icon_ready || fail "the bare tray shows no icon"
  before=$(idle_bare_windows)
  xdotool mousemove --window "$(idle_bare_icon_window)" 8 8 click 3
  wait_for 100 idle_bare_windows_more_than "$before" || fail "a right click on the bare tray's icon opened no menu"
  # No window has the focus while a tray menu is open: Escape is pressed
  # until the menu has taken it.
  escape_until idle_bare_windows_exactly "$before" || fail "Escape did not close the bare tray's menu"
}

# Both settings of the program, each beside the running bare tray.
idle_settings() {  # $1 bare tray pid, $2 what the machine does
  write_prefs false
  start_vantrel "idle-$2"
  wait_for 150 tray_icon_ready || fail "no tray icon for the idle measurement"
  idle_check_apps
  idle_measure "$app" "Vantrel (default settings, $2)" "default-$2" "$1"
  terminate_vantrel

  # Alerts on, for background processes too: every process of the user is
  # watched at each pass.
  write_prefs false '<key>ResourceNotificationsCPU</key><true/>' '<key>ResourceNotificationsMemory</key><true/>' \
    '<key>ResourceNotificationsBackground</key><true/>'
  start_vantrel "idle-alerts-$2"
  wait_for 150 tray_icon_ready || fail "no tray icon for the idle measurement with alerts"
  idle_check_apps
  idle_measure "$app" "Vantrel (alerts on background processes, $2)" "alerts-$2" "$1"
  terminate_vantrel
}

section_idle_cost() {
  local bare busy=() core
  # A glob, not ls: a process that ends while ls lists them fails the pipe.
  local entries=(/proc/[0-9]*)
  local processes=${#entries[@]}
  echo "e2e: $processes processes on the machine, $(nproc) cores" | tee "$out/idle-cost.txt"
  bare=$(dirname "$binary")/../bench/bare_tray
  [ -x "$bare" ] || fail "no bare tray program at $bare (build with -DVANTREL_BENCH=ON)"
  "$bare" >"$out/bare-tray.log" 2>&1 &
  local tray_app=$!
  desktop_track "$tray_app" "bare tray"
  idle_open_bare_menu
  idle_start_apps
  # The alerts' server, on the run's display.
  local dunst
  start_notification_server idle-dunst.log

  idle_settings "$tray_app" idle
  # Every core busy: a wake-up then waits for a core, and costs more.
  for core in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    busy+=("$!")
    desktop_track "$!" "busy loop $core"
  done
  idle_settings "$tray_app" busy
  for core in "${busy[@]}"; do
    desktop_stop "$core"
  done
  for core in "${idle_apps[@]}"; do
    desktop_stop "$core"
  done
  desktop_stop "$dunst"
  desktop_stop "$tray_app" 100
}
