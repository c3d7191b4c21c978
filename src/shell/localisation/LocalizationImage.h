#pragma once
// A picture in both languages: on its first frame it shows the picture of the "Language"
// preference, kept in its own proportions.

#include "platform/core/Behaviour.h"
#include "platform/ui/VectorSprite.h"

namespace omnibus {

/// Needs an Image on its own object.
class LocalizationImage : public Behaviour {
 public:
  VectorSprite Sprite_en = VectorSprite::None;
  VectorSprite Sprite_zh = VectorSprite::None;

  /// Sets preserveAspect, then Sprite_en for "en", Sprite_zh for "zh", nothing otherwise.
  /// Throws std::logic_error when the object has no Image.
  void Start() override;
};

}  // namespace omnibus
