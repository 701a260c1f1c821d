# The windows a newcomer sees first, in the light and in a dark desktop
# look: the Preferences toolbar, the Processes toolbar, the Menu Items
# inspector with an application selected, and the About window. Each is
# opened from the tray menu with a real click and shot alone.

looks_close() { # window-id what: closed with the keyboard, as a user would
  focus_window "$1" "$2"
  keys_to "$1" "$2" ctrl+w
  looks_gone() { ! viewable "$1"; }
  wait_for 50 looks_gone "$1" || fail "Ctrl+W did not close the window $2"
}
# A window is painted once its picture has more than a few colours.
looks_painted() { # window-id file
  import -window "$1" "$2" 2>/dev/null && [ "$(identify -format %k "$2")" -gt 16 ]
}
looks_shot() { # window-id name
  await_placed "$1" "$2"
  sleep 0.3
  wait_for 50 looks_painted "$1" "$out/$2.png" || fail "the screenshot $2 shows an empty window"
}
# The Menu Items window's inspector, right of the list: it shows the row
# chosen (the row under the mouse changes with the mouse alone).
looks_inspector_part=300x200+530+40
# Clicks a row of the Menu Items window and waits for the inspector to
# show it.
looks_choose_item() { # row what-is-clicked
  local window
  window=$(found_window "Menu Items" items_window)
  window_picture "$window" "$work/inspector-before.png" "$looks_inspector_part" ||
    fail "no picture of the Menu Items inspector"
  items_click 150 "$(items_row_y "$1")"
  await_change "$window" "$work/inspector-before.png" "a click on $2 showed nothing in the inspector" \
    "$looks_inspector_part"
}

looks_in() { # light|dark
  local look=$1 window
  status_menu_home
  if [ "$look" = dark ]; then
    prefs_dark_desktop
    KDEHOME=$work/kde XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 start_vantrel "looks-$look"
  else
    start_vantrel "looks-$look"
  fi
  wait_for 150 tray_icon_ready || fail "no tray icon ($look)"

  open_menu
  menu_click "Settings…"
  wait_for 100 window_of General || fail "Settings… opened no Preferences window ($look)"
  window=$(window_of General)
  looks_shot "$window" "looks-preferences-$look"
  looks_close "$window" Preferences

  open_menu
  menu_click "Processes…"
  wait_for 100 window_of Processes || fail "Processes… opened no Processes window ($look)"
  window=$(window_of Processes)
  wait_for 50 list_blocks_more_than 0 || fail "the Processes window lists nothing ($look)"
  looks_shot "$window" "looks-processes-$look"
  looks_close "$window" Processes

  open_menu
  menu_click "Organize Menu…"
  wait_for 100 items_window_shown || fail "Organize Menu… opened no Menu Items window ($look)"
  window=$(items_window)
  await_placed "$window" "Menu Items"
  # Beta, the pinned application, in the first row: the inspector shows it.
  items_content_height=440
  looks_choose_item 0 "Beta's row"
  looks_shot "$window" "looks-menu-items-$look"
  looks_close "$window" "Menu Items"

  open_menu
  menu_click "About Vantrel…"
  wait_for 100 smallwin_about_shown || fail "About Vantrel… opened no About window ($look)"
  window=$(smallwin_about_window)
  looks_shot "$window" "looks-about-$look"
  focus_window "$window" About
  keys_to "$window" About Escape
  wait_for 50 smallwin_about_gone || fail "Escape did not close the About window ($look)"
  terminate_vantrel
  echo "e2e: Preferences, Processes, Menu Items and About in the $look look; screenshots in $out/looks-*-$look.png"
}

section_looks() {
  # The Processes window's list log tells when its first list is in.
  local process_log=$work/looks-process-rows.log
  rm -f "$process_log"
  export VANTREL_PROCESS_LIST_LOG=$process_log
  looks_in light
  looks_in dark
  unset VANTREL_PROCESS_LIST_LOG
}

sections+=(looks)

# The Info window of an application the system's package manager installed
# shows that package's version and build, where the desktop entry has none;
# an entry no package owns reads "Not specified" in the same place.
info_package_window() { desktop_search --onlyvisible --name "^$1 Info\$" | head -n 1; }
info_package_shown() { [ -n "$(info_package_window "$1")" ]; }
# The Version and Build rows of an Info window.
info_package_rows=360x40+128+205
# Opens the Info window of a row; the package database is read on a worker,
# and the rows fill when it answers. With a picture of rows that read "Not
# specified" ($4), waits for the rows to read otherwise.
info_package_open() { # row title-pattern shot-name [unpackaged-rows-picture]
  looks_choose_item "$1" "row $1 of the list"
  # The Info segment, right of Open and Show in Folder.
  items_click 330 408
  wait_for 100 info_package_shown "$2" || fail "Info opened no Info window for row $1"
  local info
  info=$(info_package_window "$2")
  if [ -n "${4:-}" ]; then
    await_change "$info" "$4" "the Info window of row $1 shows no version or build from its package" "$info_package_rows"
  else
    # No package owns it: nothing is to come. An answer that named one
    # would show within these seconds.
    sleep 3
  fi
  looks_shot "$info" "$3"
  import -window "$info" -crop "$info_package_rows" +repage "$work/$3-rows.png" || fail "no crop of $3"
  looks_close "$info" "$3"
}

section_info_package() {
  local system=/usr/share/applications/display-im6.q16.desktop
  [ -f "$system" ] || fail "no desktop entry of a Debian package at $system (imagemagick is in scripts/packages)"
  status_menu_home
  local apps=$XDG_DATA_HOME/applications
  pin() { # id path bundle-id title
    printf '<dict><key>id</key><string>%s</string><key>kind</key><string>app</string><key>path</key><string>%s</string><key>bundleID</key><string>%s</string><key>title</key><string>%s</string><key>bookmark</key><string></string><key>label</key><string></string></dict>\n' "$@"
  }
  write_prefs false "<key>ApplicationMenuSchemaVersion</key><integer>3</integer>
<key>ApplicationMenuConfigurationV2</key><dict><key>schema</key><integer>3</integer><key>pins</key><array>
$(pin pin-im "$system" display-im6.q16.desktop ImageMagick)
$(pin pin-beta "$apps/e2e-beta.desktop" e2e-beta.desktop Beta)
</array><key>exclusions</key><array/></dict>"
  start_vantrel info-package
  wait_for 150 tray_icon_ready || fail "no tray icon for the package run"
  open_menu
  menu_click "Organize Menu…"
  wait_for 100 items_window_shown || fail "Organize Menu… opened no Menu Items window"
  await_placed "$(items_window)" "Menu Items"
  items_content_height=440
  # The unpackaged one first: its rows are what the packaged one's read
  # until the package database answers.
  info_package_open 1 Beta info-package-none
  info_package_open 0 'ImageMagick.*' info-package-debian "$work/info-package-none-rows.png"
  [ "$(differing_pixels "$work/info-package-debian-rows.png" "$work/info-package-none-rows.png")" != 0 ] \
    || fail "the packaged application's Version and Build rows read as the unpackaged one's"
  terminate_vantrel
  echo "e2e: the Info window of a Debian package's application shows its version and build; screenshots in $out/info-package-*.png"
}

sections+=(info-package)
