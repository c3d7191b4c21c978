#pragma once
// The heap allocations of the benchmark binary, counted by AllocationCounter.cpp.

namespace omnibus::bench {

/// Allocations so far, through operator new and (while counted) Detour's allocator.
long Allocations();
/// Routes Detour's allocations through the counter (on) or back to its default (off).
void CountDetourAllocations(bool on);
/// Keeps the call stacks of the allocations made while on, for PrintAllocationSites.
void TraceAllocations(bool on);
/// Writes each distinct allocating call stack with its count to stderr, most frequent first.
void PrintAllocationSites();

}  // namespace omnibus::bench
