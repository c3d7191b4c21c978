/*
 * Enabled anchors enlist themselves in a list kept by a per-world system, and its frame step
 * places each one again, so widgets follow moving targets and the camera. Enabling also places the
 * widget at once, and disabling takes it off the list.
 */
#include "platform/ui/WorldAnchor.h"

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <vector>

namespace omnibus {

namespace {

/// Places every enabled anchor after the frame's Updates, when the camera has settled.
class WorldAnchorSystem : public WorldSystem {
 public:
  // The loop walks the vector directly, so nothing called from Place() may enable or disable an
  // anchor: that would invalidate the iteration.
  void FrameStep() override {
    for (WorldAnchor* anchor : anchors) anchor->Place();
  }
  std::vector<WorldAnchor*> anchors;
};

}  // namespace

bool WorldAnchor::Place() {
  const Camera* view = camera != nullptr ? camera : Camera::main();
  auto* rect = gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = CanvasOf(gameObject());
  if (view == nullptr || rect == nullptr || canvas == nullptr) return false;
  const Vector3 world = target != nullptr ? target->position() + worldOffset : worldOffset;
  const CanvasPoint at = canvas->WorldToCanvas(*view, world);
  if (!at.inFront) return false;
  // The offset joins after the projection, so camera zoom does not scale it.
  rect->SetAnchoredPosition(rect->AnchoredPositionAt({at.point.x + canvasOffset.x, at.point.y + canvasOffset.y}));
  return true;
}

void WorldAnchor::OnEnable() {
  gameObject().world().system<WorldAnchorSystem>().anchors.push_back(this);
  Place();
}

void WorldAnchor::OnDisable() { std::erase(gameObject().world().system<WorldAnchorSystem>().anchors, this); }

}  // namespace omnibus
