/*
 * Samples the route's nodes into a list of points and drives the object through them in a
 * coroutine. Enabling and recalculating both end in Build, which derives the reach distance and
 * turning rate from the mean node speed, fills the points and starts Follow. Follow steps through
 * the points while a separate node index supplies speed and stop settings. Braking and pulling
 * away rewrite the node's own Speed, with OriginalSpeed holding the value to put back. Adding or
 * removing nodes does not resample the points; that takes a rebuild.
 */
#include "simulation/route/CarPath.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "simulation/math/Motion.h"

#include <algorithm>

namespace omnibus {

namespace {

// A row of a table sorted by ascending `from`. SetThresholds searches from the end and takes the
// first match, so the order matters.
struct Band {
  float from;  ///< Average speeds from here (inclusive) up to the next band.
  float threshold;
  float rotation;
};

// Speeds 12 up to 20 keep whatever threshold and turning rate the path had.
constexpr Band kEnableBands[] = {
    {20, 0.95f, 100}, {50, 1.35f, 120}, {100, 1.55f, 150}, {200, 2.75f, 250}, {300, 2.5f, 350}};
// Differs from the enable table only in the rows for 50 and 100, where points count as reached
// from farther away: 1.55 instead of 1.35, and 1.95 instead of 1.55.
constexpr Band kRecalculateBands[] = {
    {20, 0.95f, 100}, {50, 1.55f, 120}, {100, 1.95f, 150}, {200, 2.75f, 250}, {300, 2.5f, 350}};

}  // namespace

void CarPath::OnEnable() {
  // Captures only into an empty list, so enabling again keeps the recorded speeds even if a node's
  // live Speed has been rewritten since.
  if (NodesProperties.empty()) {
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
      if (NodeScript* node = Node(i)) NodesProperties.push_back(node->ThisNodeClass());
    }
  }
  Build(Bands::OnEnable);
}

void CarPath::OnDestroy() {
  for (std::size_t i = 0; i < Nodes.size(); ++i) {
    // A node that has been given to another vehicle keeps that link.
    if (NodeScript* node = Node(i); node != nullptr && node->Car == &gameObject()) node->Car = nullptr;
  }
}

void CarPath::RecalculatePath() {
  NodesProperties.clear();
  for (std::size_t i = 0; i < Nodes.size(); ++i) {
    if (NodeScript* node = Node(i)) NodesProperties.push_back(node->ThisNodeClass());
  }
  // The old follower must end before Build starts a new one, or two routines would move the same
  // object and ramp the same nodes.
  StopAllCoroutines();
  Build(Bands::Recalculate);
}

void CarPath::ReevaluatePath() {
  // Without a parent the current node list is kept and just rebuilt.
  if (NodeParent != nullptr) {
    Nodes.clear();
    Transform& parent = NodeParent->transform();
    for (std::size_t i = 0; i < parent.childCount(); ++i) Nodes.push_back(&parent.GetChild(i).gameObject());
  }
  RecalculatePath();
}

void CarPath::SetSpeeds() {
  for (const NodeListClass& entry : NodesProperties) {
    if (entry.Node == nullptr || entry.Node->IsDestroyed()) continue;
    if (NodeScript* node = entry.Node->GetComponent<NodeScript>()) {
      // The captured speeds are not changed here, so switching SingleSpeedForAllNodes off and
      // calling this again brings them back.
      node->Speed = SingleSpeedForAllNodes ? SingleSpeed : entry.Speed;
    }
  }
}

// MTSP applies the value stored here. Its default of all zeros is no valid rotation, so sample
// before calling MTSP.
void CarPath::SampleRotation() { SampledRotation = transform().rotation(); }

void CarPath::MTSP() {
  if (Nodes.empty()) return;
  transform().SetPosition(Nodes.front()->transform().position());
  transform().SetRotation(SampledRotation);
}

// With nodes A and B, adding C links B and C to each other and sets A's BefNode to C. C's own
// AftNode stays null until UpdateNodeLinks fills it in for a repeating path.
GameObject& CarPath::AddNode() {
  World& world = gameObject().world();
  if (NodeParent == nullptr) {
    Log::Info("No Node Parent set, creating one automatically");
    NodeParent = &world.CreateGameObject("NodeParent");
  }
  GameObject& added = world.CreateGameObject("Node");
  NodeScript& script = added.AddComponent<NodeScript>();
  if (!Nodes.empty()) {
    GameObject* last = Nodes.back();
    script.BefNode = last;
    added.transform().SetPosition(last->transform().position());
    if (NodeScript* lastScript = Node(Nodes.size() - 1)) lastScript->AftNode = &added;
    if (NodeScript* firstScript = Node(0)) firstScript->BefNode = &added;
  } else {
    added.transform().SetPosition(transform().position());
  }
  added.transform().SetParent(&NodeParent->transform());
  script.Car = &gameObject();
  Nodes.push_back(&added);
  return added;
}

void CarPath::RemoveNode() {
  if (Nodes.empty()) {
    Log::Info("No nodes to remove");
    return;
  }
  // The node's OnDestroy links its neighbours to each other and, if its Car leads to this path,
  // drops its captured speed.
  Destroy(*Nodes.back());
  Nodes.pop_back();
  if (Nodes.empty()) return;
  NodeScript* first = Node(0);
  NodeScript* last = Node(Nodes.size() - 1);
  // In a ring both ends bordered the removed node, so a corner at either may still bend towards
  // it. If one has the curve flag, both lose it.
  if ((first != nullptr && first->CurvePoint) || (last != nullptr && last->CurvePoint)) {
    if (first != nullptr) first->CurvePoint = false;
    if (last != nullptr) last->CurvePoint = false;
  }
}

void CarPath::UpdateNodeLinks() {
  if (Nodes.empty()) return;
  const std::size_t lastIndex = Nodes.size() - 1;
  NodeScript* first = Node(0);
  NodeScript* last = Node(lastIndex);
  if (Repeat) {
    // Only empty links are filled, so a neighbour that is already set stays.
    if (first != nullptr && first->BefNode == nullptr) first->BefNode = Nodes[lastIndex];
    if (last != nullptr && last->AftNode == nullptr) last->AftNode = Nodes.front();
  } else {
    if (first != nullptr) {
      first->BefNode = nullptr;
      first->CurvePoint = false;
    }
    if (last != nullptr) {
      last->AftNode = nullptr;
      last->CurvePoint = false;
    }
  }
  // Runs last because the curve ends are computed from the neighbour links settled above.
  for (std::size_t i = 0; i < Nodes.size(); ++i) {
    if (NodeScript* node = Node(i); node != nullptr && node->CurvePoint) node->UpdateCurvePoints();
  }
}

// Returns null for an index out of range, an empty slot, a destroyed object or one without a
// NodeScript, so callers need to test just the pointer.
NodeScript* CarPath::Node(std::size_t index) const {
  if (index >= Nodes.size() || Nodes[index] == nullptr || Nodes[index]->IsDestroyed()) return nullptr;
  return Nodes[index]->GetComponent<NodeScript>();
}

// Example: an average of 60 passes over the rows for 300, 200 and 100 and takes the one for 50,
// giving a turning rate of 120.
void CarPath::SetThresholds(float averageSpeed, Bands bands) {
  if (averageSpeed < 12) {
    NodeThreshold = 0.35f;
    RotationSpeed = 30;
    return;
  }
  const auto& table = bands == Bands::OnEnable ? kEnableBands : kRecalculateBands;
  // Walk down from the fastest band; an undefined average (no nodes) matches none.
  for (auto band = std::rbegin(table); band != std::rend(table); ++band) {
    if (averageSpeed >= band->from) {
      NodeThreshold = band->threshold;
      RotationSpeed = band->rotation;
      return;
    }
  }
}

void CarPath::Build(Bands bands) {
  float speedSum = 0;
  for (std::size_t i = 0; i < Nodes.size(); ++i) {
    if (NodeScript* node = Node(i)) speedSum += node->Speed;
  }
  // No nodes means 0 / 0, a NaN that also fails the test for speeds below 12, so both settings
  // stay as they were.
  SetThresholds(speedSum / static_cast<float>(Nodes.size()), bands);

  points.clear();
  for (std::size_t i = 0; i < Nodes.size(); ++i) {
    NodeScript* node = Node(i);
    if (node == nullptr) continue;
    const Vector3 position = node->transform().position();
    if (!node->CurvePoint) {
      points.push_back(position);
      continue;
    }
    // A quadratic Bezier curve with the node as control point: at t = 0.5 the weights are 0.25,
    // 0.5 and 0.25, so the vehicle cuts the corner instead of touching the node. The last sample
    // has t = 1 and weights 0, 0 and 1; it equals CurveEndPoint, which Follow compares against to
    // notice the end of the corner.
    for (int j = 0; j < NumberOfTurnPoints; ++j) {
      const float t = static_cast<float>(j) / static_cast<float>(NumberOfTurnPoints - 1);
      const float u = 1 - t;
      points.push_back(node->CurveStartPoint * (u * u) + position * (2 * t * u) +
                       node->CurveEndPoint * (t * t));
    }
  }
  if (ReverseDirections) std::reverse(points.begin(), points.end());

  if (Nodes.size() > 1) {
    if (NodeScript* first = Node(0); first != nullptr && first->StopPoint && first->SmoothStopping) {
      Log::Error("CarPath: the first node brakes from the node before it, which it does not have; "
                 "it stops without braking");
    }
    StartCoroutine(Follow());
  } else {
    Log::Info("Too few nodes to follow");
  }
}

// Here k counts points and n counts nodes; n is the node being approached and supplies the speed.
// The two advance separately: n stays on a corner node through its 100 samples and moves on when
// the last one is reached.
Routine CarPath::Follow() {
  std::size_t n = 0;
  bool waited = false;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const Vector3 target = points[k];
    NodeScript* node = Node(n);
    if (node == nullptr) co_return;  // The node was removed while driving towards it.
    // Null on the way to the first node, on each lap, so there is no segment to measure and no
    // braking or pulling away by distance.
    NodeScript* previous = n > 0 ? Node(n - 1) : nullptr;

    bool stopping = false;
    bool accelerating = false;
    // Stopping is tested first: between two smooth stops in a row the vehicle brakes for the
    // second and skips the gradual start.
    if (node->StopPoint && node->SmoothStopping) {
      stopping = true;
      OriginalSpeed = node->Speed;
    } else if (previous != nullptr && previous->StopPoint && previous->SmoothStopping) {
      accelerating = true;
      OriginalSpeed = node->Speed;
      // The ramp depends on distance driven, so starting from 0 would never get the object moving.
      node->Speed = 2;
    }

    // A point already within the threshold is passed without waiting for a step, so closely spaced
    // curve samples do not hold up a fast vehicle.
    while (Vector3::Distance(transform().position(), target) > NodeThreshold) {
      const float dt = Time::deltaTime();
      Transform& self = transform();
      self.SetPosition(motion::MoveTowards(self.position(), target, dt * node->Speed));

      Vector3 facing = points[k] - self.position();
      // Standing exactly on the point gives no direction to face, so the next point is used; if
      // that is no help either, the rotation stays as it is.
      if (facing == Vector3{} && k + 1 < points.size()) facing = points[k + 1] - self.position();
      if (!(facing == Vector3{})) {
        self.SetRotation(motion::Lerp(self.rotation(), motion::LookRotation(facing), dt * RotationSpeed));
      }

      // Share of the segment from the previous node already driven, for braking and pulling away.
      float driven = 0;
      if (previous != nullptr) {
        const Vector3 from = previous->transform().position();
        driven = motion::InverseLerp(0, Vector3::Distance(node->transform().position(), from),
                                     Vector3::Distance(self.position(), from));
      }
      if (stopping) {
        // The braking speed shrinks with the remaining distance, so the object would creep ever
        // more slowly. At 0.05 or less it counts as arrived and the node gets its speed back.
        if (node->Speed <= 0.05f) {
          node->Speed = SingleSpeedForAllNodes ? SingleSpeed : OriginalSpeed;
          break;
        }
        // With an original speed of 8 and 30 of 40 units driven, the share is 0.75 and the speed
        // 2.
        node->Speed = motion::Lerp(OriginalSpeed, 0, driven);
      }
      if (accelerating) {
        if (node->Speed >= OriginalSpeed) {
          node->Speed = SingleSpeedForAllNodes ? SingleSpeed : OriginalSpeed;
          break;
        }
        // The doubled share makes the ramp end halfway along the segment: towards 10, a quarter of
        // the way gives 2 + 8 × 0.5 = 6.
        node->Speed = motion::Lerp(2, OriginalSpeed, 2 * driven);
      }
      waited = true;
      co_await WaitForFixedUpdate{};
      // Nodes can change during the wait. Erasing an earlier node shifts the indices, so this also
      // catches that case and ends the follower before it uses stale pointers.
      if (Node(n) != node) co_return;
    }
    // The loop may also end by distance while still braking; without this the next lap would start
    // from the reduced speed.
    if (stopping && node->Speed != OriginalSpeed) node->Speed = OriginalSpeed;

    // Finds the node this point belongs to. Samples inside a corner normally match none, so they
    // neither advance n nor trigger a stop.
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
      NodeScript* candidate = Node(i);
      if (candidate == nullptr) continue;
      if (candidate->transform().position() == target || candidate->CurveEndPoint == target) {
        if (n + 1 < Nodes.size()) ++n;
        if (candidate->StopPoint) {
          waited = true;
          co_await WaitForSeconds{candidate->StopTime};
        }
        break;
      }
    }

    // Only the true end of the points starts the next lap: a ring may close on its first point,
    // which then equals the last one, and one vehicle has one follower.
    if (Repeat && k + 1 == points.size()) {
      // A loop that fits inside the reach threshold would otherwise restart forever within one
      // step; it waits for the next step instead.
      if (!waited) co_await WaitForFixedUpdate{};
      // The next lap, in this routine: a lap costs no new routine.
      n = 0;
      waited = false;
      // The loop's ++k wraps this back to 0, so the next lap begins at the first point.
      k = static_cast<std::size_t>(-1);
    }
  }
}

}  // namespace omnibus
