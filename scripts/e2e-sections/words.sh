# The command line, the window class the desktop entry names, About and
# Version History as a reader and the keys find them, and Contact Support at
# twice the scale and with a 12 pt font: every button on screen, nothing
# clipped.

words_reader=$source_dir/scripts/e2e-sections/a11y-words.py

# Without any display: --help and --version answer, a wrong option is refused.
words_command_line() {
  local said code
  said=$(env -u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$binary" --help 2>&1) && code=0 || code=$?
  [ "$code" -eq 0 ] || fail "vantrel --help without a display ended with $code: $said"
  grep -q '^Usage: vantrel' <<<"$said" || fail "vantrel --help printed no usage: $said"
  printf '%s\n' "$said" >"$out/words-help.txt"
  said=$(env -u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$binary" --version 2>&1) && code=0 || code=$?
  [ "$code" -eq 0 ] && grep -qx 'Vantrel [0-9.]*' <<<"$said" || fail "vantrel --version said \"$said\" ($code)"
  said=$(env -u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$binary" --frobnicate 2>&1 >/dev/null) && code=0 || code=$?
  [ "$code" -eq 2 ] || fail "vantrel --frobnicate ended with $code, not 2: $said"
  grep -q "frobnicate.*\.$" <<<"$said" || fail "vantrel --frobnicate was refused without a sentence: $said"
  echo "e2e: without a display --help printed the usage ($out/words-help.txt), --version \"$(env -u DISPLAY "$binary" --version)\", --frobnicate exit 2: $said"
}

# The class of the program's windows as the window manager reads it.
words_wm_class() { xprop -id "$1" WM_CLASS | sed -n 's/.*= "\([^"]*\)", "\([^"]*\)"/\2/p'; }

# The window's frame, with the window manager's decoration, as x y width
# height: placement.sh's reading (xwininfo's absolute place of the client
# less the frame extents; xdotool's geometry counts the title bar twice).
words_frame() {
  local x y w h
  wait_for 50 place_framed "$1" || fail "openbox set no _NET_FRAME_EXTENTS on $1"
  read -r x y w h _ <<<"$(place_frame "$1")"
  echo "$x $y $w $h"
}

# Every part of the window, frame and all, on the screen.
words_on_screen() { # window-id what
  local x y w h sw sh
  read -r x y w h <<<"$(words_frame "$1")"
  read -r sw sh <<<"$(xdotool getdisplaygeometry)"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ] ||
    fail "$2 is at ${w}x${h}+${x}+${y}, outside the ${sw}x${sh} screen"
}

# The window's right edge, where the page's scroll bar runs, as a part for
# window_picture (sets words_bar).
words_scroll_bar() { # window-id
  local left top width height
  read -r left top width height <<<"$(window_geometry "$1")"
  [ -n "$height" ] || fail "Version History has no size"
  words_bar="16x${height}+$((width - 16))+0"
}

# menu_click for a program started at a scale: the menu log gives rows in the
# program's own pixels, the X server takes the screen's.
words_scale=1
words_menu_click() {
  local title x y width height flags shown
  for title; do
    wait_for 100 menu_has_row "$title" || fail "no row \"$title\" in the menu; its rows: $(menu_titles)"
    read -r x y width height flags <<<"$(menu_row "$title")"
    shown=$(menus_shown)
    xdotool mousemove "$(((x + width / 2) * words_scale))" "$(((y + height / 2) * words_scale))" click 1
    if [[ $flags == *submenu* ]]; then
      wait_for 50 menus_shown_more_than "$shown" || fail "\"$title\" opened no submenu (at scale $words_scale)"
      wait_for 50 newest_menu_viewable || fail "the submenu of \"$title\" is not on screen (at scale $words_scale)"
      # Its rows are clicked where the log puts them: the menu must be there.
      await_placed "$(newest_menu | head -n 1)" "submenu of \"$title\""
    fi
  done
}

words_contact_support() { # look-name
  open_menu
  words_menu_click "Help and Support" "Contact Support…"
  wait_for 100 window_of "Contact Support" || fail "Contact Support… opened no report form ($1)"
  local form
  form=$(found_window "Contact Support" window_of "Contact Support")
  await_placed "$form" "Contact Support ($1)"
  words_on_screen "$form" "Contact Support ($1)"
  shot "words-contact-$1"
  # Send Report, the last control, visible and within the screen's bottom edge.
  /usr/bin/python3 "$words_reader" buttons "Contact Support" "$out/words-contact-$1.txt" ||
    fail "Contact Support ($1): $(tail -n 3 "$out/words-contact-$1.txt" 2>/dev/null)"
  focus_window "$form" "Contact Support ($1)"
  keys_to "$form" "Contact Support ($1)" --clearmodifiers ctrl+w
  wait_for 50 bugreport_form_gone || fail "Ctrl+W did not close Contact Support ($1)"
  echo "e2e: Contact Support ($1) fits the screen with every button on it; screenshot in $out/words-contact-$1.png"
}

# For the a11y section: About's Close button and texts, and the Version
# History page's name and keys, read on the bus it runs.
a11y_words() {
  a11y_open_about
  focus_window "$a11y_window" About
  /usr/bin/python3 "$words_reader" about "$out/a11y-words-about.txt" ||
    a11y_fault "the reader found fault with About's Close button or texts (above)"
  a11y_close "active:About" Escape About
  a11y_open_history
  focus_window "$a11y_window" "Version History"
  /usr/bin/python3 "$words_reader" history "$out/a11y-words-history.txt" ||
    a11y_fault "the reader found fault with the Version History page (above)"
  a11y_close "Version History" ctrl+w
  echo "e2e: About's Close button and texts and the Version History page's name and keys read; listings in $out/a11y-words-about.txt, $out/a11y-words-history.txt"
}

section_words() {
  words_command_line

  write_prefs false
  a11y_start_bus
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_vantrel words
  wait_for 150 tray_icon_ready || fail "no tray icon for the words run"

  open_menu
  menu_click "About Vantrel…"
  wait_for 100 smallwin_about_shown || fail "About Vantrel… opened no About window"
  local about class wanted
  about=$(smallwin_about_window)
  smallwin_shot "$about" words-about
  class=$(words_wm_class "$about")
  wanted=$(sed -n 's/^StartupWMClass=//p' "$source_dir/resources/desktop/com.brenvikapps.vantrel.desktop")
  [ -n "$class" ] && [ "$class" = "$wanted" ] ||
    fail "the windows' WM_CLASS class is \"$class\", the desktop entry's StartupWMClass \"$wanted\""
  echo "e2e: the windows' WM_CLASS class \"$class\" is the desktop entry's StartupWMClass"
  # The reader's Tab keys go to the window with the focus.
  focus_window "$about" About
  /usr/bin/python3 "$words_reader" about "$out/words-about.txt" || fail "the reader found fault with About (above)"
  echo "e2e: About read by a reader: Close focused, Tab reads $(sed -n 's/^by Tab: //p' "$out/words-about.txt"); listing in $out/words-about.txt, screenshot $out/words-about.png"
  focus_window "$about" About
  keys_to "$about" About --clearmodifiers Escape
  wait_for 50 smallwin_about_gone || fail "Escape did not close About"
  open_menu
  menu_click "About Vantrel…"
  wait_for 100 smallwin_about_shown || fail "About Vantrel… opened no About window"
  about=$(smallwin_about_window)
  focus_window "$about" About
  keys_to "$about" About --clearmodifiers Return
  wait_for 50 smallwin_about_gone || fail "Return (the default Close) did not close About"
  echo "e2e: Escape and Return (Close, the default button) closed About"

  open_menu
  menu_click "Help and Support" "Release Notes…"
  wait_for 100 smallwin_history_shown || fail "Release Notes… opened no Version History window"
  local history
  history=$(found_window "Version History" smallwin_history_window)
  focus_window "$history" "Version History"
  smallwin_shot "$history" words-history-top
  /usr/bin/python3 "$words_reader" history "$out/words-history.txt" ||
    fail "the reader found fault with Version History (above)"
  # The reader leaves the caret at the page's start. The scroll bar shows
  # the scroll, which a caret moved down the text alone would not.
  words_scroll_bar "$history"
  window_picture "$history" "$work/history-bar.png" "$words_bar" || fail "no picture of Version History's scroll bar"
  keys_to "$history" "Version History" --clearmodifiers Next Next
  await_change "$history" "$work/history-bar.png" "Page Down did not scroll the Version History page" "$words_bar"
  smallwin_shot "$history" words-history-scrolled
  echo "e2e: Version History is a named page the keys scroll: $(grep -c scroll "$out/words-history.txt") key checks in $out/words-history.txt; screenshots words-history-top.png, words-history-scrolled.png"
  keys_to "$history" "Version History" --clearmodifiers ctrl+w
  wait_for 50 smallwin_history_gone || fail "Ctrl+W did not close Version History"

  words_contact_support default
  terminate_vantrel

  local look
  for look in scale font; do
    words_scale=1
    [ "$look" != scale ] || words_scale=2
    fresh_home
    write_prefs false
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_vantrel_large "$look" "words-$look"
    wait_for 150 tray_icon_ready || fail "no tray icon for the $look run"
    words_contact_support "$look"
    terminate_vantrel
  done
  words_scale=1
  desktop_stop "$a11y_bus"
}

sections+=(words)
