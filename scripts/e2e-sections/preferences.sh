# The Preferences window, opened from the tray menu's Settings… with a real
# click: every pane in the light and in a dark look, "Open Vantrel at login"
# making and removing the autostart entry, a quick icon and typed icon text
# reaching the tray, a shortcut recorded with real key presses, and CPU
# alerts switched off.

prefs_window() { desktop_search --onlyvisible --name "^$1\$" | head -n 1; }
prefs_shown() { [ -n "$(prefs_window "$1")" ]; }
prefs_gone() { [ -z "$(prefs_window "$1")" ]; }
prefs_shot() { # window-id name
  sleep 0.5
  import -window "$1" "$out/$2.png" || fail "no screenshot $2"
}
prefs_open() { # title of the pane it opens on
  open_menu
  menu_click "Settings…"
  wait_for 100 prefs_shown "$1" || fail "Settings… opened no Preferences window on $1"
  prefs_win=$(prefs_window "$1")
  wait_for 50 viewable "$prefs_win" || fail "the Preferences window is not on screen"
  # Clicks are aimed from its place and size: both must hold first.
  await_placed "$prefs_win" Preferences
  prefs_measure
}
# The window's size; the pane fills the window's foot.
prefs_measure() {
  eval "$(xdotool getwindowgeometry --shell "$prefs_win")"
  prefs_width=$WIDTH prefs_height=$HEIGHT
}
# The General pane (144 high) fills the window below the menu bar and the
# toolbar: what lies above it is where every pane starts.
prefs_top() { prefs_measure; prefs_top=$((prefs_height - 144)); }
# Clicks a point of the pane shown, in the pane's own coordinates.
prefs_click() { # x y
  xdotool mousemove --window "$prefs_win" "$1" "$((prefs_top + $2))" click 1
}
# Shows a pane with a click on its toolbar button. The six buttons (the
# Debug one offered through debugging mode) sit centred in the toolbar.
prefs_pane() { # title
  local x
  case $1 in
    General) x=50 ;; Appearance) x=128 ;; Keyboard) x=209 ;; Notifications) x=293 ;; Updates) x=373 ;; Debug) x=434 ;;
  esac
  xdotool mousemove --window "$prefs_win" "$x" "$((prefs_top - 28))" click 1
  wait_for 50 prefs_shown "$1" || fail "the toolbar's $1 button did not show the $1 pane"
  # The window takes the pane's height and may then move to stay on the
  # screen, once the window system has the new size.
  await_placed "$prefs_win" "$1 pane's"
}
prefs_debugging='<key>ShowDebugMenu</key><true/>'

# A dark desktop as Qt reads it: the KDE colour scheme in kdeglobals. The
# program follows the desktop's palette, so its own pictures turn dark too.
prefs_dark_desktop() {
  mkdir -p "$work/kde"
  local group
  {
    for group in Window Button View Tooltip Header Complementary; do
      printf '[Colors:%s]\nBackgroundNormal=42,46,50\nBackgroundAlternate=49,54,59\nForegroundNormal=230,232,234\nForegroundInactive=160,164,168\nDecorationFocus=61,174,233\nDecorationHover=61,174,233\n\n' "$group"
    done
    printf '[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=252,252,252\n\n'
  } >"$work/kde/kdeglobals"
  cp "$work/kde/kdeglobals" "$XDG_CONFIG_HOME/kdeglobals"
}
# Every pane in turn through the toolbar, in the look given.
prefs_panes() { # light|dark
  local look=$1 title
  write_prefs false "$prefs_debugging"
  if [ "$look" = dark ]; then
    prefs_dark_desktop
    KDEHOME=$work/kde XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 start_vantrel "prefs-$look"
  else
    start_vantrel "prefs-$look"
  fi
  wait_for 150 tray_icon_ready || fail "no tray icon ($look)"
  prefs_open General
  prefs_top
  prefs_shot "$prefs_win" "preferences-general-$look"
  for title in Appearance Keyboard Notifications Updates Debug; do
    prefs_pane "$title"
    prefs_shot "$prefs_win" "preferences-${title,,}-$look"
  done
  if [ "$look" = light ]; then
    prefs_keys
  fi
  terminate_vantrel
}

# The panes from the keyboard, from the last one on, and Escape closes.
prefs_keys() {
  focus_window "$prefs_win" Preferences
  keys_to "$prefs_win" Preferences --clearmodifiers ctrl+Next
  wait_for 50 prefs_shown General || fail "Ctrl+PageDown on the last pane did not go round to General"
  keys_to "$prefs_win" Preferences --clearmodifiers ctrl+Next
  wait_for 50 prefs_shown Appearance || fail "Ctrl+PageDown did not show the Appearance pane"
  keys_to "$prefs_win" Preferences --clearmodifiers ctrl+Prior
  wait_for 50 prefs_shown General || fail "Ctrl+PageUp did not go back to General"
  keys_to "$prefs_win" Preferences --clearmodifiers alt+k
  wait_for 50 prefs_shown Keyboard || fail "Alt+K did not show the Keyboard pane"
  prefs_shot "$prefs_win" preferences-keys
  keys_to "$prefs_win" Preferences Escape
  wait_for 50 prefs_gone Keyboard || fail "Escape did not close the Preferences window"
  echo "e2e: Ctrl+PageDown went round to General, Ctrl+PageUp back, Alt+K showed Keyboard, Escape closed; screenshot in $out/preferences-keys.png"
}

section_preferences() {
  prefs_panes light
  prefs_panes dark
  echo "e2e: every Preferences pane, light and dark; screenshots in $out/preferences-*.png"
}

# A piece of the window, to see a control change.
prefs_crop() { # file x y width height, in the pane's coordinates
  import -window "$prefs_win" -crop "$4x$5+$2+$((prefs_top + $3))" +repage "$1" 2>/dev/null
}
prefs_crop_differs() { # reference x y width height
  prefs_crop "$work/crop-now.png" "${@:2}" && [ "$(differing_pixels "$1" "$work/crop-now.png")" != 0 ]
}
# The program's message on screen, as message_window (in decimal, as xdotool
# gives the focus). Untitled, it takes the program's name, as the tray icon
# does, which is far smaller.
message_window=
message_window_shown() { message_window=$(vantrel_message) || { message_window=; return 1; }; }
prefs_start() { # log name
  start_vantrel "$1"
  prefs_open_started "$1"
}
# Preferences opened on General from the tray menu of the Vantrel started.
prefs_open_started() { # log name
  wait_for 150 tray_icon_ready || fail "no tray icon ($1)"
  prefs_open General
  prefs_top
}

# "Open Vantrel at login" writes the autostart entry and removes it again;
# an entry of another program stays as it was. An entry the user wrote by
# hand that starts Vantrel shows the box on, and switching off leaves it
# and says so.
section_preferences_login() {
  local autostart=$XDG_CONFIG_HOME/autostart ours own
  ours=$autostart/com.brenvikapps.vantrel.desktop
  own=$autostart/org.example.Own.desktop
  mkdir -p "$autostart"
  printf '[Desktop Entry]\nType=Application\nName=Own\nExec=true\n' >"$own"
  cp "$own" "$work/own.desktop"
  write_prefs false "$prefs_debugging"
  prefs_start prefs-login
  prefs_crop "$work/login-off.png" 20 20 20 20
  prefs_click 28 30
  wait_for 50 test -f "$ours" || fail "switching Open Vantrel at login on made no autostart entry"
  grep -qx "Exec=$binary" "$ours" || fail "the autostart entry does not start this program: $(grep Exec= "$ours")"
  prefs_shot "$prefs_win" preferences-login-on
  prefs_click 28 30
  wait_for 50 test ! -e "$ours" || fail "switching Open Vantrel at login off left the autostart entry"
  cmp -s "$own" "$work/own.desktop" || fail "another program's autostart entry was changed"
  echo "e2e: Open Vantrel at login made and removed the autostart entry; another entry stayed as it was"

  printf '[Desktop Entry]\nType=Application\nName=Vantrel, later\nExec=sh -c "sleep 20; exec %s"\n' "$binary" >"$ours"
  cp "$ours" "$work/ours.desktop"
  # The pane reads the login item every 2.5 s.
  wait_for 100 prefs_crop_differs "$work/login-off.png" 20 20 20 20 \
    || fail "the box did not show the hand-written entry that starts Vantrel"
  local popups
  popups=$(popup_count)
  prefs_click 28 30
  wait_for 50 popups_more_than "$popups" || fail "switching off a hand-written entry said nothing"
  wait_for 50 message_window_shown || fail "the message about the hand-written entry is not on screen"
  shot preferences-login-own-entry
  keys_to "$message_window" "login item message" Return
  wait_for 50 popups_at_most "$popups" || fail "Return did not close the message about the hand-written entry"
  cmp -s "$ours" "$work/ours.desktop" || fail "the hand-written autostart entry was changed"
  terminate_vantrel
  echo "e2e: a hand-written entry that starts Vantrel was left as it was, with a message; screenshot in $out/preferences-login-own-entry.png"
}

prefs_icon_pixels() { import -window "$1" -depth 8 rgb:- 2>/dev/null | md5sum; }
tray_differs_from() { tray_corner "$work/tray-now.png" && [ "$(differing_pixels "$1" "$work/tray-now.png")" != 0 ]; }

# A quick icon chosen in the gallery, then text typed as the icon, reach the
# tray.
section_preferences_icon() {
  write_prefs false "$prefs_debugging"
  prefs_start prefs-icon
  tray_shot preferences-tray-default
  prefs_pane Appearance
  # The rocket: row 4, column 4 of the quick icons, 44 by 40 pixels each.
  prefs_click 176 368
  wait_for 100 tray_differs_from "$out/preferences-tray-default.png" || fail "choosing the rocket left the tray icon as it was"
  tray_shot preferences-tray-emoji
  prefs_shot "$prefs_win" preferences-icon-emoji
  echo "e2e: a quick icon chosen in the gallery became the tray icon; screenshot in $out/preferences-tray-emoji.png"

  # The field holds the rocket: Ctrl+A selects it, so that the typed text
  # takes its place. The piece looked at is the rocket's, left of the caret.
  prefs_click 250 132
  prefs_crop "$work/field-rocket.png" 153 126 9 12
  keys_to "$prefs_win" Preferences ctrl+a
  wait_for 50 prefs_crop_differs "$work/field-rocket.png" 153 126 9 12 ||
    fail "Ctrl+A in the tray icon field did not select the rocket"
  # Looks at the icon's window until it changes. A look that sees the text
  # ends after the change, and one that still sees the rocket began before
  # it: the two times bound the moment the tray changed.
  local icon rocket started probe seen=-1 before_ms=0
  icon=$(tray_icon_window)
  rocket=$(prefs_icon_pixels "$icon")
  # One key, and the clock starts before it goes out.
  await_focus "$prefs_win" Preferences
  started=$(date +%s%N)
  type_to "$prefs_win" Preferences V
  for _ in $(seq 300); do
    probe=$(date +%s%N)
    if [ "$(prefs_icon_pixels "$icon")" != "$rocket" ]; then
      seen=$((($(date +%s%N) - started) / 1000000))
      break
    fi
    before_ms=$(((probe - started) / 1000000))
  done
  [ "$seen" -ge 0 ] || fail "typed icon text did not reach the tray"
  tray_shot preferences-tray-text
  prefs_shot "$prefs_win" preferences-icon-text
  terminate_vantrel
  grep -q '<string>V</string>' "$prefs" || fail "the icon text was not saved"
  echo "e2e: typed icon text reached the tray between $before_ms and $seen ms after the key; screenshot in $out/preferences-tray-text.png"
}

# A shortcut recorded from real key presses opens the tray menu.
section_preferences_shortcut() {
  write_prefs false "$prefs_debugging"
  prefs_start prefs-shortcut
  prefs_pane Keyboard
  # The line under the button says what the recorder does; the button
  # itself changes under the mouse alone.
  prefs_crop "$work/recorder-before.png" 150 46 320 18
  prefs_click 260 32
  wait_for 50 prefs_crop_differs "$work/recorder-before.png" 150 46 320 18 || fail "Set Shortcut… did not start recording"
  prefs_crop "$work/recorder-recording.png" 150 46 320 18
  keys_to "$prefs_win" Preferences ctrl+alt+j
  wait_for 50 prefs_crop_differs "$work/recorder-recording.png" 150 46 320 18 || fail "the pressed keys were not recorded"
  prefs_shot "$prefs_win" preferences-shortcut-recorded
  local before
  before=$(popup_count)
  prefs_press_until_menu() {
    xdotool key ctrl+alt+j
    wait_for 10 popups_more_than "$before"
  }
  wait_for 15 prefs_press_until_menu || fail "the recorded Ctrl+Alt+J opened no tray menu"
  wait_for 50 keyboard_grabbed || fail "the menu the recorded shortcut opened did not take the keyboard"
  shot preferences-shortcut-menu
  xdotool key Escape
  wait_for 50 popups_at_most "$before" || fail "Escape did not close the menu the recorded shortcut opened"
  terminate_vantrel
  grep -q '<key>MenuShortcut</key>' "$prefs" || fail "the recorded shortcut was not saved"
  echo "e2e: a shortcut recorded with real key presses opened the tray menu; screenshots in $out/preferences-shortcut-*.png"
}

# With CPU alerts switched off a busy process gets no notification; switched
# on again, it gets one. Vantrel and the busy process run in a PID namespace
# of their own where the system allows one: a pass sends a few alerts at
# most, and the busy processes of the same user beside the run (a build, the
# other tests) could take each pass's.
prefs_alone=
prefs_start_alone() { # log name
  prefs_alone=
  if ! unshare --pid --fork --mount-proc --kill-child true 2>/dev/null; then
    prefs_start "$1"
    return
  fi
  unshare --pid --fork --mount-proc --kill-child "$binary" >>"$out/vantrel-$1.log" 2>&1 &
  prefs_alone=$!
  desktop_track "$prefs_alone" "Vantrel's namespace"
  prefs_alone_started() { [ -n "$(pgrep -P "$prefs_alone")" ]; }
  wait_for 100 prefs_alone_started || fail "Vantrel did not start in a namespace of its own"
  app=$(pgrep -P "$prefs_alone" | head -n 1)
  desktop_track "$app" Vantrel
  prefs_open_started "$1"
}
# Starts the command beside Vantrel, in its namespace when it has one; sets
# prefs_started to the process to stop. nsenter dies with the namespace,
# killed: a shell of its own takes that, not this run's.
prefs_beside() { # command...
  if [ -n "$prefs_alone" ]; then
    (nsenter --target "$app" --pid --mount -- "$@" || true) >/dev/null 2>&1 &
  else
    "$@" >/dev/null 2>&1 &
  fi
  prefs_started=$!
}
# Ends Vantrel with SIGTERM and expects exit code 0; in its namespace it is
# the first process, whose end ends the others there.
prefs_terminate_alone() {
  [ -n "$prefs_alone" ] || { terminate_vantrel; return; }
  desktop_running "$app" || fail "Vantrel went away before SIGTERM"
  desktop_signal TERM "$app"
  wait_for 600 desktop_ended "$prefs_alone" || fail "SIGTERM did not end Vantrel"
  desktop_reap "$prefs_alone"
  local code=$desktop_code
  desktop_forget "$prefs_alone"
  desktop_forget "$app"
  prefs_alone=
  [ "$code" -eq 0 ] || fail "Vantrel ended with code $code after SIGTERM"
}

section_preferences_alerts() {
  local dunst monitor busy
  start_notification_server dunst-prefs.log
  dbus-monitor "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
    >"$out/prefs-notify-calls.txt" 2>&1 &
  monitor=$!
  desktop_track "$monitor" dbus-monitor
  write_prefs false "$prefs_debugging" '<key>ResourceNotificationsCPU</key><true/>' '<key>ResourceNotificationsBackground</key><true/>'
  prefs_start_alone prefs-alerts
  prefs_pane Notifications
  prefs_crop "$work/cpu-on.png" 20 20 20 20
  prefs_click 28 30
  wait_for 50 prefs_crop_differs "$work/cpu-on.png" 20 20 20 20 || fail "the CPU alerts box did not switch off"
  prefs_shot "$prefs_win" preferences-alerts-off

  [ -x "$fixture" ] || fail "no fixture program at $fixture"
  cp "$fixture" "$work/vantrel-busy"
  prefs_beside "$work/vantrel-busy" --no-window --busy-threads 8
  busy=$prefs_started
  desktop_track "$busy" "the busy process"
  prefs_busy_notifications() {
    grep -A4 'member=Notify' "$out/prefs-notify-calls.txt" | grep -c 'string "vantrel-busy"' || true
  }
  prefs_busy_notified() { [ "$(prefs_busy_notifications)" -ge 1 ]; }
  # An alert needs 10 s above the threshold; none may come in three times
  # that, so the whole time is waited out.
  sleep 30
  [ "$(prefs_busy_notifications)" -eq 0 ] || fail "a notification came with CPU alerts off"
  echo "e2e: with CPU alerts off a busy process got no notification in 30 s"
  prefs_crop "$work/cpu-off.png" 20 20 20 20
  prefs_click 28 30
  wait_for 50 prefs_crop_differs "$work/cpu-off.png" 20 20 20 20 || fail "the CPU alerts box did not switch on again"
  wait_for 900 prefs_busy_notified || fail "switched on again, CPU alerts sent no notification for the busy process"
  echo "e2e: switched on again, CPU alerts notified about the busy process"
  prefs_terminate_alone
  desktop_stop "$busy"
  desktop_stop "$monitor"
  desktop_stop "$dunst"
}

sections+=(preferences preferences-login preferences-icon preferences-shortcut preferences-alerts)
