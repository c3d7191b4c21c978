#pragma once

#include <cstdint>

namespace omnibus {

/// The interface and world sounds UI_SoundManager::PlaySound knows.
enum class UISound : std::int32_t {
  DialogPopUp = 0,
  DialogClose = 1,
  ButtonClick = 2,
  LevelUp = 3,
  Coins = 4,
  Unlock = 5,
  Build = 6,
  Horn = 7,
};

}  // namespace omnibus
