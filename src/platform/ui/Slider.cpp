/*
 * Clamps the value, then writes it into the anchors of whichever of the fill and handle are set.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace omnibus {

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping, so SetValue(1.5) on a slider already at 1 calls no listener.
  if (value_ != before && onValueChanged) onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = std::clamp(value, 0.0f, 1.0f);
  Place();
}

void Slider::Place() {
  if (fillRect != nullptr) {
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {value_, 1};
  }
  if (handleRect != nullptr) {
    handleRect->anchorMin = {value_, 0.5f};
    handleRect->anchorMax = {value_, 0.5f};
  }
}

}  // namespace omnibus
