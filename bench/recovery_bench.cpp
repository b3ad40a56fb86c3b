// The recovery record must not slow typing: a keystroke into a page just
// under the longest a page may be while the record is encoded and written on
// its worker thread, against the same keystroke with no write under way. As a
// report, the part of a write that runs on the user-interface thread (the
// copy of the pages, once per write, after a change of that page) against the
// keystroke.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>

#include "bench_text.h"
#include "core/mdl1.h"
#include "core/settings_codec.h"
#include "growth_window.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "main_window/recovery_record.h"
#include "paired.h"

namespace {

// The page typed into: a little room left under the page's limit, for the
// keys the measurements type (each is undone again).
constexpr int kFullPage = 6;

// The record written in the measurements: besides the pages, eight style
// texts at the file's limit, so that a write takes longer than a keystroke.
Frm_Base& RecoveryWindow() {
  Frm_Base& w = bench::GrowthWindow();
  static const bool filled = [&w] {
    core::SettingsRecord& rec = Mdl1::State().Settings;
    for (std::size_t i = 0; i < rec.StyleText.size(); ++i)
      rec.StyleText[i] = bench::MixedText(65535, static_cast<unsigned>(i));
    const std::u16string page = bench::MixedText(core::kMaxTextBytes - 64, 7);
    w.Txt(kFullPage)->SetFileText(QString::fromStdU16String(page));
    w.Txt(kFullPage)->moveCursor(QTextCursor::End);
    return true;
  }();
  (void)filled;
  return w;
}

void TypeKey(PageBox& box) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(&box, &press);
  QApplication::sendEvent(&box, &release);
}

// A keystroke into the full page; `writing`: with a write of the whole
// record under way on the worker thread.
bench::Side Keystroke(Frm_Base& w, bool writing) {
  const int page = kFullPage;
  return {.prepare =
              [&w, page, writing] {
                w.ShowPage(page);
                w.Recovery().WaitForWrite();
                bench::Settle();
                if (writing) {
                  Mdl1::RecordChanged();
                  w.Recovery().WriteNow();
                }
              },
          .run =
              [&w, page] {
                TypeKey(*w.Txt(page));
                bench::Settle();
              },
          .cleanup =
              [&w, page] {
                w.Recovery().WaitForWrite();
                w.Txt(page)->undo();
                bench::Settle();
              }};
}

// What the user-interface thread does for one write after the full page
// changed: copy the pages and hand them to the worker.
bench::Side CopyForWrite(Frm_Base& w) {
  const int page = kFullPage;
  return {.prepare =
              [&w, page] {
                w.ShowPage(page);
                w.Recovery().WaitForWrite();
                TypeKey(*w.Txt(page));
                bench::Settle();
              },
          .run = [&w] { w.Recovery().WriteNow(); },
          .cleanup =
              [&w, page] {
                w.Recovery().WaitForWrite();
                w.Txt(page)->undo();
                bench::Settle();
              }};
}

void BM_KeystrokeWhileRecording(benchmark::State& state) {
  Frm_Base& w = RecoveryWindow();
  bench::MeasurePaired(state,
                       {"keystroke into a full page while the recovery record is written",
                        "no write under way", 1.5},
                       Keystroke(w, false), Keystroke(w, true));
}
BENCHMARK(BM_KeystrokeWhileRecording)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_RecoveryCopy(benchmark::State& state) {
  Frm_Base& w = RecoveryWindow();
  bench::MeasurePaired(state,
                       {"recovery copy after a change of a full page", "keystroke into it", 0.0},
                       Keystroke(w, false), CopyForWrite(w));
}
BENCHMARK(BM_RecoveryCopy)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
