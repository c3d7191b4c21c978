#pragma once
// A canvas on a 540 x 960 screen (half a canvas unit per pixel) and widgets made in one line.

#include "platform/camera/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <string>

namespace omnibus::test {

struct UiScene {
  UiScene() { Screen::SetSize(540, 960); }

  World world;
  GameObject& canvasObject = MakeCanvas("Canvas");
  Canvas& canvas = *canvasObject.GetComponent<Canvas>();

  GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& object = world.CreateGameObject(name);
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    object.AddComponent<RectTransform>();
    return object;
  }
  /// A widget of `size` centred on `position` (canvas units from the bottom-left corner).
  GameObject& Widget(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& object = world.CreateGameObject(name, &parent.transform());
    object.AddComponent<RectTransform>().Place({0, 0}, size, position);
    return object;
  }
  Image& ImageWidget(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
    return Widget(name, parent, position, size).AddComponent<Image>();
  }
  Button& ButtonWidget(const std::string& name, Vector2 position, Vector2 size, int* clicks) {
    Image& image = ImageWidget(name, canvasObject, position, size);
    Button& button = image.gameObject().AddComponent<Button>();
    button.onClick.AddListener([clicks] { ++*clicks; });
    return button;
  }
  /// Canvas units to the screen pixels the pointer reports.
  static Vector3 Pixels(Vector2 canvasPoint) { return {canvasPoint.x / 2, canvasPoint.y / 2, 0}; }
  UiSystem& ui() { return world.system<UiSystem>(); }
};

}  // namespace omnibus::test
