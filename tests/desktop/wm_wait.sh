# Waits on what the window manager has set on a window, for the placement
# scenarios; sourced by them after lib.sh. Each wait polls the X server until
# its deadline (SECONDS, default 10) and is false if the state never came.

# The _NET_WM_STATE atoms of window WID, one line, as xprop prints them.
pn_net_wm_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/.*= *//p'; }

# pn_wm_poll SECONDS COMMAND...: true once COMMAND succeeds, polled every
# tenth of a second up to SECONDS.
pn_wm_poll() {
  local tenths=$(($1 * 10))
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Whether the window manager maximises a window that maps as large as the
# screen as it takes it on, wherever the program has placed it (then a window
# saved larger than the screen stands maximised instead of in the normal
# state): xfwm4 and kwin_x11 do, in every run.
pn_wm_maximises_screen_sized() {
  case "$PN_WM" in
    xfwm4 | kwin_x11) return 0 ;;
  esac
  return 1
}

pn_is_maximised() {
  local s
  s=$(pn_net_wm_state "$1")
  [[ $s == *_NET_WM_STATE_MAXIMIZED_VERT* && $s == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}
pn_is_normal() {
  local s
  s=$(pn_net_wm_state "$1")
  [[ $s != *_NET_WM_STATE_MAXIMIZED_* && $s != *_NET_WM_STATE_HIDDEN* &&
    "$(pn_wm_state "$1")" == Normal ]]
}
pn_is_minimised() {
  [[ "$(pn_net_wm_state "$1")" == *_NET_WM_STATE_HIDDEN* && "$(pn_wm_state "$1")" == Iconic ]]
}
pn_has_frame() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
pn_is_maximised_over_screen() {
  pn_is_maximised "$1" && pn_has_frame "$1" &&
    [ "$(pn_outer_geometry "$1")" = "0 0 $PN_SCREEN_W $PN_SCREEN_H" ]
}
pn_is_minimised_framed() { pn_is_minimised "$1" && pn_has_frame "$1"; }

# pn_wait_maximised WID [SECONDS]: maximised by the window manager, its frame
# set and the window over the whole screen.
pn_wait_maximised() { pn_wm_poll "${2:-10}" pn_is_maximised_over_screen "$1"; }

# pn_wait_minimised WID [SECONDS]: minimised by the window manager, its frame set.
pn_wait_minimised() { pn_wm_poll "${2:-10}" pn_is_minimised_framed "$1"; }

# pn_wait_normal WID [SECONDS]: neither maximised nor minimised.
pn_wait_normal() { pn_wm_poll "${2:-10}" pn_is_normal "$1"; }
