// Counts the heap allocations of the whole benchmark binary: a replaced global operator new and
// Detour's allocator hook. While tracing, the distinct call stacks that allocate are kept (in
// fixed storage, so tracing allocates nothing itself) and can be printed.

#include "AllocationCounter.h"

#include <recastnavigation/DetourAlloc.h>

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gAllocations{0};

/// Distinct call stacks of the allocations made while tracing, with their counts; fixed storage,
/// so tracing allocates nothing itself.
struct Site {
  void* frames[10];
  int depth;
  long count;
};
Site gSites[64];
int gSiteCount = 0;
bool gTracing = false;
bool gInTrace = false;

void Trace() {
  if (!gTracing || gInTrace) return;
  gInTrace = true;
  void* frames[12];
  const int depth = std::max(0, backtrace(frames, 12) - 2);
  void** stack = frames + 2;
  int i = 0;
  for (; i < gSiteCount; ++i) {
    if (gSites[i].depth == std::min(depth, 10) && std::equal(stack, stack + gSites[i].depth, gSites[i].frames)) break;
  }
  if (i == gSiteCount && gSiteCount < 64) {
    gSites[i].depth = std::min(depth, 10);
    std::copy(stack, stack + gSites[i].depth, gSites[i].frames);
    gSites[i].count = 0;
    ++gSiteCount;
  }
  if (i < gSiteCount) ++gSites[i].count;
  gInTrace = false;
}

void PrintAllSites() {
  std::sort(gSites, gSites + gSiteCount, [](const Site& a, const Site& b) { return a.count > b.count; });
  for (int i = 0; i < gSiteCount; ++i) {
    std::fprintf(stderr, "%ld allocations from:\n", gSites[i].count);
    backtrace_symbols_fd(gSites[i].frames, gSites[i].depth, 2);
  }
}

void* Counted(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* DetourAlloc(std::size_t size, dtAllocHint) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  Trace();
  return std::malloc(size);
}

}  // namespace

void* operator new(std::size_t size) { return Counted(size); }
void* operator new[](std::size_t size) { return Counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace omnibus::bench {

long Allocations() { return gAllocations.load(std::memory_order_relaxed); }

void CountDetourAllocations(bool on) {
  if (on) dtAllocSetCustom(DetourAlloc, std::free);
  else dtAllocSetCustom(nullptr, nullptr);
}

void TraceAllocations(bool on) {
  if (on) {
    void* warm[4];
    backtrace(warm, 4);  // its first call loads what it needs, allocating
  }
  gTracing = on;
}

void PrintAllocationSites() { PrintAllSites(); }

}  // namespace omnibus::bench
