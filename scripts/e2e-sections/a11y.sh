# What a screen reader finds: the desktop's accessibility bus runs inside the
# run's private session bus, the program exposes its widgets there, and a
# real reader client (a11y-reader.py, Debian's python3 with pyatspi) walks
# each window the program opens and the tray menu. In every window each
# control that takes input has a role and a name, Tab from the first control
# reaches every one and Shift+Tab comes back, and Escape or Ctrl+W closes
# it. What the reader finds is kept in the e2e folder as a11y-*.txt.

a11y_reader=$source_dir/scripts/e2e-sections/a11y-reader.py
a11y_bus=

a11y_start_bus() {
  local launcher=/usr/libexec/at-spi-bus-launcher
  [ -x "$launcher" ] || fail "no $launcher (scripts/packages installs at-spi2-core)"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "no pyatspi for /usr/bin/python3 (python3-pyatspi)"
  [ "${DBUS_SESSION_BUS_ADDRESS:-disabled:}" != disabled: ] || fail "the accessibility run needs the run's own session bus"
  "$launcher" --launch-immediately >>"$out/a11y-bus.log" 2>&1 &
  a11y_bus=$!
  desktop_track "$a11y_bus" "the accessibility bus"
  a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.a11y.Bus 2>/dev/null | grep -q true
  }
  wait_for 100 a11y_bus_up || fail "the accessibility bus did not come up"
}

a11y_read() { /usr/bin/python3 "$a11y_reader" "$@" || fail "the reader found fault (above)"; }

# Checks the window of that accessible name: names, Tab and Shift+Tab, then
# closes it with the key given and checks it is gone.
a11y_check() { # accessible-name listing-name close-key [x11-title]
  local id
  id=$(window_of "${4:-$1}")
  [ -n "$id" ] || fail "no window \"${4:-$1}\" on screen"
  xdotool windowactivate --sync "$id" 2>/dev/null || true
  sleep 0.5
  a11y_read check "$1" "$out/a11y-$2.txt"
  xdotool windowactivate --sync "$id" 2>/dev/null || true
  xdotool key "$3"
  a11y_read gone "$1"
  echo "e2e: $1 reads, tabs and closes with $3; the reader's listing in $out/a11y-$2.txt"
}

section_a11y() {
  a11y_start_bus
  status_menu_home
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_vantrel a11y
  wait_for 150 tray_icon_shown || fail "no tray icon for the accessibility run"
  sleep 1

  open_menu
  a11y_read traymenu "$out/a11y-tray-menu.txt"
  xdotool key Escape Escape Escape
  echo "e2e: the tray menu's rows read as a reader says them; listing in $out/a11y-tray-menu.txt"

  open_menu
  menu_click "Organize Menu…"
  wait_for 100 items_window_shown || fail "Organize Menu… opened no Menu Items window"
  a11y_check "Menu Items" menu-items ctrl+w

  open_menu
  menu_click "Processes…"
  wait_for 100 window_of Processes || fail "Processes… opened no Processes window"
  a11y_check Processes processes ctrl+w

  terminate_vantrel
  desktop_stop "$a11y_bus"
}

sections+=(a11y)
