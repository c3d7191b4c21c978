// Taps: a ray from an orthographic camera looking down at an angle finds the nearest collider.

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus::test {
namespace {

// A ground box whose top is y = 0, an agent ball standing on it, and the main camera above
// and behind them, tilted 50 degrees down.
struct Street {
  Street() {
    // The size is static state shared by all tests, so it is set here before the camera turns a
    // point into pixels or back.
    Screen::SetSize(540, 960);
    GameObject& groundObject = world.CreateGameObject("Ground");
    ground = &groundObject.AddComponent<BoxCollider>();
    ground->size = {100, 1, 100};
    // Shifts the box half its height down from the object's origin: it spans y = -1 to 0.
    ground->center = {0, -0.5f, 0};

    GameObject& agentObject = world.CreateGameObject("Agent");
    agent = &agentObject.AddComponent<SphereCollider>();
    // The agent is a trigger and still has to be hit, so a ray must not skip triggers.
    agent->isTrigger = true;
    agentObject.transform().localPosition = {3, 0.5f, 4};

    GameObject& cameraObject = world.CreateGameObject("Camera");
    // Tap casts through Camera::main() while the tests project points with the camera field; both
    // must be the same camera for a point to map back onto itself.
    cameraObject.tag = "MainCamera";
    camera = &cameraObject.AddComponent<Camera>();
    cameraObject.transform().localPosition = {0, 20, -15};
    cameraObject.transform().localRotation = Quaternion::Euler(50, 0, 0);
  }
  bool Tap(Vector3 screen, RaycastHit& hit,
           float maxDistance = std::numeric_limits<float>::infinity()) {
    return Physics::Raycast(Camera::main()->ScreenPointToRay(screen), hit, maxDistance);
  }

  World world;
  BoxCollider* ground;
  SphereCollider* agent;
  Camera* camera;
};

TEST(Raycast, ATapOnTheAgentHitsItBeforeTheGround) {
  Street s;
  const Vector3 onScreen = s.camera->WorldToScreenPoint({3, 0.5f, 4});
  RaycastHit hit;
  ASSERT_TRUE(s.Tap(onScreen, hit));
  EXPECT_EQ(hit.collider, s.agent);
  // The ray aims at the ball's centre, so it enters the surface exactly one radius, 0.5, before
  // it.
  EXPECT_NEAR(Vector3::Distance(hit.point, {3, 0.5f, 4}), 0.5f, 1e-3f);
  // Distance counts from the ray's own origin, which shifts with the tapped pixel under an
  // orthographic camera and so is not the camera's position.
  const Vector3 rayOrigin = s.camera->ScreenPointToRay(onScreen).origin;
  EXPECT_NEAR(hit.distance, Vector3::Distance(hit.point, rayOrigin), 1e-3f);
}

TEST(Raycast, ATapBesideTheAgentReachesTheGroundWithinFourUnits) {
  Street s;
  // Half a unit to the side of the ball's edge, on the ground: what a passenger's tap test sees.
  const Vector3 beside{4.2f, 0, 4};
  RaycastHit hit;
  ASSERT_TRUE(s.Tap(s.camera->WorldToScreenPoint(beside), hit));
  // The camera is tilted but not turned sideways, so the ray keeps x = 4.2, which is 1.2 from the
  // ball's centre and beyond its radius of 0.5.
  EXPECT_EQ(hit.collider, s.ground);
  EXPECT_NEAR(hit.point.x, beside.x, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  EXPECT_NEAR(hit.point.z, beside.z, 1e-3f);
  EXPECT_LT(Vector3::Distance(hit.point, s.agent->transform().position()), 4);
}

TEST(Raycast, WhatTheRayCanHit) {
  struct Case {
    std::string name;
    std::function<void(Street&)> arrange;
    // The short case ends at 5, while the agent lies about 27 units from the camera along the view
    // direction.
    float maxDistance;
    std::string expected;  ///< Name of the object hit, or "" for a miss.
  };
  const float far = std::numeric_limits<float>::infinity();
  const std::vector<Case> cases{
      {"the agent", [](Street&) {}, far, "Agent"},
      {"an inactive agent is passed through",
       [](Street& s) { s.agent->gameObject().SetActive(false); }, far, "Ground"},
      {"a disabled collider is passed through", [](Street& s) { s.agent->SetEnabled(false); }, far,
       "Ground"},
      {"too short a ray misses", [](Street&) {}, 5, ""},
      {"a ray that starts inside a collider does not hit it",
       [](Street& s) {
         GameObject& roof = s.world.CreateGameObject("Roof");
         // Centred on the origin, it reaches 100 units each way and so encloses the camera at (0,
         // 20, -15).
         roof.AddComponent<BoxCollider>().size = {200, 200, 200};
       },
       far, "Agent"},
      {"of two at the same place, the first made",
       [](Street& s) {
         GameObject& twin = s.world.CreateGameObject("Twin");
         // Same centre and same default radius give equal distances, so only creation order can
         // decide.
         twin.AddComponent<SphereCollider>();
         twin.transform().localPosition = {3, 0.5f, 4};
       },
       far, "Agent"},
      {"a nearer one in front wins",
       [](Street& s) {
         GameObject& sign = s.world.CreateGameObject("Sign");
         sign.AddComponent<BoxCollider>().size = {3, 3, 0.1f};
         sign.transform().localPosition = {3, 3, 1.9f};  // on the ray, 3.3 units before the agent
         // Tilted like the camera, so the ray meets the 3 by 3 face squarely and crosses the thin
         // 0.1 side.
         sign.transform().localRotation = Quaternion::Euler(50, 0, 0);
       },
       far, "Sign"},
  };
  for (const Case& c : cases) {
    Street s;
    c.arrange(s);
    RaycastHit hit;
    // The tap aims at the agent's centre in each case, even when the agent is switched off and the
    // ray goes on to the ground.
    const bool hitSomething = s.Tap(s.camera->WorldToScreenPoint({3, 0.5f, 4}), hit, c.maxDistance);
    // The collider is read only after a hit, as a miss gives none to name.
    EXPECT_EQ(hitSomething ? hit.collider->gameObject().name : "", c.expected) << c.name;
  }
}

TEST(Raycast, RefusesARayWithoutDirection) {
  World world;
  RaycastHit hit;
  EXPECT_THROW(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}, hit), std::invalid_argument);
  // The direction is valid here, so the negative length alone must cause the throw.
  EXPECT_THROW(Physics::Raycast({{0, 0, 0}, {0, 1, 0}}, hit, -1), std::invalid_argument);
}

}  // namespace
}  // namespace omnibus::test
