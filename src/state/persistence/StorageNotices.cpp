/*
 * Keeps one queue of notices for the whole run, plus a list of the problems already told. Post
 * adds to both unless the told list holds the same problem, Take empties the queue from the front,
 * and Resolve shortens only the told list.
 */
#include "state/persistence/StorageNotices.h"

#include <algorithm>
#include <vector>

namespace omnibus {
namespace {

struct Queue {
  std::deque<StorageNotice> pending;
  std::vector<StorageNotice> told;  ///< Posted in this run and not resolved.
};

Queue& State() {
  static Queue queue;
  return queue;
}

bool SameProblem(const StorageNotice& a, const StorageNotice& b) {
  if (a.kind != b.kind) return false;
  // A failing save is one problem however its reason changes from one attempt to the next.
  if (a.kind == StorageNotice::Kind::SaveFailed) return true;
  return a.keptAs == b.keptAs && a.detail == b.detail;
}

}  // namespace

void StorageNotices::Post(StorageNotice notice) {
  Queue& queue = State();
  const auto same = [&notice](const StorageNotice& told) { return SameProblem(told, notice); };
  if (std::any_of(queue.told.begin(), queue.told.end(), same)) return;
  queue.told.push_back(notice);
  queue.pending.push_back(std::move(notice));
}

void StorageNotices::Resolve(StorageNotice::Kind kind) {
  std::vector<StorageNotice>& told = State().told;
  told.erase(std::remove_if(told.begin(), told.end(), [kind](const StorageNotice& n) { return n.kind == kind; }),
             told.end());
}

// Taking a notice leaves its entry in the told list, so posting the same problem again stays
// silent until Resolve or Clear removes that entry.
std::optional<StorageNotice> StorageNotices::Take() {
  std::deque<StorageNotice>& pending = State().pending;
  if (pending.empty()) return std::nullopt;
  StorageNotice notice = std::move(pending.front());
  pending.pop_front();
  return notice;
}

void StorageNotices::Clear() {
  State().pending.clear();
  State().told.clear();
}

}  // namespace omnibus
