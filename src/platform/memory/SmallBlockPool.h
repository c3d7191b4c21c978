#pragma once
// Reused memory for the small objects the engine makes and drops in play (routine frames and
// their scheduler entries, delayed calls, notification handler lists): blocks of up to
// kLargestBlock bytes are kept on per-size free lists once released, so a running scene stops
// asking the heap for them; a size that runs dry takes a few blocks at once. Larger requests go
// to the heap directly. The lists belong to the calling thread; blocks are never given back to
// the heap.

#include <cstddef>
#include <new>

namespace omnibus {

struct SmallBlockPool {
  static constexpr std::size_t kGranule = 64;         ///< Sizes are rounded up to this. Bytes.
  static constexpr std::size_t kLargestBlock = 4096;  ///< Bytes.

  /// [Limit: size > 0] Throws std::bad_alloc when the heap has no room.
  static void* Allocate(std::size_t size);
  /// Gives back a block from Allocate with the same `size`.
  static void Release(void* block, std::size_t size) noexcept;
};

/// A standard allocator on SmallBlockPool, for containers and std::allocate_shared.
template <class T>
struct PoolAllocator {
  using value_type = T;

  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(SmallBlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { SmallBlockPool::Release(p, n * sizeof(T)); }

  template <class U>
  friend bool operator==(const PoolAllocator&, const PoolAllocator<U>&) noexcept {
    return true;
  }
};

}  // namespace omnibus
