# The windows' places at QT_SCALE_FACTOR=2, to the screen's pixel.
pn_begin scale_two
. "$PN_ROOT/tests/desktop/scale_places.sh"
pn_scale_places 2
