# Qt's own texts follow the language of the session, ours never do: started
# with LANG=ja_JP.UTF-8 the page's right-button menu, the file dialog and the
# font dialog speak Japanese, with LANG=C English, read through AT-SPI (see
# atspi_lib.sh); the main window, the five menus, the file dialog's title and
# filter, the label size dialog and its note and the save question read the
# same in both.
. "$PN_ROOT/tests/desktop/atspi_lib.sh"
pn_begin qt_language
pn_atspi_start

# The five menus of ours as a reader meets them: opened by their keys, the
# first item focused.
menu_of() {
  local key=$1
  pn_key "$key"
  pn_wait_popup >/dev/null && pn_key Down
}

# session LANG: starts the program in LANG and writes what Qt's dialogs and
# menu say into $PN_DIR/qt-LANG, what ours say into $PN_DIR/ours-LANG; ends
# through the save question's Cancel.
session() {
  local lang=$1 qt="$PN_DIR/qt-$1" ours="$PN_DIR/ours-$1"
  : >"$qt"
  : >"$ours"
  LANG=$lang pn_launch
  pn_wait_main
  pn_wait_state "$PN_MAIN" Normal
  pn_atspi rows "$PN_MAIN_TITLE" >>"$ours"

  read -r gx gy _ _ <<<"$(pn_outer_geometry "$PN_MAIN")"
  page_menu() { pn_click $((gx + 100)) $((gy + 120)) 3 && pn_wait_popup >/dev/null && pn_key Down; }
  pn_check "$lang: the page's right-button menu is read" pn_atspi_menu "$PN_DIR/page-menu" page_menu
  cat "$PN_DIR/page-menu" >>"$qt"
  pn_key Escape
  pn_wait_gone_popup

  local key
  for key in F5 F6 F7 F8 Escape; do
    pn_check "$lang: the menu of $key is read" pn_atspi_menu "$PN_DIR/menu" menu_of "$key"
    cat "$PN_DIR/menu" >>"$ours"
    pn_key Escape
    pn_wait_gone_popup
  done

  # Text > Input (Text): our title and filter in Qt's file dialog.
  pn_key F6
  pn_wait_popup >/dev/null
  pn_key Down Down Down Return
  if pn_wait_window 'Input (Text)' >/dev/null; then
    pn_atspi rows 'Input (Text)' | grep -E 'ﾃｷｽﾄ' >>"$ours" || true
    pn_atspi rows 'Input (Text)' | grep -vE 'ﾃｷｽﾄ|^list item|/|^(text|label)	$' >>"$qt" || true
    pn_key Escape
    pn_wait_gone 'Input (Text)'
  else
    pn_fail "$lang: the file dialog did not open"
  fi

  # File > Font > Font (Custom): Qt's font dialog, title and all.
  pn_key Escape
  pn_wait_popup >/dev/null
  pn_key Down Right Return
  local font_title='Select Font'
  [ "$lang" = C ] || font_title='フォントの選択'
  # Its first opening reads every font of the machine: it may take a while.
  # Found by the reader: the window manager's search does not match a
  # Japanese title in a Japanese session.
  local rows="" _
  for _ in 1 2 3; do rows=$(pn_atspi rows "$font_title" 2>/dev/null) && break; done
  if [ -n "$rows" ]; then
    echo "title	$font_title" >>"$qt"
    grep -vE '^(text|list|list item|label|combo box)	[^()]*$' <<<"$rows" >>"$qt" || true
    pn_key Escape
    for _ in 1 2 3; do pn_atspi has "$PN_MAIN_TITLE" Page.1/20 2>/dev/null && break; done
    sleep 0.5
  else
    pn_fail "$lang: the font dialog did not open as '$font_title'"
  fi

  # The label size note: a message box of ours, which Qt would give its own
  # OK. It comes when the size changes while the calendar is open.
  pn_key F6
  pn_wait_popup >/dev/null
  pn_key c
  # Found by the reader, as the font dialog is.
  pn_atspi rows "$(date +%Y)年 $(date +%-m)月" >/dev/null || pn_fail "$lang: the calendar did not open"
  pn_key Escape
  pn_wait_popup >/dev/null
  pn_key Down Right Down Return
  if pn_wait_window 'Label (Custom)' >/dev/null; then
    pn_atspi rows 'Label (Custom)' >>"$ours"
    pn_key 1 2 Return
    # The note has no title of its own: a reader names it by its message.
    local note=$'Labelのｻｲｽﾞが変更されました。\nｶﾚﾝﾀﾞｰのﾌｫｰﾑをいったん終了し、再び表示して下さい。'
    if rows=$(pn_atspi rows "$note"); then
      printf '%s\n' "$rows" >>"$ours"
      pn_atspi act "$note" 'push button' OK >/dev/null
    else
      pn_fail "$lang: the label size note was not read"
    fi
    pn_wait_gone 'Label (Custom)'
  else
    pn_fail "$lang: the label size dialog did not open"
  fi

  pn_key Escape
  pn_wait_popup >/dev/null
  pn_key x
  if pn_wait_window 'P-Note (Save)' >/dev/null; then
    pn_atspi rows 'P-Note (Save)' >>"$ours"
    pn_atspi act 'P-Note (Save)' 'push button' Cancel >/dev/null
  else
    pn_fail "$lang: the save question did not open"
  fi
  pn_check "$lang: Cancel ends the program" pn_wait_exit 5
}

pn_wait_gone_popup() {
  local _
  for _ in $(seq 30); do [ -z "$(pn_popups)" ] && return 0; sleep 0.1; done
}

# has FILE TEXT...: FILE holds a line with each TEXT.
has() {
  local file=$1 text
  shift
  for text in "$@"; do grep -qF -- "$text" "$file" || { echo "no '$text' in $file" >&2; return 1; }; done
}

session ja_JP.UTF-8
session C

pn_check "Japanese: the page's menu reads 元に戻す, 切り取り, 貼り付け, すべてを選択" \
  has "$PN_DIR/qt-ja_JP.UTF-8" 元に戻す 切り取り 貼り付け すべてを選択
pn_check "Japanese: the file dialog reads ファイル名, 開く, キャンセル" \
  has "$PN_DIR/qt-ja_JP.UTF-8" ファイル名 開く キャンセル
pn_check "Japanese: the font dialog reads サイズ and サンプル" \
  has "$PN_DIR/qt-ja_JP.UTF-8" サイズ サンプル
pn_check "English: the page's menu reads Undo, Cut, Paste, Select All" \
  has "$PN_DIR/qt-C" Undo Cut Paste 'Select All'
pn_check "English: the file dialog reads File name, Open, Cancel" \
  has "$PN_DIR/qt-C" 'File name' Open Cancel
pn_check "English: the font dialog reads Size and Sample" has "$PN_DIR/qt-C" Size Sample
pn_check "every text of ours reads the same in both languages" \
  cmp "$PN_DIR/ours-ja_JP.UTF-8" "$PN_DIR/ours-C"
pn_check "and as the program gives it" has "$PN_DIR/ours-C" \
  'push button	5ﾍﾟｰｼﾞ戻す (F1)' 'YY年MM月DD日' 'HH:MM.SS(AM/PM)' 'Calendar(C)' 'Cut(T)' \
  'All Copy(A)' 'Delete (This Page)' 'Delete (All Page)' 'Font' 'Win Start' 'Version(A)' 'End(X)' \
  'ﾃｷｽﾄ文書(*.TXT)' 'label	各種の設定をセーブします。' 'push button	OK' 'push button	Cancel' \
  'combo box	Label Size:' 'label	Labelのｻｲｽﾞが変更されました。' 'ｶﾚﾝﾀﾞｰのﾌｫｰﾑをいったん終了し、再び表示して下さい。'
