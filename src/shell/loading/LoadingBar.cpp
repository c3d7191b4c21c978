#include "shell/loading/LoadingBar.h"

#include "platform/time/Time.h"
#include "shell/widgets/ProgressBar.h"

#include <algorithm>

namespace omnibus {

void LoadingBar::Update() {
  elapsed_ += Time::deltaTime();
  // Eased, so the bar starts briskly and slows towards the end like a real load.
  const float t = std::min(elapsed_ / seconds, 1.0f);
  bar->SetProgress(1 - (1 - t) * (1 - t));
}

}  // namespace omnibus
