#include "confirm/frm_del.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "confirm/del_layout.h"
#include "core/mdl1.h"
#include "dialogs/accessible_tree.h"
#include "dialogs/keep_open_on_escape.h"
#include "dialogs/next_answer.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "main_window/recovery_record.h"

namespace {
struct ModeTexts {
  QString caption;
  QString firstLine;
};

ModeTexts TextsFor(int mode, int pageNumber) {
  switch (mode) {
    case 0:
      return {QStringLiteral("P-Note (Delete)"),
              QStringLiteral("Page.%1のテキストを削除します。").arg(pageNumber)};
    case 1:
      return {QStringLiteral("P-Note (Delete)"), QStringLiteral("全てのテキストを削除します。")};
    case 2:
      return {QStringLiteral("P-Note (Copy)"),
              QStringLiteral("Page.%1のテキストをコピーします。").arg(pageNumber)};
    case 3:
      return {QStringLiteral("P-Note (Delete)"), QStringLiteral("このテキストを削除します。")};
    case 4:
      return {QStringLiteral("P-Note (Save)"), QStringLiteral("各種の設定をセーブします。")};
    case 5:
      return {QStringLiteral("P-Note (Recover)"),
              QStringLiteral("未セーブのテキストを復元します。")};
    // Asked after OK at the exit, before a settings file that could not be
    // read, or may not be written, is replaced.
    case 6:
      return {QStringLiteral("P-Note (Replace)"),
              QStringLiteral("読めなかった設定を上書きします。")};
    case 7:
      return {QStringLiteral("P-Note (Replace)"), QStringLiteral("書込禁止の設定を上書きします。")};
    default:
      return {};
  }
}

// Mode 3 asks on behalf of the style dialog, so it stands in front of that.
QWidget* OwnerOf(Frm_Base& base, QPlainTextEdit* styleText) {
  if (styleText != nullptr) return styleText->window();
  return &base;
}
}  // namespace

Frm_Del::Frm_Del(Frm_Base& base, QPlainTextEdit* styleText)
    : QDialog(OwnerOf(base, styleText), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      main_(base),
      styleText_(styleText),
      unit_(CreateBase(this)),
      lbl1_(this, QStringLiteral("DelLbl1")),
      lbl2_(this, QStringLiteral("DelLbl2")),
      com1_(new QPushButton(QStringLiteral("OK"), this)),
      com2_(new QPushButton(QStringLiteral("Cancel"), this)),
      frame_(this) {
  setObjectName(QStringLiteral("Frm_Del"));
  PresentAccessibleWindow(this, QAccessible::Dialog);
  ApplySecondaryBackground(this);
  com1_->setObjectName(QStringLiteral("DelCom1"));
  com2_->setObjectName(QStringLiteral("DelCom2"));
  setTabOrder(com1_, com2_);
  KeepOpenOnEscape(this);
  com1_->setFocus();
  connect(com1_, &QPushButton::clicked, this, &Frm_Del::DelCom1_Click);
  connect(com2_, &QPushButton::clicked, this, &Frm_Del::DelCom2_Click);
}

Frm_Del::Answer Frm_Del::Ask(Frm_Base& base, QPlainTextEdit* styleText) {
  Frm_Del dialog(base, styleText);
  dialog.Form_Load();
  if (const auto preset = NextAnswer<Answer>::Take()) {
    dialog.Press(*preset);
  } else {
    dialog.exec();
  }
  return dialog.Pressed();
}

void Frm_Del::Form_Load() {
  const core::AppState& st = Mdl1::State();
  const ModeTexts texts = TextsFor(st.ConfirmMode, st.CurrentPage + 1);
  setWindowTitle(texts.caption);
  lbl1_.SetText(texts.firstLine);
  lbl2_.SetText(QStringLiteral("よろしいですか?"));

  const core::TwipSize unit = LayoutUnit(unit_);
  SetFixedClientSize(this, DelClientSize(unit));
  ApplyLabelFontSize(this, st.Settings.LabelFontSize);

  const DelLayout layout = LayoutDel(unit, ClientTwips(this), lbl1_.Measured(), lbl2_.Measured());
  com1_->setGeometry(PixelRect(layout.ok));
  com2_->setGeometry(PixelRect(layout.cancel));
  lbl1_.Place(layout.line1);
  lbl2_.Place(layout.line2);
  frame_.Draw(layout.frame);
  CentreOnScreen(this);
}

void Frm_Del::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // The exit's question is on the screen: the save is worked out while the
  // user reads it, in the next turn of the event loop.
  if (!painted_ && Mdl1::State().ConfirmMode == 4)
    QTimer::singleShot(0, &main_, [base = &main_] { base->PrepareExitSave(); });
  painted_ = true;
}

void Frm_Del::DelCom1_Click() {
  pressed_ = Answer::Ok;
  const core::AppState& st = Mdl1::State();
  switch (st.ConfirmMode) {
    case 0:
      main_.Txt(st.CurrentPage)->clear();
      Mdl1::RecordChanged();
      break;
    case 1:
      for (int i = 0; i < core::kPageCount; ++i) main_.Txt(i)->clear();
      Mdl1::RecordChanged();
      break;
    case 2:
      CopyWholePage();
      break;
    case 3:
      if (styleText_) styleText_->clear();
      break;
    case 4:
      // On success the program ends; on failure the main window has told the
      // user and stays open, and this dialog just closes.
      main_.SaveSettingsAndExit();
      break;
    case 5:
      main_.Recovery().TakeBack();
      break;
    default:
      break;
  }
  accept();
}

void Frm_Del::DelCom2_Click() {
  pressed_ = Answer::Cancel;
  // At the exit Cancel does not call the exit off: it ends without saving.
  if (Mdl1::State().ConfirmMode == 4) main_.EndProgram();
  // A record found at the start that the user does not want back.
  if (Mdl1::State().ConfirmMode == 5) main_.Recovery().Discard();
  reject();
}

void Frm_Del::Press(Answer answer) {
  // Through the buttons themselves, so that what a test presets goes the way
  // a click goes.
  switch (answer) {
    case Answer::Ok:
      com1_->click();
      break;
    case Answer::Cancel:
      com2_->click();
      break;
    case Answer::CloseBox:
      close();
      break;
  }
}

void Frm_Del::CopyWholePage() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  // Line feeds, as Copy puts them (the platform's clipboard turns them into
  // its own line breaks). An empty page leaves the clipboard empty.
  const QString text = main_.CurrentTxt()->toPlainText();
  if (!text.isEmpty()) clipboard->setText(text);
}
