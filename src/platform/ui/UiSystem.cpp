#include "platform/ui/UiSystem.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

#include <algorithm>

namespace omnibus {

namespace {

bool Drawn(const GameObject& object) { return object.activeInHierarchy() && !object.IsDestroyed(); }

void Collect(GameObject& object, std::vector<GameObject*>& objects) {
  if (!Drawn(object)) return;
  objects.push_back(&object);
  const Transform& t = object.transform();
  for (std::size_t i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i).gameObject(), objects);
}

/// What a press on `picked` works: the nearest Button or Slider on it or an ancestor.
struct Control {
  Button* button = nullptr;
  Slider* slider = nullptr;
};

Control ControlOf(GameObject* picked) {
  for (Transform* t = picked != nullptr ? &picked->transform() : nullptr; t != nullptr; t = t->parent()) {
    GameObject& object = t->gameObject();
    Control found{object.GetComponent<Button>(), object.GetComponent<Slider>()};
    if (found.button != nullptr || found.slider != nullptr) return found;
  }
  return {};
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

}  // namespace

void UiSystem::Canvases(std::vector<Canvas*>& canvases) const {
  canvases.clear();
  std::vector<GameObject*> roots;
  World::current().GetRootObjects(roots);
  for (GameObject* root : roots) {
    if (!Drawn(*root)) continue;
    for (Canvas* canvas : root->GetComponentsInChildren<Canvas>()) {
      // A canvas inside another one is drawn as part of the outer tree.
      const Transform* parent = canvas->transform().parent();
      if (parent != nullptr && CanvasOf(parent->gameObject()) != nullptr) continue;
      if (!canvas->gameObject().IsDestroyed()) canvases.push_back(canvas);
    }
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void UiSystem::DrawOrder(Canvas& canvas, std::vector<GameObject*>& objects) {
  objects.clear();
  Collect(canvas.gameObject(), objects);
}

GameObject* UiSystem::Pick(Vector3 pixels) const {
  std::vector<Canvas*> canvases;
  Canvases(canvases);
  std::vector<GameObject*> objects;
  GameObject* front = nullptr;
  for (Canvas* canvas : canvases) {
    const Vector2 point = canvas->ScreenToCanvas({pixels.x, pixels.y});
    DrawOrder(*canvas, objects);
    for (GameObject* object : objects) {
      const Graphic* graphic = object->GetComponent<Graphic>();
      const RectTransform* rt = object->GetComponent<RectTransform>();
      if (graphic == nullptr || rt == nullptr || !graphic->raycastTarget) continue;
      if (rt->canvasRect().Contains(point)) front = object;
    }
  }
  return front;
}

bool UiSystem::PointerDown(Vector3 pixels) {
  if (captured_) {
    // The release of the last press never came (the window lost it): end it without a click.
    if (OnSomeCanvas(*this, pressedButton_)) pressedButton_->pressed_ = false;
    pressedButton_ = nullptr;
    draggedSlider_ = nullptr;
    pressedObject_ = nullptr;
    captured_ = false;
  }
  GameObject* picked = Pick(pixels);
  if (picked == nullptr) return false;
  captured_ = true;
  pressedObject_ = picked;
  const Control control = ControlOf(picked);
  if (control.button != nullptr) {
    pressedButton_ = control.button;
    pressedButton_->pressed_ = pressedButton_->interactable;
  } else if (control.slider != nullptr && control.slider->interactable) {
    draggedSlider_ = control.slider;
    Drag(*draggedSlider_, pixels);
  }
  return true;
}

void UiSystem::PointerMove(Vector3 pixels) {
  if (!captured_) return;
  if (pressedButton_ != nullptr) {
    if (!OnSomeCanvas(*this, pressedButton_)) {
      pressedButton_ = nullptr;
      return;
    }
    // Drawn pressed only while the pointer is still over it, as the release would then click.
    pressedButton_->pressed_ =
        pressedButton_->interactable && ControlOf(Pick(pixels)).button == pressedButton_;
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
  captured_ = false;
  pressedButton_ = nullptr;
  draggedSlider_ = nullptr;
  pressedObject_ = nullptr;
  if (button != nullptr && OnSomeCanvas(*this, button)) {
    button->pressed_ = false;
    if (ControlOf(Pick(pixels)).button == button) {
      clickPosition_ = {pixels.x, pixels.y, 0};
      button->Click();
    }
  }
  return true;
}

bool UiSystem::ClickByName(std::string_view name) {
  World& world = World::current();
  GameObject* target = world.Find(name);
  if (target == nullptr || target->GetComponent<Button>() == nullptr) {
    // Find returns only the first of the name; look further for one that has a Button.
    target = nullptr;
    std::vector<GameObject*> roots;
    world.GetRootObjects(roots);
    std::vector<GameObject*> objects;
    for (GameObject* root : roots) {
      objects.clear();
      Collect(*root, objects);
      const auto it = std::find_if(objects.begin(), objects.end(), [name](GameObject* o) {
        return o->name == name && o->GetComponent<Button>() != nullptr;
      });
      if (it != objects.end()) {
        target = *it;
        break;
      }
    }
  }
  if (target == nullptr) return false;
  const auto* rect = target->GetComponent<RectTransform>();
  const Canvas* canvas = CanvasOf(*target);
  if (rect != nullptr && canvas != nullptr) {
    const Vector2 centre = canvas->CanvasToScreen(rect->canvasRect().Center());
    clickPosition_ = {centre.x, centre.y, 0};
  }
  return target->GetComponent<Button>()->Click();
}

}  // namespace omnibus
