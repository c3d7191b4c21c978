/*
 * Holds the handlers in a shared list that is copied, edited and swapped in on each change, while
 * Raise keeps a reference to the list it began with.
 */
#include "platform/events/Notification.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace omnibus {

Notification::Token Notification::Subscribe(Handler handler) {
  if (!handler) throw std::invalid_argument("Notification::Subscribe: the handler is empty");
  const PoolAllocator<Listeners> pool;
  auto next = listeners_ ? std::allocate_shared<Listeners>(pool, *listeners_) : std::allocate_shared<Listeners>(pool);
  // The handler is held by shared pointer, so later list copies duplicate pointers rather than
  // callables. Tokens count up from 1.
  next->push_back({++lastToken_, std::allocate_shared<const Handler>(pool, std::move(handler))});
  listeners_ = std::move(next);
  return lastToken_;
}

void Notification::Unsubscribe(Token token) {
  if (!listeners_) return;
  const auto match = [token](const Listener& l) { return l.token == token; };
  // Leaves early so that an unknown token costs no copy.
  if (std::none_of(listeners_->begin(), listeners_->end(), match)) return;
  auto next = std::allocate_shared<Listeners>(PoolAllocator<Listeners>{}, *listeners_);
  std::erase_if(*next, match);
  listeners_ = std::move(next);
}

void Notification::Raise() const {
  // This reference also keeps a handler alive if it unsubscribes itself while running.
  const auto snapshot = listeners_;
  if (!snapshot) return;
  for (const Listener& listener : *snapshot) (*listener.handler)();
}

std::size_t Notification::ListenerCount() const { return listeners_ ? listeners_->size() : 0; }

}  // namespace omnibus
