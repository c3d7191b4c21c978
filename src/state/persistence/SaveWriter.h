#pragma once
// The disk work of the saves (backup, temporary file, flush, rename, folder flush) on a thread of
// its own, so a save never holds up a frame: the main thread encodes the save, hands the bytes
// over and goes on. Saves land in the order they were taken; while the disk is busy, a newer save
// replaces the one still waiting, since only the last one matters, so an older save is never
// written after a newer one. What each write came to is kept for the main thread to report.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace omnibus {

class SaveWriter {
 public:
  /// Replaces `file` by `bytes`, keeping the file replaced as `backup`; throws std::exception
  /// saying why it could not. Runs on the writer's thread.
  using DiskStep = std::function<void(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                      const std::filesystem::path& backup)>;

  /// What one write came to: `error` is empty when the save is on disk.
  struct Outcome {
    std::string error;
  };

  /// Writes with WriteCurrentSave (SaveFiles.h). The thread starts with the first save.
  SaveWriter();
  /// Writes the save still waiting, if any, then stops the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  /// Hands the save over: `bytes` is swapped with a buffer of an earlier save (whose content is
  /// then meaningless), so once the buffers have grown a save allocates nothing.
  void Submit(std::vector<std::uint8_t>& bytes, const std::filesystem::path& file,
              const std::filesystem::path& backup);
  /// Returns once every save handed over so far is written, failed or replaced by a newer one.
  void Wait();
  /// Moves the outcomes of the writes finished since the last call, oldest first, into `into`
  /// (which must be empty, and keeps its capacity). Cheap when there are none.
  void TakeOutcomes(std::vector<Outcome>& into);
  /// Replaces the disk work (tests make it slow, failing or counted); waits for the saves already
  /// handed over first.
  void UseDiskStep(DiskStep step);

 private:
  struct Job {
    std::vector<std::uint8_t> bytes;
    std::filesystem::path file;
    std::filesystem::path backup;
  };

  void Run();

  DiskStep step_;
  std::mutex mutex_;
  std::condition_variable wake_;  ///< A save is waiting, or the writer is to stop.
  std::condition_variable idle_;  ///< A write finished.
  Job waiting_;                   ///< The newest save not yet taken by the thread.
  bool hasWaiting_ = false;
  bool writing_ = false;
  bool stopping_ = false;
  Job written_;                   ///< The thread's own: the save being written.
  std::vector<Outcome> outcomes_;
  std::atomic<bool> hasOutcomes_{false};
  std::thread thread_;
};

}  // namespace omnibus
