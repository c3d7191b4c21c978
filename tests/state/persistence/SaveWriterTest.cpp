// The writer's thread: saves land in the order they were taken, a waiting save gives way to a
// newer one, and the writer does not stop before the last save is written.

#include "state/persistence/SaveWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace omnibus {
namespace {

/// A disk that records the first byte of every save it writes, and can hold the writes (until
/// Release) or slow each one down.
struct TestDisk {
  std::mutex mutex;
  std::condition_variable changed;
  bool held = false;
  int started = 0;
  std::vector<int> written;
  std::chrono::milliseconds slowness{0};

  SaveWriter::DiskStep Step() {
    return [this](const std::filesystem::path&, std::span<const std::uint8_t> bytes, const std::filesystem::path&) {
      std::unique_lock lock(mutex);
      ++started;
      changed.notify_all();
      changed.wait(lock, [this] { return !held; });
      lock.unlock();
      std::this_thread::sleep_for(slowness);
      lock.lock();
      if (bytes.empty() || bytes[0] == 0) throw std::runtime_error("no space left on device");
      written.push_back(bytes[0]);
    };
  }
  void AwaitStarted(int writes) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return started >= writes; });
  }
  void Release() {
    const std::lock_guard lock(mutex);
    held = false;
    changed.notify_all();
  }
};

void Submit(SaveWriter& writer, int mark) {
  std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(mark)};
  writer.Submit(bytes, "save.dat", "save.dat.bak");
}

TEST(SaveWriter, SavesLandInOrderAndTheNewestReplacesTheWaitingOnes) {
  TestDisk disk;
  disk.held = true;
  SaveWriter writer;
  writer.UseDiskStep(disk.Step());
  Submit(writer, 1);
  disk.AwaitStarted(1);  // the first save is on its way to the disk, and stays there
  for (int mark = 2; mark <= 50; ++mark) Submit(writer, mark);
  disk.Release();
  writer.Wait();
  EXPECT_EQ(disk.written, (std::vector<int>{1, 50}));

  // What each write came to, oldest first: a failure carries its reason.
  Submit(writer, 0);
  writer.Wait();
  std::vector<SaveWriter::Outcome> outcomes;
  writer.TakeOutcomes(outcomes);
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_EQ(outcomes[0].error, "");
  EXPECT_EQ(outcomes[1].error, "");
  EXPECT_EQ(outcomes[2].error, "no space left on device");
  outcomes.clear();
  writer.TakeOutcomes(outcomes);
  EXPECT_TRUE(outcomes.empty());
}

TEST(SaveWriter, StoppingWritesTheSaveStillWaiting) {
  TestDisk disk;
  disk.slowness = std::chrono::milliseconds(30);
  {
    SaveWriter writer;
    writer.UseDiskStep(disk.Step());
    Submit(writer, 1);
    disk.AwaitStarted(1);
    Submit(writer, 2);  // waits behind the slow first write
  }
  EXPECT_EQ(disk.written, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace omnibus
