# Minimise and restore with the calendar open, in every way the calendar
# comes to be open, and in every way a user brings the main window back:
# after each cycle both windows are viewable, in their places, and the main
# window is in the normal state. A minimise of the calendar itself is undone
# at once and leaves the main window as it was.
#
# One table of (state, way back, cycles); each scenario cycles_<state>.sh
# runs the rows of one state (a scenario's time is limited) with
# `pn_calendar_cycles STATE` after pn_begin. The scenarios' names are short:
# the second start reaches the running copy through a socket in the
# scenario's folder, and a socket's path has room for 107 bytes only.

calendar_title="$(date +%Y)年 $(date +%-m)月"
# The calendar gone with the minimised main window: unmapped (see mutter's
# case below for the one window manager that keeps it mapped).
gone() { pn_poll 3 pn_unviewable "$1"; }
both_shown() { pn_shows "$PN_MAIN" && pn_shows "$cld"; }
# Both back, and still so at every look for a second after: a window that is
# minimised again at once fails.
both_stay() { pn_poll 5 both_shown && pn_stays 1 both_shown; }

# What each window manager does differently here: how a user minimises
# window WID (press_minimise WID), brings the minimised main window back
# from the window manager's list of windows (restore_list), and how the
# calendar reads as gone with the main window (gone WID).
case "$PN_WM" in
  openbox)
    # The minimise button of the title bar (the default theme: iconify,
    # maximise, close at the right end), also on the calendar's.
    press_minimise() {
      local x y w h
      read -r x y w h <<<"$(pn_outer_geometry "$1")"
      pn_click $((x + w - 44)) $((y + 9))
    }
    # Its list of windows, the middle button on the desktop; the first
    # entry, at 70, 37, is the program's minimised main window.
    restore_list() {
      xdotool mousemove --sync 10 10 click 2
      pn_poll 5 list_shown || return 1
      # Openbox takes a click on an entry only a moment after the menu
      # opened (its hide delay): the entry is clicked until the menu has
      # closed.
      pn_poll 5 pick_first_entry
    }
    ;;
  kwin_x11)
    # KWin gives the calendar, a tool window, no minimise button, and its
    # buttons' places go with the decoration's theme: the minimise is the
    # one a script sends, to the window made active first, as a click on
    # its title bar makes it. It has no list of windows of its own; a
    # taskbar's entry asks it to activate the window, as a pager.
    press_minimise() {
      wmctrl -i -a "$1"
      pn_wait_focus "$1" 5 || true
      xdotool windowminimize "$1"
    }
    restore_list() { xdotool windowactivate "$PN_MAIN"; }
    ;;
  xfwm4)
    # As KWin: the calendar has shade and close buttons only, and the list
    # of windows is the desktop's or the panel's, not xfwm4's.
    press_minimise() {
      wmctrl -i -a "$1"
      pn_wait_focus "$1" 5 || true
      xdotool windowminimize "$1"
    }
    restore_list() { xdotool windowactivate "$PN_MAIN"; }
    ;;
  mutter)
    # mutter's title bars carry a close button only (GNOME's layout): a
    # window is minimised by its key, Super+H, on the active window. Its
    # list of windows is the desktop shell's, which asks for the window as
    # a pager does.
    press_minimise() {
      xdotool windowactivate "$1" && pn_wait_focus "$1" 3 && xdotool key super+h
    }
    restore_list() { xdotool windowactivate "$PN_MAIN"; }
    # mutter keeps minimised windows mapped and hides their frames: the
    # calendar is gone when mutter marks it not shown (WM_STATE Iconic or
    # _NET_WM_STATE_HIDDEN).
    gone() { pn_poll 3 pn_not_shown "$1"; }
    ;;
esac

list_shown() {
  local h
  read -r _ _ _ _ h <<<"$(pn_wm_menu)" || return 1
  [ "${h:-0}" -gt 37 ]
}
pick_first_entry() {
  pn_wm_menu >/dev/null || return 0
  pn_click 70 37
  pn_poll 0.5 eval '! pn_wm_menu >/dev/null'
}
restore_wmctrl() { wmctrl -i -a "$PN_MAIN"; }
restore_second_start() {
  (cd "$PN_DIR" && exec env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$PN_DIR/runtime" ./pollen-note) \
    >>"$PN_DIR/program.log" 2>&1
}

# How the calendar comes to be open (the main window normal afterwards).
open_from_menu() {
  pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0 9000 5400 0
  pn_start
  pn_wait_state "$PN_MAIN" Normal
  pn_key F6
  pn_wait_popup >/dev/null
  pn_key c
}
open_at_start() {
  pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 0 9000 5400 1
  pn_start
  pn_wait_state "$PN_MAIN" Normal
}
open_after_minimised_start() {
  pn_write_settings "$PN_DIR/PN014.sav" 1200 900 7200 4800 15360 11520 1 9000 5400 1
  pn_start
  pn_wait_state "$PN_MAIN" Iconic
  wmctrl -i -a "$PN_MAIN"
  pn_wait_state "$PN_MAIN" Normal
}
open_then_minimise_calendar() {
  open_from_menu
  local c
  c=$(pn_wait_window "$calendar_title") || return 0
  # Its title bar's buttons where they will stay: shown, placed, not moving.
  pn_poll 5 eval 'pn_in_state "$c" Normal && pn_viewable "$c"' || return 0
  pn_wait_settled "$c" >/dev/null || true
  press_minimise "$c"
}

# state (how the calendar opened) | way back | cycles
cases=(
  "open_from_menu restore_list 5"
  "open_from_menu restore_wmctrl 1"
  "open_from_menu restore_second_start 1"
  "open_at_start restore_list 5"
  "open_at_start restore_wmctrl 1"
  "open_at_start restore_second_start 1"
  "open_after_minimised_start restore_list 5"
  "open_after_minimised_start restore_wmctrl 1"
  "open_after_minimised_start restore_second_start 1"
  "open_then_minimise_calendar restore_list 5"
  "open_then_minimise_calendar restore_wmctrl 1"
  "open_then_minimise_calendar restore_second_start 1"
)

pn_calendar_cycles() {
  for row in "${cases[@]}"; do
    read -r state way cycles <<<"$row"
    [ "$state" = "$1" ] || continue
    "$state"
    cld=$(pn_wait_window "$calendar_title") || {
      pn_fail "$state: the calendar did not open"
      kill "$PN_PROGRAM_PID"
      pn_wait_exit 5 || true
      continue
    }
    pn_check "$state: both windows are shown" both_stay
    pn_expect_geometry "$state: the main window where it was" "$PN_MAIN" "80 60 480 320"
    main_at=$(pn_outer_geometry "$PN_MAIN")
    cld_at=$(pn_outer_geometry "$cld")
    for cycle in $(seq "$cycles"); do
      what="$state, $way, cycle $cycle"
      press_minimise "$PN_MAIN"
      pn_check "$what: the main window is minimised" pn_wait_state "$PN_MAIN" Iconic
      pn_check "$what: the calendar goes with it" gone "$cld"
      "$way"
      pn_check "$what: both windows come back and stay" both_stay
      pn_expect_geometry "$what: the main window in its place" "$PN_MAIN" "$main_at"
      pn_expect_geometry "$what: the calendar in its place" "$cld" "$cld_at"
    done
    pn_shot "$state-$way"
    wmctrl -i -a "$PN_MAIN"
    pn_check "$state, $way: End and OK end the program" pn_end_with_save
  done
}
