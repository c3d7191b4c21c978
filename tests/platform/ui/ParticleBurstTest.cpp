// Particle bursts: thrown from the widget's centre, falling, gone after their lifetime.

#include "platform/time/Time.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace omnibus::test {
namespace {

TEST(ParticleBurst, ThrowsFromTheCentreAndFadesAway) {
  UiScene s;
  ParticleBurst& burst = s.Widget("Burst", s.canvasObject, {300, 400}, {100, 100}).AddComponent<ParticleBurst>();
  burst.count = 20;
  burst.lifetime = 0.5f;
  s.world.Frame(0.01);
  burst.Play();
  ASSERT_EQ(burst.particles().size(), 20u);
  for (const UiParticle& p : burst.particles()) {
    EXPECT_EQ(p.position, (Vector2{300, 400}));
    const float speed = std::hypot(p.velocity.x, p.velocity.y);
    EXPECT_GE(speed, burst.speed * 0.6f - 0.01f);
    EXPECT_LE(speed, burst.speed * 1.4f + 0.01f);
  }
  const float vy = burst.particles()[0].velocity.y;
  Time::SetTimeScale(0);  // real time: it plays while the game is paused
  s.world.Frame(0.1);
  EXPECT_NEAR(burst.particles()[0].velocity.y, vy + burst.gravity * 0.1f, 1e-2f);
  for (int i = 0; i < 5; ++i) s.world.Frame(0.1);
  Time::SetTimeScale(1);
  EXPECT_TRUE(burst.particles().empty());

  burst.Play();
  burst.gameObject().SetActive(false);
  EXPECT_TRUE(burst.particles().empty());
}

}  // namespace
}  // namespace omnibus::test
