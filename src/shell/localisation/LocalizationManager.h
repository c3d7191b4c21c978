#pragma once
// The game's language follows the edition it was built for, decided again at every start: the
// worldwide edition speaks English, the Chinese one Chinese. Every text then reads the
// "Language" preference this writes.

#include "platform/core/Behaviour.h"

#include <cstdint>

namespace omnibus {

class LocalizationManager : public Behaviour {
 public:
  enum class Language : std::int32_t { English = 0, Chinese = 1 };

  Language CurrentLanguage = Language::English;

  /// Takes the edition's language and writes "Language" = "en" or "zh".
  void Awake() override;
};

}  // namespace omnibus
