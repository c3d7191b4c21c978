#include "simulation/input/PointerTap.h"

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"

namespace omnibus {

bool PointerTap::Held() { return Input::GetMouseButton(0); }

bool PointerTap::Reaches(Camera*& cam, Ray& ray, RaycastHit& hit, Vector3 position) {
  if (!Held()) return false;
  if (cam == nullptr) cam = Camera::main();
  if (cam == nullptr) return false;
  ray = cam->ScreenPointToRay(Input::mousePosition());
  if (!Physics::Raycast(ray, hit)) return false;
  return Vector3::Distance(hit.point, position) < kReach;
}

}  // namespace omnibus
