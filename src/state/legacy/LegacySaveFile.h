#pragma once
// Reader of the earlier release's save file: an object stream whose root is a GameDataModel.
// Members are matched by field name, plain ("Level") or as stored for automatic properties
// ("<Level>k__BackingField"); library and class names are not checked.

#include "state/legacy/GameDataModel.h"
#include "state/savefile/ObjectStream.h"

#include <cstdint>
#include <span>

namespace omnibus {

/// Reads a legacy save file. Throws ObjectStreamError (with the offset of the record concerned)
/// when the stream is malformed, a record or value the conversion needs is missing or has the
/// wrong type, the city list is inconsistent, or it holds more than kMaxLegacyCities cities.
/// Fields the conversion never reads keep their defaults when absent.
GameDataModel ReadLegacySaveFile(std::span<const std::uint8_t> bytes);

}  // namespace omnibus
