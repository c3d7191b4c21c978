#pragma once
// A pressable widget: a click runs its listeners in the order they were added. Not interactable,
// it is drawn greyed and ignores presses (they still stop at it). Switched off (`enabled`), it is
// as if it were not there: presses go to whatever would take them without it, and it draws
// nothing of its own. Presses reach it through the UI system (UiSystem.h), from the window or a
// test.

#include "platform/core/Colour.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace omnibus {

class Graphic;

class ClickEvent {
 public:
  using Listener = std::function<void()>;
  using Token = std::uint64_t;  ///< Never 0.

  /// Throws std::invalid_argument when `listener` is empty.
  Token AddListener(Listener listener);
  void RemoveListener(Token token);
  void RemoveAllListeners();
  /// Calls the listeners added when the call began, in order.
  void Invoke();
  std::size_t ListenerCount() const { return listeners_.size(); }

 private:
  struct Entry {
    Token token;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  Token next_ = 1;
};

class Button : public Component {
 public:
  /// Off: never clicks, never drawn pressed or greyed; its object stays active.
  bool enabled = true;
  bool interactable = true;
  /// The graphic drawn pressed or greyed; the Image on the same object when left empty.
  Graphic* targetGraphic = nullptr;
  Colour pressedTint{0.85f, 0.85f, 0.85f, 1};   ///< Multiplies the colour while held.
  Colour disabledTint{0.6f, 0.6f, 0.6f, 0.7f};  ///< Multiplies the colour when not interactable.
  ClickEvent onClick;

  /// Held down by the pointer right now (drawn with `pressedTint`).
  bool pressed() const { return pressed_; }

  /// Enabled, interactable, its object active in the hierarchy and not destroyed, and every
  /// CanvasGroup above it allows interaction.
  bool IsInteractable() const;
  /// Runs the listeners if IsInteractable(); true if it did. What a completed press does.
  bool Click();

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

}  // namespace omnibus
