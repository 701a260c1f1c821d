# What hostile replies of the maker's web site cost the tray, measured (run
# by scripts/bench, not part of the full run):
#
#   scripts/e2e build-bench/src/vantrel web-limits
#
# Against a local HTTPS stand-in: a feed that trickles one byte every 20 s,
# a feed of 1.5 GiB, a notice of 34 MB and a notice of one 2 MB word. For
# each: the time from the request to the program's answer, the peak resident
# memory of the tray and of its fetch helper, and how long a click on the
# tray icon took to open the menu while the request ran. After the trickle,
# a second check must be taken up (the checker is idle again).

weblimits_server_script() {
  cat <<'PY'
import http.server, socketserver, ssl, sys, time
root = sys.argv[1]
def mode():
    try:
        return open(root + "/mode").read().strip()
    except OSError:
        return ""
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def do_GET(self):
        kind = mode()
        with open(root + "/requests.log", "a") as log:
            log.write("%s %s\n" % (kind, self.path))
        notice = self.path.startswith("/postback/checkannouncements.php")
        try:
            if kind == "trickle" and not notice:
                self.send_response(200)
                self.send_header("Content-Type", "text/xml")
                self.send_header("Content-Length", "4096")
                self.end_headers()
                for _ in range(4096):
                    self.wfile.write(b" ")
                    self.wfile.flush()
                    time.sleep(20)
            elif kind == "huge-feed" and not notice:
                size = 1536 * 1024 * 1024
                self.send_response(200)
                self.send_header("Content-Type", "text/xml")
                self.send_header("Content-Length", str(size))
                self.end_headers()
                self.wfile.write(b'<?xml version="1.0"?><feed><vantrel><version>9.0.0</version><releasenotes>')
                block = b"w" * 65536
                sent = 0
                while sent < size:
                    self.wfile.write(block)
                    sent += len(block)
            elif kind in ("big-notice", "word-notice") and notice:
                size = 34 * 1000 * 1000 if kind == "big-notice" else 2 * 1000 * 1000
                word = b"w" * size if kind == "word-notice" else b"<p>Planned maintenance. </p>" * (size // 28)
                body = b"<notices><latestnotice><UUID>77</UUID><message><![CDATA[" + word + \
                    b"]]></message></latestnotice></notices>"
                self.send_response(200)
                self.send_header("Content-Type", "text/xml")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            else:
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass
    def log_message(self, *args):
        pass
class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
server = Server(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[2], sys.argv[3])
server.socket = context.wrap_socket(server.socket, server_side=True)
with open(root + "/port", "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
PY
}

weblimits_root=
weblimits_setup() {
  weblimits_root=$work/web-limits
  rm -rf "$weblimits_root"
  mkdir -p "$weblimits_root"
  local tls=$source_dir/tests/support/tls
  weblimits_server_script >"$weblimits_root/server.py"
  python3 "$weblimits_root/server.py" "$weblimits_root" "$tls/localhost-cert.pem" "$tls/localhost-key.pem" \
    >>"$out/web-limits-server.log" 2>&1 &
  weblimits_server=$!
  desktop_track "$weblimits_server" "the web-limits server"
  wait_for 100 test -s "$weblimits_root/port" || fail "the local HTTPS server did not start"
  export VANTREL_TEST_WEB_HOST=127.0.0.1:$(cat "$weblimits_root/port")
  export VANTREL_TEST_WEB_CA=$tls/localhost-cert.pem
}

weblimits_kib() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status" 2>/dev/null || true; }
weblimits_now_ms() { date +%s%3N; }
weblimits_helper() { pgrep -P "$app" -x vantrel-fetch 2>/dev/null | head -n 1 || true; }

# Watches the request until the answer: a window of the program that was
# not in the list $3 (a message; the tray menu closed) when $1 is
# "message", the end of the fetch helper otherwise.
# Meanwhile notes the helper's peak memory and how long a click on the tray
# icon takes to open the menu: while the request runs, or right after an
# answer that came sooner ("after"). Sets weblimits_answer_ms,
# weblimits_helper_kib and weblimits_menu_ms.
weblimits_watch() { # message|helper started-ms windows-before timeout-seconds
  local until=$(( $(weblimits_now_ms) + $4 * 1000 )) helper kib
  weblimits_helper_kib=0 weblimits_menu_ms= weblimits_answer_ms=-
  while [ "$(weblimits_now_ms)" -lt "$until" ]; do
    helper=$(weblimits_helper)
    if [ -n "$helper" ]; then
      kib=$(weblimits_kib "$helper" VmHWM)
      [ -z "$kib" ] || [ "$kib" -le "$weblimits_helper_kib" ] || weblimits_helper_kib=$kib
    fi
    if { [ "$1" = message ] && tray_menus_closed && update_window_opened "$3"; } ||
      { [ "$1" = helper ] && [ -z "$helper" ]; }; then
      weblimits_answer_ms=$(( $(weblimits_now_ms) - $2 ))
      break
    fi
    if [ -z "$weblimits_menu_ms" ] && [ -n "$helper" ] && [ $(( $(weblimits_now_ms) - $2 )) -gt 300 ]; then
      weblimits_menu_ms=$(weblimits_menu_opens)
    fi
    sleep 0.1
  done
  # A message in front holds the tray's input until it is answered.
  [ -n "$weblimits_menu_ms" ] || [ "$1" = message ] || weblimits_menu_ms="$(weblimits_menu_opens) (after)"
}

# Milliseconds from a click on the tray icon to its menu, which is closed again.
weblimits_menu_opens() {
  local shown clicked
  shown=$(menus_shown)
  clicked=$(weblimits_now_ms)
  click_tray_icon
  if wait_for 300 menus_shown_more_than "$shown"; then
    echo $(( $(weblimits_now_ms) - clicked ))
  else
    echo "no menu in 30 s"
  fi
  xdotool key Escape
  wait_for 50 tray_menus_closed || fail "Escape did not close the tray menu"
}

weblimits_row() { # what
  local tray
  tray=$(weblimits_kib "$app" VmHWM)
  printf '%-30s | %9s ms | %7s MiB | %7s MiB | %s\n' "$1" "$weblimits_answer_ms" \
    "$(awk -v k="$tray" 'BEGIN { printf "%.1f", k / 1024 }')" \
    "$(awk -v k="$weblimits_helper_kib" 'BEGIN { printf "%.1f", k / 1024 }')" "$weblimits_menu_ms" |
    tee -a "$out/web-limits.txt"
}

weblimits_check() { # mode what timeout-seconds
  printf '%s\n' "$1" >"$weblimits_root/mode"
  local windows started
  windows=$(update_windows)
  open_menu
  started=$(weblimits_now_ms)
  menu_click "Help and Support" "Check for Updates…"
  weblimits_watch message "$started" "$windows" "$3"
  [ "$weblimits_answer_ms" != - ] || fail "the check of the $2 got no answer within $3 s"
  update_box=$(update_new_window "$windows")
  await_focus "$update_box" "message on the $2"
  shot "web-limits-$1"
  update_dismiss "the $2"
  [ -n "$weblimits_menu_ms" ] || weblimits_menu_ms="$(weblimits_menu_opens) (after)"
  weblimits_row "$2"
}

weblimits_notice() { # mode what
  printf '%s\n' "$1" >"$weblimits_root/mode"
  write_prefs false '<key>CheckUpdatesAtStartup</key><false/>'
  start_vantrel "web-limits-$1"
  # The server notes the request as it comes; a refusal may end the helper
  # before the next look, so the answer is then within one look (0.1 s).
  weblimits_notice_asked() { grep -q "^$1 /postback/checkannouncements" "$weblimits_root/requests.log" 2>/dev/null; }
  wait_for 300 weblimits_notice_asked "$1" || fail "no request for the notice ($1)"
  weblimits_watch helper "$(weblimits_now_ms)" 0 120
  weblimits_row "$2"
  shot "web-limits-$1"
  [ -z "$(update_notice_window)" ] || fail "the notice over the cap opened a window ($1)"
  terminate_vantrel
}

section_web_limits() {
  weblimits_setup
  : >"$out/web-limits.txt"
  printf '%-30s | %12s | %11s | %11s | %s\n' "reply" "to the answer" "tray peak" "helper peak" "tray menu opened in (ms)" |
    tee -a "$out/web-limits.txt"
  printf 'none\n' >"$weblimits_root/mode"
  write_prefs false '<key>CheckUpdatesAtStartup</key><false/>' '<key>WebNoticesCheckDisabled</key><true/>'
  start_vantrel web-limits
  wait_for 150 tray_icon_ready || fail "no tray icon for the web-limits run"
  weblimits_answer_ms=- weblimits_helper_kib=0 weblimits_menu_ms=$(weblimits_menu_opens)
  weblimits_row "no request (the tray at rest)"
  weblimits_check trickle "feed trickling 1 byte / 20 s" 120
  # The checker is idle again: a second check is sent, not refused.
  local before
  before=$(grep -c "versioncheck" "$weblimits_root/requests.log")
  printf 'none\n' >"$weblimits_root/mode"
  local windows
  windows=$(update_windows)
  update_check_now
  weblimits_sent() { [ "$(grep -c "versioncheck" "$weblimits_root/requests.log")" -gt "$before" ]; }
  wait_for 100 weblimits_sent || fail "after the trickling feed the next check was not sent"
  update_message "$windows" "the feed after the trickling one"
  update_dismiss "the feed after the trickling one"
  weblimits_check huge-feed "feed of 1.5 GiB" 120
  terminate_vantrel
  weblimits_notice big-notice "notice of 34 MB"
  weblimits_notice word-notice "notice of one 2 MB word"
  desktop_stop "$weblimits_server"
  unset VANTREL_TEST_WEB_HOST VANTREL_TEST_WEB_CA
  echo "e2e: the web-limits table is in $out/web-limits.txt"
}
