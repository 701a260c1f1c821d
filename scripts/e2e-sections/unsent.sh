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

section_unsent_text() {
  start_vantrel unsent
  wait_for 150 tray_icon_shown || fail "no tray icon for the unsent-text run"
  sleep 1
  open_menu
  menu_click "Help and Support" "Contact Support…"
  wait_for 100 unsent_form || fail "Contact Support… opened no report form"
  local form way key question
  form=$(unsent_form)
  xdotool windowactivate --sync "$form" 2>/dev/null || true
  sleep 0.5
  # From the name field (it has the focus) past the address and the fill-in
  # button to the subject.
  xdotool key Tab Tab Tab
  xdotool type --delay 20 "The menu did not open"
  for way in Escape ctrl+w alt+F4; do
    xdotool windowactivate --sync "$form" 2>/dev/null || true
    sleep 0.3
    xdotool key "$way"
    wait_for 50 unsent_question_shown "$form" || fail "$way closed the form with typed text without asking"
    question=$(unsent_question "$form")
    sleep 0.5
    key=${way//+/-}
    shot "unsent-question-$key"
    xdotool key Return
    wait_for 50 unsent_question_gone "$form" || fail "Return did not answer the question after $way"
    sleep 0.5
    [ -n "$(unsent_form)" ] || fail "Return on the question after $way closed the form"
    echo "e2e: $way asked before closing the form with typed text, and Return kept it; screenshot in $out/unsent-question-$key.png"
  done
  # The text is still there and the form has the keyboard again: more of it
  # goes on the end of the subject.
  xdotool type --delay 20 " again"
  sleep 0.3
  import -window "$form" "$out/unsent-kept.png" || fail "no screenshot unsent-kept"
  echo "e2e: the form kept the typed text and took more of it; screenshot in $out/unsent-kept.png"
  # Discard, reached from the default Cancel by Tab, lets the form go.
  xdotool key ctrl+w
  wait_for 50 unsent_question_shown "$form" || fail "Ctrl+W did not ask the second time"
  sleep 0.3
  xdotool key Tab space
  wait_for 50 unsent_form_gone || fail "Discard did not close the form"
  echo "e2e: Discard closed the form"
  terminate_vantrel
}

sections+=(unsent-text)
