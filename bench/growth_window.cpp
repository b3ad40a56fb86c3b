#include "growth_window.h"

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <stdexcept>
#include <utility>

#include "bench_text.h"
#include "commands/style_stamp.h"
#include "commands/text_convert.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "main_window/program_look.h"
#include "platform/program_dir.h"
#include "scratch_dir.h"

namespace bench {
namespace {

constexpr std::size_t kFullPageBytes = 65000;
constexpr std::size_t kSmallPageBytes = 4096;

struct Holder {
  // A message (a refused change, a failed write of the recovery record) must
  // not wait for a click here.
  MessageRecorder messages;
  ScratchDir dir;
  std::unique_ptr<Frm_Base> window;
};

std::unique_ptr<Holder>& Held() {
  static std::unique_ptr<Holder> held;
  return held;
}

}  // namespace

void Settle() { QCoreApplication::processEvents(); }

Frm_Base& GrowthWindow() {
  std::unique_ptr<Holder>& held = Held();
  if (held) return *held->window;
  // The program's own style, as users see it: under Qt's default style a line
  // that widens the page repaints the whole box, which the program never does.
  ApplyProgramLook(false);
  held = std::make_unique<Holder>();
  platform::SetProgramDirForTest(held->dir.withSeparator());
  held->window = std::make_unique<Frm_Base>();
  Frm_Base& w = *held->window;
  if (!w.Form_Load()) throw std::runtime_error("the growth window did not start");
  w.ShowAsStarted();
  Settle();
  const std::pair<PagePair, std::size_t> filled[] = {{kFullPages, kFullPageBytes},
                                                     {kSmallPages, kSmallPageBytes}};
  for (const auto& [pages, bytes] : filled) {
    for (int page : {pages.first, pages.second}) {
      PageBox* box = w.Txt(page);
      box->SetFileText(commands::FromU16(MixedText(bytes, static_cast<unsigned>(page))));
      // The caret in the middle of the page, where a stamp is typed.
      QTextCursor cursor = box->textCursor();
      cursor.setPosition(box->document()->characterCount() / 2);
      box->setTextCursor(cursor);
    }
  }
  w.ShowPage(kFullPages.first);
  Settle();
  PageBox& full = *w.Txt(kFullPages.first);
  const int before = full.document()->characterCount();
  commands::InsertStamp(full, kGrowthStamp);
  const bool wentIn = full.document()->characterCount() > before;
  full.undo();
  Settle();
  if (!wentIn || full.document()->characterCount() != before)
    throw std::runtime_error(
        "a stamp does not go into the growth window's full page and out again");
  return w;
}

void ReleaseGrowthWindow() {
  Held().reset();
  platform::SetProgramDirForTest(std::nullopt);
}

}  // namespace bench
