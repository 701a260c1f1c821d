# A throw-away desktop for scripts/e2e, scripts/run and
# tests/support/desktop-session (sourced, never run): a virtual display that
# is the run's own (Xvfb), a window manager (openbox), a tray (trayer), a wait
# for a condition, and a clean-up that signals only processes that are still
# the ones the run started.
#
# The sourcing script sets, before it starts anything:
#   desktop_name  the first word of its messages ("e2e")
#   desktop_logs  the folder of the logs; each log starts afresh in a run
#   desktop_work  a private folder of the run
# and may define desktop_on_failure, called with the sentence before a
# failure ends the script (a screenshot, ...). A failure said in a subshell
# ("$(...)", a pipeline) ends the script too, and its sentence goes to the
# script's own standard error (desktop_stderr), also from a command whose
# output a wait throws away.
#
# The window manager and the tray get the data folders (XDG_DATA_DIRS) the
# script had when it sourced this file: a script that hides the system's
# data from the program it runs by exporting its own would leave openbox
# without a theme, and openbox exits then.
#
# Every process the run starts goes through desktop_track with its pid; the
# clean-up (desktop_stop_all, set as the EXIT trap by the script) ends them.
# A pid is the run's only while the process that had it at the start still
# has it (same start time): a number that another process got since is
# never signalled.

declare -A desktop_started=() desktop_what=()
desktop_order=()
desktop_xvfb=
desktop_wm=
desktop_tray=
desktop_shell=$BASHPID
desktop_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Unset or empty means the XDG default.
desktop_data_dirs=${XDG_DATA_DIRS:-/usr/local/share/:/usr/share/}
exec {desktop_stderr}>&2
# A subshell that fails leaves its sentence here and signals the script.
trap 'desktop_fail "$(cat "$desktop_work/failed-in-subshell" 2>/dev/null || echo "a subshell failed")"' USR1
# A command that fails outside any check (an assignment from a lookup that
# found nothing, say) ends a script under set -e without a word: the trap
# keeps where, and desktop_say_stop says it.
desktop_said=
desktop_failed_at=
# Set once a failure said the window manager's log: the report leaves it out.
desktop_wm_log_said=
set -E
trap 'desktop_failed_at="${BASH_SOURCE[0]##*/} line $LINENO: $BASH_COMMAND"' ERR

# Waits up to $1 tenths of a second for the command to succeed. The command
# runs afresh each time: pass a function or a command, never "$(...)", which
# the shell would expand once before the wait.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The state and the start time (ticks after boot) of the process of that
# number, empty when none has it.
desktop_stat() {
  local stat fields
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  # The name in parentheses may hold spaces and parentheses: count the
  # fields after it (state is field 3, the start time field 22).
  read -r -a fields <<<"${stat##*) }"
  echo "${fields[0]} ${fields[19]}"
}

desktop_start_time() {
  local stat
  stat=$(desktop_stat "$1")
  echo "${stat#* }"
}

# Makes the process one of the run's: $1 pid, $2 what it is (for messages).
desktop_track() {
  local started
  started=$(desktop_start_time "$1")
  [ -n "$started" ] || started=gone
  desktop_started[$1]=$started
  desktop_what[$1]=${2:-process}
  desktop_order+=("$1")
}

# Whether the pid still names the process the run started (a zombie that
# was not waited for yet counts).
desktop_ours() {
  [ -n "${desktop_started[$1]:-}" ] && [ "$(desktop_start_time "$1")" = "${desktop_started[$1]}" ]
}

# Whether the run's process of that pid still runs.
desktop_running() {
  local stat
  stat=$(desktop_stat "$1")
  [ -n "${desktop_started[$1]:-}" ] && [ "${stat#* }" = "${desktop_started[$1]}" ] && [ "${stat%% *}" != Z ]
}

desktop_ended() { ! desktop_running "$1"; }

desktop_forget() {
  local kept=() pid
  unset "desktop_started[$1]" "desktop_what[$1]"
  for pid in "${desktop_order[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  desktop_order=("${kept[@]}")
}

# Sends the signal ($1, e.g. TERM) to the run's process $2, if it still is.
desktop_signal() {
  if desktop_ours "$2"; then kill "-$1" "$2" 2>/dev/null || true; fi
}

# Sets desktop_code to how the run's process $1 ended when it was a child of
# this shell (127 when it was not); waits for it while it runs. Leaves it
# empty when the number is another process's by now: that one may be a
# later child of this shell, and waiting would wait for it.
desktop_reap() {
  local started
  desktop_code=
  # Gone (this shell may have reaped it just now) or still ours.
  started=$(desktop_start_time "$1")
  [ -z "$started" ] || [ "$started" = "${desktop_started[$1]:-}" ] || return 0
  desktop_code=0
  wait "$1" 2>/dev/null || desktop_code=$?
}

# How a child of this shell ended: "exit status N" or "signal NAME"; empty
# while it runs or when that is not known.
desktop_exit_text() {
  local code
  desktop_running "$1" && return 0
  desktop_reap "$1"
  code=$desktop_code
  [ -n "$code" ] && [ "$code" -ne 127 ] || return 0
  if [ "$code" -gt 128 ]; then
    echo "signal $(kill -l $((code - 128)) 2>/dev/null || echo $((code - 128)))"
  else
    echo "exit status $code"
  fi
}

# Ends the run's process $1 (SIGTERM, SIGKILL after $2 tenths of a second,
# 30 by default) and forgets it; sets desktop_code as desktop_reap does.
desktop_stop() {
  local pid=$1 tenths=${2:-30}
  desktop_signal TERM "$pid"
  wait_for "$tenths" desktop_ended "$pid" || desktop_signal KILL "$pid"
  desktop_reap "$pid"
  desktop_forget "$pid"
}

# Ends every process of the run that still runs, the last started first,
# and the X server after all its clients: ended together with them, it would
# make each one that is still on its way out log a broken X connection.
desktop_stop_all() {
  local i pid left=()
  for ((i = ${#desktop_order[@]} - 1; i >= 0; i--)); do
    pid=${desktop_order[i]}
    [ "$pid" != "$desktop_xvfb" ] || continue
    desktop_signal TERM "$pid"
    left+=("$pid")
  done
  for pid in "${left[@]}"; do
    wait_for 30 desktop_ended "$pid" || desktop_signal KILL "$pid"
  done
  for pid in "${left[@]}"; do
    desktop_reap "$pid"
    desktop_forget "$pid"
  done
  [ -z "$desktop_xvfb" ] || desktop_stop "$desktop_xvfb"
}

# What became of the display, the window manager and the tray, with the X
# server's log: said by every failure.
desktop_report() {
  local pid what ended
  for pid in "$desktop_xvfb" "$desktop_wm" "$desktop_tray"; do
    [ -n "$pid" ] || continue
    what=${desktop_what[$pid]:-process $pid}
    if desktop_running "$pid"; then
      echo "$desktop_name: $what (pid $pid) still runs"
    else
      ended=$(desktop_exit_text "$pid")
      echo "$desktop_name: $what (pid $pid) went away${ended:+ with $ended}"
      if [ "$pid" = "$desktop_wm" ] && [ -z "$desktop_wm_log_said" ]; then
        desktop_wm_log | awk -v name="$desktop_name" 'NR == 1 { $0 = name ": " $0 } 1'
      fi
    fi
  done
  if [ -n "$desktop_xvfb" ]; then
    if [ -s "$desktop_logs/xvfb.log" ]; then
      echo "$desktop_name: the X server's log ($desktop_logs/xvfb.log):"
      tail -n 20 "$desktop_logs/xvfb.log" | sed 's/^/    /'
    else
      echo "$desktop_name: the X server's log is empty"
    fi
  fi
}

desktop_fail() {
  if [ "$BASHPID" != "$desktop_shell" ]; then
    # Its exit would end only this subshell, and the run would go on with
    # an empty answer.
    printf '%s\n' "$*" >"$desktop_work/failed-in-subshell"
    kill -USR1 "$desktop_shell"
    exit 1
  fi
  desktop_said=1
  echo "$desktop_name: $*" >&"$desktop_stderr"
  if declare -F desktop_on_failure >/dev/null; then desktop_on_failure "$*" || true; fi
  desktop_report >&"$desktop_stderr" || true
  exit 1
}

# For the exit trap of a script under set -e: when it ends with status $1
# and no failure said why, says where it stopped, as a failure would.
desktop_say_stop() { # status
  [ "$1" -ne 0 ] && [ -z "$desktop_said" ] && [ -n "$desktop_failed_at" ] || return 0
  desktop_said=1
  echo "$desktop_name: stopped at $desktop_failed_at, which failed outside any check" >&"$desktop_stderr"
  if declare -F desktop_on_failure >/dev/null; then desktop_on_failure || true; fi
  desktop_report >&"$desktop_stderr" || true
}

# Runs "xdotool search ARGUMENTS..." and prints the ids it found, one a
# line; returns 1 when it searched and found none. xdotool walks every
# window, and when a client destroys one during the walk (a dialog closing,
# a menu freed, a tooltip hiding) it dies with an X error such as BadWindow
# and exits 1, as it does for "nothing found": only a quiet exit 1 with no
# output is an empty answer. A failed search is made again; one that fails
# 200 times in a row (some 15 s) fails the run.
desktop_search() {
  local answer status errors=$desktop_work/search-$BASHPID.err try
  for try in $(seq 200); do
    status=0
    answer=$(command xdotool search "$@" 2>"$errors") || status=$?
    if [ ! -s "$errors" ]; then
      if [ "$status" -eq 0 ] && [ -n "$answer" ]; then
        rm -f "$errors"
        printf '%s\n' "$answer"
        return 0
      fi
      if [ "$status" -eq 1 ] && [ -z "$answer" ]; then
        rm -f "$errors"
        return 1
      fi
    fi
    # A pause of its own length each time: a client that opens and closes
    # windows at a steady pace would otherwise meet each try at the same
    # moment of its cycle.
    sleep "0.0$((RANDOM % 8 + 2))"
  done
  answer="exit status $status, $(head -c 300 "$errors" | tr -s '\n' ' ')"
  rm -f "$errors"
  desktop_fail "xdotool search $* failed 200 times in a row, the last with $answer"
}

# The inode of the listening abstract socket of display $1, as clients
# reach it first; empty when none listens.
desktop_abstract_socket() {
  awk -v name="@/tmp/.X11-unix/X$1" '$8 == name && $4 == "00010000" { print $7 }' /proc/net/unix
}

# Whether process $1 holds the listening socket of display $2 that clients
# try first: a server of another mount namespace (which keeps its lock and
# socket files in a /tmp of its own) may hold that number otherwise.
desktop_display_owned() {
  local inode fd
  inode=$(desktop_abstract_socket "$2")
  [ -n "$inode" ] || return 1
  for fd in /proc/"$1"/fd/*; do
    [ "$(readlink "$fd" 2>/dev/null)" != "socket:[$inode]" ] || return 0
  done
  return 1
}

# Starts the X server ($1: the screen, 1280x800x24 by default) and sets
# DISPLAY; a display that turns out not to be this server's is given up and
# another one started.
desktop_start_display() {
  local screen=${1:-1280x800x24} try number
  : >"$desktop_logs/xvfb.log"
  for try in 1 2 3 4 5; do
    rm -f "$desktop_work/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
      3>"$desktop_work/display" 2>>"$desktop_logs/xvfb.log" &
    desktop_xvfb=$!
    desktop_track "$desktop_xvfb" "the X server"
    wait_for 300 test -s "$desktop_work/display" || desktop_fail "Xvfb did not start"
    number=$(cat "$desktop_work/display")
    desktop_what[$desktop_xvfb]="the X server :$number"
    if desktop_display_owned "$desktop_xvfb" "$number"; then
      export DISPLAY=:$number
      wait_for 100 xdpyinfo || desktop_fail "display $DISPLAY does not answer"
      return 0
    fi
    echo "$desktop_name: display :$number answers for another X server; starting another (try $try)" >&2
    desktop_stop "$desktop_xvfb"
  done
  desktop_xvfb=
  desktop_fail "no display of its own after 5 tries"
}

desktop_wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# The last lines of the window manager's log, to say why it went away.
desktop_wm_log() {
  if [ -s "$desktop_logs/openbox.log" ]; then
    echo "the last lines of its log ($desktop_logs/openbox.log):"
    tail -n 10 "$desktop_logs/openbox.log" | sed 's/^/    /'
  else
    echo "its log ($desktop_logs/openbox.log) is empty"
  fi
}

# Fails the run at once when the window manager has ended: a wait for it
# would otherwise go on to its end and blame the wrong thing.
desktop_wm_alive() { # what the run was waiting for
  desktop_running "$desktop_wm" && return 0
  local ended
  # Reaped here, in the script's own shell, so that the subshell below
  # finds its status.
  desktop_reap "$desktop_wm"
  ended=$(desktop_exit_text "$desktop_wm")
  desktop_wm_log_said=1
  desktop_fail "the window manager went away${ended:+ with $ended} before $1; $(desktop_wm_log)"
}

# Openbox names itself on the root window before its event loop runs, and
# what reaches it in between (a client mapping its first window) is read
# but not handled until something else arrives: the tray's panel would
# stay unmapped for good. So the run goes on once it frames a window.
desktop_start_wm() {
  local tenths=300 probe
  XDG_DATA_DIRS=$desktop_data_dirs openbox --sm-disable >"$desktop_logs/openbox.log" 2>&1 &
  desktop_wm=$!
  desktop_track "$desktop_wm" "the window manager"
  until desktop_wm_up; do
    desktop_wm_alive "it took the screen"
    tenths=$((tenths - 1))
    [ "$tenths" -gt 0 ] || desktop_fail "the window manager did not start"
    sleep 0.1
  done
  python3 "$desktop_lib/xprobe.py" wm-manages 30 &
  probe=$!
  desktop_track "$probe" "the probe of the window manager"
  while desktop_running "$probe"; do
    desktop_wm_alive "it framed a window"
    sleep 0.1
  done
  desktop_reap "$probe"
  desktop_forget "$probe"
  if [ "$desktop_code" != 0 ]; then
    desktop_wm_alive "it framed a window"
    desktop_fail "the window manager took the screen but framed no window within 30 s"
  fi
}

# A tray in the top right corner. The log is started afresh by the first
# tray of a run only: a tray started again adds to it.
desktop_start_tray() {
  [ -n "${desktop_tray_log_started:-}" ] || : >"$desktop_logs/trayer.log"
  desktop_tray_log_started=1
  XDG_DATA_DIRS=$desktop_data_dirs trayer --edge top --align right --widthtype request --height 24 --transparent false \
    >>"$desktop_logs/trayer.log" 2>&1 &
  desktop_tray=$!
  desktop_track "$desktop_tray" "the tray"
  # On a loaded machine the tray can take many seconds to be mapped: wait as
  # long as it lives, and give up only after a minute. It is there for the
  # program once its panel is on screen and it owns the tray selection.
  local tenths=600
  until desktop_tray_up; do
    desktop_running "$desktop_tray" || desktop_fail "the tray ended before it showed its window"
    tenths=$((tenths - 1))
    [ "$tenths" -gt 0 ] ||
      desktop_fail "the tray did not come up within a minute: $(desktop_tray_state)"
    sleep 0.1
  done
}
desktop_tray_owned() { python3 "$desktop_lib/xprobe.py" selection-owned _NET_SYSTEM_TRAY_S0; }
desktop_tray_up() {
  desktop_search --onlyvisible --class trayer >/dev/null && desktop_tray_owned
}
desktop_tray_state() {
  local mapped=no owned=no
  desktop_search --onlyvisible --class trayer >/dev/null && mapped=yes
  desktop_tray_owned && owned=yes
  echo "panel on screen: $mapped, tray selection owned: $owned"
}

desktop_stop_tray() {
  [ -n "$desktop_tray" ] || return 0
  desktop_stop "$desktop_tray"
  desktop_tray=
}
