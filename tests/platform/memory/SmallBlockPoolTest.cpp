// Released small blocks are handed out again for requests of their size class; large ones are
// left to the heap.

#include "platform/memory/SmallBlockPool.h"

#include "platform/memory/HeapCount.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace omnibus {
namespace {

TEST(SmallBlockPool, ReleasedBlocksComeBackForTheirSizeClass) {
  void* first = SmallBlockPool::Allocate(100);
  std::memset(first, 0xAB, 100);
  SmallBlockPool::Release(first, 100);
  EXPECT_EQ(SmallBlockPool::Allocate(128), first);  // 65...128 bytes share a class
  void* other = SmallBlockPool::Allocate(129);
  EXPECT_NE(other, first);
  SmallBlockPool::Release(first, 128);
  SmallBlockPool::Release(other, 129);

  void* large = SmallBlockPool::Allocate(SmallBlockPool::kLargestBlock + 1);
  std::memset(large, 0, SmallBlockPool::kLargestBlock + 1);
  SmallBlockPool::Release(large, SmallBlockPool::kLargestBlock + 1);
}

// One more subscriber or waiting routine than ever before must not send a running scene to the heap
// each time: a size that runs dry is refilled with several blocks at once.
TEST(SmallBlockPool, ASizeThatRunsDryIsRefilledWithSeveralBlocks) {
  constexpr std::size_t kSize = 200;  // blocks of 256 bytes
  std::vector<void*> held;
  held.reserve(1000);  // the test's own list asks the heap for nothing more
  // Take blocks until the size runs dry and the heap is asked (earlier tests may have left some).
  long heap = testing::HeapAllocations();
  while (testing::HeapAllocations() == heap) {
    held.push_back(SmallBlockPool::Allocate(kSize));
    ASSERT_LT(held.size(), 990u);
  }
  heap = testing::HeapAllocations();
  for (int i = 0; i < 7; ++i) held.push_back(SmallBlockPool::Allocate(kSize));
  EXPECT_EQ(testing::HeapAllocations(), heap);
  for (void* block : held) SmallBlockPool::Release(block, kSize);
}

TEST(SmallBlockPool, ServesContainersAndSharedObjects) {
  std::vector<int, PoolAllocator<int>> numbers;
  for (int i = 0; i < 2000; ++i) numbers.push_back(i);  // grows past the largest block
  EXPECT_EQ(numbers[1999], 1999);
  auto shared = std::allocate_shared<std::vector<int>>(PoolAllocator<std::vector<int>>{}, 3, 7);
  std::weak_ptr<std::vector<int>> watch = shared;
  EXPECT_EQ((*shared)[2], 7);
  shared.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace omnibus
