#pragma once
// The heap allocations of the calling thread in the test binary, counted by a replaced global
// operator new (HeapCount.cpp), so a test can hold a frame to allocating nothing. While tracing,
// the distinct call stacks that allocate are kept for a failing test to print.

#include <string>

namespace omnibus::testing {

/// Allocations through operator new made by the calling thread so far.
long HeapAllocations();

/// Counts the calling thread's allocations from construction, keeping their call stacks (in fixed
/// storage, so the tracing allocates nothing itself); `Sites()` writes them out, most frequent
/// first, as `count: frame frame ...` lines (module+offset, for addr2line).
class HeapTrace {
 public:
  HeapTrace();
  ~HeapTrace();
  HeapTrace(const HeapTrace&) = delete;
  HeapTrace& operator=(const HeapTrace&) = delete;

  long Allocations() const { return HeapAllocations() - start_; }
  std::string Sites() const;

 private:
  long start_;
};

}  // namespace omnibus::testing
