# The windows' places at QT_SCALE_FACTOR=1.5, to the screen's pixel.
pn_begin scale_one_half
. "$PN_ROOT/tests/desktop/scale_places.sh"
pn_scale_places 1.5
