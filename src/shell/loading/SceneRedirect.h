#pragma once
// The loading screen's logic: peeks into the save file for the city the player was in, loads
// that city's scene in the background and keeps the loading screen up for at least five
// seconds of game time before letting the city replace it.

#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"

#include <string>

namespace omnibus {

class SceneRedirect : public Behaviour {
 public:
  static constexpr float kMinimumShowTime = 5;  ///< Game seconds the loading screen stays up.

  std::string GameFilePath;                        ///< The data folder + "/userData".
  std::string GameFileName = "/default_1.5.dat";
  std::string GameFile_OldName = "/default.dat";
  /// The city to open instead of the one the save names (a test's or a tool's choice); -1 for
  /// the save's. [Limit: -1, or a city of the build list]
  int cityToOpen = -1;

  void Awake() override;
  void Start() override;

 private:
  Routine LoadCity();
};

}  // namespace omnibus
