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
# Answers what is shown with the keys, once it has the focus.
fdquit_answer() { # what keys...
  local what=$1 window
  shift
  window=$(fdquit_windows | head -n 1)
  [ -n "$window" ] || fail "no $what to answer"
  focus_window "$window" "$what"
  keys_to "$window" "$what" "$@"
}
# "Quit Vantrel" from the tray menu; the menu, a window of the program's
# too, is gone before anything is taken for the question.
fdquit_menu_closed() { ! newest_menu_viewable; }
fdquit_quit_from_tray() {
  open_menu
  menu_click "Quit Vantrel"
  wait_for 50 fdquit_menu_closed || fail "the tray menu stayed open after Quit Vantrel"
}
# A picture of a window once two taken 0.3 s apart agree: one that has just
# opened may not have painted everything yet.
window_picture_still() { # id file
  window_picture "$1" "$2" || return 1
  sleep 0.3
  window_differs_from "$1" "$2" && return 1
  return 0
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
  wait_for 150 tray_icon_ready || fail "no tray icon for the full-disk quit"
  prefs_open General
  prefs_top
  prefs_pane Appearance
  await_placed "$prefs_win" Preferences
  # The file as the program sees it, on its tmpfs.
  local seen=/proc/$app/root$prefs filler=/proc/$app/root$XDG_CONFIG_HOME/filler
  [ -f "$seen" ] || fail "the program's preferences are not on its tmpfs"
  cat /dev/zero >"$filler" 2>/dev/null || true
  # "Show item icons" off.
  prefs_click 28 30
  wait_for 100 fdquit_asking || fail "the full disk was not told when the change was saved"
  shot full-disk-quit-notice
  fdquit_answer "full-disk notice" Return
  wait_for 50 fdquit_quiet || fail "Return did not close the full-disk notice"
  ! grep -q '<key>ShowAppIcons</key>' "$seen" || fail "the change reached the full disk"

  fdquit_quit_from_tray
  wait_for 50 fdquit_asking || fail "Quit Vantrel on the full disk asked nothing"
  sleep 0.5
  shot full-disk-quit-question
  fdquit_answer "quit's question" Return
  wait_for 50 fdquit_quiet || fail "Return did not answer the quit's question"
  # A Return that let the quit go on would have ended Vantrel by now.
  sleep 1
  desktop_running "$app" || fail "Return on the quit's question ended Vantrel"
  echo "e2e: a quit on the full disk asked, and Return kept Vantrel running; screenshots in $out/full-disk-quit-notice.png and $out/full-disk-quit-question.png"

  # Room again, then Try Again: Tab from Cancel, the default, to Try Again.
  fdquit_quit_from_tray
  wait_for 50 fdquit_asking || fail "the second Quit Vantrel asked nothing"
  rm -f "$filler"
  local question
  question=$(fdquit_windows | head -n 1)
  focus_window "$question" "quit's question"
  wait_for 100 window_picture_still "$question" "$work/question-before.png" ||
    fail "the quit's question did not hold still on the screen"
  keys_to "$question" "quit's question" Tab
  await_change "$question" "$work/question-before.png" "Tab did not move from Cancel to Try Again on the quit's question"
  shot full-disk-quit-try-again
  keys_to "$question" "quit's question" space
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
