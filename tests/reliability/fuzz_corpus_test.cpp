// The fuzz targets' properties over their seed corpora and over every input a
// fuzzer has found (kept beside the seeds in tests/data/fuzz/<target>/), so
// the normal suite catches again whatever fuzzing once caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../../fuzz/fuzz_checks.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct CorpusCase {
  const char* name;
  const char* target;
  fuzz::Failure (*check)(std::string_view bytes);
  const char* alsoSettingsFiles;  // a folder whose *.sav files join the corpus, or null
};

void PrintTo(const CorpusCase& c, std::ostream* os) { *os << c.name; }

fuzz::Failure CheckEncode(std::string_view bytes) {
  return fuzz::CheckCp932Encode(fuzz::UnitsFromBytes(bytes));
}

std::vector<fs::path> CorpusFiles(const CorpusCase& c) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(PN_TEST_DATA_DIR) / "fuzz" / c.target))
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
      files.push_back(entry.path());
  if (c.alsoSettingsFiles)
    for (const auto& entry : fs::directory_iterator(c.alsoSettingsFiles))
      if (entry.path().extension() == ".sav") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzCorpusTest : public testing::TestWithParam<CorpusCase> {};

TEST_P(FuzzCorpusTest, EveryInputKeepsTheProperties) {
  const std::vector<fs::path> files = CorpusFiles(GetParam());
  ASSERT_FALSE(files.empty()) << "no corpus for " << GetParam().target;
  for (const fs::path& file : files) {
    const fuzz::Failure failure = GetParam().check(ReadFileBytes(file.string()));
    EXPECT_FALSE(failure) << file.filename() << ": " << *failure;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzCorpusTest,
    testing::Values(CorpusCase{"SettingsReader", "settings_reader", fuzz::CheckSettingsReader,
                               PN_TEST_DATA_DIR},
                    CorpusCase{"Cp932Decode", "cp932_decode", fuzz::CheckCp932Decode, nullptr},
                    CorpusCase{"Cp932Encode", "cp932_encode", CheckEncode, nullptr}),
    [](const testing::TestParamInfo<CorpusCase>& info) { return std::string(info.param.name); });

}  // namespace
