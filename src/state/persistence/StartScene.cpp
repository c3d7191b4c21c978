#include "state/persistence/StartScene.h"

#include "platform/log/Log.h"
#include "state/persistence/SavedGame.h"

#include <exception>
#include <string>

namespace omnibus {

int ChooseStartScene(const std::filesystem::path& gameFilePath) {
  try {
    // The same choice the city's load makes, so the scene opened is the city that load plays.
    const SavedGameChoice choice =
        ChooseSavedGame(gameFilePath / "default.dat", gameFilePath / "default_1.5.dat", -1);
    return choice.data.ActiveCityIndex + 1;
  } catch (const std::exception& e) {
    Log::Warning(std::string("the saved city could not be read, opening the first: ") + e.what());
    return 1;
  }
}

}  // namespace omnibus
