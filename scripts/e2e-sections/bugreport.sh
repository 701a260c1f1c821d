# The report form. "Contact Support…" in the tray menu's Help submenu opens
# it; a report with "Attach anonymous system information" ticked and one
# without go to a local HTTPS server that checks the fields it received and
# refuses any request that names the user or the machine (the account's full
# name is "Åsa Berg" for this run, and the preferences name the home folder,
# the full name and a bookmark). An https link in the reply turns on "View
# Report Online", which hands the link to the browser; a javascript: link
# leaves it off. A crash from an uncaught exception sends its crash log from
# the crash form the same way.

bugreport_dir=
bugreport_server=
bugreport_full_name="Åsa Berg"

# The account as the password database gives it, with a full name of its
# own, for the programs started with bugreport_identity.
bugreport_plant_identity() {
  local wrapper found=
  for wrapper in /usr/lib/*/libnss_wrapper.so /usr/lib/libnss_wrapper.so; do
    if [ -f "$wrapper" ]; then
      found=$wrapper
      break
    fi
  done
  [ -n "$found" ] || fail "libnss_wrapper is missing (scripts/packages installs libnss-wrapper)"
  getent passwd "$(id -u)" | awk -F: -v name="$bugreport_full_name" 'BEGIN { OFS = ":" } { $5 = name ",,,"; print }' \
    >"$bugreport_dir/passwd"
  getent group >"$bugreport_dir/group"
  export LD_PRELOAD=$found NSS_WRAPPER_PASSWD=$bugreport_dir/passwd NSS_WRAPPER_GROUP=$bugreport_dir/group
  # Deep binding does not go with the sanitizers.
  export NSS_WRAPPER_DISABLE_DEEPBIND=1
  # The sanitizers' runtime does not come first once a library is preloaded.
  export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
  # The browser: a stand-in that notes each page it is asked to open.
  mkdir -p "$bugreport_dir/bin"
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened"\n' "$bugreport_dir" >"$bugreport_dir/bin/xdg-open"
  chmod +x "$bugreport_dir/bin/xdg-open"
  bugreport_saved_path=$PATH
  export PATH=$bugreport_dir/bin:$PATH
}

bugreport_forget_identity() {
  unset LD_PRELOAD NSS_WRAPPER_PASSWD NSS_WRAPPER_GROUP NSS_WRAPPER_DISABLE_DEEPBIND
  export ASAN_OPTIONS=${ASAN_OPTIONS%:verify_asan_link_order=0}
  export PATH=$bugreport_saved_path
}

bugreport_server_start() {
  local tls=$source_dir/tests/support/tls
  [ -f "$tls/localhost-cert.pem" ] || fail "no test certificate in $tls"
  python3 "$source_dir/scripts/e2e-sections/bugreport-server.py" "$bugreport_dir" \
    "$tls/localhost-cert.pem" "$tls/localhost-key.pem" >"$bugreport_dir/port" 2>>"$out/bugreport-server.log" &
  bugreport_server=$!
  desktop_track "$bugreport_server" "the report server"
  wait_for 100 test -s "$bugreport_dir/port" || fail "the report server did not start"
  grep -q "full name $bugreport_full_name" "$out/bugreport-server.log" ||
    fail "the report server does not see the planted full name"
  export VANTREL_TEST_WEB_HOST=127.0.0.1:$(head -n 1 "$bugreport_dir/port")
  export VANTREL_TEST_WEB_CA=$tls/localhost-cert.pem
  bugreport_server_refuses
}

# The server's own check, tried first: a request that plants one thing that
# names the user or the machine in a field is refused, for each such thing.
bugreport_server_refuses() {
  local planted machine_id address addresses=()
  machine_id=$(cat /etc/machine-id 2>/dev/null || true)
  # Each address of the interfaces, the loopback's too, read as the server reads them.
  for address in $(ip -o addr show | awk '$3 == "inet" || $3 == "inet6" { sub("/.*", "", $4); print $4 }'); do
    addresses+=("IP address=$address")
  done
  [ ${#addresses[@]} -gt 0 ] || fail "ip -o addr lists no address of this machine"
  for planted in "login=$(id -un)" "full name=$bugreport_full_name" "home folder=$HOME/Documents" \
    "hardware address=52:54:00:ab:cd:ef" ${machine_id:+"machine id=${machine_id^^}"} "${addresses[@]}"; do
    /usr/bin/python3 - "$VANTREL_TEST_WEB_HOST" "$VANTREL_TEST_WEB_CA" "${planted#*=}" <<'PY' ||
import ssl, sys, urllib.parse, urllib.request
host, ca, value = sys.argv[1:]
body = urllib.parse.urlencode({"message": "Seen with " + value + " here", "subject": "planted"}).encode()
context = ssl.create_default_context(cafile=ca)
urllib.request.urlopen("https://%s/postback/bugreporter.php" % host, body, context=context, timeout=20).read()
PY
      fail "the report server did not answer the planted ${planted%%=*}"
    tail -n 1 "$bugreport_dir/received.log" | grep -q " FAIL .*sent in message" ||
      fail "the report server let the planted ${planted%%=*} through: $(tail -n 1 "$bugreport_dir/received.log")"
  done
  rm -f "$bugreport_dir/received.log" "$bugreport_dir"/request-*.txt
  echo "e2e: the report server refuses a planted login, full name, home path, hardware address${machine_id:+, machine id} and each of the ${#addresses[@]} addresses of the interfaces"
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
bugreport_form_gone() { [ -z "$(window_of "Contact Support")" ]; }
bugreport_opened() { [ "$(wc -l <"$bugreport_dir/opened" 2>/dev/null || echo 0)" -ge "$1" ]; }

# Fails with what the server found when the last report is not as expected.
bugreport_check_last() { # expectation
  tail -n 1 "$bugreport_dir/received.log" | grep -q "^$1 ok " || {
    cp "$bugreport_dir"/request-*.txt "$out/" 2>/dev/null || true
    fail "the server found fault with the report: $(tail -n 1 "$bugreport_dir/received.log")"
  }
}

# Clicks a control of the form that keeps to the form's bottom, by its place
# in the form's own 600 x 550 layout; in a window without a menu bar, any
# control.
bugreport_click() { # window-id x y
  local height
  height=$(xdotool getwindowgeometry "$1" | awk '/Geometry/ { split($2, s, "x"); print s[2] }')
  xdotool mousemove --window "$1" "$2" $((height - 550 + $3)) click 1
}

# Fills the form by keyboard from the name field on (it has the focus when
# the form opens), ticks the anonymous box when asked, and presses Send
# Report.
bugreport_fill_and_send() { # window-id tick(yes/no) [screenshot name]
  xdotool windowactivate --sync "$1" 2>/dev/null || true
  sleep 0.5
  xdotool type --delay 20 "Anna Berg"
  xdotool key Tab
  xdotool type --delay 20 "anna@example.com"
  # On past the fill-in button beside the name and address.
  xdotool key Tab Tab
  xdotool type --delay 20 "The menu did not open"
  xdotool key Tab
  xdotool type --delay 20 "Clicked the tray icon twice."
  xdotool key Tab
  [ "$2" = yes ] && xdotool key space
  sleep 0.3
  bugreport_window_shot "$1" "bugreport-filled-${3:-$2}"
  bugreport_click "$1" 520 515 # Send Report
}

# Preferences that name the user: the home folder pinned, an application
# pinned under a label with the full name, and a bookmark of the home folder.
bugreport_write_prefs() {
  local editor=$XDG_DATA_HOME/applications/org.example.Editor.desktop
  mkdir -p "$XDG_DATA_HOME/applications"
  printf '[Desktop Entry]\nType=Application\nName=Editor\nExec=true\n' >"$editor"
  write_prefs false "<key>ApplicationMenuSchemaVersion</key><integer>3</integer>
<key>ApplicationMenuConfigurationV2</key><dict><key>schema</key><integer>3</integer>
<key>pins</key><array>
<dict><key>id</key><string>pin:e2e-editor</string><key>kind</key><string>app</string>
<key>path</key><string>$editor</string><key>bundleID</key><string>org.example.Editor.desktop</string>
<key>title</key><string>Editor</string><key>bookmark</key><string></string>
<key>label</key><string>$bugreport_full_name's editor</string></dict>
<dict><key>id</key><string>pin:e2e-home</string><key>kind</key><string>folder</string>
<key>path</key><string>$HOME</string><key>title</key><string>$(basename "$HOME")</string>
<key>bookmark</key><string></string><key>label</key><string></string></dict>
</array><key>exclusions</key><array/></dict>
<key>GlobalHomeBookmark</key><data>$(printf '%s' "$HOME" | base64 -w 0)</data>"
}

section_bugreport() {
  fresh_home
  bugreport_dir=$work/report
  rm -rf "$bugreport_dir"
  mkdir -p "$bugreport_dir"
  bugreport_plant_identity
  bugreport_server_start
  bugreport_write_prefs
  grep -q "$bugreport_full_name's editor" "$prefs" || fail "the preferences do not name the user"
  printf 'success https://127.0.0.1/ticket/1\n' >"$bugreport_dir/reply"
  printf 'with-profile\n' >"$bugreport_dir/expect"
  # A reader client tells whether View Report Online is on.
  a11y_start_bus
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_vantrel bugreport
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
  bugreport_check_last with-profile
  grep -q "$bugreport_full_name's editor" "$prefs" || fail "the run changed the planted preferences"
  sleep 1.5
  bugreport_window_shot "$form" bugreport-received-https
  # View Report Online, the one control of the page that takes the focus.
  xdotool windowactivate --sync "$form" 2>/dev/null || true
  xdotool key Tab space
  wait_for 50 bugreport_opened 1 || fail "View Report Online did not hand the https link to the browser"
  [ "$(cat "$bugreport_dir/opened")" = "https://127.0.0.1/ticket/1" ] ||
    fail "View Report Online opened $(cat "$bugreport_dir/opened")"
  echo "e2e: the report with system information held nothing that names the user or the machine; View Report Online opened the https link; screenshot in $out/bugreport-received-https.png"
  # Closed as a person closes it: the destroyed window of "windowclose"
  # leaves the toolkit holding a form that is no longer there.
  xdotool windowactivate --sync "$form" 2>/dev/null || true
  xdotool key ctrl+w
  wait_for 50 bugreport_form_gone || fail "Ctrl+W did not close the report form"

  printf 'success javascript:alert(1)\n' >"$bugreport_dir/reply"
  printf 'without-profile\n' >"$bugreport_dir/expect"
  open_menu
  menu_click "Help and Support" "Contact Support…"
  wait_for 100 window_of "Contact Support" || fail "the second Contact Support… opened no form"
  form=$(window_of "Contact Support")
  bugreport_fill_and_send "$form" no
  wait_for 300 bugreport_received 2 || fail "the report without the anonymous box did not reach the server"
  bugreport_check_last without-profile
  sleep 1.5
  bugreport_window_shot "$form" bugreport-received-javascript
  xdotool windowactivate --sync "$form" 2>/dev/null || true
  /usr/bin/python3 "$a11y_reader" texts "Contact Support" >"$out/bugreport-javascript-controls.txt" ||
    fail "the reader could not read the report form"
  grep -q $'^push button\toff\tView Report Online$' "$out/bugreport-javascript-controls.txt" ||
    fail "View Report Online is not off after a javascript: link: $(grep 'View Report' "$out/bugreport-javascript-controls.txt")"
  xdotool key Tab space
  sleep 1
  [ "$(wc -l <"$bugreport_dir/opened")" -eq 1 ] || fail "a javascript: link reached the browser"
  echo "e2e: a javascript: link leaves View Report Online off and never reaches the browser; screenshot in $out/bugreport-received-javascript.png"
  terminate_vantrel
  desktop_stop "$a11y_bus"

  # The crash form sends its crash log, scrubbed like everything else.
  printf 'success https://127.0.0.1/ticket/3\n' >"$bugreport_dir/reply"
  printf 'with-crashlog\n' >"$bugreport_dir/expect"
  VANTREL_TEST_UNCAUGHT_EXCEPTION="e2e: the report form's crash" start_vantrel bugreport-crash
  wait_for 150 window_of "Vantrel has crashed!" || fail "the uncaught exception showed no crash form"
  form=$(window_of "Vantrel has crashed!")
  # Its crash log names the version and the build it came from (the server
  # checks the lines in what it receives).
  xdotool windowactivate --sync "$form" 2>/dev/null || true
  bugreport_click "$form" 262 515 # View Crash Log
  sleep 1
  bugreport_window_shot "$form" bugreport-crash-log
  echo "e2e: the crash form's crash log; screenshot in $out/bugreport-crash-log.png"
  bugreport_click "$form" 540 520 # Go Back
  sleep 0.5
  bugreport_click "$form" 350 107 # the name field, where the form starts
  bugreport_fill_and_send "$form" yes crash
  wait_for 300 bugreport_received 3 || fail "the crash report did not reach the server"
  bugreport_check_last with-crashlog
  sleep 1.5
  bugreport_window_shot "$form" bugreport-crash-received
  echo "e2e: the crash form sent its crash log with nothing that names the user or the machine; screenshot in $out/bugreport-crash-received.png"
  bugreport_click "$form" 300 342 # Quit Now on the received page
  wait_for 100 desktop_ended "$app" || fail "Quit Now did not end the crashed run"
  desktop_reap "$app"
  [ "$desktop_code" = 1 ] || fail "the crashed run ended with code $desktop_code, not 1"
  desktop_forget "$app"
  bugreport_server_stop
  bugreport_forget_identity
}

sections+=(bugreport)
