# Desktop entries other programs leave in the applications folder: links to
# folders that loop back up, and an icon that is a named pipe. The program
# still shows its icon and its menu with the application they name.
section_hostile_entries() {
  status_menu_home
  local apps=$XDG_DATA_HOME/applications alpha
  mkdir -p "$apps/sub/deeper"
  ln -s . "$apps/loop"
  ln -s ../.. "$apps/sub/deeper/up"
  mkfifo "$work/icon-pipe"
  printf 'Icon=%s\n' "$work/icon-pipe" >>"$apps/e2e-alpha.desktop"
  start_fixture alpha Alpha
  start_vantrel hostile-entries
  wait_for 150 tray_icon_ready || fail "no tray icon with a looping applications folder"
  open_menu
  menu_click "App Actions"
  wait_for 50 menu_has_row Alpha || fail "Alpha is not in App Actions; its rows: $(menu_titles)"
  shot hostile-entries
  echo "e2e: links that loop and a pipe as an icon left the icon and the menu alone; screenshot in $out/hostile-entries.png"
  close_menus
  terminate_vantrel
  desktop_stop "$alpha"
  rm -f "$work/icon-pipe"
}
sections+=(hostile-entries)
