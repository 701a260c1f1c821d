# A bus that takes the connection and never says a word. Vantrel asks each
# bus whether it answers before it connects: it comes up without the mute
# one, says so in the Debug Log, and quits on SIGTERM with code 0.

# A unix socket at $1 that accepts every connection, holds it and never
# writes; each connection it took is a line in $1.log.
start_mute_bus() {
  python3 -c '
import socket, sys
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(sys.argv[1])
listener.listen(16)
held = []
with open(sys.argv[1] + ".log", "a", buffering=1) as log:
    while True:
        peer, _ = listener.accept()
        held.append(peer)
        log.write("accepted\n")
' "$1" &
  mute_bus=$!
  desktop_track "$mute_bus" "mute bus"
  wait_for 50 test -S "$1" || fail "the mute bus did not listen"
}
mute_bus_connections() { [ -f "$1.log" ] && wc -l <"$1.log" || echo 0; }

# $1: the variable that names the bus, $2: the bus's word in file names.
mute_bus_run() {
  local variable=$1 bus=$2 socket=$work/mute-$2-bus saved
  start_mute_bus "$socket"
  write_prefs true
  saved=${!variable-}
  export "$variable=unix:path=$socket"
  start_vantrel "mute-$bus"
  if [ -n "$saved" ]; then export "$variable=$saved"; else unset "$variable"; fi
  wait_for 150 tray_icon_shown || fail "no tray icon with a mute $bus bus"
  wait_for 150 welcome_shown || fail "no Welcome window with a mute $bus bus"
  wait_for 50 viewable "$(welcome_window)" || fail "the Welcome window is not on screen"
  [ "$(mute_bus_connections "$socket")" -ge 1 ] || fail "Vantrel never tried the mute $bus bus"
  # The Debug Log from the Help menu: the main thread answers, and the
  # window says the bus was set aside.
  local before welcome
  welcome=$(found_window Welcome welcome_window)
  focus_window "$welcome" Welcome
  before=$(popup_count)
  keys_to "$welcome" Welcome alt+f
  wait_for 50 popups_more_than "$before" || fail "Alt+F opened no menu with a mute $bus bus"
  # Keys for the menu go to the window that owns it.
  keys_to "$welcome" Welcome Left Down Down Return
  mute_debug_log_window() { desktop_search --onlyvisible --name '^Debug Log$' | head -n 1; }
  mute_debug_log_shown() { [ -n "$(mute_debug_log_window)" ]; }
  wait_for 50 mute_debug_log_shown || fail "Left, Down, Down and Return in the menus did not open the Debug Log with a mute $bus bus"
  wait_for 50 viewable "$(mute_debug_log_window)" || fail "the Debug Log is not on screen"
  sleep 0.3
  import -window "$(mute_debug_log_window)" "$out/mute-$bus-bus.png" || fail "no screenshot of the Debug Log"
  # SIGTERM ends it within 20 s, with code 0.
  desktop_stop "$app" 200
  [ -n "$desktop_code" ] || fail "Vantrel's exit code is unknown"
  [ "$desktop_code" -ne 137 ] || fail "SIGTERM did not end Vantrel with a mute $bus bus"
  [ "$desktop_code" -eq 0 ] || fail "Vantrel ended with code $desktop_code after SIGTERM with a mute $bus bus"
  desktop_stop "$mute_bus"
  echo "e2e: with a mute $bus bus Vantrel came up, opened the Debug Log and quit on SIGTERM; screenshot in $out/mute-$bus-bus.png"
}

section_mute_system_bus() { mute_bus_run DBUS_SYSTEM_BUS_ADDRESS system; }
section_mute_session_bus() { mute_bus_run DBUS_SESSION_BUS_ADDRESS session; }

sections+=(mute-system-bus mute-session-bus)
