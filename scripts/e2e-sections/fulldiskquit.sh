# A quit on a full disk: the preferences live on a small tmpfs of the
# program's own (in its mount namespace), with room at the start. The disk
# fills, a change in Settings cannot be saved and the notice says so once;
# "Quit Vantrel" then asks before the change is lost. Return keeps Vantrel
# running with the change; Try Again, once there is room, saves it and quits
# with exit code 0.

# The program's mapped windows but its tray icon and the Settings window.
fdquit_windows() {
  local icon window
  icon=$(tray_icon_window)
  for window in $(desktop_search --onlyvisible --class '^vantrel$' || true); do
    [ -n "$icon" ] && [ "$window" -eq "$((icon))" ] && continue
    [ "$window" -eq "$((prefs_win))" ] && continue
    echo "$window"
  done
}
fdquit_started() { pgrep -P "$1" >/dev/null; }
fdquit_asking() { [ -n "$(fdquit_windows)" ]; }
fdquit_quiet() { [ -z "$(fdquit_windows)" ]; }
# Answers what is shown with the keys, after bringing it to the front.
fdquit_answer() { # keys...
  local window
  window=$(fdquit_windows | head -n 1)
  [ -n "$window" ] || fail "nothing to answer"
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 0.3
  xdotool key "$@"
}

section_full_disk_quit() {
  unshare -rm true 2>/dev/null || fail "no mount namespace can be made for the full disk (unshare -rm)"
  write_prefs false "$prefs_debugging"
  cp "$prefs" "$work/full-disk-quit.plist"
  # unshare runs the shell in its own place; the shell runs Vantrel there
  # and, once it has ended, copies the file out of the tmpfs, which goes
  # with the shell.
  local after=$work/full-disk-quit-after.plist shell
  unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" && cp "$2" "$1/$4" || exit 2
    "$3"; code=$?; cp "$1/$4" "$5"; exit "$code"' \
    sh "$XDG_CONFIG_HOME" "$work/full-disk-quit.plist" "$binary" "$(basename "$prefs")" "$after" \
    >>"$out/vantrel-full-disk-quit.log" 2>&1 &
  shell=$!
  desktop_track "$shell" "the full disk's shell"
  wait_for 100 fdquit_started "$shell" || fail "the full disk's shell started no Vantrel"
  app=$(pgrep -P "$shell" | head -n 1)
  desktop_track "$app" Vantrel
  wait_for 150 tray_icon_shown || fail "no tray icon for the full-disk quit"
  sleep 1
  prefs_open General
  prefs_top
  prefs_pane Appearance
  # The file as the program sees it, on its tmpfs.
  local seen=/proc/$app/root$prefs filler=/proc/$app/root$XDG_CONFIG_HOME/filler
  [ -f "$seen" ] || fail "the program's preferences are not on its tmpfs"
  cat /dev/zero >"$filler" 2>/dev/null || true
  # "Show item icons" off.
  prefs_click 28 30
  wait_for 100 fdquit_asking || fail "the full disk was not told when the change was saved"
  shot full-disk-quit-notice
  fdquit_answer Return
  wait_for 50 fdquit_quiet || fail "the notice did not close"
  ! grep -q '<key>ShowAppIcons</key>' "$seen" || fail "the change reached the full disk"

  open_menu
  menu_click "Quit Vantrel"
  wait_for 50 fdquit_asking || fail "Quit Vantrel on the full disk asked nothing"
  sleep 0.5
  shot full-disk-quit-question
  fdquit_answer Return
  wait_for 50 fdquit_quiet || fail "Return did not answer the quit's question"
  sleep 1
  desktop_running "$app" || fail "Return on the quit's question ended Vantrel"
  echo "e2e: a quit on the full disk asked, and Return kept Vantrel running; screenshots in $out/full-disk-quit-notice.png and $out/full-disk-quit-question.png"

  # Room again, then Try Again: Tab from Cancel, the default, to Try Again.
  open_menu
  menu_click "Quit Vantrel"
  wait_for 50 fdquit_asking || fail "the second Quit Vantrel asked nothing"
  rm -f "$filler"
  fdquit_answer Tab
  shot full-disk-quit-try-again
  xdotool key space
  wait_for 100 desktop_ended "$app" || fail "Try Again with room did not end Vantrel"
  desktop_forget "$app"
  wait_for 50 desktop_ended "$shell" || fail "the full disk's shell did not end after Vantrel"
  desktop_reap "$shell"
  desktop_forget "$shell"
  [ "$desktop_code" = 0 ] || fail "Vantrel ended with code $desktop_code after Try Again"
  grep -A1 '<key>ShowAppIcons</key>' "$after" | grep -q '<false/>' || fail "Try Again did not save the change"
  echo "e2e: Try Again with room saved the change and quit Vantrel with code 0; screenshot in $out/full-disk-quit-try-again.png"
}
sections+=(full-disk-quit)
