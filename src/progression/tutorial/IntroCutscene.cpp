/*
 * Plays a fixed table of lines in order, each with something to point at and a condition that ends
 * it. Start checks the references, picks the wording and, in an unfinished tutorial, hides the
 * KeptAway objects. Each Update waits out the pause between lines, asks Locate for the point,
 * shows or moves the bubble, and calls Begin for the next line once the condition holds. Whether
 * the tutorial is completed is read from the live game data every frame, so the tap on the bus
 * reaches this class without a call.
 */
#include "progression/tutorial/IntroCutscene.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "state/persistence/PersistData.h"

#include <algorithm>
#include <stdexcept>

namespace omnibus {

// The order matters: kFirstLineAfterTheBus is an index into this table and now names the ticket
// line, so a line added or removed before that one must move the constant as well.
const std::array<IntroCutscene::Line, IntroCutscene::kLineCount> IntroCutscene::kLines = {{
    {"Welcome to your very own bus station!", "欢迎来到你自己的\n公交车站！", Aim::Station, 560, 200, Until::Seconds, 4},
    {"Passengers walk in and wait inside for a bus.", "乘客们走进车站等车。", Aim::Crowd, 600, 220,
     Until::Seconds, 5},
    {"Your first bus is on its way!", "你的第一辆公交车\n正在路上！", Aim::Road, 520, 180, Until::BusInSight, 0},
    {"Here it comes! Tap the bus to hurry it to the stop.", "它来了！点击公交车，\n让它快点进站。", Aim::Bus, 600, 220,
     Until::BusTapped, 0},
    {"Every passenger it picks up pays you a ticket.", "每位上车的乘客\n都会付给你车票钱。", Aim::StationDoor, 560, 200,
     Until::Seconds, 4},
    {"Buy upgrades here to earn even more!", "在这里升级，赚得更多！", Aim::Upgrades, 560, 200, Until::Seconds, 6},
}};

namespace {

bool Completed() { return PersistData::LiveGameData().Player.IsTutorialCompleted; }

}  // namespace

void IntroCutscene::Start() {
  if (Dialog == nullptr || TutorialBus == nullptr || UpgradeButton == nullptr) {
    throw std::logic_error("IntroCutscene on \"" + gameObject().name +
                           "\" needs its Dialog, TutorialBus and UpgradeButton set");
  }
  // Made once, so showing a line again never builds its text anew.
  const bool chinese = PlayerPrefs::GetString("Language") == "zh";
  for (std::size_t i = 0; i < kLineCount; ++i) wording_[i] = chinese ? kLines[i].zh : kLines[i].en;
  Dialog->SendItOffScreen();
  if (!Completed()) {
    for (GameObject* object : KeptAway) object->SetActive(false);
    keepingAway_ = true;
  }
}

// Both timers start again here, so time on screen never carries over from one line to the next.
// `line` may be kLineCount, which means that the cutscene is over.
void IntroCutscene::Begin(std::size_t line) {
  line_ = line;
  wait_ = kGap;
  shownFor_ = 0;
  if (showing_) Dialog->SendItOffScreen();
  showing_ = false;
}

// Update reads the bubble's canvas without a null check after this returns true, so the canvas
// test must stay ahead of every successful return.
bool IntroCutscene::Locate(Aim aim, Vector3& point) const {
  const Camera* view = camera != nullptr ? camera : Camera::main();
  const Canvas* canvas = CanvasOf(Dialog->BubbleObject());
  if (view == nullptr || canvas == nullptr) return false;
  switch (aim) {
    case Aim::Station: point = StationPoint; break;
    case Aim::Crowd: point = CrowdPoint; break;
    case Aim::Road: point = RoadPoint; break;
    case Aim::StationDoor: point = StationDoorPoint; break;
    case Aim::Bus:
      // Only a bus the player can see can be tapped; the bubble waits for it.
      if (!BusInSight()) return false;
      point = TutorialBus->position() + kOverTheBus;
      return true;
    case Aim::Upgrades: {
      if (!UpgradeButton->gameObject().activeInHierarchy()) return false;
      const Canvas* screenCanvas = CanvasOf(UpgradeButton->gameObject());
      if (screenCanvas == nullptr) return false;
      // The world point seen above the button, so the pointer's tip ends clear of it and of the bar.
      const UiRect button = UpgradeButton->canvasRect();
      // The button's canvas and the bubble's may be scaled differently, so the point goes through
      // screen pixels to a world point one unit beyond the near plane. Update then converts it to
      // the bubble's canvas like any other target.
      const Vector2 pixels =
          screenCanvas->CanvasToScreen({button.Center().x, button.y + button.height + kOverTheButton});
      point = view->ScreenToWorldPoint({pixels.x, pixels.y, view->nearClipPlane + 1});
      return true;
    }
  }
  return true;
}

// Used both to end the road line and to allow the bus line's bubble, so the first ends under the
// same test that lets the second appear.
bool IntroCutscene::BusInSight() const {
  const Camera* view = camera != nullptr ? camera : Camera::main();
  const Canvas* canvas = CanvasOf(Dialog->BubbleObject());
  if (view == nullptr || canvas == nullptr || !TutorialBus->gameObject().activeInHierarchy()) return false;
  const CanvasPoint at = canvas->WorldToCanvas(*view, TutorialBus->position());
  const UiRect screen = canvas->rootRect();
  return at.inFront && at.point.x >= 0 && at.point.x <= screen.width && at.point.y >= BottomClear &&
         at.point.y <= screen.height - TopClear;
}

// The corner named is the one that points, so the bubble lies on the opposite side: BottomLeft
// puts it to the right of the point and above it. With x = 100 and a width of 560 its right edge
// is at 100 + 100 + 560 = 760, which must not pass the screen's width less 16.
bool IntroCutscene::Fits(const Placement& placement, float x, float y) const {
  const UiRect screen = CanvasOf(Dialog->BubbleObject())->rootRect();
  const bool right = placement.corner == BubbleCorner::TopLeft || placement.corner == BubbleCorner::BottomLeft;
  const bool above = placement.corner == BubbleCorner::BottomLeft || placement.corner == BubbleCorner::BottomRight;
  const bool across =
      right ? x + kReach + placement.width <= screen.width - kEdge : x - kReach - placement.width >= kEdge;
  const bool upDown =
      above ? y + kReach + placement.height <= screen.height - TopClear : y - kReach - placement.height >= BottomClear;
  return across && upDown;
}

IntroCutscene::Placement IntroCutscene::PlaceAt(float x, float y) const {
  const Line& line = kLines[line_];
  const UiRect screen = CanvasOf(Dialog->BubbleObject())->rootRect();
  const float roomRight = screen.width - kEdge - x - kReach;
  const float roomLeft = x - kReach - kEdge;
  const bool right = roomRight >= roomLeft;
  // The lower limit also keeps the width positive when there is no room at all, as the height
  // below is divided by it.
  const float width = std::max(kNarrowest, std::min(line.width, right ? roomRight : roomLeft));
  // The area stays the same, so the text keeps its room: a line of 600 by 220 narrowed to 400
  // becomes 600 * 220 / 400 = 330 high.
  const float height = line.height * line.width / width;
  const float roomAbove = screen.height - TopClear - y - kReach;
  const float roomBelow = y - kReach - BottomClear;
  // Above is preferred whenever the bubble fits there, even if there is more room below.
  const bool above = roomAbove >= height || roomAbove >= roomBelow;
  if (right) return {above ? BubbleCorner::BottomLeft : BubbleCorner::TopLeft, width, height};
  return {above ? BubbleCorner::BottomRight : BubbleCorner::TopRight, width, height};
}

bool IntroCutscene::PanelOpen() const {
  if (DialogPanels == nullptr) return false;
  const Transform& panels = DialogPanels->transform();
  for (std::size_t i = 0; i < panels.childCount(); ++i) {
    if (panels.GetChild(i).gameObject().activeSelf()) return true;
  }
  return false;
}

void IntroCutscene::Update() {
  // Stands before the early returns, so the hidden objects come back on completion even while a
  // panel is open or a pause is running.
  if (keepingAway_ && Completed()) {
    for (GameObject* object : KeptAway) object->SetActive(true);
    keepingAway_ = false;
  }
  if (line_ >= kLineCount) return;
  // Completion can come during an earlier line, for instance while the road line is still up. The
  // jump happens once, since line_ is no longer below the limit afterwards.
  if (Completed() && line_ < kFirstLineAfterTheBus) Begin(kFirstLineAfterTheBus);
  // Returning here stops the pause and the time on screen, and a tap meant for the panel does not
  // end the line.
  if (PanelOpen()) return;
  if (wait_ > 0) {
    wait_ -= Time::deltaTime();
    return;
  }
  const Line& line = kLines[line_];
  Vector3 point;
  const Camera* view = camera != nullptr ? camera : Camera::main();
  if (view != nullptr && Locate(line.aim, point)) {
    const CanvasPoint at = CanvasOf(Dialog->BubbleObject())->WorldToCanvas(*view, point);
    Transform& bubble = Dialog->BubbleObject().transform();
    // A bubble already up keeps its place while it fits, so one that follows the bus does not
    // flap from side to side.
    const Placement wanted =
        showing_ && Fits(shown_, at.point.x, at.point.y) ? shown_ : PlaceAt(at.point.x, at.point.y);
    if (!showing_ || wanted != shown_) {
      shown_ = wanted;
      Dialog->ShowMessage(point, wording_[line_], shown_.corner, shown_.width, shown_.height);
      // ShowMessage has placed the bubble; its distance from the point is kept so that later
      // frames can move it along without laying it out again.
      offset_ = bubble.position() - point;
      showing_ = true;
    } else {
      bubble.SetPosition(point + offset_);
    }
    shownFor_ += Time::deltaTime();
  } else if (showing_) {
    // shownFor_ is kept, so a line whose target leaves the screen goes on from the time it had
    // reached when the target returns.
    Dialog->SendItOffScreen();
    showing_ = false;
  }

  // The delay keeps a tap made just as the bubble appears from ending a line nobody has read.
  const bool tapped = shownFor_ >= kTapAfter && Input::GetMouseButtonDown(0);
  bool over = false;
  switch (line.until) {
    case Until::Seconds: over = shownFor_ >= line.seconds || tapped; break;
    // The bubble stays up for kTapAfter even if the bus is already in sight when the line starts.
    case Until::BusInSight: over = (shownFor_ >= kTapAfter && BusInSight()) || tapped; break;
    // Tapping elsewhere does not end this line; only the completed tutorial does.
    case Until::BusTapped: over = Completed(); break;
  }
  if (!over) return;
  Begin(line_ + 1);
  // After the last line Begin has set line_ to kLineCount. Switching the object off ends the
  // updates.
  if (line_ >= kLineCount) gameObject().SetActive(false);
}

}  // namespace omnibus
