#pragma once
// Parameterless multicast notifications, declared by the game as statics:
//   static inline Notification OnUpdateBalance;
// The default constructor is constexpr, so such a static is constant-initialized: it can be
// used from other statics' constructors whatever their order. Single-threaded: subscribe and
// raise from the game's main thread.

#include "platform/memory/SmallBlockPool.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace omnibus {

class Notification {
 public:
  using Handler = std::function<void()>;
  using Token = std::uint64_t;  ///< Never 0 for a subscription.

  constexpr Notification() noexcept = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  /// Adds `handler` after the existing ones. Throws std::invalid_argument when it is empty.
  Token Subscribe(Handler handler);
  /// Removes that subscription; an unknown or already removed token does nothing.
  void Unsubscribe(Token token);
  /// Calls the handlers subscribed when the call began, in subscription order, even those
  /// unsubscribed by an earlier handler during this call; handlers subscribed during it wait
  /// for the next one. With no handler, does nothing.
  void Raise() const;
  std::size_t ListenerCount() const;

 private:
  struct Listener {
    Token token;
    std::shared_ptr<const Handler> handler;
  };
  // Lists and handlers come from SmallBlockPool: objects subscribe each time they are enabled.
  using Listeners = std::vector<Listener, PoolAllocator<Listener>>;

  /// Replaced, never changed in place, so a Raise in progress keeps its own list.
  std::shared_ptr<const Listeners> listeners_;
  Token lastToken_ = 0;
};

}  // namespace omnibus
