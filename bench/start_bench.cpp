// Start-up, memory at the first show and the settings load in a fresh
// process, measured from outside. The probes take turns, N runs each, the
// order rotating every round:
//   bare Qt            an empty 480 x 320 window (the floor of start-up)
//   bare Qt + label    the same with one text label (fonts set up)
//   no settings file   the program's start-up with its file absent
//   largest record     the program's start-up with the largest record
//   read / load        one read of the largest file, or LoadSettings of it
// A start-up time runs from just before the process is spawned to the moment
// the probe reports its first show; a load time is the probe's own clock
// around the one step. The summary compares medians.
//
//   pollen_start_bench [RUNS]    (31 when not given)
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_text.h"
#include "core/settings_file.h"
#include "scratch_dir.h"

extern char** environ;

namespace {

struct Sample {
  double seconds = 0;
  double rssMb = 0;
  long long pageChars = -1;
};

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the program with its standard output on a pipe and returns what it
// wrote, with the spawn time; nothing when it could not run or failed.
std::optional<std::pair<std::string, long long>> Spawn(const std::vector<std::string>& command) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  std::vector<std::string> words = command;
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const long long start = MonotonicNanoseconds();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  std::string out;
  if (spawned == 0) {
    char buf[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
      out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return std::make_pair(out, start);
}

// The probe's line: "key=value" fields.
std::optional<Sample> Parse(const std::string& out, long long start) {
  long long shown = 0, elapsed = 0, rssKb = 0;
  Sample s;
  std::istringstream line(out);
  for (std::string field; line >> field;) {
    const auto eq = field.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = field.substr(0, eq);
    const long long value = std::stoll(field.substr(eq + 1));
    if (key == "shown_ns") shown = value;
    if (key == "elapsed_ns") elapsed = value;
    if (key == "rss_kb") rssKb = value;
    if (key == "page_chars") s.pageChars = value;
  }
  if (elapsed > 0)
    s.seconds = static_cast<double>(elapsed) / 1e9;
  else if (shown > start)
    s.seconds = static_cast<double>(shown - start) / 1e9;
  else
    return std::nullopt;
  s.rssMb = static_cast<double>(rssKb) / 1024.0;
  return s;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Probe {
  std::string name;
  std::vector<std::string> command;
  std::string removeBefore;  // a file to delete before each run, or empty
  std::vector<Sample> samples;

  bool Run(bool keep) {
    if (!removeBefore.empty()) std::filesystem::remove(removeBefore);
    const auto out = Spawn(command);
    const std::optional<Sample> s = out ? Parse(out->first, out->second) : std::nullopt;
    if (!s) {
      std::fprintf(stderr, "probe '%s' (%s) failed\n", name.c_str(), command[0].c_str());
      return false;
    }
    if (keep) samples.push_back(*s);
    return true;
  }
  double Seconds() const {
    std::vector<double> v;
    for (const Sample& s : samples) v.push_back(s.seconds);
    return Median(v);
  }
  double RssMb() const {
    std::vector<double> v;
    for (const Sample& s : samples) v.push_back(s.rssMb);
    return Median(v);
  }
};

void PrintTarget(const char* name, double ratio, double limit) {
  std::printf("target %s: ratio %.2f (limit %g) %s\n", name, ratio, limit,
              ratio <= limit ? "PASS" : "MISS");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

  bench::ScratchDir scratch;
  // Outside a desktop session Qt wants a private runtime folder; the program
  // also keeps its single-copy lock there.
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
    const std::filesystem::path runtime = scratch.path() / "runtime";
    std::filesystem::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  const std::filesystem::path absentDir = scratch.path() / "absent";
  const std::filesystem::path largestDir = scratch.path() / "largest";
  std::filesystem::create_directory(absentDir);
  std::filesystem::create_directory(largestDir);
  const std::string largestFile = (largestDir / core::kSettingsFileName).string();
  if (const auto error = core::SaveSettings(largestFile, bench::LargestRecord())) {
    std::fprintf(stderr, "%s\n", error->reason.c_str());
    return 1;
  }

  std::vector<Probe> probes{
      {"bare Qt", {PN_BARE_PROBE}, {}, {}},
      {"bare Qt + label", {PN_BARE_PROBE, "label"}, {}, {}},
      {"no settings file",
       {PN_START_PROBE, absentDir.string() + "/"},
       (absentDir / core::kSettingsFileName).string(),
       {}},
      {"largest record", {PN_START_PROBE, largestDir.string() + "/"}, {}, {}},
      {"read in one call", {PN_LOAD_PROBE, "read", largestFile}, {}, {}},
      {"LoadSettings", {PN_LOAD_PROBE, "load", largestFile}, {}, {}},
  };
  const Probe& bare = probes[0];
  const Probe& labelled = probes[1];
  const Probe& absent = probes[2];
  const Probe& largest = probes[3];
  const Probe& read = probes[4];
  const Probe& load = probes[5];

  // One run each first, so that every program starts from a warm disk cache.
  for (Probe& p : probes)
    if (!p.Run(false)) return 1;
  for (int round = 0; round < runs; ++round)
    for (std::size_t k = 0; k < probes.size(); ++k)
      if (!probes[(k + static_cast<std::size_t>(round)) % probes.size()].Run(true)) return 1;

  // A start-up that shows pages without the record's text measured nothing.
  if (absent.samples.front().pageChars != 0 || largest.samples.front().pageChars <= 0) {
    std::fprintf(stderr, "the start-up probe did not load what it was given\n");
    return 1;
  }

  std::printf("medians of %d runs each (QT_QPA_PLATFORM=offscreen):\n", runs);
  for (std::size_t k = 0; k < 4; ++k)
    std::printf("  start-up, %-17s %8.2f ms   VmRSS at first show %6.1f MB\n",
                probes[k].name.c_str(), probes[k].Seconds() * 1e3, probes[k].RssMb());
  for (std::size_t k = 4; k < probes.size(); ++k)
    std::printf("  fresh process, %-17s %8.2f ms\n", probes[k].name.c_str(),
                probes[k].Seconds() * 1e3);
  std::printf("\n");
  PrintTarget("start-up without a settings file vs bare Qt", absent.Seconds() / bare.Seconds(),
              1.5);
  PrintTarget("start-up with the largest record vs without a file",
              largest.Seconds() / absent.Seconds(), 1.5);
  PrintTarget("settings load (once in a fresh process) vs one read",
              load.Seconds() / read.Seconds(), 3.0);
  std::printf("report start-up without a settings file vs bare Qt with one label: ratio %.2f\n",
              absent.Seconds() / labelled.Seconds());
  std::printf(
      "report memory at first show: largest record %.1f MB, bare Qt %.1f MB, ratio %.2f "
      "(without a file %.1f MB)\n",
      largest.RssMb(), bare.RssMb(), largest.RssMb() / bare.RssMb(), absent.RssMb());
  return 0;
}
