# Typed text is never lost to a close key: Escape, Ctrl+W and the window
# manager's close (Alt+F4, what the title bar's close button sends) each ask
# first in Contact Support, and Return keeps the text, as the safe answer is
# the question's default. Discard lets the window go.

unsent_form() { window_of "Contact Support"; }
# The question: the active window once it is not the form.
unsent_question() {
  local active
  active=$(xdotool getactivewindow 2>/dev/null) || return 1
  [ -n "$active" ] && [ "$active" != "$1" ] && xwininfo -id "$active" 2>/dev/null | grep -q 'Map State: IsViewable' &&
    echo "$active"
}
unsent_question_shown() { [ -n "$(unsent_question "$1")" ]; }
unsent_question_gone() { [ -z "$(unsent_question "$1")" ]; }
unsent_form_gone() { [ -z "$(unsent_form)" ]; }
# Starts Vantrel (its log's name), opens Contact Support from the tray menu
# and types the text into the subject; sets the caller's `form`.
unsent_start_typing() { # log-name text
  start_vantrel "$1"
  wait_for 150 tray_icon_ready || fail "no tray icon for the $1 run"
  open_menu
  menu_click "Help and Support" "Contact Support…"
  wait_for 100 unsent_form || fail "Contact Support… opened no report form ($1)"
  form=$(unsent_form)
  focus_window "$form" "report form"
  # From the name field (it has the focus) past the address and the fill-in
  # button to the subject.
  keys_to "$form" "report form" Tab Tab Tab
  report_field_type "$form" subject "$2"
}

section_unsent_text() {
  local form way key question
  unsent_start_typing unsent "The menu did not open"
  for way in Escape ctrl+w alt+F4; do
    focus_window "$form" "report form"
    keys_to "$form" "report form" "$way"
    wait_for 50 unsent_question_shown "$form" || fail "$way closed the form with typed text without asking"
    question=$(unsent_question "$form")
    sleep 0.5
    key=${way//+/-}
    shot "unsent-question-$key"
    keys_to "$question" "question after $way" Return
    wait_for 50 unsent_question_gone "$form" || fail "Return did not answer the question after $way"
    # A Return that let the form go would have closed it by now.
    sleep 0.5
    [ -n "$(unsent_form)" ] || fail "Return on the question after $way closed the form"
    echo "e2e: $way asked before closing the form with typed text, and Return kept it; screenshot in $out/unsent-question-$key.png"
  done
  # The text is still there and the form has the keyboard again: more of it
  # goes on the end of the subject.
  report_field_type "$form" subject " again"
  import -window "$form" "$out/unsent-kept.png" || fail "no screenshot unsent-kept"
  echo "e2e: the form kept the typed text and took more of it; screenshot in $out/unsent-kept.png"
  # Discard, reached from the default Cancel by Tab, lets the form go.
  keys_to "$form" "report form" ctrl+w
  wait_for 50 unsent_question_shown "$form" || fail "Ctrl+W did not ask the second time"
  question=$(unsent_question "$form")
  keys_to "$question" "second question" Tab space
  wait_for 50 unsent_form_gone || fail "Discard did not close the form"
  echo "e2e: Discard closed the form"
  terminate_vantrel
}

sections+=(unsent-text)

# Quitting asks too: "Quit Vantrel" from the tray menu with text typed in
# Contact Support asks the form's question; Return keeps the text and the
# program, with the keyboard back in the form. Ctrl+Q in the form asks
# again and Escape keeps it too; Discard, a deliberate answer, lets the
# program quit, with exit code 0.
unsent_quit_from_tray() {
  open_menu
  menu_click "Quit Vantrel"
}

section_unsent_quit() {
  local form question
  unsent_start_typing unsent-quit "Quit lost this"

  unsent_quit_from_tray
  wait_for 50 unsent_question_shown "$form" || fail "Quit Vantrel from the tray quit without asking about the typed text"
  question=$(unsent_question "$form")
  sleep 0.5
  shot unsent-quit-question
  keys_to "$question" "quit's question" Return
  wait_for 50 unsent_question_gone "$form" || fail "Return did not answer the quit's question"
  # A Return that let the quit go on would have ended Vantrel by now.
  sleep 1
  desktop_running "$app" || fail "Return on the quit's question ended Vantrel"
  [ -n "$(unsent_form)" ] || fail "Return on the quit's question closed the form"
  # The keyboard is back in the form: more text goes on the end of it.
  report_field_type "$form" subject " and this"
  import -window "$form" "$out/unsent-quit-kept.png" || fail "no screenshot unsent-quit-kept"
  echo "e2e: Quit Vantrel asked about the typed text and Return kept it and the program; screenshots in $out/unsent-quit-question.png and $out/unsent-quit-kept.png"

  keys_to "$form" "report form" ctrl+q
  wait_for 50 unsent_question_shown "$form" || fail "Ctrl+Q in the form quit without asking"
  question=$(unsent_question "$form")
  keys_to "$question" "quit's question" Escape
  wait_for 50 unsent_question_gone "$form" || fail "Escape did not answer the quit's question"
  # An Escape that let the quit go on would have ended Vantrel by now.
  sleep 1
  desktop_running "$app" || fail "Escape on the quit's question ended Vantrel"
  [ -n "$(unsent_form)" ] || fail "Escape on the quit's question closed the form"
  echo "e2e: Ctrl+Q asked too and Escape kept the text and the program"

  unsent_quit_from_tray
  wait_for 50 unsent_question_shown "$form" || fail "the second Quit Vantrel did not ask"
  question=$(unsent_question "$form")
  keys_to "$question" "quit's question" Tab space
  if ! wait_for 100 desktop_ended "$app"; then
    fail "Discard on the quit's question did not end Vantrel"
  fi
  desktop_reap "$app"
  desktop_forget "$app"
  [ "$desktop_code" = 0 ] || fail "Vantrel ended with code $desktop_code after Discard"
  echo "e2e: Discard on the quit's question let Vantrel quit with code 0"
}

sections+=(unsent-quit)

# A quit nobody asks about never waits behind a question: while Contact
# Support's close asks about its text, SIGINT (the user's quit from a
# terminal) adds no second question, and Return keeps the text and the
# program. SIGINT and SIGHUP that the program reads together (a terminal
# that closes, a script) end it at once with code 0, the question the
# SIGINT raised still unanswered.
unsent_question_count() { # the form's window
  local id count=0
  for id in $(desktop_search --onlyvisible --class '^vantrel$'); do
    [ "$id" = "$1" ] || count=$((count + 1))
  done
  echo "$count"
}

section_unsent_signals() {
  local form questions
  unsent_start_typing unsent-signals "Signals lost this"

  keys_to "$form" "report form" ctrl+w
  wait_for 50 unsent_question_shown "$form" || fail "Ctrl+W closed the form with typed text without asking"
  question=$(unsent_question "$form")
  await_focus "$question" "close's question"
  questions=$(unsent_question_count "$form")
  [ "$questions" -ge 1 ] || fail "the close's question is not among Vantrel's windows"
  kill -INT "$app"
  # A second question would be up within 2 s.
  sleep 2
  [ "$(unsent_question_count "$form")" -eq "$questions" ] ||
    fail "SIGINT put a second question over the close's question"
  shot unsent-signals-one-question
  keys_to "$question" "close's question" Return
  wait_for 50 unsent_question_gone "$form" || fail "Return did not answer the close's question"
  # A Return that let the SIGINT's quit go on would have ended Vantrel by now.
  sleep 1
  desktop_running "$app" || fail "Return on the close's question let the SIGINT quit Vantrel"
  [ -n "$(unsent_form)" ] || fail "Return on the close's question closed the form"
  echo "e2e: SIGINT during the close's question asked nothing more, and Return kept the text and Vantrel; screenshot in $out/unsent-signals-one-question.png"

  # Both for the main thread while the program is stopped: once it goes on,
  # that thread runs both handlers before it reads the signal pipe at all.
  # The kernel stacks them, so the higher number's runs first: SIGINT's
  # byte lands before SIGHUP's, and one read finds the user's quit ahead of
  # the system's.
  kill -STOP "$app"
  python3 -c 'import ctypes, sys
libc = ctypes.CDLL(None, use_errno=True)
pid = int(sys.argv[1])
for number in (1, 2):
    if libc.tgkill(pid, pid, number) != 0:
        sys.exit("tgkill: errno %d" % ctypes.get_errno())' "$app" || fail "SIGHUP and SIGINT were not sent"
  kill -CONT "$app"
  wait_for 100 desktop_ended "$app" || fail "SIGHUP behind SIGINT waited for the question about the typed text"
  desktop_reap "$app"
  desktop_forget "$app"
  [ "$desktop_code" = 0 ] || fail "Vantrel ended with code $desktop_code after SIGINT and SIGHUP"
  shot unsent-signals-ended
  echo "e2e: SIGINT and SIGHUP read together ended Vantrel at once with code 0; screenshot in $out/unsent-signals-ended.png"
}

sections+=(unsent-signals)
