# Window lookups while another client opens and closes a window every
# 20 ms: xdotool's search dies with BadWindow when a window goes away
# during its walk, which must neither read as "no window" nor send a click
# to the screen's corner. Each lookup answers the same 30 times in a row,
# a search for a window that is not there answers "none" each time, and
# ten real clicks on the tray icon open ten menus.
section_window_lookups() {
  local churn= icon welcome popups try
  write_prefs true
  start_vantrel lookups
  wait_for 150 tray_icon_ready || fail "no tray icon for the lookups"
  wait_for 150 welcome_shown || fail "no Welcome window for the lookups"
  await_placed "$(welcome_window)" Welcome
  icon=$(tray_icon_window)
  welcome=$(welcome_window)
  popups=$(popup_count)
  # One churning client: two that keep the same pace can take turns, so
  # that one window is always about to go and no walk ever gets through.
  [ -n "${VANTREL_E2E_CHURN:-}" ] || start_window_churn
  local icon_missed=0 welcome_missed=0 count_missed=0
  for try in $(seq 30); do
    [ "$(tray_icon_window)" = "$icon" ] || icon_missed=$((icon_missed + 1))
    [ "$(welcome_window)" = "$welcome" ] || welcome_missed=$((welcome_missed + 1))
    [ "$(popup_count)" -eq "$popups" ] || count_missed=$((count_missed + 1))
    # A window that is not there is an empty answer, searched again only
    # while the search fails, and never a failed run.
    if desktop_search --onlyvisible --name '^No Such Window$' >/dev/null; then
      fail "lookup $try found a window that is not there"
    fi
  done
  [ "$icon_missed$welcome_missed$count_missed" = 000 ] ||
    fail "of 30 lookups beside the churning client, $icon_missed missed the tray icon, $welcome_missed the Welcome window and $count_missed miscounted Vantrel's windows"
  echo "e2e: 30 lookups of each kind answered alike beside a client that opens and closes a window every 20 ms"
  for try in $(seq 10); do
    open_menu
    escape_until popups_exactly "$popups" || fail "the tray menu of click $try did not close"
  done
  echo "e2e: ten clicks on the tray icon opened ten menus beside the churning client"
  [ -z "$churn" ] || desktop_stop "$churn"
  terminate_vantrel
}
sections+=(window-lookups)
