# Pinned applications with icons of their own, more than the screen holds:
# theme icons (green) and picture files (blue) by turns, the last few red.
# The first opening draws the rows that fit with their icons; the rows
# scrolled into view later draw theirs then.
menu_icons_png() { # path size r g b
  python3 - "$@" <<'EOF'
import struct, sys, zlib
path, size, colour = sys.argv[1], int(sys.argv[2]), bytes(int(v) for v in sys.argv[3:6])
rows = b"".join(b"\0" + (colour + b"\xff") * size for _ in range(size))
chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
with open(path, "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
EOF
}
# Pixels of the colour (hex, e.g. 00C800) in the screenshot's strip of the
# menu window ($2) where the rows draw their icons.
menu_icons_count() { # screenshot window colour
  local x y width height
  eval "$(xwininfo -id "$2" | awk '/Absolute upper-left X/ { print "x=" $4 } /Absolute upper-left Y/ { print "y=" $4 }
    /Width:/ { print "width=" $2 } /Height:/ { print "height=" $2 }')"
  convert "$1" -crop "48x${height}+${x}+${y}" -depth 8 txt:- | grep -ci "#$3"
}
# Whether the menu shows the last pins' red icons (scrolled into view).
menu_icons_red_shown() { # window
  import -window root "$work/menu-icons-now.png" 2>/dev/null &&
    [ "$(menu_icons_count "$work/menu-icons-now.png" "$1" DC0000)" -ge 1000 ]
}
section_menu_icons() {
  local apps=$XDG_DATA_HOME/applications theme=$XDG_DATA_HOME/icons/hicolor/16x16/apps pins= i icon menu
  mkdir -p "$apps" "$theme" "$work/pictures"
  for i in $(seq 50); do
    if [ "$i" -gt 45 ]; then
      menu_icons_png "$work/pictures/red-$i.png" 32 220 0 0
      icon=$work/pictures/red-$i.png
    elif [ $((i % 2)) -eq 0 ]; then
      menu_icons_png "$work/pictures/blue-$i.png" 32 0 0 220
      icon=$work/pictures/blue-$i.png
    else
      menu_icons_png "$theme/e2e-green-$i.png" 16 0 200 0
      icon=e2e-green-$i
    fi
    printf '[Desktop Entry]\nType=Application\nName=Icon App %s\nExec=true\nIcon=%s\n' "$i" "$icon" \
      >"$apps/org.example.IconApp$i.desktop"
    pins+="<dict><key>id</key><string>pin:icon-$i</string><key>kind</key><string>app</string>"
    pins+="<key>path</key><string>$apps/org.example.IconApp$i.desktop</string>"
    pins+="<key>bundleID</key><string>org.example.IconApp$i.desktop</string><key>title</key><string>Icon App $i</string>"
    pins+="<key>bookmark</key><string></string><key>label</key><string></string></dict>"
  done
  write_prefs false "<key>ApplicationMenuSchemaVersion</key><integer>3</integer>
<key>ApplicationMenuConfigurationV2</key><dict><key>schema</key><integer>3</integer>
<key>pins</key><array>$pins</array><key>exclusions</key><array/></dict>"
  start_vantrel menu-icons
  wait_for 150 tray_icon_ready || fail "no tray icon for the menu of icons"

  open_menu
  menu=$(newest_menu | head -n 1)
  menu_has_row "Icon App 1" || fail "the pinned applications are not in the menu; its rows: $(menu_titles)"
  shot menu-icons
  echo "e2e: the first opening with 50 pinned applications; screenshot in $out/menu-icons.png"
  [ "$(menu_icons_count "$out/menu-icons.png" "$menu" 00C800)" -ge 2000 ] ||
    fail "the rows that fit show no theme icons (green pixels: $(menu_icons_count "$out/menu-icons.png" "$menu" 00C800))"
  [ "$(menu_icons_count "$out/menu-icons.png" "$menu" 0000DC)" -ge 2000 ] ||
    fail "the rows that fit show no picture-file icons (blue pixels: $(menu_icons_count "$out/menu-icons.png" "$menu" 0000DC))"
  [ "$(menu_icons_count "$out/menu-icons.png" "$menu" DC0000)" -eq 0 ] || fail "the last pins are on screen before a scroll"
  echo "e2e: the rows that fit show their theme and picture-file icons"

  # The menu has the keyboard; End scrolls it, and the rows that come into
  # view draw their icons then.
  window_picture "$menu" "$work/menu-icons-before.png" || fail "no picture of the tray menu"
  xdotool key End
  await_change "$menu" "$work/menu-icons-before.png" "End did not scroll the tray menu"
  wait_for 50 menu_icons_red_shown "$menu" ||
    fail "the rows scrolled into view show no icons (red pixels: $(menu_icons_count "$work/menu-icons-now.png" "$menu" DC0000))"
  shot menu-icons-end
  echo "e2e: the menu scrolled to its end; screenshot in $out/menu-icons-end.png"
  [ "$(menu_icons_count "$out/menu-icons-end.png" "$menu" DC0000)" -ge 1000 ] ||
    fail "the rows scrolled into view show no icons (red pixels: $(menu_icons_count "$out/menu-icons-end.png" "$menu" DC0000))"
  echo "e2e: the rows scrolled into view drew their icons then"
  close_menus
  terminate_vantrel
}
sections+=(menu-icons)
