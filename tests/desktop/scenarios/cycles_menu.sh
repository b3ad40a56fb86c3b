# Minimise and restore cycles with the calendar open: open from menu.
pn_begin cycles_menu
. "$PN_ROOT/tests/desktop/calendar_cycles.sh"
pn_calendar_cycles open_from_menu
