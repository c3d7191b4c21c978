#pragma once
// The main screen's word to the player about their files (StorageNotices.h): a card over the
// screen with what happened and where a damaged file was kept, until the player closes it. Each
// notice is shown once; the next one waiting follows.

#include "platform/core/Behaviour.h"
#include "state/persistence/StorageNotices.h"

#include <string>

namespace omnibus {

class GameObject;
class Text;

class StorageNoticeBanner : public Behaviour {
 public:
  GameObject* Card = nullptr;     ///< Shown while a notice is up.
  /// Wraps its words: file names are long and the card is not.
  Text* NoticeText = nullptr;

  /// The notice's text: Chinese when "Language" is "zh", English otherwise.
  static std::string TextOf(const StorageNotice& notice, bool chinese);

  /// Takes down the notice shown; the next one waiting goes up on the next frame.
  void Close();

  void Update() override;
};

}  // namespace omnibus
