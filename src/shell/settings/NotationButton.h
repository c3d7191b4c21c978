#pragma once
// The settings panel's choice of number notation: each click moves on to the next notation
// (letters, scientific, engineering, then letters again), saves it, and rewrites the amounts
// already on screen that would otherwise wait for their next change. Its label names the
// notation with an example amount written in it, "Scientific\n1.23e16" ("科学记数\n1.23e16"
// when the "Language" preference is "zh").
// Needs a Button on its own object.

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/money/MoneyFormat.h"

#include <string>

namespace omnibus {

class NotationButton : public Behaviour {
 public:
  /// The amount every label writes as its example: "12.3AA", "1.23e16", "12.3e15".
  static constexpr double kExampleAmount = 1.2345e16;

  /// The label; not owned, may be empty.
  Text* label = nullptr;

  /// The label's text for `notation`: its name, a line break and the example amount.
  static std::string LabelText(NumberNotation notation, bool chinese);

  /// Picks the next notation, saves it, rewrites the shown amounts and redraws.
  void Click();

  /// Listens to the Button and redraws.
  void Start() override;
  void OnDestroy() override;

 private:
  void Redraw();

  Button* button_ = nullptr;
  ClickEvent::Token clickToken_ = 0;
};

}  // namespace omnibus
