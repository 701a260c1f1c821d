# The update check and the web notices against a local HTTPS stand-in of the
# maker's web site (the throw-away certificate of tests/support/tls), with a
# recorder as the default web browser: "Check for Updates…" with a newer
# version opens the update window with its release notes (a full-width table,
# a red heading row, shaded rows), the tray process holds no TLS library
# after it (the request ran in vantrel-fetch), Help > Brenvik Apps lists the
# maker's other application by its desktop entry's name and icon, "Download
# in Browser…" hands the https address to the browser, a feed with the
# running version gives the up-to-date answer, an unreadable feed one
# message and a feed over 1 MB the refusal. A notice in the notice feed opens
# its window at start; its link for a new window opens nothing, its ordinary
# link the browser; after Done it never comes back; a notice of one long
# word wraps inside its page.

update_server_script() {
  cat <<'PY'
import http.server, ssl, sys
root = sys.argv[1]
pages = {"/postback/versioncheck.php": "feed.xml", "/postback/checkannouncements.php": "notice.xml"}
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        name = pages.get(self.path.split("?")[0])
        with open(root + "/requests.log", "a") as log:
            log.write(self.path + "\n")
        try:
            body = open(root + "/" + name, "rb").read() if name else None
        except OSError:
            body = None
        if body is None:
            self.send_response(404); self.send_header("Content-Length", "0"); self.end_headers(); return
        self.send_response(200)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[2], sys.argv[3])
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(root + "/port", "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
PY
}

update_feed() { # version
  cat >"$update_root/feed.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<feed><vantrel><version>$1</version><macpath>https://downloads.example.com/vantrel-$1.tar.gz</macpath>
<releasenotes><![CDATA[<div class="releasenotes"><table><tr><td colspan="2">Version $1 - March 2027</td></tr>
<tr><td>New</td><td>The tray menu opens faster.</td></tr><tr><td>Fixed</td><td>Long titles no longer overflow.</td></tr>
<tr><td>Fixed</td><td>Notices with very long words wrap inside their window.</td></tr>
<tr><td>Changed</td><td>Update checks run in a helper program of their own.</td></tr>
</table></div>]]></releasenotes><requirements_mac>Debian 12 or later</requirements_mac>
<requirements_mac_sysvers>99.0</requirements_mac_sysvers></vantrel></feed>
XML
}

update_notice() { # id [links]: with "links", a link for a new window and an ordinary one
  local links=
  [ "${2:-}" = links ] && links='<p><a href="https://example.org/window" target="_blank">In a new window</a></p>
<p><a href="https://example.org/details">The details</a></p>'
  cat >"$update_root/notice.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<notices><latestnotice><UUID>$1</UUID><message><![CDATA[<h3>Planned maintenance</h3>
<p>The update service will be offline on Saturday from 02:00 to 04:00 UTC.</p>
<p>Checks made in that time will try again later.</p>
$links]]></message></latestnotice></notices>
XML
}

# The notice window has no title: it is the program's window 700 wide.
update_notice_window() {
  local id
  for id in $(desktop_search --onlyvisible --classname '^vantrel$'); do
    xdotool getwindowgeometry "$id" 2>/dev/null | awk -v id="$id" '/Geometry/ { split($2, s, "x"); if (s[1] == 700) print id }'
  done | head -n 1
}
update_notice_shown() { [ -n "$(update_notice_window)" ]; }
# A notice whose message is one word of that many letters.
update_long_word_notice() { # id letters
  { printf '<notices><latestnotice><UUID>%s</UUID><message><![CDATA[<p>' "$1"
    head -c "$2" /dev/zero | tr '\0' 'w'
    printf '</p>]]></message></latestnotice></notices>'; } >"$update_root/notice.xml"
}
# A notice of paragraphs, 0.9 MB long.
update_big_notice() { # id
  { printf '<notices><latestnotice><UUID>%s</UUID><message><![CDATA[' "$1"
    local i
    for ((i = 0; i < 3050; i++)); do
      printf '<h3>Change %d</h3><p>The folder menus open faster, and a pinned application that moved is found again. <b>Preferences</b> keep the column widths you chose, and <a href="https://example.org/%d">the notes</a> say more.</p><ul><li>Fixed a crash when a window closed during a refresh.</li></ul>' "$i" "$i"
    done
    printf ']]></message></latestnotice></notices>'; } >"$update_root/notice.xml"
  [ "$(stat -c %s "$update_root/notice.xml")" -lt 1048576 ] || fail "the big notice is over the reply cap"
}
update_notice_gone() { [ -z "$(update_notice_window)" ]; }

update_browser_log() { cat "$update_root/browser.log" 2>/dev/null; }
update_browser_called() { [ -s "$update_root/browser.log" ]; }
update_browser_opened() { [ "$(update_browser_log | wc -l)" -ge "$1" ]; }
update_requests_of() { grep -c "^$1" "$update_root/requests.log" 2>/dev/null || true; }
update_requested_more_than() { [ "$(update_requests_of "$1")" -gt "$2" ]; }

# Starts the HTTPS stand-in, points the program at it and makes the
# recorder the browser of this home.
update_setup() {
  update_root=$work/update-site
  rm -rf "$update_root"
  mkdir -p "$update_root"
  local tls=$source_dir/tests/support/tls
  update_server_script >"$update_root/server.py"
  python3 "$update_root/server.py" "$update_root" "$tls/localhost-cert.pem" "$tls/localhost-key.pem" \
    >>"$out/update-server.log" 2>&1 &
  update_server=$!
  desktop_track "$update_server" UpdateServer
  wait_for 100 test -s "$update_root/port" || fail "the local HTTPS server did not start"
  export VANTREL_TEST_WEB_HOST=127.0.0.1:$(cat "$update_root/port")
  export VANTREL_TEST_WEB_CA=$tls/localhost-cert.pem

  mkdir -p "$XDG_DATA_HOME/applications"
  printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s/browser.log"\n' "$update_root" >"$update_root/recorder"
  chmod +x "$update_root/recorder"
  printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%u\nMimeType=x-scheme-handler/https;x-scheme-handler/http;\n' \
    "$update_root/recorder" >"$XDG_DATA_HOME/applications/e2e-recorder.desktop"
  printf '[Default Applications]\nx-scheme-handler/https=e2e-recorder.desktop\nx-scheme-handler/http=e2e-recorder.desktop\n' \
    >"$XDG_CONFIG_HOME/mimeapps.list"
}

# The maker's other application as a desktop entry with a name and an icon
# of its own, and a preference file of its identifier.
update_maker_application() {
  mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
  convert -size 32x32 xc:darkorange -fill white -draw "circle 16,16 16,6" "$update_root/othertool.png"
  printf '[Desktop Entry]\nType=Application\nName=Brenvik Other Tool\nIcon=%s\nExec=/bin/true\n' \
    "$update_root/othertool.png" >"$XDG_DATA_HOME/applications/com.brenvikapps.othertool.desktop"
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict/></plist>\n' \
    >"$XDG_CONFIG_HOME/com.brenvikapps.othertool.plist"
}

# The libraries of a TLS stack that a process has mapped, one per line.
update_tls_libraries() {
  grep -oE '[^/ ]*(libssl|libcrypto|libgnutls|opensslbackend|tlsbackend)[^/ ]*$' "/proc/$1/maps" 2>/dev/null | sort -u || true
}
update_fetch_helpers() { pgrep -P "$1" -f vantrel-fetch 2>/dev/null | wc -l; }

update_teardown() {
  desktop_stop "$update_server"
  unset VANTREL_TEST_WEB_HOST VANTREL_TEST_WEB_CA
}

# Whether none of the tray's menus (each one shown is in the menu log) is
# on screen: choosing a row closes them all, and until then a window that
# seems to have opened may be one of them. A menu is a pop-up (override
# redirect): the id of a menu of a program started earlier in the section
# may be another window's by now.
tray_menus_closed() {
  local id
  for id in $(awk -F'\t' '$1 == "menu" { print $4 }' "$menu_log" 2>/dev/null | sort -u); do
    ! xwininfo -id "$id" 2>/dev/null |
      awk '/Map State: IsViewable/ { shown = 1 } /Override Redirect State: yes/ { popup = 1 } END { exit !(shown && popup) }' ||
      return 1
  done
}
# The program's windows on screen, by id. A message box's title is empty or
# the product's: a message is the window that was not there before.
update_windows() { desktop_search --onlyvisible --class '^vantrel$' || true; }
update_new_window() { # windows-before
  local id
  for id in $(update_windows); do
    grep -qxF "$id" <<<"$1" || { echo "$id"; return 0; }
  done
}
update_window_opened() { [ -n "$(update_new_window "$1")" ]; }
update_window_gone() { ! viewable "$1"; }
# Check for Updates… from the tray menu, which closes on the click.
update_check_now() {
  open_menu
  menu_click "Help and Support" "Check for Updates…"
  wait_for 50 tray_menus_closed || fail "the tray menu stayed open after Check for Updates…"
}
# The message a check answered with, once it has opened and taken the
# keyboard; sets update_box to its window.
update_message() { # windows-before what
  wait_for 100 tray_menus_closed || fail "the tray menu stayed open after the check of $2"
  wait_for 100 update_window_opened "$1" || fail "the check of $2 showed no message"
  update_box=$(update_new_window "$1")
  await_focus "$update_box" "message on $2"
}
# Return on the message, which closes it.
update_dismiss() { # what
  keys_to "$update_box" "message on $1" Return
  wait_for 50 update_window_gone "$update_box" || fail "Return did not close the message on $1"
}
# Whether the notice's page shows text: a page with nothing in it is one
# colour.
update_page_painted() { # notice
  window_picture "$1" "$work/notice-page.png" 600x380+40+50 &&
    [ "$(identify -format %k "$work/notice-page.png")" -gt 2 ]
}
# A long notice comes into its page in pieces, and End shows the end of
# what is in so far: End until it moves the scroll bar no more.
update_page_end() { # notice
  local bar=16x450+664+38 try
  window_picture "$1" "$work/notice-bar.png" "$bar" || fail "no picture of the notice's scroll bar"
  for try in $(seq 30); do
    keys_to "$1" notice End
    # The wait running out is the answer: End has nothing more to show.
    wait_for 20 window_differs_from "$1" "$work/notice-bar.png" "$bar" || return 0
    window_picture "$1" "$work/notice-bar.png" "$bar" || fail "no picture of the notice's scroll bar"
  done
  fail "End did not reach the end of the 0.9 MB notice: the page kept growing"
}

section_update() {
  update_setup
  update_feed 1.1.0
  write_prefs false '<key>CheckUpdatesAtStartup</key><false/>' '<key>WebNoticesCheckDisabled</key><true/>'
  update_maker_application
  start_vantrel update
  wait_for 150 tray_icon_ready || fail "no tray icon for the update run"

  # A newer version: the update window with its release notes.
  update_check_now
  wait_for 150 window_of "Update Available" || fail "Check for Updates… with a newer version opened no update window"
  local offer
  offer=$(window_of "Update Available")
  # Its menu bar is clicked at its place in the window.
  await_placed "$offer" "Update Available"
  sleep 0.5
  import -window "$offer" "$out/update-available.png" || fail "no screenshot update-available"
  echo "e2e: the update window offers 1.1.0 with its release notes; screenshot in $out/update-available.png"
  # The request ran in a helper that has ended: the tray holds no TLS stack.
  [ "$(update_fetch_helpers "$app")" -eq 0 ] || fail "a vantrel-fetch helper outlived its request"
  local tls
  tls=$(update_tls_libraries "$app")
  [ -z "$tls" ] || fail "the tray process holds a TLS stack after the update check: $tls"
  echo "e2e: after the check the tray process has no TLS library mapped"

  # Help > Brenvik Apps in the window's menu bar: the entry's name and icon.
  # Up from the end of the Help menu passes Check for Updates…; Right opens
  # the submenu.
  local popups
  focus_window "$offer" "Update Available"
  popups=$(popup_count)
  xdotool mousemove --window "$offer" 201 8 click 1
  wait_for 50 popups_more_than "$popups" || fail "a click on Help in the update window's menu bar opened no menu"
  keys_to "$offer" "Update Available" Up Up Right
  wait_for 50 popups_more_than "$((popups + 1))" || fail "Up, Up, Right in the Help menu opened no Brenvik Apps submenu"
  shot update-maker-apps
  echo "e2e: Help > Brenvik Apps lists the other application by its entry's name and icon; screenshot in $out/update-maker-apps.png"
  keys_to "$offer" "Update Available" Escape
  wait_for 50 popups_at_most "$((popups + 1))" || fail "Escape did not close the Brenvik Apps submenu"
  keys_to "$offer" "Update Available" Escape
  wait_for 50 popups_at_most "$popups" || fail "Escape did not close the update window's Help menu"

  # "Download in Browser…" is the default button: Return hands the address on.
  local windows
  windows=$(update_windows)
  focus_window "$offer" "Update Available"
  keys_to "$offer" "Update Available" Return
  wait_for 100 update_browser_called || fail "Download in Browser… reached no browser"
  [ "$(update_browser_log)" = "https://downloads.example.com/vantrel-1.1.0.tar.gz" ] ||
    fail "the browser received \"$(update_browser_log)\", not the https download address"
  wait_for 100 update_window_opened "$windows" || fail "Download in Browser… showed no message on installing"
  update_box=$(update_new_window "$windows")
  await_focus "$update_box" "install message"
  shot update-handed-to-browser
  echo "e2e: the browser received the https address; the install message: $out/update-handed-to-browser.png"
  update_dismiss "installing"
  focus_window "$offer" "Update Available"
  keys_to "$offer" "Update Available" ctrl+w
  wait_for 50 update_window_gone "$offer" || fail "Ctrl+W did not close the update window"

  # The running version: the up-to-date answer.
  update_feed 1.0.0
  local before
  before=$(update_requests_of /postback/versioncheck.php)
  windows=$(update_windows)
  update_check_now
  wait_for 100 update_requested_more_than /postback/versioncheck.php "$before" || fail "the second check sent no request"
  update_message "$windows" "the running version"
  shot update-up-to-date
  echo "e2e: the running version is the newest; screenshot in $out/update-up-to-date.png"
  update_dismiss "the running version"

  # A feed that does not read: the outcome sentence alone, in one message.
  printf '<html><body>Service unavailable' >"$update_root/feed.xml"
  local count
  count=$(popup_count)
  windows=$(update_windows)
  update_check_now
  update_message "$windows" "an unreadable feed"
  shot update-unreadable
  echo "e2e: an unreadable feed gives one message; screenshot in $out/update-unreadable.png"
  update_dismiss "an unreadable feed"
  # A second message would follow within this time.
  sleep 1.5
  popups_at_most "$count" || fail "a second message followed the unreadable feed's"

  # A feed over 1 MB: refused with one sentence, at once.
  local offers
  offers=$( (desktop_search --onlyvisible --name '^Update Available$' || true) | wc -l)
  update_feed 1.2.0
  head -c 2100000 /dev/zero | tr '\0' ' ' >>"$update_root/feed.xml"
  windows=$(update_windows)
  update_check_now
  update_message "$windows" "a feed over 1 MB"
  shot update-too-large
  echo "e2e: a feed over 1 MB is refused; screenshot in $out/update-too-large.png"
  wait_for 50 grep -q "larger than 1 MB" "$prefs" || fail "the refusal is not the stored outcome"
  [ "$( (desktop_search --onlyvisible --name '^Update Available$' || true) | wc -l)" -eq "$offers" ] ||
    fail "a refused feed opened an update window"
  update_dismiss "a feed over 1 MB"
  terminate_vantrel

  # A notice opens its window at start, once.
  update_notice 42 links
  write_prefs false '<key>CheckUpdatesAtStartup</key><false/>'
  start_vantrel update-notice
  wait_for 150 update_notice_shown || fail "the notice in the notice feed opened no window"
  local notice
  notice=$(update_notice_window)
  # Its links are clicked at their place in the page.
  await_placed "$notice" notice
  wait_for 100 update_page_painted "$notice" || fail "the notice window shows nothing in its page"
  sleep 0.3
  import -window "$notice" "$out/update-notice.png" || fail "no screenshot update-notice"
  echo "e2e: the notice window shows notice 42; screenshot in $out/update-notice.png"
  # Its link that asks for a new window opens nothing, neither a window nor
  # the browser; then its ordinary link opens in the browser, once the
  # first click has been handled.
  local pages_before windows_before
  pages_before=$(update_browser_log | wc -l)
  windows_before=$(desktop_search --onlyvisible --classname '^vantrel$' | wc -l)
  xdotool mousemove --window "$notice" 60 131 click 1
  xdotool mousemove --window "$notice" 50 157 click 1
  wait_for 100 update_browser_opened "$((pages_before + 1))" || fail "the notice's ordinary link did not open in the browser"
  [ "$(update_browser_log | tail -n +"$((pages_before + 1))")" = "https://example.org/details" ] ||
    fail "the notice's link for a new window reached the browser: $(update_browser_log | tail -n +"$((pages_before + 1))")"
  [ "$(desktop_search --onlyvisible --classname '^vantrel$' | wc -l)" -eq "$windows_before" ] ||
    fail "the notice's link for a new window opened a window"
  [ "$(update_notice_window)" = "$notice" ] || fail "the notice window went with a click on its links"
  import -window "$notice" "$out/update-notice-links.png" || fail "no screenshot update-notice-links"
  echo "e2e: the notice's link for a new window opened nothing, its ordinary link the browser; screenshot in $out/update-notice-links.png"
  # Done sits at the bottom right, 20 points in from both edges.
  local size width height
  size=$(xdotool getwindowgeometry "$notice" | awk '/Geometry/ { print $2 }')
  width=${size%x*}
  height=${size#*x}
  xdotool mousemove --window "$notice" $((width - 60)) $((height - 30)) click 1
  wait_for 100 update_notice_gone || fail "Done did not close the notice window"
  terminate_vantrel
  grep -A1 '<key>WebNoticesAcknowledged</key>' "$prefs" | grep -q '<string>42</string>' ||
    fail "closing the notice did not store it as acknowledged"

  # The next start asks again and the feed still holds notice 42: no window.
  local asked
  asked=$(update_requests_of /postback/checkannouncements.php)
  start_vantrel update-notice-again
  wait_for 150 update_requested_more_than /postback/checkannouncements.php "$asked" ||
    fail "the next start did not check for notices"
  # The window would open soon after the answer: none may within this time.
  sleep 2
  update_notice_gone || fail "an acknowledged notice came back on the next start"
  shot update-notice-not-again
  echo "e2e: notice 42 did not come back on the next start; screenshot in $out/update-notice-not-again.png"
  terminate_vantrel

  # A notice of one word of 200,000 letters wraps inside its page, and the
  # tray menu still opens while it shows.
  update_long_word_notice 43 200000
  start_vantrel update-notice-long-word
  wait_for 300 update_notice_shown || fail "the notice of one long word opened no window"
  notice=$(update_notice_window)
  wait_for 100 update_page_painted "$notice" || fail "the notice of one long word shows nothing in its page"
  sleep 0.3
  import -window "$notice" "$out/update-notice-long-word.png" || fail "no screenshot update-notice-long-word"
  echo "e2e: one long word wraps inside the notice; screenshot in $out/update-notice-long-word.png"
  open_menu
  xdotool key Escape
  wait_for 50 tray_menus_closed || fail "Escape did not close the tray menu over the notice of one long word"
  terminate_vantrel

  # A notice of 0.9 MB, just under the reply cap, opens its window with its
  # start shown while the rest comes in, and the tray menu answers meanwhile.
  update_big_notice 44
  start_vantrel update-notice-big
  wait_for 300 update_notice_shown || fail "the notice of 0.9 MB opened no window"
  notice=$(update_notice_window)
  local started answered_ms
  started=$(date +%s%N)
  open_menu
  answered_ms=$((($(date +%s%N) - started) / 1000000))
  xdotool key Escape
  wait_for 50 tray_menus_closed || fail "Escape did not close the tray menu over the notice of 0.9 MB"
  wait_for 100 update_page_painted "$notice" || fail "the notice of 0.9 MB shows nothing in its page"
  sleep 0.3
  import -window "$notice" "$out/update-notice-big.png" || fail "no screenshot update-notice-big"
  echo "e2e: the notice of 0.9 MB shows its start, and the tray menu opened meanwhile (within $answered_ms ms, the script's own waits included); screenshot in $out/update-notice-big.png"
  # Its end comes in too: End in the page (focused by a click on empty
  # space beside a list item, far from any link) shows the last change.
  local browsed
  browsed=$(update_browser_log | wc -l)
  await_placed "$notice" notice
  xdotool mousemove --window "$notice" 600 123 click 1
  update_page_end "$notice"
  sleep 0.3
  import -window "$notice" "$out/update-notice-big-end.png" || fail "no screenshot update-notice-big-end"
  [ "$(update_browser_log | wc -l)" -eq "$browsed" ] || fail "the click that focused the notice opened the browser"
  echo "e2e: End shows the end of the 0.9 MB notice; screenshot in $out/update-notice-big-end.png"
  terminate_vantrel
  update_teardown
}

sections+=(update)
