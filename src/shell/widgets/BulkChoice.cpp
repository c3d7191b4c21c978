/*
 * The click handler only sets the shared BulkPurchase selection; the colour is redrawn from the
 * selection's change event.
 */
#include "shell/widgets/BulkChoice.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <stdexcept>

namespace omnibus {

void BulkChoice::Start() {
  Button* button = gameObject().GetComponent<Button>();
  if (button == nullptr) throw std::logic_error("BulkChoice on \"" + gameObject().name + "\" needs a Button");
  button->onClick.AddListener([this] { BulkPurchase::Select(amount); });
}

void BulkChoice::OnEnable() {
  selectionChanged_ = Subscription(BulkPurchase::OnSelectionChanged, [this] { Show(); });
  // Changes made while this was disabled were not heard, so the colour is brought up to date here.
  Show();
}

void BulkChoice::OnDisable() { selectionChanged_.Reset(); }

void BulkChoice::Show() { image->color = BulkPurchase::selected == amount ? selectedColor : idleColor; }

}  // namespace omnibus
