# The windows a newcomer sees first, in the light and in a dark desktop
# look: the Preferences toolbar, the Processes toolbar, the Menu Items
# inspector with an application selected, and the About window. Each is
# opened from the tray menu with a real click and shot alone.

looks_close() { # window-id: closed with the keyboard, as a user would
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.3
  xdotool key ctrl+w
  looks_gone() { ! viewable "$1"; }
  wait_for 50 looks_gone "$1" || fail "Ctrl+W did not close the window $2"
}
looks_shot() { # window-id name
  sleep 0.8
  import -window "$1" "$out/$2.png" || fail "no screenshot $2"
  [ "$(identify -format %k "$out/$2.png")" -gt 16 ] || fail "the screenshot $2 shows an empty window"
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
  wait_for 150 tray_icon_shown || fail "no tray icon ($look)"
  sleep 1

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
  sleep 2
  looks_shot "$window" "looks-processes-$look"
  looks_close "$window" Processes

  open_menu
  menu_click "Organize Menu…"
  wait_for 100 items_window_shown || fail "Organize Menu… opened no Menu Items window ($look)"
  sleep 1
  # Beta, the pinned application, in the first row: the inspector shows it.
  items_content_height=440
  items_click 150 "$(items_row_y 0)"
  window=$(items_window)
  looks_shot "$window" "looks-menu-items-$look"
  looks_close "$window" "Menu Items"

  open_menu
  menu_click "About Vantrel…"
  wait_for 100 smallwin_about_shown || fail "About Vantrel… opened no About window ($look)"
  window=$(smallwin_about_window)
  looks_shot "$window" "looks-about-$look"
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool key Escape
  wait_for 50 smallwin_about_gone || fail "Escape did not close the About window ($look)"
  terminate_vantrel
  echo "e2e: Preferences, Processes, Menu Items and About in the $look look; screenshots in $out/looks-*-$look.png"
}

section_looks() {
  looks_in light
  looks_in dark
}

sections+=(looks)

# The Info window of an application the system's package manager installed
# shows that package's version and build, where the desktop entry has none;
# an entry no package owns reads "Not specified" in the same place.
info_package_window() { desktop_search --onlyvisible --name "^$1 Info\$" | head -n 1; }
info_package_shown() { [ -n "$(info_package_window "$1")" ]; }
info_package_open() { # row title-pattern shot-name
  items_click 150 "$(items_row_y "$1")"
  sleep 0.5
  # The Info segment, right of Open and Show in Folder.
  items_click 330 408
  wait_for 100 info_package_shown "$2" || fail "Info opened no Info window for row $1"
  local info
  info=$(info_package_window "$2")
  # The package database is read on a worker: give it time to answer.
  sleep 3
  looks_shot "$info" "$3"
  # The Version and Build rows.
  import -window "$info" -crop 360x40+128+205 +repage "$work/$3-rows.png" || fail "no crop of $3"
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
  wait_for 150 tray_icon_shown || fail "no tray icon for the package run"
  sleep 1
  open_menu
  menu_click "Organize Menu…"
  wait_for 100 items_window_shown || fail "Organize Menu… opened no Menu Items window"
  sleep 1
  items_content_height=440
  info_package_open 0 'ImageMagick.*' info-package-debian
  info_package_open 1 Beta info-package-none
  [ "$(differing_pixels "$work/info-package-debian-rows.png" "$work/info-package-none-rows.png")" != 0 ] \
    || fail "the packaged application's Version and Build rows read as the unpackaged one's"
  terminate_vantrel
  echo "e2e: the Info window of a Debian package's application shows its version and build; screenshots in $out/info-package-*.png"
}

sections+=(info-package)
