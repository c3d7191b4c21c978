#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <stdexcept>

namespace omnibus {

ClickEvent::Token ClickEvent::AddListener(Listener listener) {
  if (!listener) throw std::invalid_argument("ClickEvent::AddListener: the listener is empty; pass a callable");
  const Token token = next_++;
  listeners_.push_back({token, std::move(listener)});
  return token;
}

void ClickEvent::RemoveListener(Token token) {
  std::erase_if(listeners_, [token](const Entry& e) { return e.token == token; });
}

void ClickEvent::RemoveAllListeners() { listeners_.clear(); }

void ClickEvent::Invoke() {
  // A listener may add or remove listeners: only those present at the start run, and one removed
  // by an earlier listener no longer does.
  const Token end = next_;
  for (Token token = 1; token < end;) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [token](const Entry& e) { return e.token >= token; });
    if (it == listeners_.end() || it->token >= end) break;
    token = it->token + 1;
    Listener call = it->listener;  // the listener may remove itself while it runs
    call();
  }
}

bool Button::IsInteractable() const {
  return enabled && interactable && gameObject().activeInHierarchy() && !IsDestroyed() &&
         GroupsAllowInteraction(gameObject());
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace omnibus
