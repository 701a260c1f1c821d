# A run that dies of SIGSEGV leaves a native crash log (the user's alone,
# with the program's version and build id, and the sender of the signal in
# place of a fault address); the next start imports it into "Crash Reports"
# and offers it in the report form. A run that meets an exception nothing
# catches shows the crash form and ends with exit code 1 at Quit Now; the
# next start shows "Report Crash" with the saved report, whose Show Debug Log
# button opens the Debug Log window, which saves its lines to a file; the
# start after that shows no prompt.

crash_logs=$XDG_STATE_HOME/com.brenvikapps.vantrel/DiagnosticReports
crash_reports=$XDG_DATA_HOME/com.brenvikapps.vantrel/"Crash Reports"
native_crash_log() { ls "$crash_logs"/Vantrel-*.crash 2>/dev/null | head -n 1; }
crash_report_copy() { ls "$crash_reports"/CrashReport_*.txt 2>/dev/null | head -n 1; }
crash_report_count() { ls "$crash_reports"/CrashReport_*.txt 2>/dev/null | wc -l; }
crash_mode() { stat -c %a "$1"; }

crash_window_shot() { # window-id name
  sleep 0.5
  import -window "$1" "$out/$2.png" || fail "no screenshot $2"
}

section_crash() {
  fresh_home
  write_prefs false
  local log copy prompt debug_log saved
  start_vantrel crash-first
  wait_for 150 tray_icon_ready || fail "no tray icon before the crash"
  kill -SEGV "$app"
  wait_for 100 desktop_ended "$app" || fail "SIGSEGV did not end Vantrel"
  desktop_reap "$app"
  desktop_forget "$app"
  log=$(native_crash_log)
  [ -n "$log" ] || fail "the crashed run left no native crash log in $crash_logs"
  grep -q '^Signal: SIGSEGV (11)$' "$log" || fail "the native crash log does not name SIGSEGV"
  grep -Eq '^Sent by process [0-9]+$' "$log" || fail "the native crash log does not name the signal's sender"
  ! grep -q '^Fault address' "$log" || fail "a sent signal was given a fault address"
  grep -q '^Version: 1\.' "$log" || fail "the native crash log names no version"
  local build_id
  build_id=$(readelf -n "$binary" | awk '/Build ID:/ { print $3; exit }')
  [ -n "$build_id" ] || fail "the program carries no build id"
  grep -q "^Build ID: $build_id\$" "$log" || fail "the native crash log does not name the build id $build_id"
  grep -q '^Call stack:$' "$log" || fail "the native crash log has no call stack"
  [ "$(crash_mode "$log")" = 600 ] && [ "$(crash_mode "$crash_logs")" = 700 ] ||
    fail "the native crash log is $(crash_mode "$log") in a folder $(crash_mode "$crash_logs")"
  cp "$log" "$out/native-crash.log"
  echo "e2e: SIGSEGV left the native crash log $(basename "$log") (copy in $out/native-crash.log)"

  # The next start imports it once.
  start_vantrel crash-second
  wait_for 150 tray_icon_shown || fail "no tray icon after the crash"
  wait_for 100 crash_report_copy || fail "the native crash log was not imported into Crash Reports"
  copy=$(crash_report_copy)
  cmp -s "$log" "$copy" || fail "the imported copy differs from the native crash log"
  [ -f "$log" ] || fail "the import removed the native crash log"
  [ "$(crash_mode "$copy")" = 600 ] && [ "$(crash_mode "$crash_reports")" = 700 ] ||
    fail "the imported copy is $(crash_mode "$copy") in a folder $(crash_mode "$crash_reports")"
  grep -q 'BugReporter.LastNativeCrashImportToken' "$prefs" || fail "the import left no receipt"
  wait_for 100 window_of "Submit Crash Logs" || fail "the imported crash log was not offered in a report form"
  await_placed "$(window_of "Submit Crash Logs")" "Submit Crash Logs"
  shot crash-imported
  echo "e2e: the next start imported the log as $(basename "$copy"); screenshot in $out/crash-imported.png"
  terminate_vantrel

  # A real crash: an exception that no handler catches, in the running program.
  local form reports
  reports=$(crash_report_count)
  VANTREL_TEST_UNCAUGHT_EXCEPTION="e2e: an exception nothing caught" start_vantrel crash-exception
  wait_for 150 window_of "Vantrel has crashed!" || fail "an uncaught exception showed no crash form"
  form=$(window_of "Vantrel has crashed!")
  crash_window_shot "$form" crash-form
  tr -d ' \t\n' <"$prefs" | grep -q '<key>Global_CrashedLastRun</key><true/>' || fail "the crashed run was not recorded"
  [ "$(crash_report_count)" -eq $((reports + 1)) ] || fail "the crash was not saved as a crash report"
  grep -q '^Message: e2e: an exception nothing caught$' "$(ls -t "$crash_reports"/CrashReport_*.txt | head -n 1)" ||
    fail "the crash report does not hold the exception"
  # Like the native logs, it names the version and the build it came from.
  grep -q '^Version: 1\.' "$(ls -t "$crash_reports"/CrashReport_*.txt | head -n 1)" ||
    fail "the crash report names no version"
  grep -q "^Build ID: $build_id\$" "$(ls -t "$crash_reports"/CrashReport_*.txt | head -n 1)" ||
    fail "the crash report does not name the build id $build_id"
  echo "e2e: an uncaught exception showed the crash form; screenshot in $out/crash-form.png"
  await_placed "$form" "crash form"
  xdotool mousemove --window "$form" 130 $(($(bugreport_offset "$form") + 515)) click 1 # Quit Now
  wait_for 100 desktop_ended "$app" || fail "Quit Now did not end Vantrel"
  desktop_reap "$app"
  [ "$desktop_code" = 1 ] || fail "Quit Now ended Vantrel with code $desktop_code, not 1"
  desktop_forget "$app"
  echo "e2e: Quit Now ended the crashed run with exit code 1"

  # The next start: the prompt shows the saved report once.
  start_vantrel crash-prompt
  wait_for 150 window_of "Report Crash" || fail "no Report Crash window after a crashed run"
  prompt=$(window_of "Report Crash")
  ! tr -d ' \t\n' <"$prefs" | grep -q '<key>Global_CrashedLastRun</key><true/>' ||
    fail "the crashed-run flag was not cleared when the prompt showed"
  ! grep -q '<key>LastCrashReport</key>' "$prefs" || fail "the crash report reference was not cleared"
  crash_window_shot "$prompt" crash-prompt
  echo "e2e: Report Crash shows the saved log; screenshot in $out/crash-prompt.png"

  # Show Debug Log closes the prompt and opens the Debug Log window.
  await_placed "$prompt" "Report Crash"
  local left top width height
  read -r left top width height <<<"$(window_geometry "$prompt")"
  xdotool mousemove --window "$prompt" 150 $((height - 28)) click 1
  wait_for 100 window_of "Debug Log" || fail "Show Debug Log opened no Debug Log window"
  debug_log=$(window_of "Debug Log")
  [ -z "$(window_of "Report Crash")" ] || fail "Show Debug Log left the prompt open"
  crash_window_shot "$debug_log" debug-log
  echo "e2e: the Debug Log window lists the log, newest first; screenshot in $out/debug-log.png"

  # Save As... writes the lines to the file named in the save panel.
  saved=$work/debug-log-saved.txt
  await_placed "$debug_log" "Debug Log"
  xdotool mousemove --window "$debug_log" 40 30 click 1
  wait_for 100 window_of "Save Debug Log" || fail "Save As... showed no save panel"
  local panel
  panel=$(window_of "Save Debug Log")
  crash_window_shot "$panel" debug-log-save-panel
  # Typed as the keyboard would, to the panel's field that has the focus.
  focus_window "$panel" "save panel"
  keys_to "$panel" "save panel" ctrl+a
  type_to "$panel" "save panel" "$saved"
  keys_to "$panel" "save panel" Return
  # A list of completions the typed path opened takes a Return for itself
  # and leaves the panel up: the next Return is the panel's.
  local presses=1
  until wait_for 50 test -s "$saved"; do
    [ "$presses" -lt 3 ] && [ -n "$(window_of "Save Debug Log")" ] ||
      fail "the save panel wrote nothing to the typed path $saved"
    presses=$((presses + 1))
    keys_to "$panel" "save panel" Return
  done
  grep -q '^Debugging Enabled: ' "$saved" || fail "the saved debug log lacks the start-up lines"
  cp "$saved" "$out/debug-log-saved.txt"
  echo "e2e: Save As... wrote $(wc -l <"$saved") lines (copy in $out/debug-log-saved.txt)"
  terminate_vantrel

  # The start after that: no prompt.
  start_vantrel crash-third
  wait_for 150 tray_icon_shown || fail "no tray icon at the third start"
  # Nothing must come within 5 s: after the crash the prompt came at once.
  ! wait_for 50 window_of "Report Crash" || fail "the third start showed the crash prompt again"
  shot crash-third-start
  echo "e2e: the third start showed no crash prompt; screenshot in $out/crash-third-start.png"
  terminate_vantrel
}

sections+=(crash)
