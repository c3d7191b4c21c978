#include "platform/ui/UiSystem.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace omnibus {

namespace {

bool Drawn(const GameObject& object) { return object.activeInHierarchy() && !object.IsDestroyed(); }

/// `state` (what the ancestors do to a widget) after `object`'s own group and mask.
UiDrawItem Inherit(UiDrawItem state, GameObject& object) {
  state.object = &object;
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>()) {
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
  }
  if (object.GetComponent<RectMask>() != nullptr) {
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
      const UiRect rect = rt->canvasRect();
      state.clip = state.masked ? state.clip.Intersect(rect) : rect;
      state.masked = true;
    }
  }
  return state;
}

/// What the groups and masks on `object` and its ancestors do to it.
UiDrawItem StateOf(GameObject& object) {
  const Transform* parent = object.transform().parent();
  return Inherit(parent != nullptr ? StateOf(parent->gameObject()) : UiDrawItem{}, object);
}

void Collect(const UiDrawItem& state, std::vector<UiDrawItem>& items) {
  items.push_back(state);
  const Transform& t = state.object->transform();
  for (std::size_t i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i).gameObject();
    if (Drawn(child)) Collect(Inherit(state, child), items);
  }
}

/// What a press on `picked` works: the nearest enabled Button, or Slider, on it or an ancestor.
struct Control {
  Button* button = nullptr;
  Slider* slider = nullptr;
};

Control ControlOf(GameObject* picked) {
  for (Transform* t = picked != nullptr ? &picked->transform() : nullptr; t != nullptr; t = t->parent()) {
    GameObject& object = t->gameObject();
    Button* button = object.GetComponent<Button>();
    Control found{button != nullptr && button->enabled ? button : nullptr, object.GetComponent<Slider>()};
    if (found.button != nullptr || found.slider != nullptr) return found;
  }
  return {};
}

/// The nearest active scroll view with a content on `object` or an ancestor.
ScrollRect* ScrollRectOf(GameObject* object) {
  for (Transform* t = object != nullptr ? &object->transform() : nullptr; t != nullptr; t = t->parent()) {
    ScrollRect* scroll = t->gameObject().GetComponent<ScrollRect>();
    if (scroll != nullptr && scroll->isActiveAndEnabled() && scroll->content != nullptr) return scroll;
  }
  return nullptr;
}

ScrollRect* OuterScrollRect(const ScrollRect& scroll) {
  Transform* parent = scroll.transform().parent();
  return parent != nullptr ? ScrollRectOf(&parent->gameObject()) : nullptr;
}

/// Whether `component` still belongs to a canvas's tree: the held button or slider may have been
/// destroyed and freed since the press began.
template <class T>
bool OnSomeCanvas(const UiSystem& ui, const T* component) {
  if (component == nullptr) return false;
  std::vector<Canvas*> canvases;
  ui.Canvases(canvases);
  for (Canvas* canvas : canvases) {
    for (T* candidate : canvas->gameObject().GetComponentsInChildren<T>(true)) {
      if (candidate == component) return true;
    }
  }
  return false;
}

void Drag(Slider& slider, Vector3 pixels) {
  auto* rt = slider.gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = CanvasOf(slider.gameObject());
  if (rt == nullptr || canvas == nullptr) return;
  const UiRect rect = rt->canvasRect();
  if (rect.width <= 0) return;
  const Vector2 point = canvas->ScreenToCanvas({pixels.x, pixels.y});
  slider.SetValue((point.x - rect.x) / rect.width);
}

/// Pixels to canvas units on `object`'s canvas.
float PixelsPerUnit(const GameObject& object) {
  const Canvas* canvas = CanvasOf(object);
  return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

/// A depth-first search for an active object of this name with a Button.
GameObject* FindButton(GameObject& object, std::string_view name) {
  if (!Drawn(object)) return nullptr;
  if (object.name == name && object.GetComponent<Button>() != nullptr) return &object;
  const Transform& t = object.transform();
  for (std::size_t i = 0; i < t.childCount(); ++i) {
    if (GameObject* found = FindButton(t.GetChild(i).gameObject(), name)) return found;
  }
  return nullptr;
}

bool ShownUnder(GameObject& object, const UiDrawItem& state) {
  if (const Graphic* graphic = object.GetComponent<Graphic>()) {
    if (!graphic->enabled) return false;
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (rt != nullptr && state.alpha * graphic->color.a > 0 &&
        (!state.masked || rt->canvasRect().Overlaps(state.clip))) {
      return true;
    }
  }
  const Transform& t = object.transform();
  for (std::size_t i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i).gameObject();
    if (Drawn(child) && ShownUnder(child, Inherit(state, child))) return true;
  }
  return false;
}

}  // namespace

void UiSystem::Canvases(std::vector<Canvas*>& canvases) const {
  canvases.clear();
  World::current().GetRootObjects(canvasRoots_);
  for (GameObject* root : canvasRoots_) {
    if (!Drawn(*root)) continue;
    root->GetComponentsInChildren(rootCanvases_);
    for (Canvas* canvas : rootCanvases_) {
      // A canvas inside another one is drawn as part of the outer tree.
      const Transform* parent = canvas->transform().parent();
      if (parent != nullptr && CanvasOf(parent->gameObject()) != nullptr) continue;
      if (!canvas->gameObject().IsDestroyed()) canvases.push_back(canvas);
    }
  }
  // Sorted in place, equal orders kept as found: std::stable_sort would take a buffer from the
  // heap on every call, and there are only a few canvases.
  for (auto at = canvases.begin(); at != canvases.end(); ++at) {
    const auto to = std::upper_bound(canvases.begin(), at, *at, [](const Canvas* a, const Canvas* b) {
      return a->sortingOrder < b->sortingOrder;
    });
    std::rotate(to, at, at + 1);
  }
}

void UiSystem::DrawOrder(Canvas& canvas, std::vector<UiDrawItem>& items) {
  items.clear();
  GameObject& root = canvas.gameObject();
  if (!Drawn(root)) return;
  // Groups and masks above the canvas still count.
  const Transform* parent = root.transform().parent();
  Collect(Inherit(parent != nullptr ? StateOf(parent->gameObject()) : UiDrawItem{}, root), items);
}

GameObject* UiSystem::Pick(Vector3 pixels) const {
  Canvases(pickCanvases_);
  GameObject* front = nullptr;
  for (Canvas* canvas : pickCanvases_) {
    const Vector2 point = canvas->ScreenToCanvas({pixels.x, pixels.y});
    DrawOrder(*canvas, pickItems_);
    for (const UiDrawItem& item : pickItems_) {
      const Graphic* graphic = item.object->GetComponent<Graphic>();
      if (graphic == nullptr || !graphic->enabled || !graphic->raycastTarget || !item.blocksRaycasts) continue;
      if (item.masked && !item.clip.Contains(point)) continue;
      const RectTransform* rt = item.object->GetComponent<RectTransform>();
      if (rt != nullptr && rt->canvasRect().Contains(point)) front = item.object;
    }
  }
  return front;
}

bool UiSystem::PointerDown(Vector3 pixels) {
  if (captured_) {
    // The release of the last press never came (the window lost it): end it without a click.
    if (OnSomeCanvas(*this, pressedButton_)) pressedButton_->pressed_ = false;
    if (scrollDragging_ && scroll_ != nullptr) scroll_->EndDrag();
    pressedButton_ = nullptr;
    draggedSlider_ = nullptr;
    scroll_ = nullptr;
    scrollDragging_ = false;
    captured_ = false;
  }
  GameObject* picked = Pick(pixels);
  if (picked == nullptr) return false;
  captured_ = true;
  pressAt_ = pixels;
  const Control control = ControlOf(picked);
  if (control.button != nullptr) {
    pressedButton_ = control.button;
    pressedButton_->pressed_ = pressedButton_->IsInteractable();
  } else if (control.slider != nullptr && control.slider->interactable &&
             GroupsAllowInteraction(control.slider->gameObject())) {
    draggedSlider_ = control.slider;
    Drag(*draggedSlider_, pixels);
    return true;  // a slider's drag is its own, never the scroll view's
  }
  scroll_ = ScrollRectOf(picked);
  // A finger on a flung list catches it.
  if (scroll_ != nullptr) scroll_->StopMovement();
  return true;
}

void UiSystem::PointerMove(Vector3 pixels) {
  if (!captured_) return;
  if (scroll_ != nullptr && !scrollDragging_) {
    const float unit = PixelsPerUnit(scroll_->gameObject());
    const float dx = (pixels.x - pressAt_.x) / unit;
    const float dy = (pixels.y - pressAt_.y) / unit;
    if (dx * dx + dy * dy > kDragThreshold * kDragThreshold) {
      // Of scroll views inside one another, the nearest that scrolls the way the finger went.
      const bool sideways = std::fabs(dx) > std::fabs(dy);
      for (ScrollRect* s = scroll_; s != nullptr; s = OuterScrollRect(*s)) {
        if (sideways ? s->horizontal : s->vertical) {
          scroll_ = s;
          break;
        }
      }
      if (OnSomeCanvas(*this, pressedButton_)) pressedButton_->pressed_ = false;
      pressedButton_ = nullptr;
      scrollDragging_ = true;
      // From the press on, so the point first touched stays under the finger.
      lastDragAt_ = pressAt_;
      scroll_->BeginDrag();
    }
  }
  if (scrollDragging_) {
    if (scroll_ != nullptr) {
      const float unit = PixelsPerUnit(scroll_->gameObject());
      scroll_->ScrollBy({(pixels.x - lastDragAt_.x) / unit, (pixels.y - lastDragAt_.y) / unit});
    }
    lastDragAt_ = pixels;
    return;
  }
  if (pressedButton_ != nullptr) {
    if (!OnSomeCanvas(*this, pressedButton_)) {
      pressedButton_ = nullptr;
      return;
    }
    // Drawn pressed only while the pointer is still over it, as the release would then click.
    pressedButton_->pressed_ =
        pressedButton_->IsInteractable() && ControlOf(Pick(pixels)).button == pressedButton_;
  }
  if (draggedSlider_ != nullptr) {
    if (!OnSomeCanvas(*this, draggedSlider_)) {
      draggedSlider_ = nullptr;
      return;
    }
    Drag(*draggedSlider_, pixels);
  }
}

bool UiSystem::PointerUp(Vector3 pixels) {
  if (!captured_) return false;
  Button* button = pressedButton_;
  if (scrollDragging_ && scroll_ != nullptr) scroll_->EndDrag();
  captured_ = false;
  pressedButton_ = nullptr;
  draggedSlider_ = nullptr;
  scroll_ = nullptr;
  scrollDragging_ = false;
  if (button != nullptr && OnSomeCanvas(*this, button)) {
    button->pressed_ = false;
    if (ControlOf(Pick(pixels)).button == button) {
      clickPosition_ = {pixels.x, pixels.y, 0};
      button->Click();
    }
  }
  return true;
}

bool UiSystem::Wheel(float notches, Vector3 pixels) {
  GameObject* picked = Pick(pixels);
  if (picked == nullptr) return false;
  for (ScrollRect* s = ScrollRectOf(picked); s != nullptr; s = OuterScrollRect(*s)) {
    const float distance = notches * s->scrollSensitivity;
    if (s->Scrolls(1)) {
      s->StopMovement();
      s->ScrollBy({0, -distance});
      break;
    }
    if (s->Scrolls(0)) {
      s->StopMovement();
      s->ScrollBy({distance, 0});
      break;
    }
  }
  return true;
}

void UiSystem::Forget(const ScrollRect& scroll) {
  if (scroll_ == &scroll) scroll_ = nullptr;
}

bool UiSystem::ClickByName(std::string_view name) {
  World& world = World::current();
  GameObject* target = world.Find(name);
  if (target == nullptr || target->GetComponent<Button>() == nullptr) {
    // Find returns only the first of the name; look further for one that has a Button.
    target = nullptr;
    std::vector<GameObject*> roots;
    world.GetRootObjects(roots);
    for (GameObject* root : roots) {
      if ((target = FindButton(*root, name)) != nullptr) break;
    }
  }
  if (target == nullptr) return false;
  Button& button = *target->GetComponent<Button>();
  if (!button.IsInteractable()) return false;
  ScrollIntoView(*target);
  const auto* rect = target->GetComponent<RectTransform>();
  const Canvas* canvas = CanvasOf(*target);
  if (rect != nullptr && canvas != nullptr) {
    const Vector2 centre = rect->canvasRect().Center();
    const UiDrawItem state = StateOf(*target);
    if (state.masked && !state.clip.Contains(centre)) return false;
    const Vector2 pixels = canvas->CanvasToScreen(centre);
    clickPosition_ = {pixels.x, pixels.y, 0};
  }
  return button.Click();
}

bool UiSystem::IsShown(const GameObject& object) {
  GameObject& o = object.transform().gameObject();
  if (!Drawn(o)) return false;
  if (CanvasOf(o) == nullptr) return true;
  return ShownUnder(o, StateOf(o));
}

bool UiSystem::IsInteractable(const GameObject& object) {
  const Button* button = object.transform().gameObject().GetComponent<Button>();
  return button != nullptr && button->IsInteractable();
}

void UiSystem::ScrollIntoView(const GameObject& object) {
  GameObject& o = object.transform().gameObject();
  const auto* rect = o.GetComponent<RectTransform>();
  if (rect == nullptr) return;
  for (Transform* t = o.transform().parent(); t != nullptr; t = t->parent()) {
    ScrollRect* scroll = t->gameObject().GetComponent<ScrollRect>();
    if (scroll != nullptr && scroll->isActiveAndEnabled()) scroll->ScrollIntoView(*rect);
  }
}

}  // namespace omnibus
