// Costs that must not grow with the page: typing a stamp into a page of 1 MB
// and switching between pages of 1 MB, against the same on empty pages. Each
// run includes the painting that follows it. The same against 4 KB pages
// separates the cost of the page's size from that of drawing a box full of
// text, which an empty page does not have.
#include <benchmark/benchmark.h>

#include <QString>

#include "commands/style_stamp.h"
#include "growth_window.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "paired.h"

namespace {

const QString kStamp = QStringLiteral("済 2024/05/01 確認OK");

// Types the stamp into `page` while it is the page shown; the cleanup takes
// it out again so that every run starts from the same page.
bench::Side StampInto(Frm_Base& w, int page) {
  return {.prepare =
              [&w, page] {
                w.ShowPage(page);
                bench::Settle();
              },
          .run =
              [&w, page] {
                commands::InsertStamp(*w.Txt(page), kStamp);
                bench::Settle();
              },
          .cleanup =
              [&w, page] {
                w.Txt(page)->undo();
                bench::Settle();
              }};
}

// From the first page of the pair to the second and back.
bench::Side SwitchBetween(Frm_Base& w, bench::PagePair pages) {
  return {.prepare =
              [&w, pages] {
                w.ShowPage(pages.first);
                bench::Settle();
              },
          .run =
              [&w, pages] {
                w.ShowPage(pages.second);
                bench::Settle();
                w.ShowPage(pages.first);
                bench::Settle();
              },
          .cleanup = [] {}};
}

// limit 0: a report beside the target, not a target of its own.
void BM_StampIntoBigPage(benchmark::State& state, bench::PagePair floor, const char* floorName,
                         double limit) {
  Frm_Base& w = bench::GrowthWindow();
  bench::MeasurePaired(state, {"stamp into a 1 MB page", floorName, limit},
                       StampInto(w, floor.first), StampInto(w, bench::kBigPages.first));
}
BENCHMARK_CAPTURE(BM_StampIntoBigPage, vs_empty, bench::kEmptyPages, "empty page", 2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_StampIntoBigPage, vs_4kb, bench::kSmallPages, "4 KB page", 0.0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

void BM_SwitchBigPages(benchmark::State& state, bench::PagePair floor, const char* floorName,
                       double limit) {
  Frm_Base& w = bench::GrowthWindow();
  bench::MeasurePaired(state, {"switch between 1 MB pages", floorName, limit},
                       SwitchBetween(w, floor), SwitchBetween(w, bench::kBigPages));
}
BENCHMARK_CAPTURE(BM_SwitchBigPages, vs_empty, bench::kEmptyPages, "empty pages", 2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SwitchBigPages, vs_4kb, bench::kSmallPages, "4 KB pages", 0.0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

}  // namespace
