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

# Stops the scenario's openbox and starts another, as pn_desktop_start does,
# and waits until it manages windows.
pn_restart_wm() {
  local i pid
  for i in "${!PN_PIDS[@]}"; do
    pid=${PN_PIDS[i]}
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = openbox ] || continue
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    unset 'PN_PIDS[i]'
  done
  PN_PIDS=("${PN_PIDS[@]}")
  pn_openbox_again && return 0
  echo "openbox did not start managing windows within 10 s" >&2
  return 1
}
