/*
 * Polls the watched object and toggles its replacement only when its state must change.
 */
#include "shell/widgets/StandIn.h"

#include "platform/core/GameObject.h"

namespace omnibus {

void StandIn::Follow() {
  const bool show = !original->activeSelf();
  if (standIn->activeSelf() != show) standIn->SetActive(show);
}

}  // namespace omnibus
