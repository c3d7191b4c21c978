#include "shell/widgets/ProgressBar.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace omnibus {

void ProgressBar::Update() {
  if (content->fillAmount != fillAmount) content->fillAmount = fillAmount;
  if (!IconOnEdge) return;
  const RectTransform* rect = content->gameObject().GetComponent<RectTransform>();
  // The width in the content's own units: its laid-out rectangle without the scale above it.
  const float width = rect->canvasRect().width / rect->canvasScale().x;
  edgeIcon->SetAnchoredPosition({(fillAmount - 0.5f) * width, 0});
}

}  // namespace omnibus
