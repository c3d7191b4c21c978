/*
 * Deactivates its own object from Start; nothing here turns it back on.
 */
#include "shell/sound/HapticVisibleOrNot.h"

namespace omnibus {

void HapticVisibleOrNot::Start() { gameObject().SetActive(false); }

}  // namespace omnibus
