# Names in a pinned folder made to mislead: a TAB, a direction override, a
# name that is not UTF-8, a pipe and a very long name. The submenu shows each
# on one plain line of reasonable width, and sends the user to the file
# manager for the name it cannot verify.
section_hostile_names() {
  status_menu_home
  local long
  long="A $(printf 'very%.0s ' {1..40})long report.txt"
  touch "$work/pinned/$(printf 'tab\tCtrl+Q.txt')" "$work/pinned/$(printf 'invoice\u202etxt.exe')" \
    "$work/pinned/$(printf 'caf\xe9.txt')" "$work/pinned/$long"
  mkfifo "$work/pinned/pipe"
  start_vantrel hostile
  wait_for 150 tray_icon_ready || fail "no tray icon for the hostile names"
  open_menu
  menu_click pinned
  wait_for 50 menu_has_row a-notes.txt || fail "the pinned folder's submenu shows no files; its rows: $(menu_titles)"
  local title
  for title in "tab Ctrl+Q.txt" "invoice txt.exe" "pipe" \
    "Open in the file manager to access items that cannot be verified."; do
    menu_has_row "$title" || fail "no row \"$title\" in the submenu; its rows: $(menu_titles)"
  done
  menu_titles | tr '|' '\n' | grep -q '^caf.*\.txt$' || fail "the name that is not UTF-8 is not shown; rows: $(menu_titles)"
  local shortened
  shortened=$(menu_titles | tr '|' '\n' | grep '^A very' || true)
  [[ $shortened == *…* && $shortened == *"report.txt" ]] || fail "the long name is not shortened: $shortened"
  submenu_beside_parent "submenu of hostile names listed while open" filled
  sleep 1
  shot hostile-names
  echo "e2e: hostile names in a folder submenu; screenshot in $out/hostile-names.png"
  close_menus
  open_menu
  menu_click pinned
  wait_for 50 menu_has_row a-notes.txt || fail "the submenu of hostile names shows no files the second time; its rows: $(menu_titles)"
  submenu_beside_parent "submenu of hostile names opened again"
  close_menus
  terminate_vantrel
}
sections+=(hostile-names)
