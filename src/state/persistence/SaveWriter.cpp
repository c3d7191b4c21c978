#include "state/persistence/SaveWriter.h"

#include "state/persistence/SaveFiles.h"

#include <exception>
#include <utility>

namespace omnibus {

SaveWriter::SaveWriter()
    : step_([](const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
               const std::filesystem::path& backup) { WriteCurrentSave(file, bytes, backup); }) {}

SaveWriter::~SaveWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void SaveWriter::Submit(std::vector<std::uint8_t>& bytes, const std::filesystem::path& file,
                        const std::filesystem::path& backup) {
  {
    const std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    // A save still waiting is older than this one: it is dropped, never written after it.
    waiting_.bytes.swap(bytes);
    // The paths rarely change; copied only when they do, so a save builds no path.
    if (waiting_.file.native() != file.native()) waiting_.file = file;
    if (waiting_.backup.native() != backup.native()) waiting_.backup = backup;
    hasWaiting_ = true;
  }
  wake_.notify_one();
}

void SaveWriter::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !hasWaiting_ && !writing_; });
}

void SaveWriter::TakeOutcomes(std::vector<Outcome>& into) {
  if (!hasOutcomes_.load(std::memory_order_acquire)) return;
  const std::lock_guard lock(mutex_);
  into.swap(outcomes_);
  hasOutcomes_.store(false, std::memory_order_relaxed);
}

void SaveWriter::UseDiskStep(DiskStep step) {
  Wait();
  const std::lock_guard lock(mutex_);
  step_ = std::move(step);
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // A save still waiting is written before the thread stops: quitting waits for the last.
    wake_.wait(lock, [this] { return hasWaiting_ || stopping_; });
    if (!hasWaiting_) return;
    written_.bytes.swap(waiting_.bytes);
    written_.file.swap(waiting_.file);
    written_.backup.swap(waiting_.backup);
    hasWaiting_ = false;
    writing_ = true;
    lock.unlock();

    Outcome outcome;
    try {
      step_(written_.file, written_.bytes, written_.backup);
    } catch (const std::exception& e) {
      outcome.error = e.what();
    }

    lock.lock();
    outcomes_.push_back(std::move(outcome));
    hasOutcomes_.store(true, std::memory_order_release);
    writing_ = false;
    idle_.notify_all();
  }
}

}  // namespace omnibus
