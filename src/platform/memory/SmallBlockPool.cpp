#include "platform/memory/SmallBlockPool.h"

#include <algorithm>
#include <array>

namespace omnibus {

namespace {

constexpr std::size_t kClasses = SmallBlockPool::kLargestBlock / SmallBlockPool::kGranule;
/// Bytes taken from the heap when a size runs dry, in at most this many blocks.
constexpr std::size_t kBatchBytes = 4096;
constexpr std::size_t kMostBlocksABatch = 16;

/// A released block holds the link to the next one of its size.
struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& FreeLists() {
  thread_local std::array<FreeBlock*, kClasses> lists{};
  return lists;
}

/// 0 for 1 ... 64 bytes, 1 for 65 ... 128, and so on.
std::size_t ClassOf(std::size_t size) { return (size - 1) / SmallBlockPool::kGranule; }

}  // namespace

void* SmallBlockPool::Allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargestBlock) return ::operator new(size);
  const std::size_t sizeClass = ClassOf(size);
  FreeBlock*& head = FreeLists()[sizeClass];
  if (head != nullptr) {
    FreeBlock* block = head;
    head = block->next;
    return block;
  }
  // A size that ran dry takes several blocks at once: a scene that reaches a new high (one more
  // bus subscribed, one more routine waiting) then finds the next ones ready.
  const std::size_t blockBytes = (sizeClass + 1) * kGranule;
  const std::size_t count = std::clamp<std::size_t>(kBatchBytes / blockBytes, 1, kMostBlocksABatch);
  auto* batch = static_cast<unsigned char*>(::operator new(blockBytes * count));
  for (std::size_t i = count - 1; i >= 1; --i) head = ::new (batch + i * blockBytes) FreeBlock{head};
  return batch;
}

void SmallBlockPool::Release(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (size == 0) size = 1;
  if (size > kLargestBlock) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = FreeLists()[ClassOf(size)];
  head = ::new (block) FreeBlock{head};
}

}  // namespace omnibus
