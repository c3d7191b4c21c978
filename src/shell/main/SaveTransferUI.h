#pragma once
// The settings' save panel: the game copied to the clipboard as one line of text, and such a
// line pasted back in its place. A line is shown (city, level, balance, gems) and must be
// confirmed before it replaces anything; a bad one is refused saying which check it failed. On
// confirming, the save is replaced (the one it replaces kept beside it) and the game starts again
// from the loading screen, so the city, the offline earnings and everything else follow the
// imported save as at any start.

#include "platform/core/Behaviour.h"
#include "state/savefile/SaveText.h"

#include <string>

namespace omnibus {

class GameObject;
class Text;
struct SaveTextContents;

class SaveTransferUI : public Behaviour {
 public:
  /// Shown while a pasted save waits to be confirmed.
  GameObject* ImportConfirmButton = nullptr;
  /// What the last press came to; rich text, wrapped.
  Text* SaveTransferMessage = nullptr;

  /// Saves the game, then puts its line on the clipboard.
  void Export();
  /// Reads the clipboard: shows the save it holds and offers ImportConfirmButton, or says why not.
  void Import();
  /// Puts the save shown by Import in place of the game's and starts the game again on it.
  void ConfirmImport();

  /// The panel's texts, in English or (`chinese`) Chinese.
  static std::string Introduction(bool chinese);
  static std::string Copied(bool chinese);
  static std::string NotCopied(bool chinese, const std::string& why);
  /// What a pasted save holds, ending with the question that ImportConfirmButton answers.
  static std::string Offer(bool chinese, const SaveTextContents& contents);
  /// Why a pasted text was refused: the check by name, then (in English only, as the reader
  /// words them) the reader's words.
  static std::string Refused(bool chinese, const SaveTextRefused& refused);
  static std::string NotImported(bool chinese, const std::string& why);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(const std::string& message);

  std::string pending_;  ///< The line Import showed, until confirmed or the panel closes.
};

}  // namespace omnibus
