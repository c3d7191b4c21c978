/*
 * Climbs from the object to the root, stopping at the first group that is not interactable; alpha
 * and blocksRaycasts play no part.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace omnibus {

bool GroupsAllowInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
    if (group != nullptr && !group->interactable) return false;
  }
  return true;
}

}  // namespace omnibus
