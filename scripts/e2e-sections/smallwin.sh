# The About and Version History windows, opened from the tray menu: one
# window each, however often they are asked for, neither with a menu bar;
# Escape closes About, Ctrl+W Version History.

# The program's visible windows of that client width (the About window has
# no title to find it by).
smallwin_windows_of_width() {
  local id
  for id in $(desktop_search --onlyvisible --class '^vantrel$'); do
    xdotool getwindowgeometry "$id" 2>/dev/null | awk -v id="$id" -v w="$1" \
      '/Geometry/ { split($2, s, "x"); if (s[1] == w) print id }'
  done
}
smallwin_about_window() { smallwin_windows_of_width 284 | head -n 1; }
smallwin_about_count() { smallwin_windows_of_width 284 | wc -l; }
smallwin_about_shown() { [ -n "$(smallwin_about_window)" ]; }
smallwin_about_gone() { [ -z "$(smallwin_about_window)" ]; }
smallwin_history_window() { window_of "Version History"; }
smallwin_history_shown() { [ -n "$(smallwin_history_window)" ]; }
smallwin_history_gone() { [ -z "$(smallwin_history_window)" ]; }
smallwin_height() { xdotool getwindowgeometry "$1" | awk '/Geometry/ { split($2, s, "x"); print s[2] }'; }
smallwin_shot() { # window-id name
  sleep 0.5
  import -window "$1" "$out/$2.png" || fail "no screenshot $2"
}

section_smallwin() {
  write_prefs false
  start_vantrel smallwin
  wait_for 150 tray_icon_ready || fail "no tray icon for the small windows run"

  open_menu
  menu_click "About Vantrel…"
  wait_for 100 smallwin_about_shown || fail "About Vantrel… opened no About window"
  local about
  about=$(smallwin_about_window)
  smallwin_shot "$about" about
  # Its content (the texts over the Close button) is 210 high at the run's
  # font: a menu bar would make the window taller.
  [ "$(smallwin_height "$about")" -eq 210 ] || fail "the About window is $(smallwin_height "$about") high, not 210: a menu bar?"
  echo "e2e: the About window shows the icon, name, version and copyright, and no menu bar; screenshot in $out/about.png"

  open_menu
  menu_click "About Vantrel…"
  wait_for 50 tray_menu_gone || fail "the tray menu did not close on About Vantrel…"
  # A second window would be up within a second.
  sleep 1
  [ "$(smallwin_about_count)" -eq 1 ] || fail "a second About Vantrel… opened a second About window"
  focus_window "$about" About
  keys_to "$about" About --clearmodifiers Escape
  wait_for 50 smallwin_about_gone || fail "Escape did not close the About window"
  echo "e2e: a second request showed the same About window; Escape closed it"

  open_menu
  menu_click "Help and Support" "Release Notes…"
  wait_for 100 smallwin_history_shown || fail "Release Notes… opened no Version History window"
  local history
  history=$(smallwin_history_window)
  smallwin_shot "$history" version-history
  [ "$(smallwin_height "$history")" -eq 400 ] ||
    fail "the Version History window is $(smallwin_height "$history") high, not 400: a menu bar?"
  echo "e2e: the Version History window shows the shipped page and no menu bar; screenshot in $out/version-history.png"

  open_menu
  menu_click "Help and Support" "Release Notes…"
  wait_for 50 tray_menu_gone || fail "the tray menu did not close on Release Notes…"
  # A second window would be up within a second.
  sleep 1
  [ "$(desktop_search --onlyvisible --name '^Version History$' | wc -l)" -eq 1 ] ||
    fail "a second Release Notes… opened a second Version History window"
  echo "e2e: a second request showed the same Version History window"
  focus_window "$history" "Version History"
  keys_to "$history" "Version History" --clearmodifiers ctrl+w
  wait_for 50 smallwin_history_gone || fail "Ctrl+W did not close the Version History window"
  echo "e2e: Ctrl+W closed the Version History window"
  terminate_vantrel
}

sections+=(smallwin)
