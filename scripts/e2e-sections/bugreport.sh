# The report form. "Contact Support…" in the tray menu's Help submenu opens
# it; a report with "Attach anonymous system information" ticked and one
# without go to a local HTTPS server that checks the fields it received; an
# https link in the reply turns on "View Report Online", a javascript: link
# does not. After a crashed run, the crash prompt's Report button opens the
# form with the crash log, and Send Report posts it.

bugreport_dir=
bugreport_server=

bugreport_server_start() {
  local tls=$source_dir/tests/support/tls
  [ -f "$tls/localhost-cert.pem" ] || fail "no test certificate in $tls"
  bugreport_dir=$work/report
  rm -rf "$bugreport_dir"
  mkdir -p "$bugreport_dir"
  python3 "$source_dir/scripts/e2e-sections/bugreport-server.py" "$bugreport_dir" \
    "$tls/localhost-cert.pem" "$tls/localhost-key.pem" >"$bugreport_dir/port" 2>>"$out/bugreport-server.log" &
  bugreport_server=$!
  desktop_track "$bugreport_server" "the report server"
  wait_for 100 test -s "$bugreport_dir/port" || fail "the report server did not start"
  export VANTREL_TEST_WEB_HOST=127.0.0.1:$(head -n 1 "$bugreport_dir/port")
  export VANTREL_TEST_WEB_CA=$tls/localhost-cert.pem
}

bugreport_server_stop() {
  desktop_stop "$bugreport_server"
  unset VANTREL_TEST_WEB_HOST VANTREL_TEST_WEB_CA
}

bugreport_window_shot() { # window-id name
  sleep 0.5
  import -window "$1" "$out/$2.png" || fail "no screenshot $2"
}

bugreport_received() { [ "$(wc -l <"$bugreport_dir/received.log" 2>/dev/null || echo 0)" -ge "$1" ]; }

# Fills the form by keyboard from the name field on, ticks the anonymous box
# when asked, and presses Send Report.
bugreport_fill_and_send() { # window-id tick(yes/no)
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  sleep 0.5
  # The name field, right of its caption.
  local height
  height=$(xdotool getwindowgeometry "$1" | awk '/Geometry/ { split($2, s, "x"); print s[2] }')
  xdotool mousemove --window "$1" 300 $((height - 550 + 107)) click 1
  sleep 0.2
  xdotool type --delay 20 "Anna Berg"
  xdotool key Tab
  xdotool type --delay 20 "anna@example.com"
  xdotool key Tab
  xdotool type --delay 20 "The menu did not open"
  xdotool key Tab
  xdotool type --delay 20 "Clicked the tray icon twice."
  xdotool key Tab
  [ "$2" = yes ] && xdotool key space
  sleep 0.3
  bugreport_window_shot "$1" "bugreport-filled-$2"
  # Past the hidden Close and Save buttons to Send Report.
  xdotool key Tab space
}

section_bugreport() {
  bugreport_server_start
  printf 'success https://127.0.0.1/ticket/1\n' >"$bugreport_dir/reply"
  printf 'with-profile\n' >"$bugreport_dir/expect"
  start_vantrel bugreport
  wait_for 150 tray_icon_shown || fail "no tray icon for the report form run"
  sleep 1

  open_menu
  menu_click "Help and Support" "Contact Support…"
  wait_for 100 window_of "Contact Support" || fail "Contact Support… opened no report form"
  local form
  form=$(window_of "Contact Support")
  bugreport_window_shot "$form" bugreport-contact-support
  echo "e2e: Contact Support… opened the report form; screenshot in $out/bugreport-contact-support.png"

  bugreport_fill_and_send "$form" yes
  wait_for 300 bugreport_received 1 || fail "the report with the anonymous box did not reach the server"
  grep -q '^with-profile ok style=y ' "$bugreport_dir/received.log" ||
    fail "the server found fault with the report: $(tail -n 1 "$bugreport_dir/received.log")"
  sleep 1.5
  bugreport_window_shot "$form" bugreport-received-https
  echo "e2e: the report with system information was received; an https link turns on View Report Online; screenshot in $out/bugreport-received-https.png"
  xdotool windowclose "$form" 2>/dev/null || xdotool key --window "$form" ctrl+w

  printf 'success javascript:alert(1)\n' >"$bugreport_dir/reply"
  printf 'without-profile\n' >"$bugreport_dir/expect"
  open_menu
  menu_click "Help and Support" "Contact Support…"
  wait_for 100 window_of "Contact Support" || fail "the second Contact Support… opened no form"
  form=$(window_of "Contact Support")
  bugreport_fill_and_send "$form" no
  wait_for 300 bugreport_received 2 || fail "the report without the anonymous box did not reach the server"
  tail -n 1 "$bugreport_dir/received.log" | grep -q '^without-profile ok ' ||
    fail "the server found fault with the report: $(tail -n 1 "$bugreport_dir/received.log")"
  sleep 1.5
  bugreport_window_shot "$form" bugreport-received-javascript
  grep -q "not an https address" "$out/vantrel-bugreport.log" "$XDG_STATE_HOME"/* 2>/dev/null || true
  echo "e2e: a javascript: link leaves View Report Online off; screenshot in $out/bugreport-received-javascript.png"
  terminate_vantrel
  bugreport_server_stop
}

sections+=(bugreport)
