#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "tests/platform/prefs/TempFolder.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 250;
constexpr int kBatchSize = 20;
constexpr int kMaxRoundsPerWriter = 100000;
// A writer needs about 2 ms to open the store and finish its first flush; kills are spread over
// that start and the steady flushing after it.
constexpr int kMaxSleepMicroseconds = 6000;

std::string batchKey(int index) {
  return "batch." + std::to_string(index);
}

// The child: flushes batches of the next generation until it is killed, and acknowledges each
// flush once `save()` has returned true. Never returns into the test framework.
[[noreturn]] void runWriter(const fs::path& file, int acknowledgements) {
  Prefs prefs(file);
  int generation = prefs.getInt("generation");
  for (int round = 0; round < kMaxRoundsPerWriter; ++round) {
    ++generation;
    for (int i = 0; i < kBatchSize; ++i) {
      prefs.setInt(batchKey(i), generation);
    }
    prefs.setInt("generation", generation);
    if (!prefs.save()) {
      _exit(2);
    }
    if (write(acknowledgements, &generation, sizeof generation) != sizeof generation) {
      _exit(3);
    }
  }
  _exit(0);
}

// Every acknowledgement the dead child sent, in order.
std::vector<int> readAcknowledgements(int fd) {
  std::vector<int> generations;
  int generation = 0;
  while (read(fd, &generation, sizeof generation) == sizeof generation) {
    generations.push_back(generation);
  }
  return generations;
}

TEST(PrefsCrashTest, AWriterKilledAtRandomLeavesOneWholeFlushAndLosesNoAcknowledgedOne) {
  Log::clear();
  test::TempFolder folder;
  const fs::path file = folder.path() / "prefs.db";
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> sleepMicroseconds(0, kMaxSleepMicroseconds);

  int stored = 0;
  int roundsWithAcknowledgements = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      runWriter(file, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    // Every other kill waits for the writer's first flush, so kills land among steady flushes
    // however slowly a loaded machine starts the writers.
    std::vector<int> acknowledged;
    if (kill % 2 == 1) {
      int first = 0;
      if (read(pipeEnds[0], &first, sizeof first) == sizeof first) {
        acknowledged.push_back(first);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(sleepMicroseconds(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
    for (int generation : readAcknowledgements(pipeEnds[0])) {
      acknowledged.push_back(generation);
    }
    close(pipeEnds[0]);

    // The child may have committed one more flush than it had time to acknowledge.
    const int newestAcknowledged = acknowledged.empty() ? stored : acknowledged.back();
    roundsWithAcknowledgements += acknowledged.empty() ? 0 : 1;
    Prefs reopened(file);
    const int generation = reopened.getInt("generation");
    ASSERT_TRUE(generation == newestAcknowledged || generation == newestAcknowledged + 1)
        << "kill " << kill << ": stored generation " << generation << ", acknowledged "
        << newestAcknowledged;
    for (int i = 0; i < kBatchSize; ++i) {
      ASSERT_EQ(reopened.getInt(batchKey(i), 0), generation) << "kill " << kill << " key " << i;
    }
    stored = generation;
  }
  EXPECT_FALSE(Log::contains("Prefs"));
  // Kills must also land among steady flushes, not only while writers start.
  EXPECT_GE(roundsWithAcknowledgements, kKills / 2);
  RecordProperty("generations", stored);
  RecordProperty("roundsWithAcknowledgements", roundsWithAcknowledgements);
}

}  // namespace
}  // namespace orb
