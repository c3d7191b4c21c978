/*
 * Works out the window pixel where a press would reach a given object, or the reason a player
 * could not press it there. The result is a ClickAim whose fault is empty when the press would
 * land. AimClick turns away inactive objects, then treats the target as a widget on a canvas or as
 * an object seen through the main camera; AimSlide first needs AimClick to succeed, then moves the
 * point along the slider. Aiming at a widget may scroll it into view, so these calls can change
 * the interface.
 */
#include "app/autotest/ClickAim.h"

#include "app/autotest/ObjectPath.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace omnibus {
namespace {

// An object counts as within itself, since the walk starts at its own transform.
bool IsWithin(const GameObject& object, const GameObject& ancestor) {
  for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
    if (&at->gameObject() == &ancestor) return true;
  }
  return false;
}

/// What a press on `object` works: the nearest object with a Button or a Slider, itself or above.
GameObject* ControlOf(GameObject* object) {
  for (Transform* at = object != nullptr ? &object->transform() : nullptr; at != nullptr; at = at->parent()) {
    GameObject& here = at->gameObject();
    if (here.GetComponent<Button>() != nullptr || here.GetComponent<Slider>() != nullptr) return &here;
  }
  return nullptr;
}

// The control must come from ControlOf: without a Button it is taken to have a Slider, which is
// not checked for null. Where both exist, the button decides.
bool WorksWhenPressed(GameObject& control) {
  if (const auto* button = control.GetComponent<Button>()) return button->IsInteractable();
  return control.GetComponent<Slider>()->interactable;
}

/// Why an object is not active in the hierarchy: the nearest inactive object at or above it.
std::string WhyHidden(const GameObject& object) {
  // Tested before the walk because AimClick also sends objects here that are being destroyed,
  // whether or not something above them is inactive.
  if (object.IsDestroyed()) return "hidden: it is being destroyed";
  for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
    if (!at->gameObject().activeSelf()) {
      return &at->gameObject() == &object ? "hidden: it is inactive"
                                          : "hidden: " + FullPath(at->gameObject()) + " is inactive";
    }
  }
  return "hidden";
}

// The far edges count as on the screen: at a width of 800, x = 800 passes and 800.5 does not.
bool OnScreen(Vector3 pixels) {
  return pixels.x >= 0 && pixels.y >= 0 && pixels.x <= static_cast<float>(Screen::width()) &&
         pixels.y <= static_cast<float>(Screen::height());
}

std::string At(Vector3 pixels) {
  return "(" + std::to_string(static_cast<int>(pixels.x)) + ", " + std::to_string(static_cast<int>(pixels.y)) + ")";
}

ClickAim AimAtWidget(World& world, GameObject& target, const RectTransform& rect, const Canvas& canvas) {
  // Scrolled first: a row below a list's fold is not drawn until then.
  UiSystem::ScrollIntoView(target);
  // Has to follow the scrolling, or a row further down a list would be reported as hidden.
  if (!UiSystem::IsShown(target)) return {{}, "hidden: it is not drawn"};
  const Vector2 centre = canvas.CanvasToScreen(rect.canvasRect().Center());
  ClickAim aim{{centre.x, centre.y, 0}, {}};
  if (!OnScreen(aim.pixels)) {
    aim.fault = "hidden: its centre " + At(aim.pixels) + " is off the screen";
    return aim;
  }
  GameObject* picked = world.system<UiSystem>().Pick(aim.pixels);
  if (picked == nullptr) {
    aim.fault = "not interactable: nothing there catches the pointer (a press would reach the world)";
    return aim;
  }
  // The press works the control under the pointer; a label's press works the button it sits on.
  GameObject* control = ControlOf(picked);
  // A press lands when the pick is the target or something inside it, such as a button's label. It
  // also lands when the pick encloses the target and both lead to the same control, as for a label
  // on a picked button. A button on a picked panel fails that comparison and is reported as
  // covered. Two null controls compare equal and fall to the next check.
  const bool lands = IsWithin(*picked, target) || (IsWithin(target, *picked) && ControlOf(&target) == control);
  if (!lands) {
    aim.fault = "covered by " + FullPath(*picked);
  } else if (control == nullptr) {
    aim.fault = "not interactable: it has no button";
  } else if (!WorksWhenPressed(*control)) {
    // The control is named only when it is not the target itself, for instance the disabled button
    // around a label.
    aim.fault = "not interactable" + (control == &target ? std::string() : ": " + FullPath(*control) + " is not");
  }
  return aim;
}

ClickAim AimAtWorldObject(World& world, GameObject& target) {
  ClickAim aim;
  if (!UiSystem::IsShown(target)) {
    aim.fault = "hidden: it is not drawn";
    return aim;
  }
  const Camera* camera = Camera::main();
  if (camera == nullptr) {
    aim.fault = "hidden: no camera shows the world";
    return aim;
  }
  const Collider* collider = target.GetComponentInChildren<Collider>();
  // The collider may sit on a child and its centre may differ from the object's position, which
  // serves only when there is no collider.
  const Vector3 middle = collider != nullptr ? collider->bounds().center : target.transform().position();
  const Vector3 seen = camera->WorldToScreenPoint(middle);
  aim.pixels = {seen.x, seen.y, 0};
  // Depth is tested as well as position, because a point behind the camera can still project to
  // pixels inside the window.
  if (seen.z <= 0 || !OnScreen(aim.pixels)) {
    aim.fault = "hidden: it is off the screen at " + At(aim.pixels);
    return aim;
  }
  // Widgets are asked before the world: one that catches the pointer at this pixel would take the
  // press.
  if (GameObject* widget = world.system<UiSystem>().Pick(aim.pixels)) {
    aim.fault = "covered by " + FullPath(*widget);
    return aim;
  }
  RaycastHit hit;
  // Without a collider the ray could not hit the target, so whatever it met would wrongly count as
  // covering it. A ray that meets nothing leaves the fault empty.
  if (collider != nullptr && Physics::Raycast(camera->ScreenPointToRay(aim.pixels), hit) &&
      !IsWithin(hit.collider->gameObject(), target)) {
    aim.fault = "covered by " + FullPath(hit.collider->gameObject());
  }
  return aim;
}

}  // namespace

ClickAim AimClick(World& world, GameObject& target) {
  if (!target.activeInHierarchy() || target.IsDestroyed()) return {{}, WhyHidden(target)};
  const auto* rect = target.GetComponent<RectTransform>();
  const Canvas* canvas = CanvasOf(target);
  // Both a rect and a canvas are needed for the widget route; with either one absent the target is
  // aimed at through the camera.
  if (rect != nullptr && canvas != nullptr) return AimAtWidget(world, target, *rect, *canvas);
  return AimAtWorldObject(world, target);
}

ClickAim AimSlide(World& world, GameObject& target, float fraction) {
  if (target.GetComponent<Slider>() == nullptr) return {{}, "not a slider"};
  ClickAim aim = AimClick(world, target);
  if (!aim.fault.empty()) return aim;
  // Read after AimClick, whose scrolling may have moved the slider.
  const UiRect rect = target.GetComponent<RectTransform>()->canvasRect();
  const Canvas& canvas = *CanvasOf(target);
  // Half a unit inside either end, where a press still lands on the slider.
  const float x = std::clamp(rect.x + fraction * rect.width, rect.x + 0.5f, rect.x + rect.width - 0.5f);
  // For a slider starting at 100 and 200 units wide, x is 100.5 at fraction 0, 150 at 0.25 and
  // 299.5 at 1.
  const Vector2 point = canvas.CanvasToScreen({x, rect.Center().y});
  aim.pixels = {point.x, point.y, 0};
  GameObject* picked = world.system<UiSystem>().Pick(aim.pixels);
  // Picked again because a free centre does not show that this point is free. The control found
  // must be the slider itself, so a button lying on it counts as covering.
  if (picked == nullptr || ControlOf(picked) != &target) {
    aim.fault = "covered by " + (picked != nullptr ? FullPath(*picked) : std::string("nothing that catches the pointer"));
  }
  return aim;
}

}  // namespace omnibus
