/*
 * Turns CPU clock readings taken around each frame into a one-line summary. BeginFrame stores a
 * start reading for the calling thread and one for the process, and EndFrame appends the
 * differences, so the two calls must come in pairs on the same thread. Summary works on the whole
 * history, which grows by one entry per frame.
 */
#include "app/window/FrameMeter.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <numeric>

namespace omnibus {
namespace {

double CpuMilliseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Mean(const std::vector<double>& values) {
  return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

}  // namespace

void FrameMeter::BeginFrame() {
  threadStart_ = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
  processStart_ = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

void FrameMeter::EndFrame() {
  thread_.push_back(CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - threadStart_);
  process_.push_back(CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart_);
}

std::string FrameMeter::Summary() const {
  std::vector<double> sorted = thread_;
  std::sort(sorted.begin(), sorted.end());
  // With 200 frames the index is 190, the 191st smallest; with 10 it is 9, the largest.
  const double p95 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
  const double max = sorted.empty() ? 0 : sorted.back();
  char text[200];
  std::snprintf(text, sizeof text, "%zu frames: thread mean %.2f ms, p95 %.2f ms, max %.2f ms; process mean %.2f ms",
                thread_.size(), Mean(thread_), p95, max, Mean(process_));
  return text;
}

}  // namespace omnibus
