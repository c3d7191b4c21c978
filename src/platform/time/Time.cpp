/*
 * Forwards the game's static time calls to the current World's clock, looked up anew on each call;
 * only the fixed step's length is a constant needing no World.
 */
#include "platform/time/Time.h"

#include "platform/core/World.h"

namespace omnibus {

namespace {
const FrameClock& Clock() { return World::current().clock(); }
}  // namespace

float Time::deltaTime() { return Clock().deltaTime(); }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return FrameClock::kFixedDeltaTime; }
// The sum stays in double and is narrowed only here, so rounding does not build up.
float Time::time() { return static_cast<float>(Clock().time()); }
float Time::unscaledTime() { return static_cast<float>(Clock().realtime()); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtime()); }
float Time::fixedTime() { return static_cast<float>(Clock().fixedTime()); }
float Time::timeScale() { return Clock().timeScale(); }
// Clock() returns a const reference, so this change goes through the World's member.
void Time::SetTimeScale(float scale) { World::current().clock_.SetTimeScale(scale); }
long long Time::frameCount() { return Clock().frameCount(); }

}  // namespace omnibus
