#pragma once

namespace omnibus {

class World;

/// The city scene's sound objects: its UI_SoundManager with the world-sound sources, and, the
/// first time in a run, the VibrationManager and the background music (both kept across loads).
void BuildSoundObjects(World& world);

}  // namespace omnibus
