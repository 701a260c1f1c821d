# What a screen reader finds: the desktop's accessibility bus runs inside the
# run's private session bus, the program exposes its widgets there, and a
# real reader client (a11y-reader.py, Debian's python3 with pyatspi) walks
# every window the program opens and the tray menu. In every window, on each
# page of its tabs, each control that takes input has a role and a name, Tab
# from the first control reaches every one and Shift+Tab comes back; Ctrl+W
# closes it, and so does Escape when it has no default button (on a window
# whose Ctrl+W another section checks, Escape alone). What the reader says of
# each window is kept in the e2e folder as a11y-*.txt.
#
# The windows come from several runs: the web notice at start, one run for
# the windows the tray menu and the program windows open (with a local
# stand-in of the maker's web site for Update Available), crashed runs for
# the crash form and the crash prompt, and, as Sample Activity is offered to
# an ordinary user only, a run as user 1000 in a namespace of its own.
#
# A11Y_KEEP_GOING=1 turns each fault into a line (all of them also in
# a11y-faults.txt) and walks on; the section fails at its end if any was
# found.

a11y_reader=$source_dir/scripts/e2e-sections/a11y-reader.py
a11y_bus=
a11y_faults=0
# The session bus of the sampling run's user, when the reader runs as that user.
a11y_user_bus=

a11y_fault() {
  echo "e2e: $*" >>"$out/a11y-faults.txt"
  [ -n "${A11Y_KEEP_GOING:-}" ] || fail "$*"
  echo "e2e: $* (going on)" >&2
  a11y_faults=$((a11y_faults + 1))
}

a11y_start_bus() {
  local launcher=/usr/libexec/at-spi-bus-launcher
  [ -x "$launcher" ] || fail "no $launcher (scripts/packages installs at-spi2-core)"
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "no pyatspi for /usr/bin/python3 (python3-pyatspi)"
  [ "${DBUS_SESSION_BUS_ADDRESS:-disabled:}" != disabled: ] || fail "the accessibility run needs the run's own session bus"
  "$launcher" --launch-immediately >>"$out/a11y-bus.log" 2>&1 &
  a11y_bus=$!
  desktop_track "$a11y_bus" "the accessibility bus"
  wait_for 100 a11y_bus_up || fail "the accessibility bus did not come up"
}
a11y_bus_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.a11y.Bus 2>/dev/null | grep -q true
}

# The reader, as this run's user or as the sampling run's; what it finds at
# fault is one fault of the section.
a11y_read() {
  local status=0
  if [ -n "$a11y_user_bus" ]; then
    (as_sampling_user env DBUS_SESSION_BUS_ADDRESS="$a11y_user_bus" /usr/bin/python3 "$a11y_reader" "$@") \
      2>"$work/a11y-said" || status=$?
  else
    /usr/bin/python3 "$a11y_reader" "$@" 2>"$work/a11y-said" || status=$?
  fi
  cat "$work/a11y-said" >&2
  [ "$status" -ne 0 ] || return 0
  cat "$work/a11y-said" >>"$out/a11y-faults.txt"
  local what=${2#active:}
  [ "$1" != traymenu ] || what="the tray menu"
  a11y_fault "the reader found fault with $what (above)"
}

# Openers show a window and set a11y_window to its X window.
a11y_window=
a11y_window_shown() { # X title (a pattern)
  a11y_window=$(desktop_search --onlyvisible --name "^$1\$" | head -n 1)
  [ -n "$a11y_window" ]
}
a11y_wait() { wait_for 150 a11y_window_shown "$1" || fail "no window \"$1\" on screen"; }
# Brings the window forward until it has the keyboard: the reader's keys
# and the closing key go to the window with the input focus.
a11y_front() { # [what the window is called in failures]
  local what=${1:-}
  [ -n "$what" ] || what=$(window_title "$a11y_window")
  focus_window "$a11y_window" "${what:-untitled}"
}
a11y_x_gone() { ! viewable "$1"; }
# The window's texts and controls as the reader lists them, one a line:
# role, on or off, and the name or text, between tabs.
a11y_texts() { # accessible-title
  if [ -n "$a11y_user_bus" ]; then
    (as_sampling_user env DBUS_SESSION_BUS_ADDRESS="$a11y_user_bus" timeout 20 /usr/bin/python3 "$a11y_reader" texts "$1")
  else
    timeout 20 /usr/bin/python3 "$a11y_reader" texts "$1"
  fi
}
a11y_says() { a11y_texts "$1" 2>/dev/null | grep -qxF -- "$2"; } # accessible-title line

# Presses the key in the window and checks it is gone, on screen and on the
# bus; a window that stays is closed by the window manager (Alt+F4).
a11y_close() { # accessible-title key [what the window is called in faults]
  local window=$a11y_window what=${3:-${1#active:}}
  a11y_front "$what"
  keys_to "$window" "$what" "$2"
  if wait_for 50 a11y_x_gone "$window"; then
    [[ $1 == active:* ]] || a11y_read gone "$1"
    return 0
  fi
  a11y_fault "$2 does not close the window $what"
  a11y_dismiss "$window" "$what"
}
# Escape took: the window went, or the pop-up in front of it.
a11y_escaped() { a11y_x_gone "$1" || popups_fewer_than "$2"; } # window popups-before
a11y_dismiss() { # X window [what it is], closed as the window manager closes it
  viewable "$1" || return 0
  local what=${2:-$(window_title "$1")} popups
  focus_window "$1" "$what"
  # A pop-up left open would take the keys; the windows dismissed here close
  # on Escape themselves, so a wait that runs out only leads to Alt+F4.
  popups=$(popup_count)
  keys_to "$1" "$what" Escape
  wait_for 20 a11y_escaped "$1" "$popups" || true
  viewable "$1" || return 0
  keys_to "$1" "$what" alt+F4
  wait_for 50 a11y_x_gone "$1" || fail "even Alt+F4 does not close the window $what"
}

# Windows (by listing name) whose Ctrl+W the section or step named checks
# already: with no default button, one opening here is enough, closed with
# Escape.
declare -A a11y_ctrl_w_checked=([menu-items]=placement [import-menu]=placement [processes]=placement
  [contact-support]=placement [debug-log]=placement [sample-activity]=placement [version-history]=a11y_words
  [info-application]=info-window [info-process]=info-process)

# One window: the opener ($3...) shows it, the reader checks it, Ctrl+W
# closes it; with no default button it is opened again for Escape, unless
# another section checks Ctrl+W on it.
a11y_check() { # accessible-title listing-name opener...
  local title=$1 name=$2 listing=$out/a11y-$2.txt began=$SECONDS
  shift 2
  "$@"
  a11y_front
  a11y_read check "$title" "$listing"
  if grep -q "^default button: '" "$listing" 2>/dev/null; then
    a11y_close "$title" ctrl+w
  elif [ -n "${a11y_ctrl_w_checked[$name]:-}" ]; then
    a11y_close "$title" Escape
  else
    a11y_close "$title" ctrl+w
    "$@"
    a11y_close "$title" Escape
  fi
  echo "e2e: ${title#active:} read by the reader in $((SECONDS - began)) s; its listing in $listing"
}

# The Menu Items window's tab container has a name, which a reader says
# before the tab list (whose own name is the tab shown).
a11y_items_tab_name() {
  local listing=$out/a11y-menu-items.txt line
  line=$(grep -E "^ +[a-z ]+ 'Menu items'" "$listing" | head -n 1)
  [ -n "$line" ] || fail "the reader finds no name for the tab container of Menu Items; listing in $listing"
  echo "e2e: the reader names the tab container of Menu Items: ${line# *}"
}

# No run asks the maker's web site unless it is the local stand-in's.
a11y_offline=('<key>CheckUpdatesAtStartup</key><false/>' '<key>WebNoticesCheckDisabled</key><true/>')

# The preferences this run starts with: those of status_menu_home and these keys.
a11y_prefs_add() { # key-value elements...
  head -n -2 "$prefs" >"$prefs.new"
  printf '%s\n' "$@" '</dict>' '</plist>' >>"$prefs.new"
  mv "$prefs.new" "$prefs"
}

a11y_start() { # log name
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_vantrel "$1"
  wait_for 150 tray_icon_ready || fail "no tray icon for the accessibility run ($1)"
}

# ---- The windows ------------------------------------------------------------------

a11y_open_items() { # with Beta, the first pin, selected: the inspector shows its fields
  open_menu
  menu_click "Organize Menu…"
  a11y_wait "Menu Items"
  await_placed "$a11y_window" "Menu Items"
  items_content_height=440
  items_click 150 "$(items_row_y 0)"
  wait_for 30 a11y_says "Menu Items" $'label\ton\te2e-beta.desktop' ||
    fail "a click on Beta's row showed nothing of Beta in the inspector of Menu Items"
}
a11y_open_import() { # with a file read: the preview and its choices show
  a11y_open_items
  a11y_items=$a11y_window
  import_config "$work/a11y-import.json" e2e-alpha "" e2e-gamma "Game"
  import_from_file_menu "$a11y_items"
  import_choose "$work/a11y-import.json"
  a11y_window=$(import_window)
}
# With the fixture's row selected, the toolbar's buttons are on. A window
# opened again may still show every process: Show All is switched on only
# when the search, once it applies, lists nothing (a plain process shows
# only with Show All on).
a11y_list_narrowed() { # every row listed is the fixture's
  newest_list | awk -F'\t' -v name="$holder_name" '$1 == "row" && $8 != name { other = 1 } END { exit other }'
}
a11y_list_shows_holder() { list_has_pid "$a11y_holder" && a11y_list_narrowed; }
# The list log gives a row's place on the screen when the list was logged:
# it holds once it lies inside the window as placed now.
a11y_row_in_window() { # window
  local left top width height x y w h
  read -r left top width height <<<"$(window_geometry "$1")"
  read -r x y w h <<<"$(list_row_of "$a11y_holder")"
  [ -n "$h" ] && [ -n "$height" ] && [ "$x" -ge "$left" ] && [ "$y" -ge "$top" ] &&
    [ $((x + w)) -le $((left + width)) ] && [ $((y + h)) -le $((top + height)) ]
}
a11y_open_processes() {
  open_menu
  menu_click "Processes…"
  a11y_wait Processes
  local processes=$a11y_window x y width height
  wait_for 50 list_blocks_more_than 0 || fail "the Processes window lists nothing"
  a11y_front Processes
  keys_to "$processes" Processes ctrl+f ctrl+a
  type_to "$processes" Processes "$holder_name" 30
  wait_for 100 a11y_list_narrowed || fail "the search for $holder_name did not narrow the Processes list"
  if ! list_has_pid "$a11y_holder"; then
    # Show All comes after the field and its clear button.
    keys_to "$processes" Processes ctrl+f Tab Tab space
    wait_for 100 a11y_list_shows_holder || fail "the fixture is not in the Processes window"
  fi
  await_placed "$processes" Processes
  wait_for 50 a11y_row_in_window "$processes" || fail "the list log places no row of the fixture inside the Processes window"
  read -r x y width height <<<"$(list_row_of "$a11y_holder")"
  xdotool mousemove "$((x + 40))" "$((y + height / 2))" click 1
  wait_for 30 a11y_says Processes $'push button\ton\tInfo' ||
    fail "a click on the fixture's row selected nothing (the toolbar's Info stays off)"
}
a11y_open_process_info() {
  a11y_open_processes
  a11y_processes=$a11y_window
  keys_to "$a11y_processes" Processes Return
  a11y_wait "$holder_name Info"
}
a11y_open_app_info() {
  open_menu
  menu_click "App Actions" Alpha "App Information…"
  a11y_wait "Alpha Info"
}
a11y_prefs_titles="General|Appearance|Keyboard|Notifications|Updates|Debug"
a11y_open_contact() {
  open_menu
  menu_click "Help and Support" "Contact Support…"
  a11y_wait "Contact Support"
}
a11y_open_about() {
  open_menu
  menu_click "About Vantrel…"
  wait_for 100 smallwin_about_shown || fail "About Vantrel… opened no About window"
  a11y_window=$(smallwin_about_window)
}
a11y_open_history() {
  open_menu
  menu_click "Help and Support" "Release Notes…"
  a11y_wait "Version History"
}
a11y_open_update() {
  open_menu
  menu_click "Help and Support" "Check for Updates…"
  a11y_wait "Update Available"
}

# Every Preferences pane in turn, debugging mode on (the Debug pane shows);
# the window closes once, from the last pane, with Ctrl+W (that Escape closes
# it is the preferences section's check).
a11y_preferences() {
  local pane
  open_menu
  menu_click "Settings…"
  a11y_wait General
  prefs_win=$a11y_window
  # The toolbar's buttons are clicked at their place in the window, which
  # takes each pane's size.
  await_placed "$prefs_win" Preferences
  prefs_top
  for pane in ${a11y_prefs_titles//|/ }; do
    if [ "$pane" != General ]; then
      await_placed "$prefs_win" Preferences
      prefs_pane "$pane"
    fi
    a11y_front Preferences
    a11y_read check "$pane" "$out/a11y-preferences-${pane,,}.txt"
    echo "e2e: the $pane pane read by the reader; its listing in $out/a11y-preferences-${pane,,}.txt"
  done
  a11y_close "re:($a11y_prefs_titles)" ctrl+w Preferences
}

# The web notice opens at start: it is checked in runs of its own, one for
# each key (a notice closed is not shown again).
a11y_notice() {
  local key listing=$out/a11y-web-notice.txt
  for key in ctrl+w Escape; do
    update_notice "$RANDOM"
    write_prefs false '<key>CheckUpdatesAtStartup</key><false/>'
    a11y_start "a11y-notice-$key"
    wait_for 300 update_notice_shown || fail "the notice in the notice feed opened no window"
    a11y_window=$(update_notice_window)
    if [ "$key" = ctrl+w ]; then
      a11y_front "web notice"
      a11y_read check "active:web notice" "$listing"
      echo "e2e: the web notice read by the reader; its listing in $listing"
    fi
    a11y_close "active:web notice" "$key" "web notice"
    terminate_vantrel
    ! grep -q "^default button: '" "$listing" 2>/dev/null || break
  done
}

# Crashed runs: the crash form (a run for each key that must close it),
# then at the next start the crash prompt.
a11y_crash() {
  local key form listing=$out/a11y-crash-form.txt
  for key in ctrl+w Escape; do
    write_prefs false "${a11y_offline[@]}"
    VANTREL_TEST_UNCAUGHT_EXCEPTION="e2e: an exception the reader meets" a11y_start "a11y-crash-$key"
    a11y_wait "Vantrel has crashed!"
    form=$a11y_window
    if [ "$key" = ctrl+w ]; then
      a11y_front "crash form"
      a11y_read check "Vantrel has crashed!" "$listing"
      # The form fits the window: nothing on its first page scrolls.
      if grep -q "^ *scroll bar" "$listing"; then
        a11y_fault "the reader lists $(grep -c "^ *scroll bar" "$listing") scroll bar(s) on the crash form's first page; its listing in $listing"
      fi
      echo "e2e: the crash form read by the reader; its listing in $listing"
    fi
    a11y_front "crash form"
    keys_to "$form" "crash form" "$key"
    if ! wait_for 50 a11y_x_gone "$form"; then
      a11y_fault "$key does not close the crash form"
      bugreport_click "$form" 130 515 # Quit Now
    fi
    wait_for 100 desktop_ended "$app" || true
    desktop_stop "$app"
    ! grep -q "^default button: '" "$listing" 2>/dev/null || break
  done
  a11y_check "Report Crash" crash-prompt a11y_open_crash_prompt
  terminate_vantrel
}
a11y_open_crash_prompt() {
  if [ -z "${app:-}" ] || desktop_ended "$app"; then
    a11y_start a11y-crash-prompt
  fi
  a11y_wait "Report Crash"
}

# Sample Activity is offered to an ordinary user only: the program, the
# sampled fixture and the reader run as user 1000 in the sampling run's
# namespace (sampling.sh), with a session bus and an accessibility bus of
# that user's own.
a11y_sampling() {
  local saved_config=$XDG_CONFIG_HOME saved_data=$XDG_DATA_HOME saved_prefs=$prefs saved_log=$menu_log
  local busy bus launcher socket
  sampling_home=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-e2e-user.XXXXXX")
  mkdir -p "$sampling_home"/{config,data,cache,state,runtime}
  chmod 700 "$sampling_home/runtime"
  export XDG_CONFIG_HOME=$sampling_home/config XDG_DATA_HOME=$sampling_home/data
  prefs=$XDG_CONFIG_HOME/com.brenvikapps.vantrel.plist
  menu_log=$sampling_home/menu-rows.log
  status_menu_home
  a11y_prefs_add "${a11y_offline[@]}"
  # Groups mapped too: the bus client sends its group with its credentials,
  # and the kernel refuses a group the namespace does not know.
  unshare --user --map-user=1000 --map-group=1000 sleep infinity &
  sampling_userns=$!
  desktop_track "$sampling_userns" "the user namespace of the accessibility sampling run"
  wait_for 50 sampling_namespace_ready || fail "no user namespace for the sampling run"
  socket=$sampling_home/runtime/bus
  (as_sampling_user dbus-daemon --session --nofork --address="unix:path=$socket" >>"$out/a11y-user-bus.log" 2>&1) &
  bus=$!
  desktop_track "$bus" "the session bus of the sampling run"
  wait_for 100 test -S "$socket" || fail "no session bus for the sampling run"
  a11y_user_bus=unix:path=$socket
  (as_sampling_user env DBUS_SESSION_BUS_ADDRESS="$a11y_user_bus" /usr/libexec/at-spi-bus-launcher --launch-immediately \
    >>"$out/a11y-user-bus.log" 2>&1) &
  launcher=$!
  desktop_track "$launcher" "the accessibility bus of the sampling run"
  a11y_user_bus_up() {
    (as_sampling_user env DBUS_SESSION_BUS_ADDRESS="$a11y_user_bus" dbus-send --session --print-reply \
      --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus) 2>/dev/null | grep -q true
  }
  wait_for 100 a11y_user_bus_up || fail "the accessibility bus of the sampling run did not come up"

  (as_sampling_user "$fixture" --wm-class "E2eAlpha$tag" --title Alpha-Window --busy-threads 1 \
    >>"$out/a11y-sampling-busy.log" 2>&1) &
  busy=$!
  desktop_track "$busy" "busy Alpha"
  wait_for 100 window_of Alpha-Window || fail "the busy Alpha did not show its window"
  (as_sampling_user env DBUS_SESSION_BUS_ADDRESS="$a11y_user_bus" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" \
    >>"$out/vantrel-a11y-sampling.log" 2>&1) &
  app=$!
  desktop_track "$app" Vantrel
  wait_for 150 tray_icon_ready || fail "no tray icon for the sampling run"

  a11y_check "Sample of Alpha" sample-activity a11y_open_sample
  terminate_vantrel
  desktop_stop "$busy"
  desktop_stop "$launcher"
  desktop_stop "$bus"
  desktop_stop "$sampling_userns"
  a11y_user_bus=
  export XDG_CONFIG_HOME=$saved_config XDG_DATA_HOME=$saved_data
  prefs=$saved_prefs menu_log=$saved_log
  rm -rf "$sampling_home"
}
a11y_open_sample() { # once the sample has ended: the report shows
  open_menu
  menu_click "App Actions" Alpha "Sample Activity…"
  a11y_wait "Sample of Alpha"
  wait_for 150 sampling_tool_ended || fail "the sampling tool did not end"
  # The report replaces the running page: Copy turns on with it.
  wait_for 30 a11y_says "Sample of Alpha" $'push button\ton\tCopy' ||
    fail "the Sample of Alpha window shows no report once the sampling tool ended (Copy stays off)"
}

section_a11y() {
  : >"$out/a11y-faults.txt"
  a11y_faults=0
  a11y_start_bus
  update_setup
  update_feed 1.1.0
  a11y_notice

  fresh_home
  status_menu_home
  a11y_prefs_add "$prefs_debugging" "${a11y_offline[@]}"
  prepare_holder
  "$holder" 5 >>"$out/hold-memory.log" 2>&1 &
  a11y_holder=$!
  desktop_track "$a11y_holder" HoldMemory
  # The row the reader clicks in the Processes window (a11y-lists.py).
  export A11Y_PROCESS_PID=$a11y_holder
  local alpha
  start_fixture alpha Alpha
  export VANTREL_PROCESS_LIST_LOG=$process_log
  rm -f "$process_log"
  a11y_start a11y

  open_menu
  a11y_read traymenu "$out/a11y-tray-menu.txt"
  close_menus
  echo "e2e: the tray menu's rows read as a reader says them; listing in $out/a11y-tray-menu.txt"
  tray_a11y_rows_check "$out/a11y-tray-menu.txt"

  a11y_check "Menu Items" menu-items a11y_open_items
  a11y_items_tab_name
  a11y_check "Import Menu" import-menu a11y_open_import
  a11y_dismiss "$a11y_items"
  a11y_check Processes processes a11y_open_processes
  a11y_check "$holder_name Info" info-process a11y_open_process_info
  a11y_dismiss "$a11y_processes"
  a11y_check "Alpha Info" info-application a11y_open_app_info
  lists_debug_log_heights
  a11y_preferences
  a11y_check "Contact Support" contact-support a11y_open_contact
  a11y_debug_log
  a11y_check "active:About" about a11y_open_about
  a11y_check "Version History" version-history a11y_open_history
  a11y_words
  a11y_check "Update Available" update-available a11y_open_update
  terminate_vantrel
  unset VANTREL_PROCESS_LIST_LOG A11Y_PROCESS_PID
  desktop_stop "$alpha"
  desktop_stop "$a11y_holder"
  update_teardown

  fresh_home
  a11y_crash
  fresh_home
  a11y_sampling
  # Settings' pane switcher, combo box, hidden Debug pane and Tab order
  # (scripts/e2e-sections/settings.sh).
  a11y_settings
  desktop_stop "$a11y_bus"
  [ "$a11y_faults" -eq 0 ] || fail "$a11y_faults check(s) failed; every fault is in $out/a11y-faults.txt"
}

sections+=(a11y)
