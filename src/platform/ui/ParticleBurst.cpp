/*
 * Throws particles out from the widget's centre at random angles and advances them in small
 * per-frame steps. Play only appends to the list, Update moves and removes, and disabling drops
 * whatever is still flying.
 */
#include "platform/ui/ParticleBurst.h"

#include "platform/random/Random.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace omnibus {

void ParticleBurst::Play() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  const Vector2 centre = rt != nullptr ? rt->canvasRect().Center() : Vector2{};
  // A negative count adds nothing and a large one is cut to 256 for each call, though repeated
  // calls still add up.
  const int n = std::clamp(count, 0, 256);
  for (int i = 0; i < n; ++i) {
    const float angle = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    const float v = speed * Random::Range(0.6f, 1.4f);
    particles_.push_back({centre, {std::cos(angle) * v, std::sin(angle) * v}, 0, Random::Range(-3.0f, 3.0f)});
  }
}

void ParticleBurst::Update() {
  const float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  for (UiParticle& p : particles_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
    p.spin += p.velocity.x * 0.004f * dt;  // rolls the way it flies
  }
  std::erase_if(particles_, [this](const UiParticle& p) { return p.age >= lifetime; });
}

void ParticleBurst::OnDisable() { particles_.clear(); }

}  // namespace omnibus
