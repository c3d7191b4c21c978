/*
 * Turns the text of --ads into pairs of key and number, holds them for the whole process and lays
 * them over a config. Parse touches nothing shared; Use replaces the held pairs, and until it is
 * called ApplyTo changes nothing.
 */
#include "app/AdsOption.h"

#include "app/Command.h"
#include "state/money/NumberText.h"

namespace omnibus {
namespace {

AdsOption::Settings& InForce() {
  static AdsOption::Settings settings;
  return settings;
}

}  // namespace

AdsOption::Settings AdsOption::Parse(std::string_view text) {
  Settings settings;
  AdsConfig probe;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::size_t equals = item.find('=');
    const std::string key(item.substr(0, equals));
    double value = 0;
    if (equals == std::string_view::npos || !ParseNumber(item.substr(equals + 1), value)) {
      throw UsageError("--ads " + std::string(item) +
                       ": expected SETTING=NUMBER, the settings being fill, show-fail, latency and length");
    }
    // Tried on a throwaway config, so a bad key or number stops the command here.
    if (const std::string why = probe.Set(key, value); !why.empty()) {
      throw UsageError("--ads " + std::string(item) + ": " + why);
    }
    settings.emplace_back(key, value);
    if (comma == std::string_view::npos) return settings;
    // For fill=0.5,latency=2 the comma is at 8, so nine characters go and latency=2 is left. A
    // trailing comma leaves an empty item, which throws.
    text.remove_prefix(comma + 1);
  }
}

void AdsOption::Use(Settings settings) { InForce() = std::move(settings); }

void AdsOption::ApplyTo(AdsConfig& ads) {
  for (const auto& [key, value] : InForce()) ads.Set(key, value);
}

}  // namespace omnibus
