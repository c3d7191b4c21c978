// Multicast notifications and the subscriptions behaviours keep on them.

#include "platform/events/Notification.h"
#include "platform/events/Subscription.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace omnibus {
namespace {

using Calls = std::vector<std::string>;

// Constant-initialized, like the game's statics: usable before any dynamic initializer runs.
constinit Notification gEarly;

TEST(Notification, CallsHandlersInSubscriptionOrder) {
  Notification n;
  n.Raise();  // no listener: nothing happens
  Calls calls;
  n.Subscribe([&] { calls.push_back("a"); });
  const auto b = n.Subscribe([&] { calls.push_back("b"); });
  n.Subscribe([&] { calls.push_back("c"); });
  n.Raise();
  n.Unsubscribe(b);
  // A token that was already removed, or that was never handed out, is ignored and disturbs no
  // other handler: the second raise still reaches "a" and "c".
  n.Unsubscribe(b);
  n.Unsubscribe(12345);
  n.Raise();
  EXPECT_EQ(calls, (Calls{"a", "b", "c", "a", "c"}));
  EXPECT_EQ(n.ListenerCount(), 2u);
  EXPECT_THROW(n.Subscribe(nullptr), std::invalid_argument);
}

TEST(Notification, ARaiseKeepsTheListAsItWasWhenItBegan) {
  Notification n;
  Calls calls;
  // Declared ahead of the handlers, which capture them by reference: each token is known only once
  // Subscribe has returned, and is read later, during the raise.
  Notification::Token self = 0;
  Notification::Token last = 0;
  n.Subscribe([&] {
    calls.push_back("first");
    n.Subscribe([&] { calls.push_back("added"); });
    n.Unsubscribe(last);
  });
  self = n.Subscribe([&] {
    calls.push_back("self");
    n.Unsubscribe(self);
  });
  last = n.Subscribe([&] { calls.push_back("last"); });

  // "last" is still called although the first handler has just removed it, and "added" has to
  // wait. After this raise the list holds "first" and "added".
  n.Raise();
  EXPECT_EQ(calls, (Calls{"first", "self", "last"}));
  calls.clear();
  // The first handler subscribes another "added" during this raise as well, but it is not called
  // yet, so the name appears once.
  n.Raise();
  EXPECT_EQ(calls, (Calls{"first", "added"}));
}

TEST(Notification, ConstantInitializedStaticsWork) {
  int calls = 0;
  const auto token = gEarly.Subscribe([&calls] { ++calls; });
  gEarly.Raise();
  // The static outlives this test while its handler refers to a local counter, so the handler must
  // be gone before the test returns.
  gEarly.Unsubscribe(token);
  gEarly.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(gEarly.ListenerCount(), 0u);
}

TEST(Subscription, UnsubscribesOnResetDestructionAndReplacement) {
  Notification n;
  int first = 0;
  int second = 0;
  {
    Subscription s(n, [&first] { ++first; });
    EXPECT_TRUE(s.active());
    n.Raise();
    // Moving hands the registration over without subscribing again: the raise before and the raise
    // after each add one, which makes `first` 2.
    Subscription moved(std::move(s));
    EXPECT_FALSE(s.active());  // NOLINT(bugprone-use-after-move): moved-from state is defined
    n.Raise();
    // Assignment drops the old registration before or as it takes the new one, leaving one
    // listener, so the next raise adds to `second` alone.
    moved = Subscription(n, [&second] { ++second; });
    EXPECT_EQ(n.ListenerCount(), 1u);
    n.Raise();
    moved.Reset();
    moved.Reset();
    EXPECT_EQ(n.ListenerCount(), 0u);
    // This one is never reset; leaving the scope has to end it, which is why the raise below
    // leaves `second` at 1.
    moved = Subscription(n, [&second] { ++second; });
  }
  n.Raise();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(n.ListenerCount(), 0u);
}

}  // namespace
}  // namespace omnibus
