#!/usr/bin/env bash
# scripts/lib/desktop.sh's window manager and tray: they keep the data
# folders the sourcing script had, also when it exports empty ones later
# (as the benchmarks do for the program they measure), and a window manager
# that exits fails the start at once, with its log's last lines.
#
#   tests/support/desktop-start.sh SOURCE_DIR
set -uo pipefail
lib=$(cd "${1:?usage: desktop-start.sh SOURCE_DIR}" && pwd)/scripts/lib
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-desktop-start.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A run of the library in a shell of its own, as a script sources it: $1 its
# folder, then the lines it runs once the desktop is sourced. Everything it
# started is ended when it ends.
session() {
  local dir=$1
  shift
  mkdir -p "$dir/config"
  {
    echo 'set -euo pipefail'
    printf 'export XDG_CONFIG_HOME=%q\n' "$dir/config"
    printf 'source %q\n' "$lib/desktop.sh"
    printf 'desktop_name=session desktop_logs=%q desktop_work=%q\n' "$dir" "$dir"
    echo 'trap desktop_stop_all EXIT'
    echo "trap 'exit 1' INT TERM HUP"
    printf '%s\n' "$@"
  } >"$dir/session.sh"
}

# The caller's data folders (unset, empty, or its own), and what the window
# manager and the tray must get.
default=/usr/local/share/:/usr/share/
cases=(
  "unset||$default"
  "empty||$default"
  "own|$work/own-data:/usr/share|$work/own-data:/usr/share"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name given want <<<"$entry"
  dir=$work/data-$name
  mkdir -p "$dir/empty" "$work/own-data"
  # shellcheck disable=SC2016 # the lines expand in the session
  session "$dir" \
    "export XDG_DATA_DIRS=$(printf %q "$dir/empty")" \
    'desktop_start_display 640x480x24' 'desktop_start_wm' 'desktop_start_tray' \
    'data_of() { tr "\0" "\n" <"/proc/$1/environ" | sed -n "s/^XDG_DATA_DIRS=//p"; }' \
    'echo "wm $(data_of "$desktop_wm")"' 'echo "tray $(data_of "$desktop_tray")"'
  if [ "$name" = unset ]; then
    env -u XDG_DATA_DIRS bash "$dir/session.sh" >"$dir/out" 2>"$dir/err"
  else
    XDG_DATA_DIRS=$given bash "$dir/session.sh" >"$dir/out" 2>"$dir/err"
  fi
  status=$?
  if [ "$status" -ne 0 ]; then
    fail "$name data folders: the desktop did not start (exit $status): $(cat "$dir/err")"
    continue
  fi
  for who in wm tray; do
    got=$(sed -n "s/^$who //p" "$dir/out")
    [ "$got" = "$want" ] || fail "$name data folders: the $who got XDG_DATA_DIRS '$got', not '$want'"
  done
done

# A window manager that exits: before it takes the screen, or once a window
# comes to it. A stand-in openbox says a line and exits 1; the start fails
# well before its 30 s waits are over, saying when and with that line.
standin() { # folder, line, whether it takes the screen first
  mkdir -p "$1/bin"
  if [ "$3" = takes ]; then
    cat >"$1/bin/openbox" <<EOF
#!/bin/sh
exec python3 - <<'PY'
import ctypes, sys
sys.path.insert(0, "$lib")
from libx11 import x11
display = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(display)
check = ctypes.c_ulong(root)
x11.XChangeProperty(display, root, x11.XInternAtom(display, b"_NET_SUPPORTING_WM_CHECK", 0),
                    x11.XInternAtom(display, b"WINDOW", 0), 32, 0, ctypes.byref(check), 1)
x11.XSelectInput(display, root, 1 << 20)  # SubstructureRedirectMask
event = ctypes.create_string_buffer(192)
while True:
    x11.XNextEvent(display, event)
    if ctypes.c_int.from_buffer(event).value == 20:  # MapRequest
        break
print("$2")
sys.exit(1)
PY
EOF
  else
    printf "#!/bin/sh\necho '%s'\nexit 1\n" "$2" >"$1/bin/openbox"
  fi
  chmod +x "$1/bin/openbox"
}
exits=(
  "at-start|stand-in openbox: no theme for this screen|stays off|it took the screen"
  "at-first-window|stand-in openbox: gave up on the first window|takes|it framed a window"
)
for entry in "${exits[@]}"; do
  IFS='|' read -r name line how when <<<"$entry"
  dir=$work/exits-$name
  standin "$dir" "$line" "$how"
  session "$dir" "export PATH=$(printf %q "$dir/bin"):\$PATH" 'desktop_start_display 640x480x24' 'desktop_start_wm' 'echo started'
  timeout 25 bash "$dir/session.sh" >"$dir/out" 2>"$dir/err"
  status=$?
  said=$(cat "$dir/err")
  if [ "$status" -eq 124 ]; then
    fail "a window manager gone before $when: the start went on waiting for 25 s: $said"
  elif [ "$status" -eq 0 ] || grep -q started "$dir/out"; then
    fail "a window manager gone before $when: the start went on"
  else
    [[ $said == *"the window manager went away with exit status 1 before $when;"* ]] ||
      fail "a window manager gone before $when: no sentence of when it went away: $said"
    grep -qxF "    $line" "$dir/err" ||
      fail "a window manager gone before $when: its log's line is not said: $said"
  fi
done

[ "$failed" -eq 0 ] && echo "desktop start: the window manager and the tray keep the caller's data folders; one that exits is said with its log"
exit "$failed"
