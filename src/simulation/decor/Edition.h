#pragma once
// Which edition of the game this build is: the English one for the worldwide stores or the
// Chinese one. Decided when the game is built; scene objects that belong to one edition only
// hide themselves in the other.

namespace omnibus {

enum class PublishVersion { Global = 0, Orvale = 1 };

struct Edition {
  static inline PublishVersion CurrentVersion = PublishVersion::Global;
};

}  // namespace omnibus
