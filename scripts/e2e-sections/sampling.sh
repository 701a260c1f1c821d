# Activity sampling from the tray menu. Sampling is offered only to an
# ordinary user: as root the tray menu must not offer "Sample Activity…".
# Then the program and a fixture spinning in a function of its own run as
# user 1000 in one user namespace of their own (root's files stay
# reachable, so a build in a folder only root may enter runs too), and the
# program samples the fixture for real: the window shows "Sampling…" with a
# turning wheel, then the report with the busy function; the report is
# exported, imported into a new window, and the new window holds the same
# text. The fixture's program is named "abcdefghijklmnä", which the kernel
# cuts to 15 bytes in the middle of its last letter: the report stays UTF-8.
# Anything short of a sampled report fails the section.

sampling_shot() { # window-id name
  sleep 0.3
  import -window "$1" "$out/$2.png" || fail "no screenshot $2"
}
# The holder of the user namespace: user 1000 there is root outside.
sampling_userns=
start_sampling_namespace() {
  unshare --user --map-user=1000 sleep infinity &
  sampling_userns=$!
  desktop_track "$sampling_userns" "the user namespace of the sampling run"
  wait_for 50 sampling_namespace_ready || fail "no user namespace for the sampling run"
}
sampling_namespace_ready() {
  [ "$(readlink "/proc/$sampling_userns/ns/user")" != "$(readlink /proc/self/ns/user)" ] &&
    grep -q "^ *1000 *0 *1\$" "/proc/$sampling_userns/uid_map"
}
# Runs a command as user 1000 of that namespace with the home of the run;
# called in a subshell (started with & or inside $(...)), which it
# replaces, so $! is the command's own pid. No session bus: the bus of the
# run would not take user 1000 for root.
as_sampling_user() {
  exec nsenter --user --target "$sampling_userns" --preserve-credentials \
    env HOME="$sampling_home" XDG_CONFIG_HOME="$sampling_home/config" XDG_DATA_HOME="$sampling_home/data" \
    XDG_CACHE_HOME="$sampling_home/cache" XDG_STATE_HOME="$sampling_home/state" \
    XDG_RUNTIME_DIR="$sampling_home/runtime" DBUS_SESSION_BUS_ADDRESS=disabled: \
    VANTREL_MENU_LOG="$sampling_home/menu-rows.log" "$@"
}
# Clicks a toolbar button at a point of the window (its menu bar included):
# System Monitor, Copy, Import and Export from the left, Sample or Cancel at
# the right end.
sampling_click() { # window-id x y
  xdotool mousemove --window "$1" "$2" "$3" click 1
}
sampling_tool_running() { pgrep -P "$app" -x vantrel-sample >/dev/null; }
sampling_tool_ended() { ! sampling_tool_running; }
sampling_windows() { desktop_search --onlyvisible --name "$1" | wc -l; }
sampling_windows_are() { [ "$(sampling_windows "$1")" -eq "$2" ]; }
sampling_panel_gone() { [ -z "$(window_of "$1")" ]; }
# Types the path into the file panel of that title and presses Return; the
# keys ($3, e.g. ctrl+a) go first: a save panel holds a name of its own.
sampling_panel_take() { # title path [keys]
  local panel
  panel=$(found_window "$1" window_of "$1")
  [ -z "${3:-}" ] || keys_to "$panel" "$1 panel" "$3"
  panel_take "$panel" "$1 panel" "$2" sampling_panel_gone "$1" || fail "the $1 panel did not take the path $2"
}
# Parts of the Sample Activity window: the top left of the report's text,
# blank on the running page; the toolbar's Import button, off while the
# tool runs.
sampling_report_part=200x60+25+100
sampling_import_part=50x50+166+22

section_sampling_root() {
  status_menu_home
  local alpha
  start_fixture alpha Alpha
  start_vantrel sampling-root
  wait_for 150 tray_icon_ready || fail "no tray icon for the sampling run as root"
  open_menu
  menu_click "App Actions" Alpha
  menu_has_row "Switch To" || fail "Alpha's action submenu did not open"
  ! menu_has_row "Sample Activity…" || fail "the tray menu offers Sample Activity… to root"
  shot sampling-root-menu
  echo "e2e: as root, Alpha's actions offer no Sample Activity…; screenshot in $out/sampling-root-menu.png"
  close_menus
  terminate_vantrel
  desktop_stop "$alpha"
}

section_sampling() {
  command -v unshare >/dev/null && command -v nsenter >/dev/null || fail "unshare or nsenter is missing"
  local saved_config=$XDG_CONFIG_HOME saved_data=$XDG_DATA_HOME saved_prefs=$prefs saved_log=$menu_log
  sampling_home=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-e2e-user.XXXXXX")
  mkdir -p "$sampling_home"/{config,data,cache,state,runtime,export}
  chmod 700 "$sampling_home/runtime"
  export XDG_CONFIG_HOME=$sampling_home/config XDG_DATA_HOME=$sampling_home/data
  prefs=$XDG_CONFIG_HOME/com.brenvikapps.vantrel.plist
  menu_log=$sampling_home/menu-rows.log
  status_menu_home
  start_sampling_namespace
  [ "$(as_sampling_user id -u)" = 1000 ] || fail "the sampling run is not user 1000 in its namespace"

  local busy sample imported second report="$sampling_home/export/Vantrel Sample.txt"
  local program="$sampling_home/abcdefghijklmnä"
  cp "$fixture" "$program"
  (as_sampling_user "$program" --wm-class "E2eAlpha$tag" --title Alpha-Window --busy-threads 1 \
    >>"$out/sampling-busy.log" 2>&1) &
  busy=$!
  desktop_track "$busy" "busy Alpha"
  wait_for 100 window_of Alpha-Window || fail "the busy Alpha did not show its window"
  (as_sampling_user "$binary" >>"$out/vantrel-sampling.log" 2>&1) &
  app=$!
  desktop_track "$app" Vantrel
  wait_for 150 tray_icon_ready || fail "no tray icon for the sampling run"

  open_menu
  menu_has_row "App Actions" || fail "the tray menu of user 1000 has no App Actions"
  menu_click "App Actions" Alpha
  menu_has_row "Sample Activity…" || fail "Alpha's actions offer no Sample Activity… to user 1000"
  menu_click "Sample Activity…"
  wait_for 100 window_of "Sample of Alpha" || fail "Sample Activity… opened no window for Alpha"
  sample=$(window_of "Sample of Alpha")
  wait_for 50 sampling_tool_running || fail "Sample Activity… started no sampling tool"
  sampling_shot "$sample" sampling-running
  # While the tool runs, the window shows its running page, where only the
  # wheel can move; a faint shimmer does not count. It turns once a
  # second, so a few shots are taken at uneven times.
  local try changed=0
  for try in 1 2 3 4 5; do
    sleep "0.0$((try * 3))"
    sampling_tool_running || break
    import -window "$sample" "$out/sampling-running-later.png" || fail "no screenshot sampling-running-later"
    sampling_tool_running || break
    changed=$(compare -metric AE -fuzz 25% "$out/sampling-running.png" "$out/sampling-running-later.png" null: 2>&1 || true)
    ! awk -v n="$changed" 'BEGIN { exit !(n + 0 > 20) }' || break
  done
  awk -v n="$changed" 'BEGIN { exit !(n + 0 > 20) }' || fail "the wheel does not turn while sampling ($changed pixels changed)"
  echo "e2e: the Sample Activity window is sampling Alpha with a turning wheel; screenshot in $out/sampling-running.png"
  # The sampling tool, the program's child, samples for three seconds; the
  # window then shows the report where the running page is blank.
  wait_for 150 sampling_tool_ended || fail "the sampling tool did not end"
  convert "$out/sampling-running.png" -crop "$sampling_report_part" +repage "$work/sampling-blank.png" ||
    fail "no crop of the running page"
  await_change "$sample" "$work/sampling-blank.png" "the Sample Activity window shows no report after the sampling tool ended" \
    "$sampling_report_part"
  sampling_shot "$sample" sampling-finished
  echo "e2e: the sample has ended; screenshot in $out/sampling-finished.png"

  # Export through the toolbar's Export button and the save panel: the
  # report the window shows.
  await_placed "$sample" "Sample of Alpha"
  sampling_click "$sample" 248 47
  wait_for 50 window_of "Export Sample Report" ||
    fail "Export opened no panel: no report in the window ($(tail -n 3 "$out/vantrel-sampling.log" | tr '\n' ' '))"
  sampling_panel_take "Export Sample Report" "$report" ctrl+a
  wait_for 50 test -s "$report" || fail "the export wrote no report"
  grep -q "SpinInFixtureBusyThread" "$report" ||
    fail "the report in the window does not name the fixture's busy function: $(head -c 600 "$report")"
  echo "e2e: the report in the window names the fixture's SpinInFixtureBusyThread"
  iconv -f UTF-8 -t UTF-8 "$report" >/dev/null 2>&1 || fail "the report is not UTF-8"
  grep -q "^Process: *abcdefghijklmnä \[$busy\]" "$report" || fail "the report does not name abcdefghijklmnä [$busy]"
  grep -q "abcdefghijklmn�\$" "$report" ||
    fail "the cut thread name is not shown with a replacement character: $(grep -m 3 Thread_ "$report")"
  echo "e2e: the report is UTF-8; the cut name reads abcdefghijklmn�"

  # Import it into a new window: the first one closed (Ctrl+W), the tray
  # menu opens another, whose own run is cancelled at once.
  focus_window "$sample" "Sample of Alpha"
  keys_to "$sample" "Sample of Alpha" ctrl+w
  wait_for 50 sampling_windows_are "^Sample of Alpha\$" 0 || fail "Ctrl+W did not close the Sample Activity window"
  open_menu
  menu_click "App Actions" Alpha "Sample Activity…"
  wait_for 100 window_of "Sample of Alpha" || fail "Sample Activity… opened no second window"
  imported=$(window_of "Sample of Alpha")
  await_placed "$imported" "second Sample of Alpha"
  # On two loaded cores the tool may take a while to start once the window
  # stands; a failure says what the program logged.
  wait_for 150 sampling_tool_running ||
    fail "the second Sample Activity… started no sampling tool; the log: $(tail -n 5 "$out/vantrel-sampling.log" | tr '\n' ' ')"
  window_picture "$imported" "$work/sampling-import-off.png" "$sampling_import_part" ||
    fail "no picture of the second window's Import button"
  sampling_tool_running || fail "the second window's sampling ended before Cancel was clicked"
  # Cancel, at the toolbar's right end: the tool ends, Import comes on, and
  # the window shows no report (a run left to its end would show one).
  sampling_click "$imported" 746 47
  wait_for 50 sampling_tool_ended || fail "Cancel did not end the sampling tool of the second window"
  await_change "$imported" "$work/sampling-import-off.png" "Import did not come on after Cancel" "$sampling_import_part"
  window_picture "$imported" "$work/sampling-cancelled.png" "$sampling_report_part" ||
    fail "no picture of the second window after Cancel"
  [ "$(differing_pixels "$work/sampling-blank.png" "$work/sampling-cancelled.png")" = 0 ] ||
    fail "Cancel did not cancel: the second window shows a report"
  sampling_shot "$imported" sampling-cancelled
  echo "e2e: Cancel stopped the second window's sample; screenshot in $out/sampling-cancelled.png"
  sampling_click "$imported" 191 47
  wait_for 50 window_of "Import Sample Report" || fail "Import opened no panel"
  sampling_panel_take "Import Sample Report" "$report"
  wait_for 100 window_of "Sample Report — Vantrel Sample.txt" || fail "the import did not show the report"
  imported=$(window_of "Sample Report — Vantrel Sample.txt")
  sampling_shot "$imported" sampling-imported
  echo "e2e: the imported report is shown; screenshot in $out/sampling-imported.png"
  # Its text, exported again, is the first report byte for byte.
  second="$sampling_home/export/Again.txt"
  await_placed "$imported" "imported Sample Report"
  sampling_click "$imported" 248 47
  wait_for 50 window_of "Export Sample Report" || fail "Export opened no panel in the imported window"
  sampling_panel_take "Export Sample Report" "$second" ctrl+a
  wait_for 50 test -s "$second" || fail "the imported window exported nothing"
  cmp -s "$report" "$second" || fail "the imported window holds another text than the exported report"
  echo "e2e: the imported window holds the exported report unchanged"

  terminate_vantrel
  desktop_stop "$busy"
  desktop_stop "$sampling_userns"
  export XDG_CONFIG_HOME=$saved_config XDG_DATA_HOME=$saved_data
  prefs=$saved_prefs menu_log=$saved_log
  rm -rf "$sampling_home"
}

sections+=(sampling-root sampling)
