# Minimise and restore cycles with the calendar open: open at start.
pn_begin cycles_start
. "$PN_ROOT/tests/desktop/calendar_cycles.sh"
pn_calendar_cycles open_at_start
