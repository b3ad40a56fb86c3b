# Minimise and restore cycles with the calendar open: open after minimised start.
pn_begin cycles_min_start
. "$PN_ROOT/tests/desktop/calendar_cycles.sh"
pn_calendar_cycles open_after_minimised_start
