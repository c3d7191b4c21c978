/*
 * Switches the burst's object off and on, so one still showing starts afresh.
 */
#include "scenes/StationParts.h"

namespace omnibus {

void BurstEffect::Play() {
  if (burst == nullptr) return;
  burst->SetActive(false);
  burst->SetActive(true);
}

}  // namespace omnibus
