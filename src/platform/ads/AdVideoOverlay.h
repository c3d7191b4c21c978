#pragma once
// The local rewarded-video provider's "video": a full-screen overlay on a canvas above every
// other, made of ordinary widgets. A dark backdrop catches the pointer, so nothing below can be
// pressed while it plays; a bus drives across a little sunny screen while a progress bar fills
// and a countdown shows the seconds left; a close button ends it early.
//
// Its objects have names of their own, for window scripts: "AdVideoOverlay" (the root),
// "AdVideoBus", "AdVideoProgressFill", "AdVideoCountdown" (the seconds left, as digits only, so
// it reads the same in every language) and "AdVideoClose" (the button).

#include <functional>

namespace omnibus {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

class AdVideoOverlay {
 public:
  /// Above every canvas of the game.
  static constexpr int kSortingOrder = 10000;

  /// Builds the overlay in the current World, kept through scene loads, showing the start of a
  /// video of `videoSeconds`; `onClose` runs when the close button is clicked.
  /// [Limit: videoSeconds > 0]
  AdVideoOverlay(float videoSeconds, std::function<void()> onClose);
  AdVideoOverlay(const AdVideoOverlay&) = delete;
  AdVideoOverlay& operator=(const AdVideoOverlay&) = delete;

  /// Shows the video `elapsedSeconds` real seconds in (clamped to its length).
  void ShowAt(float elapsedSeconds);
  /// Destroys the overlay's objects (at the end of the frame) and forgets its close listener.
  /// Harmless twice. Not needed when the World itself goes.
  void Close();

 private:
  float videoSeconds_;
  GameObject* root_ = nullptr;
  RectTransform* bus_ = nullptr;
  Image* progressFill_ = nullptr;
  Text* countdown_ = nullptr;
  Button* close_ = nullptr;
};

}  // namespace omnibus
