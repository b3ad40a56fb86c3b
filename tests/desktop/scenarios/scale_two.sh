# The windows' places at QT_SCALE_FACTOR=2, to the screen's pixel, on a
# screen of 1920 x 1080 (960 x 540 of the program's pixels: the style
# dialog's first opening fits on it).
PN_SCREEN_W=1920 PN_SCREEN_H=1080
pn_begin scale_two
. "$PN_ROOT/tests/desktop/scale_places.sh"
pn_scale_places 2
