# A full disk: the preferences live on a small tmpfs of their own (in a
# mount namespace of the program's) that is full before the program starts.
# The start cannot save; one sentence says so, and the file and the saved
# menu in it stay whole.

# The program's mapped top-level windows but its tray icon, by id.
fulldisk_windows() {
  local icon window
  icon=$(tray_icon_window)
  for window in $(desktop_search --onlyvisible --class '^vantrel$' || true); do
    [ -n "$icon" ] && [ "$window" -eq "$((icon))" ] && continue
    echo "$window"
  done
}
fulldisk_told() { [ -n "$(fulldisk_windows)" ]; }
fulldisk_quiet() { [ -z "$(fulldisk_windows)" ]; }
# Return on the message, which closes it.
fulldisk_dismiss() {
  local message
  message=$(fulldisk_windows | head -n 1)
  [ -n "$message" ] || fail "the message window is gone"
  focus_window "$message" "full-disk message"
  keys_to "$message" "full-disk message" Return
  wait_for 50 fulldisk_quiet || fail "Return did not close the full-disk message"
}

section_full_disk() {
  unshare -rm true 2>/dev/null || fail "no mount namespace can be made for the full disk (unshare -rm)"
  write_prefs false "$(saved_menu_entries '<real>3</real>')"
  cp "$prefs" "$work/full-disk.plist"
  # unshare runs the shell in its own place, and the shell becomes Vantrel.
  unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" && cp "$2" "$1/$4" \
    && { cat /dev/zero >"$1/filler" 2>/dev/null || true; } && exec "$3"' \
    sh "$XDG_CONFIG_HOME" "$work/full-disk.plist" "$binary" "$(basename "$prefs")" >>"$out/vantrel-full-disk.log" 2>&1 &
  app=$!
  desktop_track "$app" Vantrel
  wait_for 150 tray_icon_shown || fail "no tray icon with the full disk"
  wait_for 100 fulldisk_told || fail "the full disk was not told"
  shot full-disk-message
  # The file as the program sees it, on its full tmpfs.
  local seen=/proc/$app/root$prefs
  grep -q '<string>My editor</string>' "$seen" || fail "the preferences lost the saved menu"
  [ ! -e "$seen.last-good" ] || [ -s "$seen.last-good" ] \
    || fail "an empty kept copy replaced the last one"
  fulldisk_dismiss
  # A second message would be up within a second.
  sleep 1
  fulldisk_quiet || fail "the full disk was told again without a save in between"
  terminate_vantrel
  echo "e2e: a full disk was told once and kept the saved menu; screenshot in $out/full-disk-message.png"
}
sections+=(full-disk)

# A broken preference file on a full disk: 20 pins, kept by a start with
# room; the file then cut short and the disk full. That start cannot save and
# must leave the broken file where it is; with room again the next start
# starts from the kept copy and writes it back, and the one after shows the
# 20 pins in the tray menu. The three starts share one tmpfs in one mount
# namespace: a shell there runs them one after the other, frees the space
# after the first and notes each exit code.
fulldisk_pins_in() { grep -o '<string>pin:e2e-[0-9]*</string>' "$1" 2>/dev/null | sort -u | wc -l; }
fulldisk_has_pins() { [ "$(fulldisk_pins_in "$1")" -eq 20 ]; }
fulldisk_codes() { [ "$(wc -l <"$fulldisk_codes_file")" -eq "$1" ]; }
fulldisk_child() { [ -n "$(pgrep -P "$fulldisk_shell" -x vantrel)" ]; }
# Waits for the shell's start number $1 and makes it the run's app.
fulldisk_next_start() {
  wait_for 100 fulldisk_codes "$(($1 - 1))" || fail "start $(($1 - 1)) on the tmpfs did not end"
  wait_for 100 fulldisk_child || fail "the shell on the tmpfs made no start $1"
  app=$(pgrep -P "$fulldisk_shell" -x vantrel | head -n 1)
  desktop_track "$app" Vantrel
  wait_for 150 tray_icon_ready || fail "no tray icon at start $1 on the tmpfs"
}
# Ends the start of that number with SIGTERM; the shell notes its code.
fulldisk_stop() {
  desktop_signal TERM "$app"
  wait_for 600 desktop_ended "$app" || fail "SIGTERM did not end start $1"
  desktop_forget "$app"
  wait_for 100 fulldisk_codes "$1" || fail "the shell noted no exit code of start $1"
  [ "$(sed -n "${1}p" "$fulldisk_codes_file")" -eq 0 ] ||
    fail "start $1 ended with code $(sed -n "${1}p" "$fulldisk_codes_file") after SIGTERM"
}

section_full_disk_broken_file() {
  unshare -rm true 2>/dev/null || fail "no mount namespace can be made for the full disk (unshare -rm)"
  local apps=$XDG_DATA_HOME/applications n records=
  mkdir -p "$apps"
  for n in $(seq -w 1 20); do
    printf '[Desktop Entry]\nType=Application\nName=Editor %s\nExec=true\n' "$n" >"$apps/org.example.Editor$n.desktop"
    records+="<dict><key>id</key><string>pin:e2e-$n</string><key>kind</key><string>app</string>
<key>path</key><string>$apps/org.example.Editor$n.desktop</string><key>bundleID</key><string>org.example.Editor$n.desktop</string>
<key>title</key><string>Editor $n</string><key>bookmark</key><string></string><key>label</key><string>Pin $n</string></dict>
"
  done
  write_prefs false "<key>ApplicationMenuSchemaVersion</key><real>3</real>
<key>ApplicationMenuConfigurationV2</key><dict><key>schema</key><real>3</real>
<key>pins</key><array>
$records</array><key>exclusions</key><array/></dict>"

  # A start with room keeps its copy of the 20 pins.
  start_vantrel full-disk-broken
  wait_for 150 tray_icon_shown || fail "no tray icon for the 20 pins"
  wait_for 100 fulldisk_has_pins "$prefs.last-good" || fail "the start kept no copy of the 20 pins"
  terminate_vantrel
  local saved=$work/full-disk-broken
  mkdir -p "$saved"
  head -c 600 "$prefs" >"$saved/broken.plist"
  cp "$saved/broken.plist" "$saved/$(basename "$prefs")"
  cp "$prefs.last-good" "$saved/"

  fulldisk_codes_file=$work/full-disk-broken-codes
  : >"$fulldisk_codes_file"
  unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" && cp "$2/$4" "$2/$4.last-good" "$1/" || exit 3
    { cat /dev/zero >"$1/filler"; } 2>/dev/null
    "$3"; echo $? >>"$5"
    rm -f "$1/filler"
    "$3"; echo $? >>"$5"
    "$3"; echo $? >>"$5"' \
    sh "$XDG_CONFIG_HOME" "$saved" "$binary" "$(basename "$prefs")" "$fulldisk_codes_file" \
    >>"$out/vantrel-full-disk-broken.log" 2>&1 &
  fulldisk_shell=$!
  desktop_track "$fulldisk_shell" "the shell on the tmpfs"

  # Full: the save fails and says so; the broken file stays in place.
  fulldisk_next_start 1
  wait_for 100 fulldisk_told || fail "the full disk was not told with the broken file"
  local seen=/proc/$app/root$prefs
  cmp -s "$seen" "$saved/broken.plist" || fail "the broken file did not stay in place on the full disk"
  [ ! -e "$seen.unreadable" ] || fail "the broken file was moved aside before a new file was written"
  fulldisk_has_pins "$seen.last-good" || fail "the kept copy lost the pins on the full disk"
  fulldisk_dismiss
  fulldisk_stop 1

  # Room again: the start writes the kept copy's pins; the broken file is
  # kept aside, whole.
  fulldisk_next_start 2
  seen=/proc/$app/root$prefs
  wait_for 100 fulldisk_has_pins "$seen" || fail "the start with room did not write the 20 pins back"
  cmp -s "$seen.unreadable" "$saved/broken.plist" || fail "the broken file was not kept aside whole"
  fulldisk_stop 2

  # And the next start shows them.
  fulldisk_next_start 3
  seen=/proc/$app/root$prefs
  open_menu
  for n in $(seq -w 1 20); do
    menu_has_row "Pin $n" || fail "the tray menu has no \"Pin $n\"; its rows: $(menu_titles)"
  done
  shot full-disk-broken-pins
  close_menus
  fulldisk_has_pins "$seen" || fail "the file lost the pins"
  fulldisk_has_pins "$seen.last-good" || fail "the kept copy lost the pins"
  fulldisk_stop 3
  wait_for 100 desktop_ended "$fulldisk_shell" || fail "the shell on the tmpfs did not end"
  desktop_stop "$fulldisk_shell"
  echo "e2e: a broken file on a full disk stayed in place; with room the 20 pins came back from the kept copy; screenshot in $out/full-disk-broken-pins.png"
}
sections+=(full-disk-broken-file)
