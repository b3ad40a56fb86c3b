#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/program_dir.h"
#include "support/temp_dir.h"

namespace {

// The claim lasts as long as its process, so the other copy has to be another
// process: this test program again, running only the child test below.
constexpr const char* kClaimVariable = "PN_TEST_CLAIM_PROGRAM";
constexpr const char* kAnswerVariable = "PN_TEST_CLAIM_ANSWER";

void SetVariable(const char* name, const std::string& value) {
#if defined(_WIN32)
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

// Runs the child in another process; returns what its claim answered.
std::string ClaimInAnotherProcess(const std::string& programPath, const TempDir& dir) {
  const std::string answer = dir.file("answer");
  SetVariable(kClaimVariable, programPath);
  SetVariable(kAnswerVariable, answer);
  std::string command = "\"";
  command.append(platform::ProgramPath());
  command.append("\" --gtest_filter=SingleInstanceChild.Claim > \"");
  command.append((dir.path() / "child.log").string());
  command.append("\"");
#if defined(_WIN32)
  // cmd.exe drops the outermost pair of quotes.
  command = "\"" + command + "\"";
#endif
  std::system(command.c_str());
  SetVariable(kClaimVariable, "");
  return ReadFileBytes(answer);
}

std::string FreshProgramPath() {
  return "pollen-note-test-" + std::to_string(std::random_device{}()) + "/pollen-note";
}

// The other process's side: claims the program file it is given and writes
// down the answer.
class ClaimInThisProcess : public testing::Test {
 public:
  void TestBody() override {
    const bool claimed = platform::ClaimSingleInstance(std::getenv(kClaimVariable));
    WriteFileBytes(std::getenv(kAnswerVariable), claimed ? "claimed" : "refused");
  }
};

// Registered only in the other process, which is started with the program file
// to claim in its environment: the normal run has no such test to list or skip.
[[maybe_unused]] const bool kChildRegistered = [] {
  const char* program = std::getenv(kClaimVariable);
  if (program == nullptr || *program == '\0') return false;
  testing::RegisterTest("SingleInstanceChild", "Claim", nullptr, nullptr, __FILE__, __LINE__,
                        []() -> testing::Test* { return new ClaimInThisProcess; });
  return true;
}();

TEST(SingleInstanceTest, AnotherProcessIsRefusedWhileTheClaimLivesAndNotAfter) {
  TempDir dir;
  const std::string held = FreshProgramPath();
  ASSERT_TRUE(platform::ClaimSingleInstance(held));
  EXPECT_TRUE(platform::ClaimSingleInstance(held)) << "asking again from the same process";
  EXPECT_EQ(ClaimInAnotherProcess(held, dir), "refused");

  // Another program file is another program; and a claim dies with its
  // process, so the next copy may run.
  const std::string other = FreshProgramPath();
  EXPECT_EQ(ClaimInAnotherProcess(other, dir), "claimed");
  EXPECT_EQ(ClaimInAnotherProcess(other, dir), "claimed");
}

}  // namespace
