// Replaces the global operator new of the test binary with one that counts, per thread, and
// while a HeapTrace is alive remembers where the allocations came from.

#include "HeapCount.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Counts every call of the replaced operator new on its own thread and, while tracing is on,
// groups the calls by call stack. The forms of new lead to Counted, which raises the count, calls
// Trace and takes memory from the C heap; the forms of delete give it back with free. HeapTrace
// switches tracing on and off and formats the table. The state is per thread, so no locking is
// needed, and a trace must be created, read and destroyed on the thread it measures.
constexpr int kDepth = 14;
constexpr int kSites = 64;

// One distinct call stack and how often it allocated; just the first `depth` entries of `frames`
// are meaningful.
struct Site {
  void* frames[kDepth];
  int depth;
  long count;
};

thread_local long tAllocations = 0;
thread_local bool tTracing = false;
thread_local bool tInTrace = false;
thread_local Site tSites[kSites];
thread_local int tSiteCount = 0;

void Trace() {
  // Anything allocated while a stack is being captured comes back here through operator new;
  // `tInTrace` ends that nested call at once instead of recursing.
  if (!tTracing || tInTrace) return;
  tInTrace = true;
  void* frames[kDepth + 3];
  const int skipped = 3;  // Trace, Counted, operator new
  // The extra three entries make room for the frames skipped, so up to kDepth useful ones remain.
  // A stack shorter than three would give a negative depth, which the clamp turns into 0.
  const int depth = std::clamp(backtrace(frames, kDepth + skipped) - skipped, 0, kDepth);
  void** stack = frames + skipped;
  int i = 0;
  while (i < tSiteCount && !(tSites[i].depth == depth && std::equal(stack, stack + depth, tSites[i].frames))) ++i;
  // Once kSites different stacks are stored, a new one is left out of the table, though
  // `tAllocations` has already counted it; known stacks go on counting.
  if (i == tSiteCount && tSiteCount < kSites) {
    tSites[i].depth = depth;
    std::copy(stack, stack + depth, tSites[i].frames);
    tSites[i].count = 0;
    ++tSiteCount;
  }
  if (i < tSiteCount) ++tSites[i].count;
  tInTrace = false;
}

// The count goes up before the memory is requested, so a failed request is counted too. An
// alignment of 0, passed by the plain forms, takes the malloc branch.
void* Counted(std::size_t size, std::size_t alignment) {
  ++tAllocations;
  Trace();
  // operator new must return a non-null pointer even for zero bytes, while malloc(0) may return
  // null and would look like a failure below.
  if (size == 0) size = 1;
  // aligned_alloc is given a size rounded up to a multiple of the alignment: 100 bytes at 64
  // become (100 + 63) / 64 * 64 = 128.
  void* p = alignment <= alignof(std::max_align_t)
                ? std::malloc(size)
                : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return Counted(size, 0); }
void* operator new[](std::size_t size) { return Counted(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return Counted(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Counted(size, static_cast<std::size_t>(a)); }
// The nothrow forms too (std::stable_sort's buffer takes one): every form of new must come from the
// same malloc the deletes below give back to.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The function is noexcept, so a bad_alloc that escaped would end the program; the caller
  // expects null instead.
  try {
    return Counted(size, 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  try {
    return Counted(size, static_cast<std::size_t>(a));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t& tag) noexcept {
  return operator new(size, a, tag);
}
// Memory from malloc and from aligned_alloc is both returned with free, so the deletes can ignore
// the size and alignment they are given.
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace omnibus::testing {

long HeapAllocations() { return tAllocations; }

HeapTrace::HeapTrace() {
  void* warm[4];
  backtrace(warm, 4);  // its first call loads what it needs, allocating
  // The table belongs to the thread, not to this object, so starting a trace discards the stacks
  // of an earlier one.
  tSiteCount = 0;
  start_ = tAllocations;
  tTracing = true;
}

HeapTrace::~HeapTrace() { tTracing = false; }

std::string HeapTrace::Sites() const {
  const bool tracing = tTracing;
  // Building the string allocates, and tracing that would alter the table while it is sorted and
  // read. The plain count still rises, so Allocations() should be read before Sites() is called.
  tTracing = false;
  std::sort(tSites, tSites + tSiteCount, [](const Site& a, const Site& b) { return a.count > b.count; });
  std::string out;
  char line[256];
  for (int i = 0; i < tSiteCount; ++i) {
    std::snprintf(line, sizeof line, "%ld:", tSites[i].count);
    out += line;
    for (int f = 0; f < tSites[i].depth; ++f) {
      Dl_info info{};
      if (dladdr(tSites[i].frames[f], &info) != 0 && info.dli_fname != nullptr) {
        const char* slash = std::strrchr(info.dli_fname, '/');
        // The offset from the module's load address stays the same from run to run even when the
        // loader places the module elsewhere; the raw address below is the fallback when no module
        // is found.
        std::snprintf(line, sizeof line, " %s+%#lx", slash != nullptr ? slash + 1 : info.dli_fname,
                      static_cast<unsigned long>(static_cast<char*>(tSites[i].frames[f]) -
                                                 static_cast<char*>(info.dli_fbase)));
      } else {
        std::snprintf(line, sizeof line, " %p", tSites[i].frames[f]);
      }
      out += line;
    }
    out += '\n';
  }
  tTracing = tracing;
  return out;
}

}  // namespace omnibus::testing
