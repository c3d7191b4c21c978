#pragma once
// The scene objects that report to the analytics services, filled from the configuration in
// force (GameConfig::Current()).

namespace omnibus {

class GameObject;
class World;

/// The city's SessionEvents, with the session buckets' tokens.
void BuildSessionEvents(World& world);
/// The start-up scene's CrashReportingInit, the first time in a run (it is kept across loads).
void BuildCrashReporting(World& world);
/// Counts the clicks of `button` (a main-screen button with a Button) when the configuration
/// names it among its counted buttons; leaves it alone otherwise.
void TrackClicks(GameObject& button);

}  // namespace omnibus
