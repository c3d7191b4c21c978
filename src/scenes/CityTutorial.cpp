// A first game's tutorial: the speech bubble on a canvas of its own, the introduction that talks
// through it, and the handler that starts the introduction or, once the tutorial is completed,
// takes all three away.

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldAnchor.h"
#include "progression/tutorial/IntroCutscene.h"
#include "progression/tutorial/TutorialHandler.h"
#include "scenes/CityBuilder.h"
#include "scenes/CityLayout.h"
#include "scenes/MainScreenParts.h"
#include "shell/dialog/DialogHandler.h"
#include "shell/localisation/LocalConstString.h"
#include "simulation/bus/BusManager.h"
#include "simulation/bus/BusMovement.h"

#include <array>
#include <stdexcept>
#include <string>

namespace omnibus::city {
namespace {

/// Under the main screen's canvas (10): the bars and the panels cover the bubble.
constexpr int kBubbleSortingOrder = 5;
/// What stays away while a first game is introduced: the advert tiles and the plane's sky.
constexpr std::array<const char*, 5> kKeptAway = {"ProfitBoostAdButtonSlot", "SpeedBoostButtonSlot",
                                                  "RushHourButtonSlot", "GoldenBusButtonSlot", "PlaneSky"};
/// Far below the town, where no camera of the city looks. World units.
constexpr Vector3 kOffScreen{0, -1000, 0};
/// The canvas units the bubble keeps clear of at the top and bottom: the main screen's bars.
constexpr float kTopBar = 350;
constexpr float kBottomBar = 230;

constexpr float kRounding = 44;
/// The bubble's dark rim: it shows this far round the card and twice as far below it.
constexpr float kRim = 5;
/// A pointer's square, centred on the card's corner; its tip stops a quarter of the bubble's
/// margin short of the point (DialogHandler.h).
constexpr float kTail = 150;
constexpr Colour kRimColour{0.24f, 0.29f, 0.4f, 1};

Image& Picture(GameObject& object, Colour colour, VectorSprite sprite, float rounding = 0) {
  Image& image = screen::Fill(object, colour, rounding, sprite);
  image.raycastTarget = false;  // the bubble tells; the taps go on to what it points at
  return image;
}

struct CornerPlace {
  Vector2 anchor;
  VectorSprite tail;
};

/// One corner's pointer, or with `shadow` the rim under it, switched off.
GameObject& Pointer(World& world, Transform& frame, const char* name, const CornerPlace& place, bool shadow) {
  const float grow = shadow ? 2 * kRim : 0;
  GameObject& pointer =
      screen::Widget(world, name, frame, place.anchor, {kTail + grow, kTail + grow}, {0, shadow ? -kRim : 0.0f});
  Picture(pointer, shadow ? kRimColour : screen::palette::kWhite, place.tail);
  pointer.SetActive(false);
  return pointer;
}

DialogHandler& BuildBubble(World& world) {
  GameObject& root = world.CreateGameObject("DialogHandler", nullptr, false);
  root.transform().SetPosition(kOffScreen);
  root.AddComponent<Canvas>().sortingOrder = kBubbleSortingOrder;
  DialogHandler& dialog = root.AddComponent<DialogHandler>();
  dialog.offScreenPos = kOffScreen;

  GameObject& frame = world.CreateGameObject("DialogFrame", &root.transform());
  RectTransform& rect = frame.AddComponent<RectTransform>();
  rect.Place({0, 0}, {560, 200});
  frame.AddComponent<WorldAnchor>().target = &root.transform();
  dialog.Frame = &rect;
  Transform& card = frame.transform();

  // Drawn in this order: the rims under the card, the card, the pointers over its corners, the words.
  const CornerPlace tl{{0, 1}, VectorSprite::TailTopLeft};
  const CornerPlace tr{{1, 1}, VectorSprite::TailTopRight};
  const CornerPlace bl{{0, 0}, VectorSprite::TailBottomLeft};
  const CornerPlace br{{1, 0}, VectorSprite::TailBottomRight};
  dialog.CornerTLShadow = &Pointer(world, card, "CornerTLShadow", tl, true);
  dialog.CornerTRShadow = &Pointer(world, card, "CornerTRShadow", tr, true);
  dialog.CornerBLShadow = &Pointer(world, card, "CornerBLShadow", bl, true);
  dialog.CornerBRShadow = &Pointer(world, card, "CornerBRShadow", br, true);

  GameObject& shadow = screen::Stretched(world, "Shadow", card, -kRim);
  shadow.transform().localPosition.y = -kRim;
  dialog.Shadow = &Picture(shadow, kRimColour, VectorSprite::None, kRounding + kRim);
  GameObject& background = screen::Stretched(world, "Background", card);
  dialog.Background = &Picture(background, screen::palette::kWhite, VectorSprite::None, kRounding);

  dialog.CornerTL = &Pointer(world, card, "CornerTL", tl, false);
  dialog.CornerTR = &Pointer(world, card, "CornerTR", tr, false);
  dialog.CornerBL = &Pointer(world, card, "CornerBL", bl, false);
  dialog.CornerBR = &Pointer(world, card, "CornerBR", br, false);

  GameObject& words = screen::Stretched(world, "MessageText", card, 28);
  Text& text = screen::Label(words, "", 44, screen::palette::kInk, true);
  text.wordWrap = true;
  text.raycastTarget = false;
  // No wording of its own: it only takes the face of the language.
  words.AddComponent<LocalConstString>();
  dialog.MessageText = &text;

  root.SetActive(true);
  return dialog;
}

Transform& BusOfTheTutorial() {
  if (BusManager::instance != nullptr) {
    for (GameObject* bus : BusManager::instance->BusPool) {
      const auto* movement = bus != nullptr ? bus->GetComponent<BusMovement>() : nullptr;
      if (movement != nullptr && movement->isTutorialBus) return bus->transform();
    }
  }
  throw std::logic_error("the tutorial needs a tutorial bus in the bus pool; build the buses first");
}

}  // namespace

void BuildTutorial(CityParts& parts) {
  World& world = parts.world;
  DialogHandler& dialog = BuildBubble(world);

  GameObject* upgradeButton = world.Find("UpgradeButton");
  if (upgradeButton == nullptr) {
    throw std::logic_error("the tutorial points at the UpgradeButton; build the main screen first");
  }
  GameObject& cutsceneObject = world.CreateGameObject("Cutscene", nullptr, false);
  IntroCutscene& cutscene = cutsceneObject.AddComponent<IntroCutscene>();
  cutscene.Dialog = &dialog;
  // The left end of the first station's sign, and its roof.
  cutscene.StationPoint = layout::kStationCenter + Vector3{-3, 5.7f, 4.2f};
  cutscene.CrowdPoint = layout::kStationCenter + Vector3{-3, 4, 0};
  cutscene.RoadPoint = Vector3{-8, 3, layout::kBusLaneZ};
  cutscene.StationDoorPoint = layout::kStationExit + Vector3{-2, 3, 0};
  cutscene.TutorialBus = &BusOfTheTutorial();
  cutscene.UpgradeButton = upgradeButton->GetComponent<RectTransform>();
  cutscene.TopClear = kTopBar;
  cutscene.BottomClear = kBottomBar;
  cutscene.DialogPanels = world.Find("DialogPanels");
  for (const char* name : kKeptAway) {
    if (GameObject* object = world.Find(name)) cutscene.KeptAway.push_back(object);
  }

  GameObject& handlerObject = world.CreateGameObject("TutorialHandler", nullptr, false);
  TutorialHandler& handler = handlerObject.AddComponent<TutorialHandler>();
  handler.Dialog = &dialog;
  handler.Cutscene = &cutsceneObject;
  // The points of the handler's own steps: the station, the stop and the first gas tank's pad.
  handler.HireManager =
      &Thing(world, "HireManager", &handlerObject.transform(), layout::kStationCenter + Vector3{0, 5, 0}).transform();
  handler.UpgradeBusiness =
      &Thing(world, "UpgradeBusiness", &handlerObject.transform(), layout::kStopPosition + Vector3{0, 3, 0})
           .transform();
  handler.UpgradeMachine = &Thing(world, "UpgradeMachine", &handlerObject.transform(), Vector3{9.4f, 3, 7}).transform();
  handlerObject.SetActive(true);
}

}  // namespace omnibus::city
