# Activity sampling from the tray menu. Sampling is offered only to an
# ordinary user: as root the tray menu must not offer "Sample Activity…";
# then the program and a fixture spinning in a function of its own run as
# the unprivileged user "nobody" in a home of their own: the window shows
# "Sampling…", then the report (or, where tracing is refused, the tool's
# sentence); the report is exported, imported into a new window, and the
# new window shows the same text.

sampling_user=65534
sampling_shot() { # window-id name
  sleep 0.3
  import -window "$1" "$out/$2.png" || fail "no screenshot $2"
}
# Runs a command as the sampling user with the home of the run; called in a
# subshell (started with & or inside $(...)), which it replaces, so $! is
# the command's own pid.
as_sampling_user() {
  exec setpriv --reuid="$sampling_user" --regid="$sampling_user" --clear-groups \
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
sampling_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
sampling_windows_are() { [ "$(sampling_windows "$1")" -eq "$2" ]; }

section_sampling_root() {
  status_menu_home
  local alpha
  start_fixture alpha Alpha
  start_vantrel sampling-root
  wait_for 150 tray_icon_shown || fail "no tray icon for the sampling run as root"
  sleep 1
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
  command -v setpriv >/dev/null || fail "setpriv is missing"
  local saved_config=$XDG_CONFIG_HOME saved_data=$XDG_DATA_HOME saved_prefs=$prefs saved_log=$menu_log
  sampling_home=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-e2e-user.XXXXXX")
  mkdir -p "$sampling_home"/{config,data,cache,state,runtime,export}
  export XDG_CONFIG_HOME=$sampling_home/config XDG_DATA_HOME=$sampling_home/data
  prefs=$XDG_CONFIG_HOME/com.brenvikapps.vantrel.plist
  menu_log=$sampling_home/menu-rows.log
  status_menu_home
  chown -R "$sampling_user:$sampling_user" "$sampling_home"
  chmod 755 "$sampling_home"
  chmod 700 "$sampling_home/runtime"

  local busy sample imported report="$sampling_home/export/Vantrel Sample.txt"
  # A build inside a folder only root may enter (a private temporary clone)
  # cannot be run by another user; the root case above still runs.
  if ! setpriv --reuid="$sampling_user" --regid="$sampling_user" --clear-groups \
    test -x "$fixture" -a -x "$binary"; then
    echo "e2e: the build is not reachable by an unprivileged user; sampling as one is skipped"
    export XDG_CONFIG_HOME=$saved_config XDG_DATA_HOME=$saved_data
    prefs=$saved_prefs menu_log=$saved_log
    rm -rf "$sampling_home"
    return 0
  fi
  as_sampling_user "$fixture" --wm-class "E2eAlpha$tag" --title Alpha-Window --busy-threads 1 \
    >>"$out/sampling-busy.log" 2>&1 &
  busy=$!
  desktop_track "$busy" "busy Alpha"
  wait_for 100 window_of Alpha-Window || fail "the busy Alpha did not show its window"
  as_sampling_user "$binary" >>"$out/vantrel-sampling.log" 2>&1 &
  app=$!
  desktop_track "$app" Vantrel
  wait_for 150 tray_icon_shown || fail "no tray icon for the sampling run"
  sleep 1

  open_menu
  menu_click "App Actions" Alpha "Sample Activity…"
  wait_for 100 window_of "Sample of Alpha" || fail "Sample Activity… opened no window for Alpha"
  sample=$(window_of "Sample of Alpha")
  sampling_shot "$sample" sampling-running
  echo "e2e: the Sample Activity window is sampling Alpha; screenshot in $out/sampling-running.png"
  sleep 10
  sampling_shot "$sample" sampling-finished
  echo "e2e: the sample has ended; screenshot in $out/sampling-finished.png"

  # Export through the toolbar's Export button and the save panel.
  sampling_click "$sample" 248 47
  if wait_for 50 window_of "Export Sample Report"; then
    sleep 1
    xdotool key ctrl+a
    xdotool type --delay 20 "$report"
    xdotool key Return
    wait_for 50 test -s "$report" || fail "the export wrote no report"
    grep -q "SpinInFixtureBusyThread" "$report" ||
      fail "the exported report does not name the fixture's busy function: $(head -c 600 "$report")"
    echo "e2e: the exported report names the fixture's SpinInFixtureBusyThread"

    # Import it into a new window: the first one closed (Ctrl+W), the tray
    # menu opens another, whose own run is cancelled at once.
    xdotool windowactivate --sync "$sample" 2>/dev/null || xdotool windowfocus "$sample"
    xdotool key ctrl+w
    wait_for 50 sampling_windows_are "^Sample of Alpha\$" 0 || fail "Ctrl+W did not close the Sample Activity window"
    open_menu
    menu_click "App Actions" Alpha "Sample Activity…"
    wait_for 100 window_of "Sample of Alpha" || fail "Sample Activity… opened no second window"
    imported=$(window_of "Sample of Alpha")
    sleep 1.5
    sampling_click "$imported" 746 47
    sleep 2.5
    sampling_click "$imported" 191 47
    wait_for 50 window_of "Import Sample Report" || fail "Import opened no panel"
    sleep 1
    xdotool type --delay 20 "$report"
    xdotool key Return
    wait_for 100 window_of "Sample Report — Vantrel Sample.txt" || fail "the import did not show the report"
    imported=$(window_of "Sample Report — Vantrel Sample.txt")
    sampling_shot "$imported" sampling-imported
    echo "e2e: the imported report is shown; screenshot in $out/sampling-imported.png"
    # Its text, exported again, is the first report byte for byte.
    local again="$sampling_home/export/Again.txt"
    sampling_click "$imported" 248 47
    wait_for 50 window_of "Export Sample Report" || fail "Export opened no panel in the imported window"
    sleep 1
    xdotool key ctrl+a
    xdotool type --delay 20 "$again"
    xdotool key Return
    wait_for 50 test -s "$again" || fail "the imported window exported nothing"
    cmp -s "$report" "$again" || fail "the imported window holds another text than the exported report"
    echo "e2e: the imported window holds the exported report unchanged"
  else
    # No report to export: tracing was refused, and the window says why.
    local sentence
    sentence=$(as_sampling_user "$(dirname "$binary")/vantrel-sample" "$busy" 1 10 -file /dev/stdout 2>&1 >/dev/null || true)
    [ -n "$sentence" ] || fail "no report and no failure sentence"
    echo "e2e: tracing is refused on this machine: $sentence"
  fi
  terminate_vantrel
  desktop_stop "$busy"
  export XDG_CONFIG_HOME=$saved_config XDG_DATA_HOME=$saved_data
  prefs=$saved_prefs menu_log=$saved_log
  rm -rf "$sampling_home"
}

sections+=(sampling-root sampling)
