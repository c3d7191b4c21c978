#pragma once
// The host's side of input: a window, the headless runner or a test tells the World what the
// pointer did, between frames, and Input (Input.h) reports it during the next frame. Reach it
// with World::system<InputFeed>(). Changes fed before a frame apply to that frame; feeding the
// same state again changes nothing. Storage is fixed, so feeding allocates nothing.

#include "platform/core/Vector3.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/Input.h"

#include <array>
#include <cstddef>

namespace omnibus {

class InputFeed : public WorldSystem {
 public:
  static constexpr int kMouseButtons = 3;
  static constexpr std::size_t kKeys = 2;         ///< The values of KeyCode.
  static constexpr std::size_t kMaxTouches = 10;  ///< Further fingers are ignored.

  InputFeed();
  ~InputFeed() override;

  /// The feed of the World that exists, or nullptr before its first use: Input reads every
  /// walker's pointer test through this, so it must not cost a lookup by type.
  static InputFeed* live() { return live_; }

  /// Pixels, origin bottom-left, y up.
  void SetMousePosition(Vector3 pixels);
  /// [Limit: 0 <= button < kMouseButtons] (otherwise std::out_of_range)
  void SetMouseButton(int button, bool pressed);
  /// A key went down or up.
  void SetKey(KeyCode key, bool pressed);
  /// Adds wheel movement for the next frame, in the axis' units (the window feeds 2 per notch),
  /// positive away from the player (Input::GetAxis).
  void Scroll(float amount);

  /// Puts a finger down at `pixels`, or moves one that is down.
  void SetTouch(int fingerId, Vector3 pixels);
  /// Lifts a finger that is down (Ended, or Canceled); an unknown finger is ignored.
  void EndTouch(int fingerId, bool canceled = false);

  // Read by Input during the frame.
  bool held(int button) const;
  bool wentDown(int button) const;
  bool wentUp(int button) const;
  bool keyWentDown(KeyCode key) const;
  Vector3 mousePosition() const { return mousePosition_; }
  int touchCount() const;
  Touch touch(int index) const;
  float scroll() const;

 private:
  struct Button {
    bool held = false;
    long long downFrame = -1;  ///< The frame in which Down reads true.
    long long upFrame = -1;
  };
  struct Finger {
    int fingerId = 0;
    Vector3 position;
    Vector3 previous;           ///< Position as of the frame before `movedFrame`.
    long long beganFrame = -1;
    long long movedFrame = -1;
    long long endedFrame = -1;  ///< -1 while down.
    bool canceled = false;
  };

  /// The frame that the state fed now belongs to: the next one to run.
  static long long NextFrame();
  static long long ThisFrame();
  /// Forgets fingers whose end has been reported.
  void Prune();
  void CheckButton(int button) const;
  /// Holds `pressed` in `state`, marking the edge for the next frame.
  static void Press(Button& state, bool pressed);
  bool Visible(const Finger& finger) const;
  void UpdatePrimaryPointer();

  static inline InputFeed* live_ = nullptr;  ///< At most one World, so at most one feed.

  std::array<Button, kMouseButtons> buttons_{};
  std::array<Button, kKeys> keys_{};
  Vector3 mousePosition_;
  std::array<Finger, kMaxTouches> fingers_{};  ///< In touch-down order.
  std::size_t fingerCount_ = 0;
  bool touchHoldsButton_ = false;
  float scroll_ = 0;
  long long scrollFrame_ = -1;
};

}  // namespace omnibus
