/*
 * Builds memo text of an exact encoded length by adding whole lines from a fixed cycle while they
 * fit, then padding with single-byte letters and checking the result by encoding it. The record
 * builder calls this once per text with a seed that runs on, so neighbouring texts start at
 * different lines.
 */
#include "bench_text.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "core/settings_codec.h"
#include "platform/cp932.h"

namespace bench {
namespace {

// What a memo page holds: dates, notes, a list, a little English.
constexpr std::array<std::u16string_view, 8> kLines = {
    u"2024年5月1日(水) 会議メモ: 花粉の飛散量は多め。\r\n",
    u"・予定 10:30 打ち合わせ (Room B-12)、資料は ﾌｧｲﾙ 共有で。\r\n",
    u"TODO: send the weekly report to the team before Friday.\r\n",
    u"電話番号 03-1234-5678 ／ 担当：山田さん ①②③\r\n",
    u"買い物リスト: 牛乳、卵、パン、りんご ×3 ～ 500円まで\r\n",
    u"\r\n",
    u"Note #42: the build passed; 次回はテストを追加する。\r\n",
    u"ｱｲｳｴｵ ｶｷｸｹｺ - half-width kana, 全角ＡＢＣ、記号【重要】\r\n",
};

// Fills the last bytes with ASCII letters, one byte each.
constexpr std::u16string_view kFiller = u"abcdefghijklmnopqrstuvwxyz";

}  // namespace

std::u16string MixedText(std::size_t cp932Bytes, unsigned seed) {
  std::array<std::size_t, kLines.size()> lengths{};
  for (std::size_t i = 0; i < kLines.size(); ++i) lengths[i] = platform::Cp932Length(kLines[i]);

  std::u16string text;
  text.reserve(cp932Bytes);
  std::size_t bytes = 0;
  // The loop ends at the first line that does not fit, even if a shorter one follows. With 10
  // bytes and seed 5, the bare line break takes 2, the next line is too long, and the letters a to
  // h fill the other 8.
  for (std::size_t i = seed;; ++i) {
    const std::size_t line = i % kLines.size();
    if (bytes + lengths[line] > cp932Bytes) break;
    text += kLines[line];
    bytes += lengths[line];
  }
  for (std::size_t i = 0; bytes < cp932Bytes; ++i, ++bytes) text += kFiller[i % kFiller.size()];

  // Every character must have a code page 932 form, or the sizes are wrong.
  const bool exact = platform::Cp932Length(text) == cp932Bytes &&
                     platform::EncodeCp932(text).find('?') == std::string::npos;
  // The search for a question mark relies on kLines holding none: adding one there would make good
  // text fail here.
  if (!exact) throw std::logic_error("bench::MixedText: a line has no exact code page 932 form");
  return text;
}

core::SettingsRecord LargestRecord() {
  core::SettingsRecord r;
  r.BaseLeft = 1200;
  r.BaseTop = 900;
  r.BaseWidth = 7200;
  r.BaseHeight = 4800;
  r.ScreenWidth = 12000;
  r.ScreenHeight = 9000;
  r.CldFormat = 1;
  r.TextFontName = u"Terminal";
  r.TextFontSize = 13;
  r.LabelFontSize = 9;
  unsigned seed = 0;
  // The seed is shared by the four calls below. It counts modulo the eight lines, so seeds 0 and 8
  // give equal texts.
  const auto fill = [&seed](auto& texts) {
    for (std::u16string& t : texts) t = MixedText(core::kMaxTextBytes, seed++);
  };
  fill(r.PageText);
  fill(r.StyleCaption);
  fill(r.StyleText);
  fill(r.StampText);
  return r;
}

}  // namespace bench
