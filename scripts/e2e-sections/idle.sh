# The cost of the program sitting in the tray with no window open, against a
# bare Qt tray program of the same build when there is one (bench's
# bare_tray). A measurement, not a check a person sees, so it is not in the
# default list: run it by name, best on an optimised build:
#   scripts/e2e build-bench/src/vantrel idle-cost
# VANTREL_E2E_IDLE_SECONDS sets the measured time (default 60).

# CPU ticks (user + system) of a process.
idle_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
idle_resident_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# Prints the share of one core a process used over the measured time; with
# a goal ($4, per cent of one core), whether it is met.
idle_measure() {  # $1 pid, $2 label, $3 file tag, [$4 goal]
  local seconds=${VANTREL_E2E_IDLE_SECONDS:-60} first last
  sleep 10
  first=$(idle_ticks "$1")
  sleep "$seconds"
  last=$(idle_ticks "$1")
  awk -v t=$((last - first)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v what="$2" -v kb="$(idle_resident_kb "$1")" \
    -v goal="${4:-}" \
    'BEGIN { share = 100 * t / hz / s
      printf "e2e: idle %s for %d s: %.3f %% of one core (%d ticks), resident %.1f MB", what, s, share, t, kb / 1024
      if (goal != "") printf " (goal at most %.3f %%: %s)", goal, (share <= goal ? "met" : "NOT MET")
      printf "\n" }' \
    | tee -a "$out/idle-cost.txt"
  cp "/proc/$1/smaps_rollup" "$out/idle-$3-smaps_rollup.txt" 2>/dev/null || true
  cp "/proc/$1/smaps" "$out/idle-$3-smaps.txt" 2>/dev/null || true
}

section_idle_cost() {
  local bare
  # A glob, not ls: a process that ends while ls lists them fails the pipe.
  local entries=(/proc/[0-9]*)
  local processes=${#entries[@]}
  echo "e2e: $processes processes on the machine" | tee "$out/idle-cost.txt"
  bare=$(dirname "$binary")/../bench/bare_tray
  if [ -x "$bare" ]; then
    "$bare" >"$out/bare-tray.log" 2>&1 &
    local tray_app=$!
    desktop_track "$tray_app" "bare tray"
    idle_measure "$tray_app" "bare Qt tray program" bare
    desktop_stop "$tray_app" 100
  fi

  write_prefs false
  start_vantrel idle
  wait_for 150 tray_icon_shown || fail "no tray icon for the idle measurement"
  idle_measure "$app" "Vantrel (default settings)" default 0.1
  terminate_vantrel

  # Alerts on, for background processes too: every process of the user is
  # watched at each pass.
  write_prefs false '<key>ResourceNotificationsCPU</key><true/>' '<key>ResourceNotificationsMemory</key><true/>' \
    '<key>ResourceNotificationsBackground</key><true/>'
  start_vantrel idle-alerts
  wait_for 150 tray_icon_shown || fail "no tray icon for the idle measurement with alerts"
  idle_measure "$app" "Vantrel (alerts on background processes)" alerts 0.1
  terminate_vantrel
}
