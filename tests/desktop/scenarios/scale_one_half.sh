# The windows' places at QT_SCALE_FACTOR=1.5, to the screen's pixel, on a
# screen of 1920 x 1080 (1280 x 720 of the program's pixels, whole numbers of
# both).
PN_SCREEN_W=1920 PN_SCREEN_H=1080
pn_begin scale_one_half
. "$PN_ROOT/tests/desktop/scale_places.sh"
pn_scale_places 1.5
