/*
 * Builds the advert's picture once, as a tree of widgets under one root, and then animates it by
 * changing the bar, the countdown and the bus. ShowAt works everything out from the elapsed time
 * it is given, so skipped frames cause no drift. The overlay keeps no clock and does not close
 * itself: its owner calls ShowAt and Close, and the close button only runs the owner's callback.
 * root_ also tells whether the overlay is open; once Close has cleared it, both methods do
 * nothing.
 */
#include "platform/ads/AdVideoOverlay.h"

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace omnibus {
namespace {

constexpr Vector2 kScreenSize{960, 600};   ///< The "video" picture. Canvas units.
constexpr float kBusStartX = 190;          ///< The bus's centre at the start and end of the
constexpr float kBusEndX = 770;            ///< video, from the picture's left edge.
constexpr float kBusY = 78;                ///< The bus's wheels above the picture's bottom.

// Carries references between the helpers below and owns nothing; the World holds the objects.
struct Widget {
  GameObject& object;
  RectTransform& rect;
};

Widget AddWidget(World& world, const char* name, GameObject& parent) {
  GameObject& object = world.CreateGameObject(name, &parent.transform());
  return {object, object.AddComponent<RectTransform>()};
}

// Pictures ignore the pointer unless the caller turns raycastTarget back on. Only sprites keep
// their aspect; a plain rectangle fills its whole rect.
Image& AddImage(Widget widget, Colour colour, float cornerRadius = 0,
                VectorSprite sprite = VectorSprite::None) {
  Image& image = widget.object.AddComponent<Image>();
  image.color = colour;
  image.cornerRadius = cornerRadius;
  image.sprite = sprite;
  image.preserveAspect = sprite != VectorSprite::None;
  image.raycastTarget = false;
  return image;
}

/// A strip along the bottom of its parent: `height` tall, `bottom` above the parent's bottom.
void PlaceStrip(RectTransform& rect, float bottom, float height) {
  // The anchors span the parent's width, so a sizeDelta of 0 across means exactly as wide as the
  // parent. The pivot on the lower edge makes `bottom` the height of that edge.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {0, height};
  rect.SetAnchoredPosition({0, bottom});
}

}  // namespace

AdVideoOverlay::AdVideoOverlay(float videoSeconds, std::function<void()> onClose)
    : videoSeconds_(videoSeconds) {
  World& world = World::current();
  root_ = &world.CreateGameObject("AdVideoOverlay");
  DontDestroyOnLoad(*root_);
  root_->AddComponent<Canvas>().sortingOrder = kSortingOrder;
  root_->AddComponent<RectTransform>().Stretch();
  Image& backdrop = root_->AddComponent<Image>();
  backdrop.color = {0.04f, 0.05f, 0.09f, 0.93f};
  backdrop.raycastTarget = true;

  Widget screen = AddWidget(world, "AdVideoScreen", *root_);
  screen.rect.Place({0.5f, 0.5f}, kScreenSize, {0, 80});
  AddImage(screen, {0.56f, 0.82f, 0.97f, 1}, 36).shadow = 12;

  Widget sun = AddWidget(world, "AdVideoSun", screen.object);
  sun.rect.Place({0.84f, 0.78f}, {120, 120});
  AddImage(sun, {1, 0.86f, 0.3f, 1}, 0, VectorSprite::Circle);

  Widget grass = AddWidget(world, "AdVideoGrass", screen.object);
  PlaceStrip(grass.rect, 0, 190);
  AddImage(grass, {0.46f, 0.76f, 0.36f, 1}, 36);

  Widget road = AddWidget(world, "AdVideoRoad", screen.object);
  // The road reaches from 48 to 128 above the picture's bottom, so the bus's wheels stay on it
  // from 78 up to 84, the top of a bounce.
  PlaceStrip(road.rect, 48, 80);
  AddImage(road, {0.36f, 0.37f, 0.42f, 1});

  Widget bus = AddWidget(world, "AdVideoBus", screen.object);
  // The position set in ShowAt is the middle of the bus's lower edge, measured from the picture's
  // bottom-left corner. At 320 wide, the bus starts with its left side at 190 - 160 = 30 and ends
  // with its right side at 770 + 160 = 930, 30 inside either edge of the 960.
  bus.rect.anchorMin = bus.rect.anchorMax = {0, 0};
  bus.rect.pivot = {0.5f, 0};
  bus.rect.sizeDelta = {320, 160};
  AddImage(bus, {1, 1, 1, 1}, 0, VectorSprite::Bus);
  bus_ = &bus.rect;

  Widget countdownBack = AddWidget(world, "AdVideoCountdownBack", screen.object);
  countdownBack.rect.Place({0, 1}, {110, 110}, {24, -24});
  AddImage(countdownBack, {0, 0, 0, 0.45f}, 0, VectorSprite::Circle);
  Widget countdown = AddWidget(world, "AdVideoCountdown", countdownBack.object);
  countdown.rect.Stretch();
  countdown_ = &countdown.object.AddComponent<Text>();
  countdown_->fontSize = 64;
  countdown_->bold = true;
  countdown_->richText = false;

  Widget progress = AddWidget(world, "AdVideoProgress", *root_);
  // The picture's centre is 80 above the root's, so its lower edge lies at 80 - 300 = -220; 60
  // more puts the bar at -280.
  progress.rect.Place({0.5f, 0.5f}, {900, 32}, {0, 80 - kScreenSize.y / 2 - 60});
  AddImage(progress, {1, 1, 1, 0.22f}, 16);
  Widget fill = AddWidget(world, "AdVideoProgressFill", progress.object);
  fill.rect.Stretch();
  progressFill_ = &AddImage(fill, {1, 0.78f, 0.2f, 1}, 16);
  progressFill_->filled = true;

  Widget close = AddWidget(world, "AdVideoClose", *root_);
  close.rect.Place({1, 1}, {120, 120}, {-100, -100});
  // AddImage has switched the pointer off, and the button has to receive clicks.
  AddImage(close, {1, 1, 1, 1}, 0, VectorSprite::Close).raycastTarget = true;
  close_ = &close.object.AddComponent<Button>();
  // Whatever onClose captures must stay alive until Close removes this listener.
  close_->onClick.AddListener(std::move(onClose));

  // Comes last because ShowAt uses the bus, bar and countdown pointers set above.
  ShowAt(0);
}

void AdVideoOverlay::ShowAt(float elapsedSeconds) {
  if (root_ == nullptr) return;
  // A late frame is held at the end, so the bar cannot pass full nor the countdown go below 0.
  const float elapsed = std::clamp(elapsedSeconds, 0.0f, videoSeconds_);
  const float progress = elapsed / videoSeconds_;
  progressFill_->fillAmount = progress;
  // Rounding up keeps a 1 on screen until the video is really over: of 5 seconds, 0 elapsed shows
  // 5, 4.2 shows 1, and 5 shows 0.
  countdown_->text = std::to_string(static_cast<int>(std::ceil(videoSeconds_ - elapsed)));
  // The bus bounces a little on the road as it drives, three times a second.
  const float bounce = std::abs(std::sin(elapsed * 3.0f * 3.14159265f)) * 6;
  // Halfway through, the centre is at 190 + 580 * 0.5 = 480, the middle of the picture.
  bus_->SetAnchoredPosition({kBusStartX + (kBusEndX - kBusStartX) * progress, kBusY + bounce});
}

void AdVideoOverlay::Close() {
  if (root_ == nullptr) return;
  // The objects live until the end of the frame, so the listener goes first: a click in between
  // must not reach an owner that has finished with the overlay.
  close_->onClick.RemoveAllListeners();
  Destroy(*root_);
  root_ = nullptr;
}

}  // namespace omnibus
