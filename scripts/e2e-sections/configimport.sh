# Configuration import, from the File menu of a program window: a
# configuration file the test wrote is chosen in the open panel, its preview
# shows the counts, Merge adds its pins to the tray menu; a second run with
# Replace leaves only the imported pins. A long preview line scrolls
# sideways, and a label the preference store cannot write is refused.

import_window() { desktop_search --onlyvisible --name '^Import Menu$' | head -n 1; }
import_window_shown() { [ -n "$(import_window)" ]; }
import_window_gone() { [ -z "$(import_window)" ]; }
import_panel() { desktop_search --onlyvisible --name '^Import Menu Configuration$' | head -n 1; }
import_panel_gone() { [ -z "$(import_panel)" ]; }
import_geometry() { # "left top width height" of the window's client area
  window_geometry "$(found_window "Import Menu" import_window)"
}
# The window above its action bar, where a file read, a choice or a scroll
# shows: the bar's buttons change under the mouse alone.
import_part() {
  local left top width height
  read -r left top width height <<<"$(import_geometry)"
  echo "${width}x$((height - 70))+0+0"
}
import_shot() { # name: the window alone
  sleep 0.5
  import -window "$(import_window)" "$out/$1.png" || fail "no screenshot $1"
}
# The action buttons, 24 high, end 20 above the bottom edge: Choose File…,
# Cancel or Done, Import Menu, left to right from x = 20.
import_segment() { # 1, 2 or 3
  local left top width height x
  read -r left top width height <<<"$(import_geometry)"
  case $1 in 1) x=76 ;; 2) x=170 ;; 3) x=268 ;; esac
  xdotool mousemove "$((left + x))" "$((top + height - 32))" click 1
}
# The panel is modal: while it is up the tray icon takes no click, so a
# path it did not take fails here. The window then shows the file read.
import_choose() { # path, through Choose File… and the open panel
  local window panel
  window=$(found_window "Import Menu" import_window)
  window_picture "$window" "$work/import-before.png" "$(import_part)" || fail "no picture of the Import Menu window"
  import_segment 1
  wait_for 100 import_panel || fail "Choose File… opened no panel"
  panel=$(import_panel)
  panel_take "$panel" "open panel" "$1" import_panel_gone || fail "the open panel did not take the path $1"
  await_change "$window" "$work/import-before.png" "the Import Menu window shows nothing of $1" "$(import_part)"
}
import_config() { # file, then pairs of desktop id and label for application pins
  local file=$1 pins="" id
  shift
  while [ $# -gt 0 ]; do
    id=$1
    [ -z "$pins" ] || pins+=", "
    pins+="{\"kind\": \"application\", \"bundleIdentifier\": \"$id.desktop\", \"path\": \"$XDG_DATA_HOME/applications/$id.desktop\", \"label\": \"$2\"}"
    shift 2
  done
  printf '{"format": "com.brenvikapps.vantrel.menu-configuration", "version": 2,\n "pins": [%s],\n "exclusions": []}\n' \
    "$pins" >"$file"
}
# Opens File > Import Menu Configuration… of the window in front.
import_from_file_menu() { # window id
  local before
  focus_window "$1" "$(window_title "$1")"
  before=$(popup_count)
  keys_to "$1" "$(window_title "$1")" alt+f
  wait_for 100 popups_more_than "$before" || fail "Alt+F opened no File menu in the $(window_title "$1") window"
  shot configimport-file-menu
  keys_to "$1" "$(window_title "$1")" Return
  wait_for 100 import_window_shown || fail "File > Import Menu Configuration… opened no Import Menu window"
  await_placed "$(import_window)" "Import Menu"
}

section_configimport() {
  status_menu_home
  start_vantrel configimport
  wait_for 150 tray_icon_ready || fail "no tray icon for the import run"
  local rows items
  import_config "$work/merge.json" e2e-alpha "" e2e-gamma "Game"
  import_config "$work/replace.json" e2e-alpha "Only Alpha"

  # A program window for the menu bar: the Menu Items window.
  open_menu
  menu_click "Organize Menu…"
  wait_for 100 window_of "Menu Items" || fail "Organize Menu… opened no Menu Items window"
  items=$(window_of "Menu Items")
  import_from_file_menu "$items"
  import_shot configimport-empty
  echo "e2e: File > Import Menu Configuration… opened the Import Menu window; screenshot in $out/configimport-empty.png"

  import_choose "$work/merge.json"
  import_shot configimport-preview
  echo "e2e: the preview of two applications; screenshot in $out/configimport-preview.png"
  window_picture "$(import_window)" "$work/import-before.png" "$(import_part)" || fail "no picture of the Import Menu window"
  import_segment 3
  await_change "$(import_window)" "$work/import-before.png" "Import Menu did not merge the file" "$(import_part)"
  import_shot configimport-merged
  echo "e2e: after Merge; screenshot in $out/configimport-merged.png"
  rows=$(tray_rows)
  [[ "$rows" == "Beta|pinned|big|Alpha|Game|"* ]] || fail "Merge did not add Alpha and Game after the pins; the tray rows: $rows"
  echo "e2e: the tray menu holds the current pins, then Alpha and the labelled Gamma"

  # A second file, with Replace chosen in the pop-up.
  import_choose "$work/replace.json"
  local left top width height
  read -r left top width height <<<"$(import_geometry)"
  local before window
  window=$(found_window "Import Menu" import_window)
  before=$(popup_count)
  window_picture "$window" "$work/import-before.png" "$(import_part)" || fail "no picture of the Import Menu window"
  # The mode pop-up's middle is 205 pixels above the bottom edge, from x = 86.
  xdotool mousemove "$((left + 186))" "$((top + height - 205))" click 1
  wait_for 100 popups_more_than "$before" || fail "a click on the mode pop-up opened no list"
  keys_to "$window" "Import Menu" Down Return
  wait_for 100 popups_at_most "$before" || fail "Return did not close the mode pop-up's list"
  await_change "$window" "$work/import-before.png" "Down and Return in the mode pop-up chose no other mode" "$(import_part)"
  import_shot configimport-replace
  echo "e2e: the preview with Replace Current Menu chosen; screenshot in $out/configimport-replace.png"
  window_picture "$window" "$work/import-before.png" "$(import_part)" || fail "no picture of the Import Menu window"
  import_segment 3
  await_change "$window" "$work/import-before.png" "Import Menu did not replace the menu" "$(import_part)"
  import_shot configimport-replaced
  rows=$(tray_rows)
  [[ "$rows" == "Only Alpha|"* && "$rows" != *"|Beta|"* && "$rows" != "Beta|"* ]] ||
    fail "Replace did not leave only the imported pin; the tray rows: $rows"
  echo "e2e: after Replace the tray menu starts with Only Alpha and has no Beta"

  # A pin whose path is longer than the list: its line is read by scrolling
  # sideways, from the keyboard too.
  local deep="$XDG_DATA_HOME/applications/a-folder-with-a-rather-long-name/and-another-one-inside-it/e2e-far.desktop"
  printf '{"format": "com.brenvikapps.vantrel.menu-configuration", "version": 2,\n "pins": [{"kind": "application", "bundleIdentifier": "e2e-far.desktop", "path": "%s", "label": ""}],\n "exclusions": []}\n' \
    "$deep" >"$work/long.json"
  import_choose "$work/long.json"
  read -r left top width height <<<"$(import_geometry)"
  # The click gives the list the keyboard; it shows nothing of its own.
  xdotool mousemove "$((left + 200))" "$((top + 230))" click 1
  # Shot after the click, so only the scrolling can tell the two apart.
  xdotool mousemove "$((left + width / 2))" "$((top + height + 40))"
  import_shot configimport-long-line
  window_picture "$window" "$work/import-before.png" "$(import_part)" || fail "no picture of the Import Menu window"
  for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do keys_to "$window" "Import Menu" Right; done
  await_change "$window" "$work/import-before.png" "Right did not scroll the preview's long line" "$(import_part)"
  import_shot configimport-long-line-scrolled
  echo "e2e: a long preview line scrolls sideways with Right; screenshots in $out/configimport-long-line.png and $out/configimport-long-line-scrolled.png"

  # A label the preference store could not write is refused when the file
  # is read, with the label's own sentence; no Import is offered.
  printf '{"format": "com.brenvikapps.vantrel.menu-configuration", "version": 2,\n "pins": [{"kind": "application", "bundleIdentifier": "e2e-alpha.desktop", "path": "%s", "label": "A\\u001bB"}],\n "exclusions": []}\n' \
    "$XDG_DATA_HOME/applications/e2e-alpha.desktop" >"$work/unstorable.json"
  import_choose "$work/unstorable.json"
  import_shot configimport-unstorable
  echo "e2e: a label with an escape character is refused on reading; screenshot in $out/configimport-unstorable.png"
  rows=$(tray_rows)
  [[ "$rows" == "Only Alpha|"* ]] || fail "the refused file changed the menu; the tray rows: $rows"
  import_segment 2
  wait_for 50 import_window_gone || fail "Done did not close the Import Menu window"
  terminate_vantrel
}
sections+=(configimport)
