#pragma once
// The --ads option, which every command takes: how the local advert provider behaves in this
// run, laid over the "ads" section of config.json setting by setting (the option wins).
//   --ads fill=0.5,show-fail=0.1,latency=2,length=5
// Any of the four settings, in any order; one given twice counts the last time.

#include "platform/config/GameConfig.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace omnibus {

struct AdsOption {
  using Settings = std::vector<std::pair<std::string, double>>;

  /// The settings `text` gives. Throws UsageError naming the setting that is unknown, has no
  /// number, or breaks its limit (AdsConfig).
  static Settings Parse(std::string_view text);
  /// Puts `settings` in force for the games of this run (GameSession).
  static void Use(Settings settings);
  /// Lays the settings in force over `ads`.
  static void ApplyTo(AdsConfig& ads);
};

}  // namespace omnibus
