# The Menu Items window, opened from the tray menu with a real click: an
# application added through a link chosen in the open panel, a separator, a
# drag to a new place, a label typed around a visit to another window, an
# application excluded and restored, and a file whose path reads as markup.
# After each step the tray menu, opened again, shows the change, and a
# restart keeps it.

items_window() { desktop_search --onlyvisible --name '^Menu Items$' | head -n 1; }
items_window_shown() { [ -n "$(items_window)" ]; }
# Clicks a point of the window's content (below its menu bar).
items_click() { # x y [button]
  local left top height
  read -r left top height <<<"$(items_geometry)"
  xdotool mousemove "$((left + $1))" "$((top + height - items_content_height + $2))" click "${3:-1}"
}
# "left top height" of the window's client area on the screen.
items_geometry() {
  xwininfo -id "$(found_window "Menu Items" items_window)" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Height:/ { h = $NF } END { print x, y, h }'
}
items_shot() { # name: the window alone
  sleep 0.5
  import -window "$(items_window)" "$out/$1.png" || fail "no screenshot $1"
}
# The window once it is up and at rest: clicks are aimed from its place.
items_await_window() { # what opened it
  wait_for 100 items_window_shown || fail "$1 opened no Menu Items window"
  await_placed "$(items_window)" "Menu Items"
}
# The rows of the list on its tab, as a picture: below the header, left of
# the inspector and above the action bar, whose buttons change under the
# mouse alone. Taken before an action on the list, compared after it.
items_list_part() {
  local left top height
  read -r left top height <<<"$(items_geometry)"
  echo "494x298+23+$((height - items_content_height + 72))"
}
items_list_picture() {
  window_picture "$(found_window "Menu Items" items_window)" "$work/items-list.png" "$(items_list_part)" ||
    fail "no picture of the Menu Items list"
}
items_list_changed() { # sentence for the failure
  await_change "$(found_window "Menu Items" items_window)" "$work/items-list.png" "$1" "$(items_list_part)"
}
# Whether the row (0 first) shows the selection's colour at the right end of
# its Status cell, where no text reaches.
items_row_selected() { # row
  local items left top height
  items=$(items_window)
  [ -n "$items" ] || return 1
  read -r left top height <<<"$(items_geometry)"
  window_picture "$items" "$work/items-row.png" "60x8+450+$((height - items_content_height + $(items_row_y "$1") - 4))" &&
    [ "$(convert "$work/items-row.png" -format '%[fx:mean.r < 0.5]' info:)" = 1 ]
}
items_await_selected() { # row sentence-for-the-failure
  wait_for 50 items_row_selected "$1" || fail "$2"
}
tray_menu_gone() { ! newest_menu_viewable; }
# The tray menu's rows, opened with a real click and closed again.
tray_rows() {
  open_menu
  menu_titles
  escape_until tray_menu_gone || fail "the tray menu did not close"
}
tray_rows_have() { # text: the tray menu opened again holds a row of that title
  local rows
  rows=$(tray_rows)
  [[ "|$rows|" == *"|$1|"* ]] || fail "the tray menu has no row \"$1\"; its rows: $rows"
}
tray_rows_lack() {
  local rows
  rows=$(tray_rows)
  [[ "|$rows|" != *"|$1|"* ]] || fail "the tray menu still has a row \"$1\"; its rows: $rows"
}
# Rows of the lists: 24 points each below the header.
items_row_y() { echo $((83 + 24 * $1)); }
items_panel() { desktop_search --onlyvisible --name '^Choose Files$' | head -n 1; }
items_panel_shown() { [ -n "$(items_panel)" ]; }
items_no_panel() { [ -z "$(items_panel)" ]; }
# The path, through Choose Files… of the Add menu (its second row), and the
# open panel; $2 names a screenshot of the panel as it opened. The panel is
# modal: a path it did not take would keep the tray icon from any click, so
# it fails here, and the pinned list shows the new row before the next step.
items_choose_file() { # path [screenshot]
  local panel
  items_list_picture
  items_add_menu 2
  wait_for 100 items_panel_shown || fail "Choose Files… opened no panel"
  panel=$(items_panel)
  await_focus "$panel" "open panel"
  if [ -n "${2:-}" ]; then
    shot "$2"
    echo "e2e: the open panel starts in the home folder and names its file types; screenshot in $out/$2.png"
  fi
  panel_take "$panel" "open panel" "$1" items_no_panel || fail "the open panel did not take the path $1"
  items_list_changed "the pinned list shows no row for $1"
}
# The Add menu pops up at the mouse over the "+" segment; its rows are
# chosen with the keyboard, which the menu takes from the window.
items_add_menu() { # number of Down presses before Return
  local before items keys=()
  items=$(found_window "Menu Items" items_window)
  before=$(popup_count)
  items_click 35 408
  wait_for 100 popups_more_than "$before" || fail "the + segment opened no Add menu"
  shot applications-add-menu
  while [ ${#keys[@]} -lt "$1" ]; do keys+=(Down); done
  keys_to "$items" "Menu Items" "${keys[@]}" Return
}

section_applications() {
  status_menu_home
  items_content_height=440
  start_vantrel items
  wait_for 150 tray_icon_ready || fail "no tray icon for the Menu Items run"
  local alpha rows popups items
  start_fixture alpha Alpha

  open_menu
  menu_click "Organize Menu…"
  items_await_window "Organize Menu…"
  items=$(items_window)
  items_shot applications-empty
  echo "e2e: the Menu Items window opened from the tray menu; screenshot in $out/applications-empty.png"

  # Applications through the open panel: their desktop entries become pins.
  # Alpha's is chosen through a symbolic link, which the panel resolves.
  mkdir -p "$work/links"
  ln -sfn "$XDG_DATA_HOME/applications/e2e-alpha.desktop" "$work/links/alpha-link.desktop"
  items_choose_file "$work/links/alpha-link.desktop" applications-panel
  tray_rows_have Alpha
  echo "e2e: Alpha's desktop entry chosen through a link in the panel is pinned and in the tray menu"

  # A separator after Alpha, then Gamma through the panel after it.
  items_list_picture
  popups=$(popup_count)
  items_add_menu 4
  wait_for 100 popups_at_most "$popups" || fail "Return did not close the Add menu"
  items_list_changed "Add Separator put no separator in the pinned list"
  items_choose_file "$XDG_DATA_HOME/applications/e2e-gamma.desktop"
  rows=$(tray_rows)
  [[ "$rows" == "Beta|pinned|big|Alpha||Gamma||"* ]] || fail "no separator between Alpha and Gamma; the tray rows: $rows"
  echo "e2e: the separator and Gamma follow Alpha in the tray menu"

  # Gamma (row 5) dragged above Beta (row 0), at a hand's pace: the press
  # selects the row, the moves carry it up, the release drops it.
  local left top height y
  read -r left top height <<<"$(items_geometry)"
  top=$((top + height - items_content_height))
  y=$(items_row_y 5)
  xdotool mousemove "$((left + 150))" "$((top + y))" mousedown 1
  items_await_selected 5 "the press on Gamma's row did not select it"
  for step in 6 12 24 40 60 80 100 112 124; do
    xdotool mousemove "$((left + 150))" "$((top + y - step))"
    sleep 0.1
  done
  xdotool mousemove "$((left + 150))" "$((top + $(items_row_y 0) - 8))"
  sleep 0.5
  xdotool mouseup 1
  items_await_selected 0 "the drag did not bring Gamma to the top of the pinned list"
  rows=$(tray_rows)
  [[ "$rows" == "Gamma|Beta|pinned|big|Alpha||App Actions"* ]] || fail "the drag did not move Gamma first; the tray rows: $rows"
  echo "e2e: Gamma dragged to the top comes first in the tray menu"

  # A label for Alpha (now row 4), typed in two parts with another window
  # brought forward between them: coming back keeps what was typed. The
  # label names the row in the list as it is typed.
  items_click 150 "$(items_row_y 4)"
  items_await_selected 4 "a click on Alpha's row did not select it"
  items_click 700 169
  items_list_picture
  type_to "$items" "Menu Items" "My " 50
  items_list_changed "the label field took nothing of \"My \""
  focus_window "$(found_window Alpha window_of Alpha-Window)" Alpha
  focus_window "$items" "Menu Items"
  items_list_picture
  type_to "$items" "Menu Items" "Work" 50
  items_list_changed "the label field took nothing of \"Work\" after the visit to Alpha"
  items_shot applications-pinned
  echo "e2e: the pinned list with Alpha labelled and selected; screenshot in $out/applications-pinned.png"
  tray_rows_have "My Work"
  tray_rows_lack Alpha
  echo "e2e: the label My Work, typed around a visit to another window, names Alpha in the tray menu"

  # Exclude the running Alpha from the inspector, restore it from the
  # excluded list.
  items_list_picture
  items_click 700 207
  items_list_changed "Exclude from Menu left the pinned list as it was"
  tray_rows_lack "My Work"
  echo "e2e: the excluded Alpha is gone from the tray menu"
  items_list_picture
  items_click 200 34
  items_list_changed "the Excluded Applications tab did not show its list"
  items_click 150 "$(items_row_y 0)"
  items_await_selected 0 "a click on the excluded Alpha did not select it"
  items_shot applications-excluded
  echo "e2e: the excluded list with Alpha selected; screenshot in $out/applications-excluded.png"
  items_list_picture
  items_click 80 408
  items_list_changed "Restore to Menu left the excluded list as it was"
  tray_rows_have "My Work"
  echo "e2e: Alpha restored to the menu"

  # A file whose path reads as an image tag naming a FIFO, with a name too
  # long for the inspector: hovering its row shows the path as text and
  # loads nothing, the inspector cuts the name with an ellipsis, and the
  # program keeps answering.
  # No quotes in it: the panel would read quoted names as several files.
  local pipe_name=a-pipe-whose-name-is-much-too-long-for-the-inspector-to-show-on-two-lines
  local marked="$work/m/<img src=$work/m/$pipe_name>.txt"
  rm -rf "$work/m"
  mkdir -p "$(dirname "$marked")"
  mkfifo "$work/m/$pipe_name"
  : >"$marked"
  items_list_picture
  items_click 70 34
  items_list_changed "the Pinned Items tab did not show its list"
  items_choose_file "$marked"
  items_click 150 "$(items_row_y 6)"
  items_await_selected 6 "a click on the file's row did not select it"
  # Shot before the hover: the tooltip would cover part of the window.
  items_shot applications-long-name
  echo "e2e: the inspector cuts the long name with an ellipsis beside its status mark; screenshot in $out/applications-long-name.png"
  read -r left top height <<<"$(items_geometry)"
  popups=$(popup_count)
  xdotool mousemove "$((left + 120))" "$((top + height - items_content_height + $(items_row_y 6)))"
  wait_for 50 popups_more_than "$popups" || fail "hovering the file's row showed no tooltip"
  shot applications-markup-tooltip
  echo "e2e: the row of a path that reads as markup shows it as text on hover; screenshot in $out/applications-markup-tooltip.png"
  rows=$(tray_rows)
  # The tray menu shortens a long title in its middle.
  [[ "$rows" == *"-on-two-lines>.txt|"* ]] || fail "the tray menu does not list the file; its rows: $rows"
  echo "e2e: the program still answers after the hover: the tray menu lists the file"

  terminate_vantrel
  start_vantrel items-again
  wait_for 150 tray_icon_ready || fail "no tray icon after the restart"
  rows=$(tray_rows)
  [[ "$rows" == "Gamma|Beta|pinned|big|My Work||"* ]] || fail "the restart lost a change; the tray rows: $rows"
  echo "e2e: after a restart the tray menu still shows the new order, the label and the separator"
  terminate_vantrel
  desktop_stop "$alpha"
}
sections+=(applications)
