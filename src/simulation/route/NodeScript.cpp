/*
 * Keeps a node's flags, curve ends and neighbour links in order and reaches its path through Car.
 * RemoveNode and OnDestroy share Unlink, which takes the node out of both path lists and joins its
 * neighbours.
 */
#include "simulation/route/NodeScript.h"

#include "platform/log/Log.h"
#include "simulation/math/Motion.h"
#include "simulation/route/CarPath.h"

#include <algorithm>

namespace omnibus {

namespace {

NodeScript* ScriptOf(GameObject* node) {
  if (node == nullptr || node->IsDestroyed()) return nullptr;
  return node->GetComponent<NodeScript>();
}

CarPath* PathOf(GameObject* car) {
  if (car == nullptr || car->IsDestroyed()) return nullptr;
  return car->GetComponent<CarPath>();
}

}  // namespace

void NodeScript::OnSettingsEdited() {
  if (CurvePoint) StopPoint = false;
}

void NodeScript::UpdateCurvePoints() {
  const Vector3 here = transform().position();
  if (BefNode != nullptr) {
    // With the node at x = 0, BefNode at x = 10 and an EntryDistance of 3, the curve starts at x =
    // 3.
    CurveStartPoint = motion::MoveTowards(here, BefNode->transform().position(), EntryDistance);
  }
  if (AftNode == nullptr) {
    Log::Error("There must be another node after the curve node");
    return;
  }
  CurveEndPoint = motion::MoveTowards(here, AftNode->transform().position(), ExitDistance);
}

void NodeScript::AddNode() {
  if (CarPath* path = PathOf(Car)) path->AddNode();
}

void NodeScript::RemoveNode() {
  // OnDestroy calls this again; by then the lists and neighbours no longer name the node, so
  // nothing more changes.
  Unlink();
  Destroy(gameObject());
}

void NodeScript::OnDestroy() { Unlink(); }

void NodeScript::Unlink() {
  if (CarPath* path = PathOf(Car)) {
    GameObject* self = &gameObject();
    std::erase(path->Nodes, self);
    std::erase_if(path->NodesProperties, [self](const NodeListClass& entry) { return entry.Node == self; });
  }
  // Only a neighbour that still names this node is relinked, so a link changed elsewhere survives.
  if (NodeScript* before = ScriptOf(BefNode); before != nullptr && before->AftNode == &gameObject()) {
    before->AftNode = AftNode;
  }
  if (NodeScript* after = ScriptOf(AftNode); after != nullptr && after->BefNode == &gameObject()) {
    after->BefNode = BefNode;
  }
}

}  // namespace omnibus
