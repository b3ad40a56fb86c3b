# Several monitors on one X screen, as RandR 1.5 describes them: Xvfb's one
# screen divided with `xrandr --setmonitor`, the window manager started anew
# after each change so that it places and maximises by the new monitors.
#
# `pn_set_monitors MONITOR...` after pn_begin; each MONITOR is "NAME WxH+X+Y" in
# pixels, a leading * on the name for the primary monitor. The screen must
# be large enough for them all (set PN_SCREEN_W and PN_SCREEN_H before
# pn_begin).

pn_set_monitors() {
  local monitor name geometry w h x y output=screen old
  # The monitors a previous call set go first (the screen's own monitor,
  # which stands while none is set, cannot be deleted and needs not be).
  for old in $(xrandr --listmonitors | awk 'NR > 1 { print $2 }' | tr -d '*+'); do
    xrandr --delmonitor "$old" >/dev/null 2>&1 || true
  done
  for monitor in "$@"; do
    name=${monitor%% *}
    geometry=${monitor#* }
    read -r w h x y <<<"$(echo "$geometry" | tr 'x+' '  ')"
    xrandr --setmonitor "$name" "$w/${w}x$h/$h+$x+$y" "$output" >/dev/null
    output=none
  done
  pn_restart_wm
}

# Stops the scenario's window manager and starts it again, as
# pn_desktop_start does, and waits until it manages windows.
pn_restart_wm() {
  local pid kept=() stopped
  stopped=$(pn_wm_pids)
  for pid in $stopped; do kill "$pid"; done
  for pid in $stopped; do
    # openbox and xfwm4 are the scenario's children; the others dbus-run-session's.
    wait "$pid" 2>/dev/null || true
    pn_poll 10 eval '! kill -0 '"$pid"' 2>/dev/null' || kill -KILL "$pid"
  done
  for pid in "${PN_PIDS[@]}"; do grep -qx "$pid" <<<"$stopped" || kept+=("$pid"); done
  PN_PIDS=("${kept[@]}")
  pn_wm_again
}
