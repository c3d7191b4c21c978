#pragma once
// The splash: scene content may end it by jumping straight to the first city, past the save
// file's choice.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace omnibus {

class SplashRedirect : public Behaviour {
 public:
  GameObject* videoPlayer = nullptr;   ///< The splash film.
  GameObject* PreviewImage = nullptr;  ///< Its first picture, shown while it starts.

  /// Loads the first city's scene (build index 1) at once.
  void Redirect();
};

}  // namespace omnibus
