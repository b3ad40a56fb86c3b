// The largest record through the settings file, repeated in one process:
// load against one read of the same file, save against the same bytes
// written, flushed and renamed. (pollen_start_bench measures the load once
// more, as start-up does it: once, in a fresh process.)
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench_text.h"
#include "core/settings_codec.h"
#include "core/settings_file.h"
#include "file_floors.h"
#include "paired.h"
#include "scratch_dir.h"

namespace {

struct LargestFile {
  bench::ScratchDir dir;
  core::SettingsRecord record = bench::LargestRecord();
  std::string bytes;
  std::string path = dir.file(core::kSettingsFileName);
  std::string floorPath = dir.file("floor.sav");

  LargestFile() {
    core::EncodedSettings encoded = core::EncodeSettings(record);
    if (encoded.tooLong) throw std::logic_error("the largest record does not fit the file");
    bytes = std::move(encoded.bytes);
    if (core::SaveSettings(path, record)) throw std::runtime_error("cannot write " + path);
  }
};

const LargestFile& Largest() {
  static const LargestFile file;
  return file;
}

void BM_LoadLargestRecord(benchmark::State& state) {
  const LargestFile& f = Largest();
  // The results live until the untimed cleanup: the load is measured, not the freeing.
  std::string read;
  core::SettingsRecord loaded;
  bench::MeasurePaired(
      state, {"settings load (repeated in one process)", "one read", 3.0, f.bytes.size()},
      {.run = [&] { read = bench::ReadInOneCall(f.path); }, .cleanup = [&] { read = {}; }},
      {.run = [&] { loaded = core::LoadSettings(f.path); },
       .cleanup =
           [&] {
             if (loaded != f.record)
               throw std::logic_error("LoadSettings did not read the record back");
             loaded = {};
           }});
}
BENCHMARK(BM_LoadLargestRecord)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SaveLargestRecord(benchmark::State& state) {
  const LargestFile& f = Largest();
  bench::MeasurePaired(state, {"settings save", "write+fsync+rename", 2.0, f.bytes.size()},
                       {.run = [&] { bench::WriteFlushRename(f.floorPath, f.bytes); }},
                       {.run = [&] {
                         if (core::SaveSettings(f.path, f.record))
                           throw std::runtime_error("SaveSettings failed");
                       }});
}
BENCHMARK(BM_SaveLargestRecord)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
