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

# How far the form's own 600 x 550 layout sits below the window's top: the
# height of a menu bar, as the form keeps to the window's bottom.
bugreport_offset() { # window-id
  local left top width height
  read -r left top width height <<<"$(window_geometry "$1")"
  [ -n "$height" ] || fail "the report form's window has no geometry"
  echo $((height - 550))
}

# Clicks a control of the form by its place in the form's own layout; in a
# window without a menu bar, any control.
bugreport_click() { # window-id x y
  xdotool mousemove --window "$1" "$2" $(($(bugreport_offset "$1") + $3)) click 1
}

# A part of the form (WIDTHxHEIGHT+X+Y in its layout) as a window part.
bugreport_part() { # window-id part
  local size=${2%%+*} place=${2#*+}
  echo "$size+${place%%+*}+$(($(bugreport_offset "$1") + ${place#*+}))"
}

# Whether the window differs from the picture and holds still for 0.3 s: a
# page that replaced another, and not one that is still busy.
window_changed_and_still() { # id picture [part]
  window_differs_from "$1" "$2" "${3:-}" || return 1
  cp "$work/now.png" "$work/still.png"
  sleep 0.3
  window_picture "$1" "$work/now.png" "${3:-}" && [ "$(differing_pixels "$work/still.png" "$work/now.png")" = 0 ]
}

# Whether a part of the window differs from the picture in more pixels than
# a text caret covers (1 x 15): text typed, not the caret blinking.
window_differs_beyond_caret() { # id picture part
  window_picture "$1" "$work/now.png" "$3" &&
    awk -v n="$(differing_pixels "$2" "$work/now.png")" 'BEGIN { exit !(n + 0 > 20) }'
}

# Types into a field of a report form (the contact and the crash form share
# the layout) that has the focus, and waits for the field to show the text.
report_field_type() { # window-id name|email|subject|message text
  local part
  case $2 in
  name) part=360x14+175+100 ;;
  email) part=360x14+175+133 ;;
  subject) part=460x15+110+203 ;;
  message) part=460x15+110+259 ;;
  *) fail "report_field_type: no field \"$2\"" ;;
  esac
  part=$(bugreport_part "$1" "$part")
  window_picture "$1" "$work/field-before.png" "$part" || fail "no picture of the report form's $2 field"
  type_to "$1" "report form" "$3"
  wait_for 150 window_differs_beyond_caret "$1" "$work/field-before.png" "$part" ||
    fail "the report form's $2 field did not take \"$3\""
}

# Fills the form by keyboard from the name field on (it has the focus when
# the form opens), ticks the anonymous box when asked, and presses Send
# Report.
bugreport_fill_and_send() { # window-id tick(yes/no) [screenshot name]
  focus_window "$1" "report form"
  report_field_type "$1" name "Anna Berg"
  keys_to "$1" "report form" Tab
  report_field_type "$1" email "anna@example.com"
  # On past the fill-in button beside the name and address.
  keys_to "$1" "report form" Tab Tab
  report_field_type "$1" subject "The menu did not open"
  keys_to "$1" "report form" Tab
  report_field_type "$1" message "Clicked the tray icon twice."
  keys_to "$1" "report form" Tab
  if [ "$2" = yes ]; then
    # The box alone: its label shows the focus.
    local box
    box=$(bugreport_part "$1" 14x14+96+471)
    window_picture "$1" "$work/box-before.png" "$box" || fail "no picture of the anonymous box"
    keys_to "$1" "report form" space
    await_change "$1" "$work/box-before.png" "space did not tick \"Attach anonymous system information\"" "$box"
  fi
  bugreport_window_shot "$1" "bugreport-filled-${3:-$2}"
  # The page above the buttons, which change under the mouse.
  bugreport_page=$(bugreport_part "$1" 600x420+0+20)
  window_picture "$1" "$work/form-before.png" "$bugreport_page" || fail "no picture of the filled report form"
  bugreport_windows=$(popup_count)
  bugreport_click "$1" 520 515 # Send Report
  # Off the form, where no tooltip can come over it.
  xdotool mousemove 0 799
}
# The form shows another page, at rest, and no message came with it (a
# window over the form changes its picture too).
bugreport_page_received() { # window-id
  window_changed_and_still "$1" "$work/form-before.png" "$bugreport_page" && popups_at_most "$bugreport_windows"
}

# Waits for the server to have $2 reports, checks the last against $3 and
# the fields typed, and waits for the form to show that it was received.
bugreport_await_received() { # window-id count expectation what-failed
  wait_for 300 bugreport_received "$2" || fail "$4 did not reach the server"
  bugreport_check_last "$3"
  local request=$bugreport_dir/request-$2.txt field value
  for field in "name=Anna Berg" "email=anna@example.com" "subject=The menu did not open" \
    "message=Clicked the tray icon twice."; do
    value=${field#*=}
    grep -A1 -x "== ${field%%=*} ==" "$request" | tail -n 1 | grep -qxF "$value" || {
      cp "$request" "$out/"
      fail "$4 reached the server without the ${field%%=*} \"$value\" typed (copy in $out/$(basename "$request"))"
    }
  done
  wait_for 150 bugreport_page_received "$1" ||
    fail "the form did not show that $4 was received"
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
  wait_for 150 tray_icon_ready || fail "no tray icon for the report form run"

  open_menu
  menu_click "Help and Support" "Contact Support…"
  wait_for 100 window_of "Contact Support" || fail "Contact Support… opened no report form"
  local form
  form=$(window_of "Contact Support")
  await_placed "$form" "report form"
  bugreport_window_shot "$form" bugreport-contact-support
  echo "e2e: Contact Support… opened the report form; screenshot in $out/bugreport-contact-support.png"

  bugreport_fill_and_send "$form" yes
  bugreport_await_received "$form" 1 with-profile "the report with the anonymous box"
  grep -q "$bugreport_full_name's editor" "$prefs" || fail "the run changed the planted preferences"
  bugreport_window_shot "$form" bugreport-received-https
  # View Report Online, the one control of the page that takes the focus.
  keys_to "$form" "report form" Tab space
  wait_for 50 bugreport_opened 1 || fail "View Report Online did not hand the https link to the browser"
  [ "$(cat "$bugreport_dir/opened")" = "https://127.0.0.1/ticket/1" ] ||
    fail "View Report Online opened $(cat "$bugreport_dir/opened")"
  echo "e2e: the report with system information held nothing that names the user or the machine; View Report Online opened the https link; screenshot in $out/bugreport-received-https.png"
  # Closed as a person closes it: the destroyed window of "windowclose"
  # leaves the toolkit holding a form that is no longer there.
  keys_to "$form" "report form" ctrl+w
  wait_for 50 bugreport_form_gone || fail "Ctrl+W did not close the report form"

  printf 'success javascript:alert(1)\n' >"$bugreport_dir/reply"
  printf 'without-profile\n' >"$bugreport_dir/expect"
  open_menu
  menu_click "Help and Support" "Contact Support…"
  wait_for 100 window_of "Contact Support" || fail "the second Contact Support… opened no form"
  form=$(window_of "Contact Support")
  await_placed "$form" "report form"
  bugreport_fill_and_send "$form" no
  bugreport_await_received "$form" 2 without-profile "the report without the anonymous box"
  bugreport_window_shot "$form" bugreport-received-javascript
  /usr/bin/python3 "$a11y_reader" texts "Contact Support" >"$out/bugreport-javascript-controls.txt" ||
    fail "the reader could not read the report form"
  grep -q $'^push button\toff\tView Report Online$' "$out/bugreport-javascript-controls.txt" ||
    fail "View Report Online is not off after a javascript: link: $(grep 'View Report' "$out/bugreport-javascript-controls.txt")"
  keys_to "$form" "report form" Tab space
  # Nothing must reach the browser: a second for a link on its way to get there.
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
  await_placed "$form" "crash form"
  # Its crash log names the version and the build it came from (the server
  # checks the lines in what it receives). Its text fills the place of the
  # form's empty message box.
  local page
  page=$(bugreport_part "$form" 480x200+100+260)
  window_picture "$form" "$work/crash-page.png" "$page" || fail "no picture of the crash form"
  bugreport_click "$form" 262 515 # View Crash Log
  await_change "$form" "$work/crash-page.png" "View Crash Log showed no crash log" "$page"
  bugreport_window_shot "$form" bugreport-crash-log
  echo "e2e: the crash form's crash log; screenshot in $out/bugreport-crash-log.png"
  window_picture "$form" "$work/crash-page.png" "$page" || fail "no picture of the crash log"
  bugreport_click "$form" 540 520 # Go Back
  await_change "$form" "$work/crash-page.png" "Go Back did not leave the crash log" "$page"
  bugreport_click "$form" 350 107 # the name field, where the form starts
  bugreport_fill_and_send "$form" yes crash
  bugreport_await_received "$form" 3 with-crashlog "the crash report"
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
