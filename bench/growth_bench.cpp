// Costs that must not grow with the page: typing a stamp into a full page
// (65000 bytes) and switching between full pages, against the same on empty
// pages. Each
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
                commands::InsertStamp(*w.Txt(page), bench::kGrowthStamp);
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
void BM_StampIntoFullPage(benchmark::State& state, bench::PagePair floor, const char* floorName,
                          double limit) {
  Frm_Base& w = bench::GrowthWindow();
  bench::MeasurePaired(state, {"stamp into a full page", floorName, limit},
                       StampInto(w, floor.first), StampInto(w, bench::kFullPages.first));
}
BENCHMARK_CAPTURE(BM_StampIntoFullPage, vs_empty, bench::kEmptyPages, "empty page", 2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_StampIntoFullPage, vs_4kb, bench::kSmallPages, "4 KB page", 0.0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

void BM_SwitchFullPages(benchmark::State& state, bench::PagePair floor, const char* floorName,
                        double limit) {
  Frm_Base& w = bench::GrowthWindow();
  bench::MeasurePaired(state, {"switch between full pages", floorName, limit},
                       SwitchBetween(w, floor), SwitchBetween(w, bench::kFullPages));
}
BENCHMARK_CAPTURE(BM_SwitchFullPages, vs_empty, bench::kEmptyPages, "empty pages", 2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);
BENCHMARK_CAPTURE(BM_SwitchFullPages, vs_4kb, bench::kSmallPages, "4 KB pages", 0.0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

}  // namespace
