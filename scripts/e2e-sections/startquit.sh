# A quit while a message of the start-up is up, before the main loop runs:
# SIGTERM ends the program within 10 s with exit code 0, and the instance
# socket and lock it had claimed are gone. One start for each such message:
# the home folder that cannot be reached (also with SIGINT and SIGHUP), the
# executable that is gone, and a system disk without 100 MB free.

startquit_claim=$XDG_RUNTIME_DIR/com.brenvikapps.vantrel
# Before the tray icon, the message is the program's only window.
startquit_window() { desktop_search --onlyvisible --class '^vantrel$' | head -n 1; }
startquit_shown() { [ -n "$(startquit_window)" ]; }

# Waits for the message of the run started last, looks at it, sends SIGTERM
# (or $2) and checks what the end left. $1: the screenshot's name.
startquit_expect_quit() {
  local signal=${2:-TERM}
  wait_for 300 startquit_shown || fail "no start-up message ($1)"
  wait_for 50 viewable "$(startquit_window)" || fail "the start-up message is not on screen ($1)"
  [ -S "$startquit_claim/instance" ] || fail "no instance socket while the message is up ($1)"
  shot "$1"
  desktop_running "$app" || fail "Vantrel went away before SIG$signal ($1)"
  desktop_signal "$signal" "$app"
  if ! wait_for 100 desktop_ended "$app"; then
    desktop_stop "$app" 1
    fail "SIG$signal while the start-up message was up did not end Vantrel within 10 s ($1)"
  fi
  desktop_reap "$app"
  desktop_forget "$app"
  [ "$desktop_code" = 0 ] || fail "Vantrel ended with code $desktop_code after SIG$signal during the message ($1)"
  [ ! -e "$startquit_claim/instance" ] || fail "the instance socket was left behind ($1)"
  [ ! -e "$startquit_claim/instance.lock" ] || fail "the instance lock was left behind ($1)"
  startquit_shown && fail "a window of Vantrel is still on screen ($1)"
  echo "e2e: SIG$signal during the start-up message ended Vantrel with code 0; screenshot in $out/$1.png"
}

# The home folder is missing.
startquit_home() {
  local signal
  for signal in TERM INT HUP; do
    HOME=$work/no-such-home start_vantrel "startquit-home-$signal"
    startquit_expect_quit "startquit-home-$signal" "$signal"
  done
}

# The executable is removed once the program runs from it: the copy is
# stopped as soon as it runs, long before it checks, and goes on once the
# file is gone.
startquit_executable() {
  local copy=$build/e2e-startquit/vantrel
  rm -rf "$(dirname "$copy")"
  mkdir -p "$(dirname "$copy")"
  ln -f "$binary" "$copy" 2>/dev/null || cp "$binary" "$copy"
  "$copy" >>"$out/vantrel-startquit-exe.log" 2>&1 &
  app=$!
  desktop_track "$app" Vantrel
  # Builtins only: the test of the file and the signal go out within a
  # moment of the exec.
  local deadline=$((SECONDS + 30))
  until [ "/proc/$app/exe" -ef "$copy" ] && kill -STOP "$app"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the copy of Vantrel did not start"
  done
  rm -f "$copy"
  kill -CONT "$app"
  startquit_expect_quit startquit-executable
  rmdir "$(dirname "$copy")"
}

# "/" is a small file system of its own: a mount namespace with a tmpfs of
# 8 MB as the root, and the folders the program reads bound into it.
startquit_free_space() {
  local unshare=(unshare --mount)
  [ "$(id -u)" -eq 0 ] || unshare=(unshare --map-root-user --mount)
  local script='
    set -e
    root=$1
    shift
    mount -t tmpfs -o size=8m startquit "$root"
    for folder in /usr /etc /dev /proc /sys /tmp /run "$@"; do
      mkdir -p "$root$folder"
      mount --rbind "$folder" "$root$folder"
    done
    for link in bin sbin lib lib32 lib64 libx32; do
      [ ! -L "/$link" ] || ln -s "$(readlink "/$link")" "$root/$link"
    done
    exec chroot "$root" "$binary"'
  mkdir -p "$work/startquit-root"
  binary=$binary "${unshare[@]}" sh -c "$script" startquit "$work/startquit-root" "$build" "$work" \
    >>"$out/vantrel-startquit-disk.log" 2>&1 &
  app=$!
  desktop_track "$app" Vantrel
  startquit_expect_quit startquit-free-space
}

section_startup_quit() {
  startquit_home
  startquit_executable
  startquit_free_space
}

sections+=(startup-quit)
