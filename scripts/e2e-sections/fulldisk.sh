# A full disk: the preferences live on a small tmpfs of their own (in a
# mount namespace of the program's) that is full before the program starts.
# The start cannot save; one sentence says so, and the file and the saved
# menu in it stay whole.

# The program's mapped top-level windows but its tray icon, by id.
fulldisk_windows() {
  local icon window
  icon=$(tray_icon_window)
  for window in $(xdotool search --onlyvisible --class '^vantrel$' 2>/dev/null || true); do
    [ -n "$icon" ] && [ "$window" -eq "$((icon))" ] && continue
    echo "$window"
  done
}
fulldisk_told() { [ -n "$(fulldisk_windows)" ]; }
fulldisk_quiet() { [ -z "$(fulldisk_windows)" ]; }

section_full_disk() {
  unshare -rm true 2>/dev/null || fail "no mount namespace can be made for the full disk (unshare -rm)"
  write_prefs false "$(saved_menu_entries '<real>3</real>')"
  cp "$prefs" "$work/full-disk.plist"
  # unshare runs the shell in its own place, and the shell becomes Vantrel.
  unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" && cp "$2" "$1/$4" \
    && { cat /dev/zero >"$1/filler" 2>/dev/null || true; } && exec "$3"' \
    sh "$XDG_CONFIG_HOME" "$work/full-disk.plist" "$binary" "$(basename "$prefs")" >>"$out/vantrel-full-disk.log" 2>&1 &
  app=$!
  desktop_track "$app" Vantrel
  wait_for 150 tray_icon_shown || fail "no tray icon with the full disk"
  wait_for 100 fulldisk_told || fail "the full disk was not told"
  shot full-disk-message
  # The file as the program sees it, on its full tmpfs.
  local seen=/proc/$app/root$prefs
  grep -q '<string>My editor</string>' "$seen" || fail "the preferences lost the saved menu"
  [ ! -e "$seen.last-good" ] || [ -s "$seen.last-good" ] \
    || fail "an empty kept copy replaced the last one"
  local message
  message=$(fulldisk_windows | head -n 1)
  [ -n "$message" ] || fail "the message window is gone"
  xdotool windowactivate --sync "$message"
  xdotool key Return
  wait_for 50 fulldisk_quiet || fail "the message did not close"
  sleep 1
  fulldisk_quiet || fail "the full disk was told again without a save in between"
  terminate_vantrel
  echo "e2e: a full disk was told once and kept the saved menu; screenshot in $out/full-disk-message.png"
}
sections+=(full-disk)
