#pragma once
// The introduction of a player's first game, told in speech bubbles: a welcome at the station,
// the passengers walking in, the first bus on its way and then to tap (its pointing hand shows
// where), the ticket each passenger pays and the upgrade button. Each bubble stays a few
// seconds or until the player taps the world; the bus's bubble waits for the tap on the bus,
// which completes the tutorial. Once it is completed the remaining bubbles say what comes next
// and the cutscene switches itself off; the tutorial handler removes it at the next start.
//
// The bubble follows what it points at (the bus drives, the camera pans) and picks the corner
// that keeps it on screen between the main screen's bars. It catches no pointer: every tap goes
// on to the world or the widget under it. The wording follows the "Language" preference: the
// Chinese for "zh", the English otherwise.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "progression/tutorial/SpeechBubble.h"

#include <array>
#include <string>
#include <vector>

namespace omnibus {

class Camera;
class RectTransform;
class Transform;

class IntroCutscene : public Behaviour {
 public:
  /// What a bubble points at.
  enum class Aim {
    Station,      ///< StationPoint.
    Crowd,        ///< CrowdPoint, where the passengers wait.
    Road,         ///< RoadPoint, where the buses come into sight.
    Bus,          ///< TutorialBus, while it is on screen.
    StationDoor,  ///< StationDoorPoint.
    Upgrades,     ///< Above UpgradeButton.
  };
  /// What ends a line, besides the tutorial being completed for the lines before the bus's.
  enum class Until {
    Seconds,     ///< `seconds` on screen, or a world tap.
    BusInSight,  ///< The tutorial bus on screen, or a world tap.
    BusTapped,   ///< The tutorial completed: the tap on the tutorial bus.
  };
  struct Line {
    const char* en;
    const char* zh;
    Aim aim;
    float width;   ///< Canvas units.
    float height;  ///< Canvas units.
    Until until;
    /// Until::Seconds: how long it is shown (game seconds, counted only while it is on screen).
    float seconds;
  };
  static constexpr std::size_t kLineCount = 6;
  static const std::array<Line, kLineCount> kLines;
  /// The first line shown once the tutorial is completed: those before it are skipped then.
  static constexpr std::size_t kFirstLineAfterTheBus = 4;

  static constexpr float kFirstDelay = 1;   ///< Game seconds before the first bubble.
  static constexpr float kGap = 0.3f;       ///< Game seconds between two bubbles.
  static constexpr float kTapAfter = 0.5f;  ///< A world tap moves on once a bubble has been up this long.
  /// Above the bus on screen (up and into the town), clear of its pointing hand. World units.
  static constexpr Vector3 kOverTheBus{0, 5, 5};
  /// Above the upgrade button's top edge: the point the bubble points at. Canvas units.
  static constexpr float kOverTheButton = 40;
  /// Between the pointed-at point and the bubble's corner on the canvas (the bubble's margin).
  static constexpr float kReach = 100;
  /// The narrowest a bubble is made to fit beside its point, and the gap it keeps to the
  /// screen's edges. Canvas units.
  static constexpr float kNarrowest = 320;
  static constexpr float kEdge = 16;

  // Configured in the scene; all must outlive the cutscene.
  SpeechBubble* Dialog = nullptr;
  Vector3 StationPoint;      ///< World units.
  Vector3 CrowdPoint;        ///< World units.
  Vector3 RoadPoint;         ///< World units.
  Vector3 StationDoorPoint;  ///< World units.
  Transform* TutorialBus = nullptr;
  RectTransform* UpgradeButton = nullptr;
  /// Canvas units at the top and the bottom of the screen that the bubble keeps clear of.
  float TopClear = 0;
  float BottomClear = 0;
  Camera* camera = nullptr;  ///< Camera::main() when empty.
  /// The main screen's dialog panels: while one of them is open (a welcome-back, a level-up) the
  /// introduction waits behind it, so no line runs out unseen. None: it never waits.
  GameObject* DialogPanels = nullptr;
  /// Kept hidden from the start of a first game until the tap on the tutorial bus, then shown:
  /// the advert tiles and the plane, which would come up over the bubbles and draw the new
  /// player's eye from them. Left alone when the tutorial is already completed.
  std::vector<GameObject*> KeptAway;

  /// The line on screen or waited for; kLineCount once the cutscene is over.
  std::size_t CurrentLine() const { return line_; }
  /// Whether the current line's bubble is up.
  bool Showing() const { return showing_; }

  /// Takes the wording of the language and parks the bubble. Throws std::logic_error when a
  /// configured reference is missing.
  void Start() override;
  void Update() override;

 private:
  /// Where the current line points (world units), or false while that is not on screen.
  bool Locate(Aim aim, Vector3& point) const;
  /// The tutorial bus is on the road and on screen, between the bars.
  bool BusInSight() const;
  /// One of DialogPanels' panels is open.
  bool PanelOpen() const;
  /// Where and how large a bubble is shown: the corner that points and the size. Canvas units.
  struct Placement {
    BubbleCorner corner;
    float width;
    float height;

    friend constexpr bool operator==(const Placement&, const Placement&) = default;
  };
  /// Whether a bubble placed so, pointing at canvas point (x, y), lies on screen between the bars.
  bool Fits(const Placement& placement, float x, float y) const;
  /// The current line's bubble pointing at canvas point (x, y): on the side with more room, and
  /// narrowed (and as much taller) where the line's own width does not fit beside the point.
  Placement PlaceAt(float x, float y) const;
  void Begin(std::size_t line);

  std::array<std::string, kLineCount> wording_;
  bool keepingAway_ = false;  ///< KeptAway is hidden and waits for the tap on the bus.
  std::size_t line_ = 0;
  float wait_ = kFirstDelay;  ///< Game seconds before the current line may show.
  float shownFor_ = 0;        ///< Game seconds the current line has been up.
  bool showing_ = false;
  Placement shown_{BubbleCorner::BottomLeft, 0, 0};  ///< The bubble up now.
  Vector3 offset_;                                   ///< From the pointed-at point to the bubble. World units.
};

}  // namespace omnibus
