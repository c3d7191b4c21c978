#pragma once
// What the tutorial asks of the speech bubble it talks through. The shell's DialogHandler is the
// one the city scenes use; the tutorial only places, fills and finally removes it.

#include "platform/core/Vector3.h"

#include <cstdint>
#include <string>

namespace omnibus {

class GameObject;

/// The corner of the bubble that points at the point it is shown next to.
enum class BubbleCorner : std::int32_t { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

class SpeechBubble {
 public:
  /// Shows `message` in a bubble of `newWidth` x `newHeight` canvas units whose `corner` points
  /// at the world point `position`.
  virtual void ShowMessage(Vector3 position, const std::string& message, BubbleCorner corner, float newWidth,
                           float newHeight) = 0;
  /// Parks the bubble out of sight.
  virtual void SendItOffScreen() = 0;
  /// The object the bubble is: what goes when the tutorial is over.
  virtual GameObject& BubbleObject() = 0;

 protected:
  ~SpeechBubble() = default;
};

}  // namespace omnibus
