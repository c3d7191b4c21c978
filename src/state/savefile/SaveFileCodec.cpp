/*
 * Converts between the byte stream of a save file and a time stamp plus a list of key/double
 * pairs. Reading goes through ReadObjectStream, checks the resulting graph step by step from the
 * root to the dictionary to its pair array, and copies keys and numbers out. Writing skips the
 * graph: Writer appends the records straight to a byte buffer in one fixed layout with precomputed
 * ids. Both directions refuse duplicate keys, the reader with ObjectStreamError and the writer
 * with std::invalid_argument. DictionaryHashSize supplies the table size that the written
 * dictionary claims.
 */
#include "state/savefile/SaveFileCodec.h"

#include "state/savefile/KeySet.h"
#include "state/savefile/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <stdexcept>

namespace omnibus {

namespace {

// The runtime's dictionary sizes its hash table from this table and grows to the smallest entry
// at least twice the count; beyond it the next prime of the same rule is computed.
constexpr std::array<std::int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,     353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Trial division by odd numbers up to the square root. It is meant for candidates of 2 and up;
// GetPrime asks only about numbers beyond the table's last entry.
bool IsPrime(std::int64_t candidate) {
  if (candidate % 2 == 0) return candidate == 2;
  for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
    if (candidate % divisor == 0) return false;
  }
  return true;
}

// Smallest table entry that is at least min, so 6 gives 7 and 14 gives 17. Past the table it tries
// odd numbers upward, passing over primes that are one more than a multiple of 101, and hands back
// min itself if none is found below the 32-bit limit.
std::int64_t GetPrime(std::int64_t min) {
  for (std::int32_t prime : kPrimes) {
    if (prime >= min) return prime;
  }
  for (std::int64_t candidate = min | 1; candidate < std::numeric_limits<std::int32_t>::max(); candidate += 2) {
    if (IsPrime(candidate) && (candidate - 1) % 101 != 0) return candidate;
  }
  return min;
}

// Appends values in the stream's little-endian form. It holds a reference to the caller's buffer,
// which must outlive it, and `expected` is just a reservation.
class Writer {
 public:
  /// Writes into `buffer`, emptied first; its capacity is kept, so a reused buffer stops allocating.
  Writer(std::vector<std::uint8_t>& buffer, std::size_t expected) : out(buffer) {
    out.clear();
    out.reserve(expected);
  }

  void U8(std::uint8_t value) { out.push_back(value); }
  void I32(std::int32_t value) { Raw(static_cast<std::uint32_t>(value), 4); }
  void U64(std::uint64_t value) { Raw(value, 8); }
  void F64(double value) { Raw(std::bit_cast<std::uint64_t>(value), 8); }
  // The length goes first, seven bits per byte with the lowest group in front and the high bit set
  // on all but the last byte. A length of 300 becomes AC 02; an empty text still gets one zero
  // byte. Five such bytes cover 32 bits, hence the 5 in StringSize.
  void String(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      const auto low = static_cast<std::uint8_t>(length & 0x7F);
      length >>= 7;
      U8(length != 0 ? low | 0x80 : low);
    } while (length != 0);
    out.insert(out.end(), text.begin(), text.end());
  }

  std::vector<std::uint8_t>& out;

 private:
  // Shifting out the lowest byte first makes the output independent of the host's byte order;
  // count may be at most 8.
  void Raw(std::uint64_t value, int count) {
    std::uint8_t bytes[8];
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    out.insert(out.end(), bytes, bytes + count);
  }
};

// Bytes of a string with its length prefix, at most.
std::size_t StringSize(std::string_view text) { return text.size() + 5; }

// Record and type numbers of the format, as far as the writer needs them.
constexpr std::uint8_t kHeader = 0, kClassWithId = 1, kSystemClassWithMembersAndTypes = 4,
                       kClassWithMembersAndTypes = 5, kBinaryObjectString = 6, kBinaryArray = 7,
                       kMemberReference = 9, kMessageEnd = 11, kBinaryLibrary = 12;
constexpr std::uint8_t kTypePrimitive = 0, kTypeString = 1, kTypeSystemClass = 3;
constexpr std::uint8_t kInt32 = 8, kDouble = 6, kDateTime = 13;

// Reports the offset where the node's record starts, not that of the offending member.
[[noreturn]] void Refuse(const Node& node, const std::string& message) {
  throw ObjectStreamError(node.Offset, message);
}

// A member that is present but null passes here, so callers must still check the kind. The
// reference points into the graph.
const Value& RequireMember(const Node& node, std::string_view name, const char* owner) {
  const Value* value = node.Member(name);
  if (value == nullptr) Refuse(node, std::string(owner) + " has no member \"" + std::string(name) + "\"");
  return *value;
}

// The name of pair `index` in messages; built only when a pair is refused.
std::string PairName(std::size_t index) { return "pair " + std::to_string(index); }

// Node::Member for one name over many nodes: the pairs share a class description, so the
// member's position is looked up once per description rather than once per pair.
class MemberLookup {
 public:
  // Keeps a view of the name, so the characters must outlive the lookup; ReadSaveFile passes
  // literals.
  explicit MemberLookup(std::string_view name) : name_(name) {}

  // The pair must be a class node, since its Class is dereferenced. Comparing the pointer is
  // enough because instances written with one description share one ClassInfo; a pair with another
  // description triggers a new search.
  const Value& Require(const Node& pair, std::size_t index) {
    if (pair.Class != class_) {
      class_ = pair.Class;
      const auto& names = class_->MemberNames;
      position_ = static_cast<std::size_t>(std::find(names.begin(), names.end(), name_) - names.begin());
    }
    // A name that was not found leaves position_ at the member count, which lands here and lets
    // RequireMember throw with the pair's number.
    if (position_ >= pair.Values.size()) return RequireMember(pair, name_, PairName(index).c_str());
    return pair.Values[position_];
  }

 private:
  std::string_view name_;
  const ClassInfo* class_ = nullptr;
  std::size_t position_ = 0;
};

std::int32_t RequireInt32(const Node& node, std::string_view name, const char* owner, const ObjectGraph& graph) {
  const Value& value = RequireMember(node, name, owner);
  if (value.kind != Value::Kind::Primitive || value.primitive.Type != PrimitiveType::Int32) {
    Refuse(node, std::string("expected ") + owner + "'s \"" + std::string(name) + "\" to be an Int32, found " +
                     DescribeValue(value, graph));
  }
  // The payload was sign-extended to 64 bits, so narrowing it restores the exact value.
  return static_cast<std::int32_t>(value.primitive.AsSigned());
}

}  // namespace

// Replays the growth of a table that starts at 3 and moves to GetPrime of twice its size until the
// count fits: 3, 7, 17, 37, 89, 197. So 3 entries give 3, 4 give 7 and 100 give 197.
std::int32_t DictionaryHashSize(std::size_t count) {
  if (count == 0) return 0;
  std::int64_t size = kPrimes[0];
  while (static_cast<std::int64_t>(count) > size) size = GetPrime(2 * size);
  return static_cast<std::int32_t>(size);
}

SaveFileContents ReadSaveFile(std::span<const std::uint8_t> bytes) {
  const ObjectGraph graph = ReadObjectStream(bytes);
  // The visitor does nothing; the walk is made because it throws if a node reachable from the root
  // can reach itself.
  graph.Walk([](const Node&) {});

  const Node& root = graph.Root();
  if (root.Kind != NodeKind::Class) Refuse(root, "expected the save object as the root, found a string or an array");

  SaveFileContents contents;
  const Value& stamp = RequireMember(root, "TimeStamp", "the save object");
  if (stamp.kind != Value::Kind::Primitive || stamp.primitive.Type != PrimitiveType::DateTime) {
    Refuse(root, "expected \"TimeStamp\" to be a DateTime, found " + DescribeValue(stamp, graph));
  }
  // The raw bits are kept whole, so the kind survives a read and a rewrite unchanged, even kind 3,
  // which DateTimeFromRaw turns into Local.
  contents.timeStampRaw = stamp.primitive.Bits;
  // The 62-bit ticks field can hold values past the last valid date, so the range is checked here.
  if (contents.TimeStamp().Ticks > DateTime::kMaxTicks) {
    Refuse(root, "expected \"TimeStamp\" to be at most 9999-12-31, found ticks " +
                     std::to_string(contents.TimeStamp().Ticks));
  }

  const Value& dicValue = RequireMember(root, "dic", "the save object");
  if (dicValue.kind != Value::Kind::Node || graph.At(dicValue.node).Kind != NodeKind::Class) {
    Refuse(root, "expected \"dic\" to be a dictionary object, found " + DescribeValue(dicValue, graph));
  }
  const Node& dictionary = graph.At(dicValue.node);
  const std::int32_t hashSize = RequireInt32(dictionary, "HashSize", "the dictionary", graph);
  if (hashSize < 0) Refuse(dictionary, "expected a HashSize >= 0, found " + std::to_string(hashSize));
  // Looked up without requiring it, because an empty dictionary is written without this member.
  // Absent and null both leave `pairs` null below.
  const Value* pairsValue = dictionary.Member("KeyValuePairs");

  const Node* pairs = nullptr;
  if (pairsValue != nullptr && pairsValue->kind == Value::Kind::Node) {
    pairs = &graph.At(pairsValue->node);
    if (pairs->Kind != NodeKind::Array || pairs->Lengths.size() != 1) {
      Refuse(*pairs, "expected \"KeyValuePairs\" to be a one-dimensional array, found " + DescribeValue(*pairsValue, graph));
    }
  } else if (pairsValue != nullptr && pairsValue->kind != Value::Kind::Null) {
    Refuse(dictionary, "expected \"KeyValuePairs\" to be an array, found " + DescribeValue(*pairsValue, graph));
  }
  const std::size_t count = pairs != nullptr ? pairs->Values.size() : 0;
  if (hashSize == 0) {
    // The runtime skips the pairs of a dictionary that claims no table and silently loads it empty.
    if (count > 0) Refuse(dictionary, "HashSize is 0 but " + std::to_string(count) + " pairs follow");
    return contents;
  }
  if (pairs == nullptr) Refuse(dictionary, "HashSize is " + std::to_string(hashSize) + " but the pairs are missing");
  // The cast is sound because negative sizes were refused above. The size need not equal what
  // DictionaryHashSize would give, just hold the pairs.
  if (static_cast<std::size_t>(hashSize) < count) {
    Refuse(dictionary, "expected a HashSize of at least the " + std::to_string(count) + " pairs, found " +
                           std::to_string(hashSize));
  }

  KeySet seen(count);
  MemberLookup keys("key"), values("value");
  contents.dic.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Value& element = pairs->Values[i];
    if (element.kind != Value::Kind::Node || graph.At(element.node).Kind != NodeKind::Class) {
      Refuse(*pairs, "expected " + PairName(i) + " to be a key/value object, found " + DescribeValue(element, graph));
    }
    const Node& pair = graph.At(element.node);
    const Value& key = keys.Require(pair, i);
    if (key.kind == Value::Kind::Null) Refuse(pair, PairName(i) + " has a null key");
    if (key.kind != Value::Kind::Node || graph.At(key.node).Kind != NodeKind::String) {
      Refuse(pair, "expected " + PairName(i) + "'s key to be a string, found " + DescribeValue(key, graph));
    }
    // A view into the graph's copy of the input; emplace_back below makes the string that outlives
    // the graph.
    const std::string_view text = graph.At(key.node).Text;
    const Value& value = values.Require(pair, i);
    if (value.kind != Value::Kind::Primitive || value.primitive.Type != PrimitiveType::Double) {
      Refuse(pair, "expected the value of key " + Quoted(text) + " to be a Double, found " +
                       DescribeValue(value, graph));
    }
    if (!seen.Insert(text)) Refuse(pair, "key " + Quoted(text) + " appears twice");
    contents.dic.emplace_back(text, value.primitive.AsDouble());
  }
  return contents;
}

std::vector<std::uint8_t> WriteSaveFile(const SaveFileContents& contents, const SaveFileNames& names) {
  return WriteSaveFile(contents.dic, contents.timeStampRaw, names);
}

std::vector<std::uint8_t> WriteSaveFile(std::span<const std::pair<std::string, double>> dic,
                                        std::uint64_t timeStampRaw, const SaveFileNames& names) {
  std::vector<std::uint8_t> bytes;
  WriteSaveFile(dic, timeStampRaw, names, bytes);
  return bytes;
}

void WriteSaveFile(std::span<const std::pair<std::string, double>> dic, std::uint64_t timeStampRaw,
                   const SaveFileNames& names, std::vector<std::uint8_t>& bytes) {
  // Ids must fit in an Int32. Each pair uses two, after the five fixed ones, so the last id is 5 +
  // 2 * count; at the limit of 1073741815 pairs that is 2147483635.
  if (dic.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2 - 8)) {
    throw std::invalid_argument("save dictionary has too many pairs for the file format");
  }
  // An estimate for the reservation; if it falls short the buffer grows and the output is the
  // same.
  std::size_t expected = 256 + StringSize(names.library) + StringSize(names.rootClass) +
                         2 * StringSize(names.dictionaryType) + 2 * StringSize(names.comparerType) +
                         2 * StringSize(names.pairType) + StringSize(names.pairArrayType);
  {
    // Kept per thread to reuse its storage between calls, so Reset must run before the first
    // Insert.
    thread_local KeySet seen(0);
    seen.Reset(dic.size());
    for (const auto& [key, value] : dic) {
      if (!seen.Insert(key)) throw std::invalid_argument("save dictionary key " + Quoted(key) + " appears twice");
      // A pair record, its key's string record and the value.
      expected += 9 + 5 + StringSize(key) + 8;
    }
  }
  const auto count = static_cast<std::int32_t>(dic.size());
  const bool hasPairs = count > 0;
  // One counter numbers libraries and objects in the order they are first met; value types take
  // its negated value. The layout below follows that order: root 1, library 2, dictionary 3,
  // comparer 4, pair array 5, then each pair and its key string.
  constexpr std::int32_t kRootId = 1, kLibraryId = 2, kDictionaryId = 3, kComparerId = 4, kArrayId = 5;
  // The buffer is emptied here, after the checks, so a refused dictionary leaves the caller's
  // bytes as they were.
  Writer w(bytes, expected);

  w.U8(kHeader);
  w.I32(kRootId);
  w.I32(-1);
  w.I32(1);
  w.I32(0);

  w.U8(kBinaryLibrary);
  w.I32(kLibraryId);
  w.String(names.library);

  // A class record lists all member names, then all type bytes, then the extra type details, then
  // the library id, then the values. Each group must keep the order dic, TimeStamp, or a reader
  // would pair values with the wrong members.
  w.U8(kClassWithMembersAndTypes);
  w.I32(kRootId);
  w.String(names.rootClass);
  w.I32(2);
  w.String("dic");
  w.String("TimeStamp");
  w.U8(kTypeSystemClass);
  w.U8(kTypePrimitive);
  w.String(names.dictionaryType);
  w.U8(kDateTime);
  w.I32(kLibraryId);
  // Refers forward to the dictionary, whose record comes next.
  w.U8(kMemberReference);
  w.I32(kDictionaryId);
  w.U64(timeStampRaw);

  w.U8(kSystemClassWithMembersAndTypes);
  w.I32(kDictionaryId);
  w.String(names.dictionaryType);
  // The count, names, types, type details and values all depend on hasPairs and must change
  // together. A system class record carries no library id.
  w.I32(hasPairs ? 4 : 3);
  w.String("Version");
  w.String("Comparer");
  w.String("HashSize");
  if (hasPairs) w.String("KeyValuePairs");
  w.U8(kTypePrimitive);
  w.U8(kTypeSystemClass);
  w.U8(kTypePrimitive);
  if (hasPairs) w.U8(kTypeSystemClass);
  w.U8(kInt32);
  w.String(names.comparerType);
  w.U8(kInt32);
  if (hasPairs) {
    // Given names are written as they are; only a missing array name is made up here.
    if (names.pairArrayType.empty()) w.String(names.pairType + "[]");
    else w.String(names.pairArrayType);
  }
  // Version receives the pair count; ReadSaveFile looks at neither this nor the comparer.
  w.I32(count);
  w.U8(kMemberReference);
  w.I32(kComparerId);
  // Zero for an empty dictionary, which ReadSaveFile accepts as empty when no pairs follow.
  w.I32(DictionaryHashSize(dic.size()));
  if (hasPairs) {
    w.U8(kMemberReference);
    w.I32(kArrayId);
  }

  w.U8(kSystemClassWithMembersAndTypes);
  w.I32(kComparerId);
  w.String(names.comparerType);
  w.I32(0);

  if (hasPairs) {
    w.U8(kBinaryArray);
    w.I32(kArrayId);
    w.U8(0);  // single-dimension
    w.I32(1);
    w.I32(count);
    w.U8(kTypeSystemClass);
    w.String(names.pairType);
    // Pairs and keys draw from one counter, pairs negated: two pairs get ids -6 and -8, their keys
    // 7 and 9.
    std::int32_t next = kArrayId + 1;
    const std::int32_t firstPairId = -next;
    for (std::int32_t i = 0; i < count; ++i) {
      const auto& [key, value] = dic[static_cast<std::size_t>(i)];
      // The first pair carries the full description; later ones name its id, -6, and inherit names
      // and types.
      if (i == 0) {
        w.U8(kSystemClassWithMembersAndTypes);
        w.I32(-next++);
        w.String(names.pairType);
        w.I32(2);
        w.String("key");
        w.String("value");
        w.U8(kTypeString);
        w.U8(kTypePrimitive);
        w.U8(kDouble);
      } else {
        w.U8(kClassWithId);
        w.I32(-next++);
        w.I32(firstPairId);
      }
      // The values follow in the declared order: the key as a string record in place, then the
      // bare eight bytes of the double, whose type the description already gives.
      w.U8(kBinaryObjectString);
      w.I32(next++);
      w.String(key);
      w.F64(value);
    }
  }

  // ReadObjectStream accepts nothing after this byte, so it must stay last.
  w.U8(kMessageEnd);
}

}  // namespace omnibus
