# Minimise and restore cycles with the calendar open: open then minimise calendar.
pn_begin cycles_cld_min
. "$PN_ROOT/tests/desktop/calendar_cycles.sh"
pn_calendar_cycles open_then_minimise_calendar
