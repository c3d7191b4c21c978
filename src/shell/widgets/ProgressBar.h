#pragma once
// A fill bar with an optional marker riding the end of the fill.

#include "platform/core/Behaviour.h"

namespace omnibus {

class Image;
class RectTransform;

/// Needs `content`, and `edgeIcon` when IconOnEdge.
class ProgressBar : public Behaviour {
 public:
  bool IconOnEdge = false;
  /// Placed at the end of the fill, for a bar centred on its parent.
  RectTransform* edgeIcon = nullptr;
  float fillAmount = 0;      ///< [Limit: 0 to 1]
  Image* content = nullptr;  ///< The filled image.

  float Progress() const { return fillAmount; }
  void SetProgress(float value) { fillAmount = value; }

  /// Copies fillAmount to the image and places the marker at ((fillAmount − 0.5) × the
  /// content's width, 0).
  void Update() override;
};

}  // namespace omnibus
