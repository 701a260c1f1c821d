# Where windows open, under openbox: Menu Items, Processes, Contact Support,
# the Debug Log, Import Menu and Sample Activity each open with the whole
# frame (title bar and borders, read from _NET_FRAME_EXTENTS) inside the
# desktop's work area: centred with no saved place; at the place they were
# closed at; and back on screen when the stored place lies beyond the right
# and bottom edges (stored on a larger screen). The run goes as user 1000
# in a user namespace (sampling.sh), where Sample Activity is offered.
#
# With debugging on, the Debug Log after the start holds no "A control is N
# pixels high" line; the lines the six windows add are listed in
# placement-control-heights.txt.

place_window=
place_alpha=
# The frame of the window on the root: "x y width height".
place_frame() { # window-id
  local x y w h left right top bottom
  read -r x y w h <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')"
  read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)"
  [ -n "$bottom" ] || return 1
  echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) "$top"
}
place_framed() { place_frame "$1" >/dev/null; }
place_workarea() { xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d , | cut -d' ' -f1-4; }

# Fails unless the window's frame, title bar included, lies in the work
# area; "centred" and "corner" check where in it. Sets place_last to the
# frame, "x y width height".
place_last=
place_check() { # title window-id how (centred|corner|at X Y)
  local title=$1 id=$2 how=$3 fx fy fw fh top wx wy ww wh
  wait_for 50 place_framed "$id" || fail "$title: openbox set no _NET_FRAME_EXTENTS"
  # The program may move the window once the frame is known.
  await_placed "$id" "$title"
  read -r fx fy fw fh top <<<"$(place_frame "$id")"
  read -r wx wy ww wh <<<"$(place_workarea)"
  [ "$top" -gt 0 ] || fail "$title: the frame has no title bar ($top)"
  { [ "$fx" -ge "$wx" ] && [ "$fy" -ge "$wy" ] && [ $((fx + fw)) -le $((wx + ww)) ] &&
    [ $((fy + fh)) -le $((wy + wh)) ]; } ||
    fail "$title: its frame ${fw}x${fh}+${fx}+${fy} is not within the work area ${ww}x${wh}+${wx}+${wy}"
  case $how in
  centred)
    local dx=$((2 * fx + fw - 2 * wx - ww)) dy=$((2 * fy + fh - 2 * wy - wh))
    [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] ||
      fail "$title: its frame ${fw}x${fh}+${fx}+${fy} is not centred in the work area ${ww}x${wh}+${wx}+${wy}"
    ;;
  corner)
    [ $((fx + fw)) -eq $((wx + ww)) ] && [ $((fy + fh)) -eq $((wy + wh)) ] ||
      fail "$title: its frame ${fw}x${fh}+${fx}+${fy} did not come back to the bottom right of the work area"
    ;;
  at)
    [ "$fx" -eq "$4" ] && [ "$fy" -eq "$5" ] ||
      fail "$title: its frame is at $fx,$fy, not at $4,$5 where it was closed"
    ;;
  esac
  place_last="$fx $fy $fw $fh"
}

place_shown() { place_window=$(window_of "$1"); [ -n "$place_window" ]; }
place_wait() { wait_for 150 place_shown "$1" || fail "no window \"$1\" on screen"; }
place_open_items() { open_menu; menu_click "Organize Menu…"; place_wait "Menu Items"; }
place_open_processes() { open_menu; menu_click "Processes…"; place_wait Processes; }
place_open_contact() { open_menu; menu_click "Help and Support" "Contact Support…"; place_wait "Contact Support"; }
place_open_debug() { open_menu; menu_click "Help and Support" "Debug Log…"; place_wait "Debug Log"; }
place_open_import() { # over the Menu Items window, from its File menu
  place_open_items
  place_items=$place_window
  import_from_file_menu "$place_items"
  place_wait "Import Menu"
}
place_open_sample() { # once the sample has ended
  open_menu
  menu_click "App Actions" Alpha "Sample Activity…"
  place_wait "Sample of Alpha"
  wait_for 150 sampling_tool_ended || fail "the sampling tool did not end"
}
place_close() { # window-id
  local title
  title=$(window_title "$1")
  focus_window "$1" "$title"
  keys_to "$1" "$title" ctrl+w
  wait_for 50 a11y_x_gone "$1" || fail "Ctrl+W did not close the window \"$title\" ($1)"
}
place_moved_from() { # window-id "x y width height" before the move
  local now
  now=$(window_geometry "$1")
  [ -n "$now" ] && [ "$now" != "$2" ]
}

# title|opener|file-name
place_windows=("Menu Items|place_open_items|items" "Processes|place_open_processes|processes"
  "Contact Support|place_open_contact|contact" "Debug Log|place_open_debug|debug-log"
  "Import Menu|place_open_import|import" "Sample of Alpha|place_open_sample|sample")

# Opens each window, checks and shoots it, and closes it; $1 names the
# round, $2 the check (centred, corner, or "moved": moved by the window
# manager to a place of its own before closing, which the next round finds).
place_round() { # round check
  local entry title opener name
  for entry in "${place_windows[@]}"; do
    IFS='|' read -r title opener name <<<"$entry"
    "$opener"
    if [ "$2" = moved ]; then
      place_check "$title" "$place_window" at "${place_moved[$name]% *}" "${place_moved[$name]#* }"
    else
      place_check "$title" "$place_window" "$2"
    fi
    import -window root "$out/placement-$1-$name.png" || fail "no screenshot placement-$1-$name"
    echo "e2e: $title opened $2 with its frame on screen ($place_last); screenshot in $out/placement-$1-$name.png"
    if [ "$1" = first ]; then
      # Moved by openbox (a user's drag) to a place of its own, then closed.
      local x=$((40 + 30 * ${#place_moved[@]})) y=$((30 + 20 * ${#place_moved[@]})) before
      before=$(window_geometry "$place_window")
      xdotool windowmove "$place_window" "$x" "$y"
      wait_for 50 place_moved_from "$place_window" "$before" || fail "$title: openbox did not move it to $x,$y"
      await_placed "$place_window" "$title"
      read -r x y _ <<<"$(place_frame "$place_window")"
      place_moved[$name]="$x $y"
    fi
    place_close "$place_window"
    [ "$opener" != place_open_import ] || place_close "$place_items"
  done
}

place_save_panel_gone() { [ -z "$(window_of "Save Debug Log")" ]; }
# Saves the Debug Log to the file through Save As… (crash.sh does the same);
# the window is checked as it opens.
place_save_log() { # file check
  local log panel
  rm -f "$1"
  place_open_debug
  log=$place_window
  place_check "Debug Log" "$log" "$2"
  focus_window "$log" "Debug Log"
  xdotool mousemove --window "$log" 40 30 click 1
  wait_for 100 window_of "Save Debug Log" || fail "Save As... showed no save panel"
  panel=$(window_of "Save Debug Log")
  keys_to "$panel" "save panel" ctrl+a
  panel_take "$panel" "save panel" "$1" place_save_panel_gone || fail "the save panel did not take the path $1"
  wait_for 50 test -s "$1" || fail "Save As... wrote no file"
  grep -q '^Debugging Enabled: ' "$1" || fail "the saved debug log lacks the start-up lines"
  place_close "$log"
}

place_start() { # log name
  (as_sampling_user "$binary" >>"$out/vantrel-$1.log" 2>&1) &
  app=$!
  desktop_track "$app" Vantrel
  wait_for 150 tray_icon_ready || fail "no tray icon for the placement run ($1)"
}

# Moves every stored window place by the offsets, as if stored on a screen
# that much larger.
place_push_saved() { # dx dy
  /usr/bin/python3 - "$prefs" "$1" "$2" <<'EOF'
import plistlib, sys
path, dx, dy = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with open(path, "rb") as f:
    prefs = plistlib.load(f)
moved = 0
for key, record in prefs.items():
    if key.startswith("Window") and isinstance(record, dict) and "Left" in record and "Top" in record:
        record["Left"] = str(int(float(record["Left"])) + dx)
        record["Top"] = str(int(float(record["Top"])) + dy)
        moved += 1
with open(path, "wb") as f:
    plistlib.dump(prefs, f)
print(moved)
EOF
}

section_placement() {
  command -v unshare >/dev/null && command -v nsenter >/dev/null || fail "unshare or nsenter is missing"
  local saved_config=$XDG_CONFIG_HOME saved_data=$XDG_DATA_HOME saved_prefs=$prefs saved_log=$menu_log
  sampling_home=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-e2e-user.XXXXXX")
  mkdir -p "$sampling_home"/{config,data,cache,state,runtime}
  chmod 700 "$sampling_home/runtime"
  export XDG_CONFIG_HOME=$sampling_home/config XDG_DATA_HOME=$sampling_home/data
  prefs=$XDG_CONFIG_HOME/com.brenvikapps.vantrel.plist
  menu_log=$sampling_home/menu-rows.log
  status_menu_home
  head -n -2 "$prefs" >"$prefs.new"
  printf '%s\n' "$prefs_debugging" '<key>CheckUpdatesAtStartup</key><false/>' \
    '<key>WebNoticesCheckDisabled</key><true/>' '</dict>' '</plist>' >>"$prefs.new"
  mv "$prefs.new" "$prefs"
  start_sampling_namespace
  (as_sampling_user "$fixture" --wm-class "E2eAlpha$tag" --title Alpha-Window --busy-threads 1 \
    >>"$out/placement-alpha.log" 2>&1) &
  place_alpha=$!
  desktop_track "$place_alpha" "busy Alpha"
  wait_for 100 window_of Alpha-Window || fail "the busy Alpha did not show its window"
  declare -gA place_moved=()

  place_start placement
  # Straight after the start no window has logged a control of a wrong height.
  local saved=$sampling_home/debug-log-start.txt
  place_save_log "$saved" centred
  echo "e2e: the Debug Log opened centred with no saved place ($place_last)"
  cp "$saved" "$out/placement-debug-log-start.txt"
  ! grep -q "^A control is [0-9]* pixels high where its content needs" "$saved" ||
    fail "after the start the Debug Log holds: $(grep "^A control is" "$saved" | head -n 3)"
  echo "e2e: after the start the Debug Log holds no \"A control is N pixels high\" line ($(grep -c '' "$saved") lines)"

  place_round first centred
  saved=$sampling_home/debug-log-windows.txt
  place_save_log "$saved" any
  grep "^A control is [0-9]* pixels high where its content needs" "$saved" |
    sed 's/.* in the window "\([^"]*\)".*/\1/' | sort | uniq -c >"$out/placement-control-heights.txt" || true
  grep "^A control is" "$saved" >>"$out/placement-control-heights.txt" || true
  echo "e2e: lines of controls of a wrong height, by window:$(grep -v '^A control' "$out/placement-control-heights.txt" |
    tr -s ' \n' ' '); all in $out/placement-control-heights.txt"

  place_round again moved
  terminate_vantrel

  # Stored on a larger screen: beyond this one's right and bottom edges.
  local pushed
  pushed=$(place_push_saved 1400 900)
  [ "$pushed" -ge 6 ] || fail "only $pushed window places were stored; the six windows keep theirs"
  place_start placement-off-screen
  place_round off-screen corner
  terminate_vantrel

  desktop_stop "$place_alpha"
  desktop_stop "$sampling_userns"
  export XDG_CONFIG_HOME=$saved_config XDG_DATA_HOME=$saved_data
  prefs=$saved_prefs menu_log=$saved_log
  rm -rf "$sampling_home"
}

sections+=(placement)

# For the accessibility section (a11y.sh): the Debug Log window, walked by
# the reader; its list of lines is named.
a11y_open_debug_log() {
  open_menu
  menu_click "Help and Support" "Debug Log…"
  a11y_wait "Debug Log"
  await_placed "$a11y_window" "Debug Log"
}
a11y_debug_log() {
  local listing=$out/a11y-debug-log.txt
  a11y_check "Debug Log" debug-log a11y_open_debug_log
  grep -Eq "^ *(table|tree table|list|tree) 'Log lines, newest first'" "$listing" ||
    a11y_fault "the Debug Log's list has no name a reader says: $(grep -E "^ *(table|tree table|list|tree)( |$)" "$listing" | head -n 1)"
}
