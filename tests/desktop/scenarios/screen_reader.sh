# The program as a screen reader reads it, through AT-SPI (at-spi2-core in a
# D-Bus session of the scenario's own, read with python3-pyatspi): every
# window of ours is a frame or a dialog named by its title and reads exactly
# its table of (role, name) rows, no text twice; the page's text is read
# through the Text interface; a button's action steps a page; the calendar's
# actions insert every day of the month shown and choose every format.
. "$PN_ROOT/tests/desktop/atspi_lib.sh"
pn_begin screen_reader
pn_atspi_start

# Opens a window through a pop-up menu: KEY opens the menu, MOVES reach the item.
open_window() {
  local title=$1 key=$2
  shift 2
  pn_key "$key"
  pn_wait_popup >/dev/null || return 1
  pn_key "$@"
  pn_wait_window "$title" >/dev/null
}
# The rows every window of ours shares: its OK and Cancel.
ok_cancel=$'push button\tOK\npush button\tCancel'
# The eight list items of a style or stamp list, captions empty at a first start.
empty_items=$(for _ in 1 2 3 4 5 6 7 8; do printf 'list item\t\n'; done)

pn_start
pn_wait_state "$PN_MAIN" Normal
main='Pollen-Note (Page.1/20)'
pn_check "the main window reads its page box and its nine buttons" pn_atspi_check "$main" <<'E2'
text	Page.1/20
push button	5ﾍﾟｰｼﾞ戻す (F1)
push button	1ﾍﾟｰｼﾞ戻す (F2)
push button	1ﾍﾟｰｼﾞ送る (F3)
push button	5ﾍﾟｰｼﾞ送る (F4)
push button	時間 (F5)
push button	出入力 (F6)
push button	編集 (F7)
push button	削除 (F8)
push button	ﾒｲﾝ (Esc)
E2

# The page's text and caret, read through the Text interface.
xdotool type --delay 50 'memo'
read_page() { pn_atspi text "$1" "$2" | tr '\n' '|'; }
pn_expect_eq "the page's text and caret are read" "caret 4|memo|" "$(read_page "$main" Page.1/20)"

# A button's press action steps a page, as a click does.
pn_atspi act "$main" 'push button' '1ﾍﾟｰｼﾞ送る (F3)' >/dev/null
main2='Pollen-Note (Page.2/20)'
pn_check "the forward button's action shows page 2" pn_wait_window "$main2"
pn_expect_eq "the frame is named by the page shown, and so is the page box" "caret 0||" \
  "$(read_page "$main2" Page.2/20)"

# The calendar: today's month; cells before the 1st and after the last day
# read as empty labels, each day as a button named by its date.
open_window "$(date +%Y)年 $(date +%-m)月" F6 c || pn_fail "the calendar did not open"
cld="$(date +%Y)年 $(date +%-m)月"
year=$(date +%Y) month=$(date +%-m)
first=$(date -d "$(date +%Y-%m-01)" +%w)
days=$(date -d "$(date +%Y-%m-01) +1 month -1 day" +%-d)
cells=$(
  for d in SUN MON TUE WED THU FRI SAT; do printf 'label\t%s\n' "$d"; done
  for ((i = 0; i < 37; i++)); do
    d=$((i - first + 1))
    if [ "$d" -ge 1 ] && [ "$d" -le "$days" ]; then
      printf 'push button\t%s年%s月%s日\n' "$year" "$month" "$d"
    else
      printf 'label\t\n'
    fi
  done
  printf 'push button\t%s\n' 先月 来月 昨年 来年
  printf 'radio button\tStyle(%s)\n' 1 2 3
)
pn_check "the calendar reads its headings, days, buttons and formats" pn_atspi_check "$cld" <<<"$cells"
states() { pn_atspi states "$cld" "$@" | tr '\n' '|'; }
today_said() { states 'push button' "$year年$month月$(date +%-d)日" | grep -q '|description 今日|$'; }
checked() { states 'radio button' "Style($1)" | grep -qw checked; }
unchecked() { ! checked "$1"; }
pn_check "today's cell says so" today_said

# Every day of the month inserted through its action, in format 1.
pn_expect_eq "every day's press action, and the four buttons'" "$((days + 4))" \
  "$(pn_atspi act-all "$cld" 'push button' | tail -n 1)"
expected=$(for ((d = 1; d <= days; d++)); do printf '%s年%s月%s日' "$year" "$month" "$d"; done)
# The four navigation buttons were pressed too: back a month and forth again,
# back a year and forth again, so the month shown is today's again.
pn_expect_eq "every day went in once, in order" "caret ${#expected}|$expected|" \
  "$(read_page "$main2" Page.2/20)"
pn_check "the month shown is today's again" pn_atspi has "$cld" "$year年$month月1日"

# Every format chosen through its radio button's action.
for n in 3 2 1; do
  pn_atspi act "$cld" 'radio button' "Style($n)" >/dev/null
  case $n in
    1) title="$year年 $month月" ;;
    2) title="$year/$month" ;;
    3) title="$month/$year" ;;
  esac
  pn_check "Style($n)'s action retitles the calendar to $title" pn_wait_window "$title"
  cld=$title
  pn_check "and checks Style($n)" checked "$n"
  for other in 1 2 3; do
    [ "$other" = "$n" ] && continue
    pn_check "and not Style($other)" unchecked "$other"
  done
done
pn_atspi act "$cld" 'radio button' 'Style(2)' >/dev/null
pn_wait_window "$year/$month" >/dev/null
cld="$year/$month"
pn_atspi act "$cld" 'push button' "$year年$month月1日" >/dev/null
pn_expect_eq "a day pressed in format 2 goes in as $year/$month/1" \
  "caret $((${#expected} + ${#year} + ${#month} + 3))|$expected$year/$month/1|" "$(read_page "$main2" Page.2/20)"

# The dialogs of ours, each read whole.
open_window 'Style (Custom)' F6 Down Right Up Return || pn_fail "the style dialog did not open"
pn_check "the style dialog reads its list, fields and buttons by their labels" \
  pn_atspi_check 'Style (Custom)' <<E2
list	Styles
$empty_items
combo box	Caption:
text	Caption:
label	Caption:
label	Text:
text	Text:
push button	ﾃｷｽﾄ入力
push button	削除
$ok_cancel
E2
pn_key Escape
pn_wait_gone 'Style (Custom)'

open_window 'Stamp (Custom)' F6 Down Down Right Up Return || pn_fail "the stamp dialog did not open"
pn_check "the stamp dialog reads its list and field by their labels" \
  pn_atspi_check 'Stamp (Custom)' <<E2
list	Stamps
$empty_items
combo box	Caption:
text	Caption:
label	Caption:
$ok_cancel
E2
pn_key Escape
pn_wait_gone 'Stamp (Custom)'

open_window 'Label (Custom)' Escape Down Right Down Return || pn_fail "the label size dialog did not open"
pn_check "the label size dialog names its field by its label, not by its value" \
  pn_atspi_check 'Label (Custom)' <<E2
label	Label Size:
combo box	Label Size:
text	Label Size:
$ok_cancel
E2
pn_key Escape
pn_wait_gone 'Label (Custom)'

open_window 'P-Note (Version)' Escape a || pn_fail "the version dialog did not open"
pn_check "the version dialog reads its three lines and OK" pn_atspi_check 'P-Note (Version)' <<'E2'
label	Pollen-Note Ver0.14
label	Copyright (C) 2026 G_MOSS
label	Produce by G_MOSS
push button	OK
E2
pn_key Return
pn_wait_gone 'P-Note (Version)'

open_window 'P-Note (Save)' Escape x || pn_fail "the save question did not open"
pn_check "the save question reads its question, OK and Cancel" pn_atspi_check 'P-Note (Save)' <<E2
label	各種の設定をセーブします。
label	よろしいですか?
$ok_cancel
E2
pn_atspi act 'P-Note (Save)' 'push button' Cancel >/dev/null
pn_check "Cancel through its action ends the program" pn_wait_exit 5
