#pragma once
// A horizontal slider from 0 to 1: a fill and a handle placed by the value; dragging it (through
// the UI system) sets the value and tells the listener.

#include "platform/core/Component.h"

#include <functional>

namespace omnibus {

class RectTransform;

class Slider : public Component {
 public:
  bool interactable = true;
  /// Its anchors are set to span the value: (0, 0) to (value, 1) of the slider. May be empty.
  RectTransform* fillRect = nullptr;
  /// Its anchors are set to the point (value, 0.5). May be empty.
  RectTransform* handleRect = nullptr;
  std::function<void(float)> onValueChanged;

  float value() const { return value_; }
  /// Clamps to [0, 1], places the fill and handle, and calls onValueChanged when it changed.
  void SetValue(float value);
  /// As SetValue, without the listener.
  void SetValueWithoutNotify(float value);

 private:
  void Place();
  float value_ = 0;
};

}  // namespace omnibus
