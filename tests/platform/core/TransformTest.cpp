// Poses through the parent chain, reparenting, and the rotation conventions.

#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus {
namespace {

// Checks how local poses combine into world poses, how reparenting treats them, and which way
// rotations turn. The table test builds each parent chain in a World of its own and measures the
// last link; the reparenting test compares two children that start alike and are attached in the
// two modes. The quaternion and vector tests need no World and pin down the conventions the pose
// results rest on. Comparisons through ExpectNear allow 1e-4 on each axis, since rotations leave
// rounding behind.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The constructor supplies an identity rotation and unit scale, so a table row spells out just
// what it varies; a value-initialized scale would not give that default.
struct Pose {
  Pose(Vector3 p, Quaternion r = {}, Vector3 s = {1, 1, 1}) : position(p), rotation(r), scale(s) {}
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

struct ChainCase {
  std::string name;
  std::vector<Pose> chain;  ///< Root first; the last one is measured.
  Vector3 worldPosition;
};

TEST(Transform, WorldPositionComposesTheParentChain) {
  const std::vector<ChainCase> cases = {
      {"root", {{{1, 2, 3}}}, {1, 2, 3}},
      {"offset parent", {{{1, 2, 3}}, {{1, 0, 0}}}, {2, 2, 3}},
      {"rotated parent", {{{0, 0, 0}, Quaternion::Euler(0, 90, 0)}, {{1, 0, 0}}}, {0, 0, -1}},
      {"scaled parent", {{{1, 0, 0}, {}, {2, 2, 2}}, {{1, 1, 0}}}, {3, 2, 0}},
      {"scale runs along the parent's own axes",
       {{{0, 0, 0}, Quaternion::Euler(0, 0, 90), {2, 1, 1}}, {{1, 0, 0}}},
       {0, 2, 0}},
      {"own scale does not move the object", {{{0, 0, 0}}, {{1, 0, 0}, {}, {5, 5, 5}}}, {1, 0, 0}},
      {"grandparent",
       {{{10, 0, 0}, Quaternion::Euler(0, 0, 90)}, {{1, 0, 0}, {}, {2, 1, 1}}, {{1, 0, 0}}},
       {10, 3, 0}},
  };
  // The "grandparent" row, from the leaf up: (1,0,0) is doubled along x to (2,0,0), the middle
  // offset makes it (3,0,0), the root's quarter turn about z makes it (0,3,0), and the root's
  // offset gives (10,3,0).
  for (const ChainCase& c : cases) {
    World world;
    Transform* parent = nullptr;
    for (const Pose& pose : c.chain) {
      Transform& t = world.CreateGameObject("Link", parent).transform();
      t.localPosition = pose.position;
      t.localRotation = pose.rotation;
      t.localScale = pose.scale;
      parent = &t;
    }
    ExpectNear(parent->position(), c.worldPosition, c.name);
    const Vector3 target{4, -2, 7};
    // The target is in world space, so the setter has to undo the whole parent chain to find the
    // local position that reads back as the target.
    parent->SetPosition(target);
    ExpectNear(parent->position(), target, c.name + ", after SetPosition");
  }
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  World world;
  Transform& parent = world.CreateGameObject("P").transform();
  parent.localPosition = {5, 0, 0};
  parent.localRotation = Quaternion::Euler(0, 90, 0);
  Transform& kept = world.CreateGameObject("Kept").transform();
  Transform& local = world.CreateGameObject("Local").transform();
  kept.localPosition = local.localPosition = {1, 2, 3};

  kept.SetParent(&parent);
  local.SetParent(&parent, false);
  ExpectNear(kept.position(), {1, 2, 3}, "world pose kept");
  ExpectNear(kept.rotation() * Vector3{1, 0, 0}, {1, 0, 0}, "world rotation kept");
  ExpectNear(local.localPosition, {1, 2, 3}, "local pose kept");
  // The parent's quarter turn about y takes (1,2,3) to (3,2,-1), and its offset then gives
  // (8,2,-1).
  ExpectNear(local.position(), parent.TransformPoint({1, 2, 3}), "local pose kept");

  ASSERT_EQ(parent.childCount(), 2u);
  EXPECT_EQ(&parent.GetChild(0), &kept);
  EXPECT_EQ(&parent.GetChild(1), &local);
  EXPECT_THROW(parent.GetChild(2), std::out_of_range);

  kept.SetParent(nullptr);
  ExpectNear(kept.position(), {1, 2, 3}, "back to the root");
  EXPECT_EQ(parent.childCount(), 1u);
  // `local` is still a child of `parent` here, so this would close a loop in the hierarchy, as
  // would a transform parented to itself.
  EXPECT_THROW(parent.SetParent(&local), std::invalid_argument);
  EXPECT_THROW(parent.SetParent(&parent), std::invalid_argument);
}

TEST(Quaternion, EulerTurnsAboutZThenXThenY) {
  const Vector3 v{1, 2, 3};
  // In a product the rightmost rotation acts on the vector first: z, then x, then y.
  const Quaternion composed =
      Quaternion::Euler(0, 60, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 90);
  ExpectNear(Quaternion::Euler(30, 60, 90) * v, composed * v, "composition order");
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3{0, 1, 0}, {0, 0, 1}, "x turns y to z");
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0}, "z turns x to y");
  ExpectNear(Quaternion::Inverse(composed) * (composed * v), v, "inverse");
}

TEST(Vector3, Arithmetic) {
  EXPECT_FLOAT_EQ((Vector3{3, 0, 4}).Magnitude(), 5);
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
  EXPECT_TRUE((Vector3{0, 0, 0}).Normalized() == Vector3{});
  EXPECT_TRUE((Vector3{0, 3, 0}).Normalized() == (Vector3{0, 1, 0}));
  EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 0.25f) == (Vector3{2.5f, 0, 0}));
  // A factor beyond 1 stops at the end point instead of running on to 20.
  EXPECT_TRUE(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2) == (Vector3{10, 0, 0}));
  // Equality has a tolerance: a gap of about 0.000001 still counts as equal, one of 0.001 does
  // not.
  EXPECT_TRUE((Vector3{1, 2, 3}) == (Vector3{1, 2, 3.000001f}));
  EXPECT_FALSE((Vector3{1, 2, 3}) == (Vector3{1, 2, 3.001f}));
  EXPECT_TRUE((Vector3{1, 2, 3} - Vector3{1, 1, 1}) * 2 == (Vector3{0, 2, 4}));
}

}  // namespace
}  // namespace omnibus
