#pragma once
// A static label in both languages: on its first frame it takes the wording and the font of the
// "Language" preference. It decides once; the language never changes while the game runs.

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

#include <string>

namespace omnibus {

/// Needs a Text on its own object.
class LocalConstString : public Behaviour {
 public:
  /// The label on the same object; found at start.
  Text* text = nullptr;
  FontFace chineseFont = FontFace::Chinese;
  FontFace normalFont = FontFace::Latin;
  /// The wordings; an empty one keeps the label's configured text (the font still switches).
  std::string _en;
  std::string _zh;

  /// "en": normalFont and _en; "zh": chineseFont and _zh; any other value changes nothing.
  /// Throws std::logic_error when the object has no Text.
  void Start() override;
};

}  // namespace omnibus
