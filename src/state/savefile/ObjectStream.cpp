/*
 * Parses a stream in .NET's binary serialization format into an ObjectGraph, and offers helpers to
 * search, walk and describe the result. ReadObjectStream runs an ObjectStreamReader once: it
 * copies the input, reads the header and then records until the message end, and patches
 * references last, since they may name objects that come later. Objects written in place are read
 * recursively, their values gathering on a shared stack before they move to the graph's value
 * table. IdTable maps stream ids to nodes, libraries and class descriptions, and MemoryBudget
 * bounds what gets allocated. Malformed input ends in an ObjectStreamError carrying a byte offset.
 */
#include "state/savefile/ObjectStream.h"

#include "state/savefile/Utf8.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace omnibus {

// The offset goes into the text for people and into the field for callers that want the position
// itself.
ObjectStreamError::ObjectStreamError(std::size_t offset, const std::string& message)
    : std::runtime_error("offset " + std::to_string(offset) + ": " + message), offset(offset) {}

std::string_view PrimitiveTypeName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
  }
  return "unknown";
}

// A Single sits in the low 32 bits of Bits, where ReadPrimitive puts its raw pattern, so the upper
// half is cut off before the bits are reinterpreted.
float Primitive::AsSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(Bits)); }
double Primitive::AsDouble() const { return std::bit_cast<double>(Bits); }

// Searches the class's member names in order and returns the value at the same position, or null
// when this is no class object or has no such member. The pointer leads into the graph's value
// table, so it must not outlive the graph.
const Value* Node::Member(std::string_view name) const {
  if (Kind != NodeKind::Class || Class == nullptr) return nullptr;
  for (std::size_t i = 0; i < Class->MemberNames.size() && i < Values.size(); ++i) {
    if (Class->MemberNames[i] == name) return &Values[i];
  }
  return nullptr;
}

// Depth-first walk from the root that visits a node before its members and visits a shared node
// once. It keeps its own path instead of recursing, because references can chain objects far
// deeper than the nesting limit on records written in place. Nodes the root does not lead to are
// not visited, nor are the text nodes behind Decimals, whose values are of primitive kind.
void ObjectGraph::Walk(const std::function<void(const Node&)>& visit) const {
  enum class Mark : std::uint8_t { Unseen, OnPath, Done };
  std::vector<Mark> marks(nodes_.size(), Mark::Unseen);
  struct Frame {
    std::size_t node;
    std::size_t next;  // index of the next value to look at
  };
  std::vector<Frame> path;
  marks[root_] = Mark::OnPath;
  visit(nodes_[root_]);
  path.push_back({root_, 0});
  while (!path.empty()) {
    Frame& top = path.back();
    const Node& node = nodes_[top.node];
    if (top.next == node.Values.size()) {
      marks[top.node] = Mark::Done;
      path.pop_back();
      continue;
    }
    // The index moves on before the child is pushed, so the parent resumes at its next value. The
    // push may also move the frames, which is why top is not used after it.
    const Value& value = node.Values[top.next++];
    if (value.kind != Value::Kind::Node) continue;
    // OnPath means the child is an ancestor still being walked, so going on would never end. Done
    // means another parent already led to it: if A holds B and C, and both hold D, then D is
    // visited under B and skipped under C.
    if (marks[value.node] == Mark::OnPath) {
      const Node& child = nodes_[value.node];
      throw ObjectStreamError(child.Offset, "object " + std::to_string(child.Id) +
                                                " refers back to itself through its members");
    }
    if (marks[value.node] == Mark::Done) continue;
    marks[value.node] = Mark::OnPath;
    visit(nodes_[value.node]);
    path.push_back({value.node, 0});
  }
}

std::string DescribeValue(const Value& value, const ObjectGraph& graph) {
  switch (value.kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Primitive: {
      const std::string_view name = PrimitiveTypeName(value.primitive.Type);
      // Among the type names only the Int ones start with I, which gives "an Int32" but "a
      // UInt32".
      return (name[0] == 'I' ? "an " : "a ") + std::string(name);
    }
    case Value::Kind::Node: {
      const Node& node = graph.At(value.node);
      switch (node.Kind) {
        case NodeKind::Class: return "an object of class " + Quoted(node.Class->Name);
        case NodeKind::String: return "a string";
        case NodeKind::Array: return "an array";
      }
    }
  }
  return "a value";
}

// Packs a DateTime into 64 bits: the low 62 hold the ticks, the top two the kind. The mask keeps
// the sign bits of a negative tick count from spilling into the kind.
std::uint64_t DateTimeToRaw(DateTime time) {
  return (static_cast<std::uint64_t>(time.Ticks) & ((std::uint64_t{1} << 62) - 1)) |
         (static_cast<std::uint64_t>(time.Kind) << 62);
}

DateTime DateTimeFromRaw(std::uint64_t raw) {
  DateTime time;
  time.Ticks = static_cast<std::int64_t>(raw & ((std::uint64_t{1} << 62) - 1));
  const auto kind = static_cast<std::uint8_t>(raw >> 62);
  // Two bits can hold four values, and the fourth, 3, is read as Local too. Such a value therefore
  // does not come back as the same bits from DateTimeToRaw.
  time.Kind = kind == 3 ? DateTimeKind::Local : static_cast<DateTimeKind>(kind);
  return time;
}

namespace {

enum RecordType : std::uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
  kMethodCall = 21,
  kMethodReturn = 22,
};

// Checked before a stream byte is cast to PrimitiveType, so that the switches over the type do not
// meet a number without a meaning.
bool IsValidPrimitive(std::uint8_t type) {
  return type >= 1 && type <= 16 && type != 4;
}

// Bytes a value of the type takes at least; counts are checked against this before allocating.
std::size_t MinPrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    // The one-byte types end up here, along with Char, whose shortest UTF-8 form is one byte, and
    // Decimal, whose text has at least a length byte.
    default: return 1;
  }
}

// What the heap takes for a block of `bytes`: glibc's 8-byte header, 16-byte rounding and
// 32-byte minimum (other heaps are close).
constexpr std::size_t HeapBytes(std::size_t bytes) {
  // Adding 8 for the header and 15 before masking rounds up to a multiple of 16: 100 bytes become
  // 123, then 112. A request for 24 bytes takes 32, one for 25 takes 48. Zero costs nothing, which
  // lets an empty vector's old block be refunded as 0.
  return bytes == 0 ? 0 : std::max<std::size_t>(32, (bytes + 8 + 15) & ~std::size_t{15});
}

// What the graph and the reader's own tables may still allocate. Every block is charged before
// it is allocated and refunded once freed, so what is live never exceeds the budget, not even
// while a growing table holds its old block and its new one.
class MemoryBudget {
 public:
  /// Failures name the byte offset `position` has reached.
  MemoryBudget(std::size_t bytes, const std::size_t& position) : left_(bytes), position_(position) {}

  void Charge(std::size_t bytes) {
    if (bytes > left_) [[unlikely]] Fail();
    left_ -= bytes;
  }
  void Refund(std::size_t bytes) { left_ += bytes; }
  /// A block of `bytes` from the heap, charged with the heap's header and rounding.
  void ChargeBlock(std::size_t bytes) { Charge(HeapBytes(bytes)); }

  /// Room for exactly `count` items in `items`.
  template <class T>
  void Reserve(std::vector<T>& items, std::size_t count) {
    if (count <= items.capacity()) [[likely]] return;
    // Dividing the budget rather than multiplying the count keeps count * sizeof(T) below from
    // wrapping around for a huge count.
    if (count > left_ / sizeof(T)) [[unlikely]] Fail();
    // The old block is measured before reserve changes the capacity and refunded only after the
    // items have moved. Growing from 4 to 8 items of 16 bytes charges 144 while the old 80 are
    // still held, so 224 must fit for a moment and 144 stay charged.
    const std::size_t held = HeapBytes(items.capacity() * sizeof(T));
    ChargeBlock(count * sizeof(T));
    items.reserve(count);
    Refund(held);
  }
  /// `text` as a string of its own; only text too long for the string itself takes a block.
  std::string Copy(std::string_view text) {
    // The capacity of an empty string is what fits inside the string object itself. The extra byte
    // is for the terminating zero.
    if (text.size() > std::string().capacity()) ChargeBlock(text.size() + 1);
    return std::string(text);
  }
  /// Room for `count` items, doubling the capacity when it grows, as a vector would on its own.
  template <class T>
  void MakeRoom(std::vector<T>& items, std::size_t count) {
    if (count <= items.capacity()) [[likely]] return;
    // Doubling keeps the cost of adding items one by one low, and the maximum covers a larger
    // jump: from a capacity of 100, asking for 101 gives 200 and asking for 500 gives 500. Callers
    // must ask before they push, or the vector would grow on its own without being charged.
    Reserve(items, std::max(count, 2 * items.capacity()));
  }

 private:
  [[noreturn, gnu::noinline, gnu::cold]] void Fail() const {
    throw ObjectStreamError(position_, "the stream needs more memory than " +
                                           std::to_string(ObjectGraph::kMemoryFactor) + " times its size");
  }

  std::size_t left_;
  const std::size_t& position_;
};

// What an id of the stream names. Writers number ids densely from 1 (value types from -1), so
// ids up to what the input could number index two tables directly; any others go to a hash map.
class IdTable {
 public:
  struct Slot {
    std::size_t node = 0;                // index + 1 of the object with this id; 0 for none
    std::size_t library = 0;             // index + 1 of the library with this id; 0 for none
    const ClassInfo* metadata = nullptr;  // the latest class description written with this id
  };

  /// Ids up to `limit` either way go to the tables; room for `expected` positive ones at first.
  /// The tables are charged to `budget`.
  IdTable(std::size_t limit, std::size_t expected, MemoryBudget& budget) : limit_(limit), budget_(budget) {
    Grow(positive_, std::min(expected, limit + 1));
  }

  // Finds the slot for an id, creating it if needed. The reference is good only until the next
  // Get, which may grow the table and move its slots, so callers write to it at once.
  Slot& Get(std::int32_t id) {
    const std::uint64_t magnitude = Magnitude(id);
    if (magnitude > limit_) {
      // Only a new entry is charged; asking again for a far id that is already present costs
      // nothing.
      if (!far_.contains(id)) budget_.Charge(kFarSlotBytes);
      return far_[id];
    }
    std::vector<Slot>& table = id > 0 ? positive_ : negative_;
    if (magnitude >= table.size()) {
      // Grows at least to the id and at least to double, but not past the limit. With a limit of
      // 100 and 20 slots, id 25 leads to max(26, 40) = 40 slots; with 60 slots, id 70 leads to 101
      // rather than 120.
      Grow(table, static_cast<std::size_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(magnitude + 1, 2 * table.size()), limit_ + 1)));
    }
    return table[magnitude];
  }

  // Looks an id up without creating or charging anything. A slot that comes back may still be
  // empty, because the tables hold gaps for ids not seen yet, so callers must check the field they
  // need for 0 or null.
  const Slot* Find(std::int32_t id) const {
    const std::uint64_t magnitude = Magnitude(id);
    if (magnitude > limit_) {
      const auto found = far_.find(id);
      return found == far_.end() ? nullptr : &found->second;
    }
    const std::vector<Slot>& table = id > 0 ? positive_ : negative_;
    return magnitude < table.size() ? &table[magnitude] : nullptr;
  }

  bool Taken(std::int32_t id) const {
    const Slot* slot = Find(id);
    // Objects and libraries share one range of ids, so either one takes the id. A slot holding
    // only a class description does not count: that is how a negative id of a value type can be
    // written again.
    return slot != nullptr && (slot->node != 0 || slot->library != 0);
  }

 private:
  // A hash map entry: its node (a link and the entry), and its share of a bucket array that
  // holds its old and new block while it rehashes.
  static constexpr std::size_t kFarSlotBytes =
      HeapBytes(sizeof(void*) + sizeof(std::pair<const std::int32_t, Slot>)) + 3 * sizeof(void*);

  void Grow(std::vector<Slot>& table, std::size_t size) {
    // Reserving through the budget first means the resize finds its room ready and allocates
    // nothing uncharged. The added slots start out empty.
    budget_.Reserve(table, size);
    table.resize(size);
  }

  static std::uint64_t Magnitude(std::int32_t id) {
    // Widening to 64 bits before negating matters for the lowest 32-bit value, whose positive
    // counterpart does not fit in 32 bits.
    return id > 0 ? static_cast<std::uint64_t>(id) : static_cast<std::uint64_t>(-static_cast<std::int64_t>(id));
  }

  // Highest magnitude kept in the two tables. The reader sets it to the input size / 5 + 1, so
  // 1000 bytes give 201. A tiny stream naming id 2000000000 therefore costs one map entry and not
  // a table of that length.
  std::size_t limit_;
  MemoryBudget& budget_;
  std::vector<Slot> positive_, negative_;
  std::unordered_map<std::int32_t, Slot> far_;
};

// The smallest record that introduces an id: its type byte and the four id bytes.
constexpr std::size_t kMinRecordWithId = 5;

// First guesses from the files the game writes (about 30 bytes per node, 20 per value), so a
// save file is read without growing the tables. Capped, so that a large file that turns out
// to be garbage in its first bytes has not cost a large allocation; beyond the cap they grow.
constexpr std::size_t kMaxReserved = 8192;
// A file of 2400 bytes starts with room for 108 nodes and, by the next function, 158 values. The
// cap takes over at roughly 196000 bytes for nodes and 131000 for values.
std::size_t ExpectedNodes(std::size_t bytes) { return std::min(bytes / 24 + 8, kMaxReserved); }
std::size_t ExpectedValues(std::size_t bytes) { return std::min(bytes / 16 + 8, kMaxReserved); }

}  // namespace

class ObjectStreamReader {
 public:
  // The budget is the input size times a fixed factor plus some slack, or the largest possible
  // number when that product would overflow. The slack leaves very small inputs room for the
  // tables reserved here.
  explicit ObjectStreamReader(std::span<const std::uint8_t> bytes)
      : budget_(bytes.size() > (std::numeric_limits<std::size_t>::max() - ObjectGraph::kMemorySlack) /
                                   ObjectGraph::kMemoryFactor
                    ? std::numeric_limits<std::size_t>::max()
                    : bytes.size() * ObjectGraph::kMemoryFactor + ObjectGraph::kMemorySlack,
                pos_),
        ids_(bytes.size() / kMinRecordWithId + 1, ExpectedNodes(bytes.size()), budget_) {
    // The input is copied into the graph and parsed from that copy, so the string views in nodes
    // point at memory the graph owns. The caller's bytes are not needed once the constructor is
    // done. Reserving first charges the copy and leaves assign nothing to allocate.
    budget_.Reserve(graph_.input_, bytes.size());
    graph_.input_.assign(bytes.begin(), bytes.end());
    bytes_ = graph_.input_;
    budget_.Reserve(graph_.nodes_, ExpectedNodes(bytes.size()));
    budget_.Reserve(extents_, ExpectedNodes(bytes.size()));
    budget_.Reserve(graph_.values_, ExpectedValues(bytes.size()));
    budget_.Reserve(stack_, ExpectedValues(bytes.size()));
  }

  ObjectGraph Read() {
    ReadHeader();
    for (;;) {
      // Taken before the type byte is consumed, so a node's offset and the errors about its record
      // point at the start of the record.
      const std::size_t at = pos_;
      const std::uint8_t type = RecordTypeByte("a record or the message end");
      if (type == kMessageEnd) break;
      if (type == kBinaryLibrary) {
        ReadLibrary();
        continue;
      }
      ReadObjectRecord(type, at);
    }
    if (pos_ != bytes_.size()) {
      Fail("expected the end of the file after the message end, found " +
           std::to_string(bytes_.size() - pos_) + " more bytes");
    }
    // References wait until all records are in, since an object may be named before it is written.
    // Patching goes through the extents, because the nodes have no spans yet.
    Resolve();
    const IdTable::Slot* root = ids_.Find(rootId_);
    // The id may belong to a library instead of an object; its slot exists then, but has no node.
    if (root == nullptr || root->node == 0) {
      throw ObjectStreamError(1, "the root object " + std::to_string(rootId_) +
                                     " named by the header is missing");
    }
    graph_.root_ = root->node - 1;
    for (std::size_t i = 0; i < graph_.nodes_.size(); ++i) {
      // The spans are set only here because the value table could move each time it grew. From now
      // on it must not grow. Moving the graph out hands over the same memory blocks, so the spans
      // and text views stay valid.
      graph_.nodes_[i].Values = std::span<const Value>(graph_.values_).subspan(extents_[i].start, extents_[i].count);
    }
    return std::move(graph_);
  }

 private:
  // What a value record read in a member or element position turned out to be.
  struct ValueRead {
    Value value;
    std::int32_t referenceId = 0;  // a MemberReference still to resolve
    std::size_t referenceOffset = 0;
    std::size_t nullRun = 0;  // ObjectNullMultiple*: this many nulls
  };
  // A reference to patch later: value number slot of the node, the id it names, and the record's
  // offset for the error message. Node and slot are kept rather than a pointer, as the value is
  // still on the stack and will move to the value table.
  struct Fixup {
    std::size_t node;
    std::size_t slot;
    std::int32_t id;
    std::size_t offset;
  };
  // Where a node's values lie in the graph's value table.
  struct Extent {
    std::size_t start = 0;
    std::size_t count = 0;
  };
  // Records written in place nest through the C++ stack; the guard keeps that bounded.
  struct DepthGuard {
    explicit DepthGuard(ObjectStreamReader& reader) : reader(reader) {
      if (++reader.depth_ > ObjectGraph::kMaxDepth) {
        reader.Fail("expected at most " + std::to_string(ObjectGraph::kMaxDepth) +
                    " records nested in place, found deeper nesting");
      }
    }
    ~DepthGuard() { --reader.depth_; }
    ObjectStreamReader& reader;
  };

  [[noreturn]] void Fail(const std::string& message) const { throw ObjectStreamError(pos_, message); }
  [[noreturn]] void FailAt(std::size_t at, const std::string& message) const {
    throw ObjectStreamError(at, message);
  }

  std::size_t Remaining() const { return bytes_.size() - pos_; }

  // Must come before bytes are taken. Comparing with what remains, instead of adding count to the
  // position, leaves nothing to overflow.
  void Need(std::size_t count, const char* what) const {
    if (Remaining() < count) [[unlikely]] FailShort(count, what);
  }
  [[noreturn, gnu::noinline, gnu::cold]] void FailShort(std::size_t count, const char* what) const {
    Fail(std::string("expected ") + what + " (" + std::to_string(count) + " bytes), found " +
         (Remaining() == 0 ? std::string("the end of the file")
                           : "only " + std::to_string(Remaining()) + " bytes"));
  }

  std::uint8_t U8(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
  }
  std::uint64_t Raw(std::size_t count, const char* what) {
    Need(count, what);
    std::uint64_t value = 0;
    // Puts the lowest byte first whatever the machine's own byte order: 2C 01 00 00 gives 0x2C +
    // 0x01 * 256 = 300. At most 8 bytes fit the result.
    for (std::size_t i = 0; i < count; ++i) value |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += count;
    return value;
  }
  std::int32_t I32(const char* what) { return static_cast<std::int32_t>(Raw(4, what)); }

  // A signed 32-bit count that must not be negative, which makes the casts to unsigned sizes in
  // the callers harmless. It sets no upper bound; callers compare it with the bytes left before
  // they allocate.
  std::int32_t Count(const char* what) {
    const std::size_t at = pos_;
    const std::int32_t count = I32(what);
    if (count < 0) FailAt(at, std::string("expected ") + what + " >= 0, found " + std::to_string(count));
    return count;
  }

  std::uint8_t RecordTypeByte(const char* expected) {
    if (Remaining() == 0) Fail(std::string("expected ") + expected + ", found the end of the file");
    return bytes_[pos_++];
  }

  // A view into the graph's copy of the input, which lives as long as the graph.
  std::string_view LengthPrefixedString(const char* what) {
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      const std::uint8_t byte = U8("a string length");
      // Four bytes bring 28 bits, so the fifth may add only three more to stay below 2^31. The
      // test also turns down a fifth byte whose high bit asks for a sixth.
      if (i == 4 && byte > 0x07) FailAt(at, "expected a string length below 2^31, found a longer prefix");
      // Each byte carries seven bits of the length, lowest first, and its high bit says that
      // another follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
      length |= std::uint32_t{byte & 0x7Fu} << (7 * i);
      if ((byte & 0x80) == 0) break;
      if (i == 4) FailAt(at, "expected a string length of at most 5 bytes");
    }
    if (length > Remaining()) {
      FailAt(at, std::string("expected ") + what + " of " + std::to_string(length) +
                     " bytes, found only " + std::to_string(Remaining()) + " bytes left");
    }
    for (std::size_t i = 0; i < length;) {
      // Keys and names are ASCII: eight bytes without a high bit are eight valid characters.
      if (length - i >= 8) {
        std::uint64_t word;
        // Copying instead of casting the pointer allows any alignment. The order of the bytes in
        // the word does not matter, since the mask tests the high bit of all eight alike.
        std::memcpy(&word, bytes_.data() + pos_ + i, 8);
        if ((word & 0x8080808080808080u) == 0) {
          i += 8;
          continue;
        }
      }
      if (bytes_[pos_ + i] < 0x80) {
        ++i;
        continue;
      }
      char32_t cp;
      // The limit is what is left of this string, not of the file, so a character cut off by the
      // end of the string is an error even if the following bytes would complete it.
      const std::size_t n = Utf8SequenceLength(&bytes_[pos_ + i], length - i, &cp);
      if (n == 0) {
        FailAt(pos_ + i, std::string("expected valid UTF-8 in ") + what + ", found byte " +
                             std::to_string(bytes_[pos_ + i]));
      }
      i += n;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
  }

  PrimitiveType PrimitiveTypeByte() {
    const std::size_t at = pos_;
    const std::uint8_t type = U8("a primitive type");
    if (!IsValidPrimitive(type)) FailAt(at, "expected a primitive type, found " + std::to_string(type));
    return static_cast<PrimitiveType>(type);
  }

  // Reads one value without any record type before it; the caller knows the type. Bits receives
  // signed integers sign-extended to 64 bits, so an SByte byte FF becomes all ones, and unsigned
  // ones zero-extended. Floating-point values, TimeSpan and DateTime keep their raw bits.
  Value ReadPrimitive(PrimitiveType type) {
    Value value;
    value.kind = Value::Kind::Primitive;
    value.primitive.Type = type;
    const std::size_t at = pos_;
    switch (type) {
      case PrimitiveType::Boolean: {
        const std::uint8_t b = U8("a Boolean");
        if (b > 1) FailAt(at, "expected a Boolean (0 or 1), found " + std::to_string(b));
        value.primitive.Bits = b;
        break;
      }
      case PrimitiveType::Byte: value.primitive.Bits = U8("a Byte"); break;
      case PrimitiveType::SByte: value.primitive.Bits = static_cast<std::uint64_t>(static_cast<std::int8_t>(U8("an SByte"))); break;
      case PrimitiveType::Int16: value.primitive.Bits = static_cast<std::uint64_t>(static_cast<std::int16_t>(Raw(2, "an Int16"))); break;
      case PrimitiveType::UInt16: value.primitive.Bits = Raw(2, "a UInt16"); break;
      case PrimitiveType::Int32: value.primitive.Bits = static_cast<std::uint64_t>(static_cast<std::int32_t>(Raw(4, "an Int32"))); break;
      case PrimitiveType::UInt32: value.primitive.Bits = Raw(4, "a UInt32"); break;
      case PrimitiveType::Single: value.primitive.Bits = Raw(4, "a Single"); break;
      case PrimitiveType::Int64: value.primitive.Bits = Raw(8, "an Int64"); break;
      case PrimitiveType::UInt64: value.primitive.Bits = Raw(8, "a UInt64"); break;
      case PrimitiveType::Double: value.primitive.Bits = Raw(8, "a Double"); break;
      case PrimitiveType::TimeSpan: value.primitive.Bits = Raw(8, "a TimeSpan"); break;
      case PrimitiveType::DateTime: value.primitive.Bits = Raw(8, "a DateTime"); break;
      case PrimitiveType::Char: {
        Need(1, "a Char");
        char32_t cp;
        // A Char has no fixed width: it is one UTF-8 character, kept as its code point. The two
        // bytes C3 A9 give 0xE9.
        const std::size_t n = Utf8SequenceLength(&bytes_[pos_], Remaining(), &cp);
        if (n == 0) Fail("expected a Char in valid UTF-8, found byte " + std::to_string(bytes_[pos_]));
        pos_ += n;
        value.primitive.Bits = cp;
        break;
      }
      case PrimitiveType::Decimal: {
        const std::string_view text = LengthPrefixedString("a Decimal");
        // The text of a Decimal does not fit in Bits, so it goes to a String node of its own and
        // Bits holds that node's index. The node is added with AddNode, as NewNode would refuse
        // its id 0, and so no reference can name it.
        const std::size_t index = AddNode(NodeKind::String, 0, at);
        graph_.nodes_[index].Text = text;
        value.primitive.Bits = index;
        break;
      }
    }
    return value;
  }

  // Nodes and extents grow together, so one index serves both. The index is returned and not a
  // reference, because later nodes may move the earlier ones.
  std::size_t AddNode(NodeKind kind, std::int32_t id, std::size_t at) {
    budget_.MakeRoom(graph_.nodes_, graph_.nodes_.size() + 1);
    budget_.MakeRoom(extents_, extents_.size() + 1);
    Node& node = graph_.nodes_.emplace_back();
    node.Kind = kind;
    node.Id = id;
    node.Offset = at;
    extents_.emplace_back();
    return graph_.nodes_.size() - 1;
  }

  void AddFixup(const Fixup& fixup) {
    budget_.MakeRoom(fixups_, fixups_.size() + 1);
    fixups_.push_back(fixup);
  }

  std::vector<std::int32_t> OneDimension(std::int32_t length) {
    std::vector<std::int32_t> lengths;
    budget_.Reserve(lengths, 1);
    lengths.push_back(length);
    return lengths;
  }

  // Moves the values stacked from `base` on into the value table as the values of node `index`.
  // Records written in place stack theirs above and move them out before the next value of
  // their parent is read, so each node's values end up contiguous.
  void FinishValues(std::size_t index, std::size_t base) {
    // The extent is noted before the insert, since the values start where the table ends now. With
    // 20 values in the table, 8 on the stack and a base of 5, the node gets start 20 and count 3,
    // and the stack shrinks back to 5.
    extents_[index] = {graph_.values_.size(), stack_.size() - base};
    budget_.MakeRoom(graph_.values_, graph_.values_.size() + (stack_.size() - base));
    graph_.values_.insert(graph_.values_.end(), stack_.begin() + static_cast<std::ptrdiff_t>(base), stack_.end());
    stack_.resize(base);
  }

  // Adds a node for an object of the stream and records its id. Negative ids are neither checked
  // for repeats nor linked to the node; references take only positive ids, so nothing can point at
  // such an object.
  std::size_t NewNode(NodeKind kind, std::int32_t id, std::size_t at) {
    if (id == 0) FailAt(at, "expected a non-zero object id, found 0");
    if (id > 0 && ids_.Taken(id)) {
      FailAt(at, "object id " + std::to_string(id) + " is used twice");
    }
    const std::size_t index = AddNode(kind, id, at);
    // Stored one higher than the index, because 0 in a slot means that no object has the id.
    if (id > 0) ids_.Get(id).node = index + 1;
    return index;
  }

  void ReadHeader() {
    const std::uint8_t type = RecordTypeByte("the stream header (record type 0)");
    if (type != kHeader) FailAt(0, "expected the stream header (record type 0), found " + std::to_string(type));
    const std::size_t rootAt = pos_;
    rootId_ = I32("the root id");
    // Read only to move past it; its value is not used.
    I32("the header id");
    const std::size_t versionAt = pos_;
    const std::int32_t major = I32("the major version");
    const std::int32_t minor = I32("the minor version");
    if (major != 1 || minor != 0) {
      FailAt(versionAt, "expected format version 1.0, found " + std::to_string(major) + "." +
                            std::to_string(minor));
    }
    // The root id comes first in the stream but is judged last, so a stream of another version is
    // reported as that and not as one with a bad root.
    if (rootId_ <= 0) FailAt(rootAt, "expected a positive root id, found " + std::to_string(rootId_));
  }

  void ReadLibrary() {
    // The caller has already consumed the record type byte, so the record starts one byte back.
    const std::size_t at = pos_ - 1;
    const std::int32_t id = I32("a library id");
    if (id == 0) FailAt(at, "expected a non-zero library id, found 0");
    if (ids_.Taken(id)) {
      FailAt(at, "library id " + std::to_string(id) + " is used twice");
    }
    const std::string_view name = LengthPrefixedString("a library name");
    budget_.MakeRoom(libraries_, libraries_.size() + 1);
    libraries_.push_back(name);
    // Taken after the push, so the size is already the index plus one that the slot expects.
    ids_.Get(id).library = libraries_.size();
  }

  // Gives the name for a library id that must have been read already. Unlike object references,
  // library ids are not patched later, so a library record has to come before its first use.
  std::string_view LibraryName(std::size_t at, std::int32_t id) {
    const IdTable::Slot* slot = ids_.Find(id);
    if (slot == nullptr || slot->library == 0) {
      FailAt(at, "library " + std::to_string(id) + " is not defined before its first use");
    }
    return libraries_[slot->library - 1];
  }

  // Reads a record that is an object: a class, a string or an array. Returns its node index.
  std::size_t ReadObjectRecord(std::uint8_t type, std::size_t at) {
    // ReadClass and ReadArrayBody come back here through ReadValueRecord for each object written
    // in place, so this one guard counts the whole nesting. Leaving by return or exception lowers
    // the depth again.
    DepthGuard depth(*this);
    switch (type) {
      case kClassWithId:
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes: return ReadClass(type, at);
      case kBinaryObjectString: {
        const std::int32_t id = I32("a string id");
        const std::size_t index = NewNode(NodeKind::String, id, at);
        graph_.nodes_[index].Text = LengthPrefixedString("a string");
        return index;
      }
      case kBinaryArray: return ReadBinaryArray(at);
      case kArraySinglePrimitive: {
        const std::int32_t id = I32("an array id");
        const std::int32_t length = Count("an array length");
        MemberType element;
        element.Binary = BinaryType::Primitive;
        // The one-dimensional primitive array states its element type after the length; the two
        // record types below need none, as the record type itself tells it.
        element.Primitive = PrimitiveTypeByte();
        return ReadArrayBody(id, at, OneDimension(length), element);
      }
      case kArraySingleObject:
      case kArraySingleString: {
        const std::int32_t id = I32("an array id");
        const std::int32_t length = Count("an array length");
        MemberType element;
        element.Binary = type == kArraySingleObject ? BinaryType::Object : BinaryType::String;
        return ReadArrayBody(id, at, OneDimension(length), element);
      }
      case kSystemClassWithMembers:
      case kClassWithMembers:
        FailAt(at, "expected a class record with member types, found the untyped class record " +
                       std::to_string(type) + ", which this reader does not take");
      case kMethodCall:
      case kMethodReturn:
        FailAt(at, "expected an object record, found the remote call record " + std::to_string(type));
      case kMemberPrimitiveTyped:
      case kMemberReference:
      case kObjectNull:
      case kObjectNullMultiple256:
      case kObjectNullMultiple:
        FailAt(at, "expected an object record, found the member value record " +
                       std::to_string(type) + " outside any object");
      default:
        FailAt(at, "expected a record type, found " + std::to_string(type));
    }
  }

  MemberType ReadMemberTypeExtra(BinaryType binary) {
    MemberType type;
    type.Binary = binary;
    switch (binary) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: type.Primitive = PrimitiveTypeByte(); break;
      case BinaryType::SystemClass: type.ClassName = budget_.Copy(LengthPrefixedString("a class name")); break;
      case BinaryType::Class: {
        type.ClassName = budget_.Copy(LengthPrefixedString("a class name"));
        // The position is saved in a statement of its own because the order in which function
        // arguments are evaluated is not fixed: passing pos_ beside the I32 call could give the
        // offset after the id.
        const std::size_t at = pos_;
        // Called for its check alone, that the library is defined; the name it returns is dropped,
        // since a member type does not keep it.
        LibraryName(at, I32("a library id"));
        break;
      }
      default: break;
    }
    return type;
  }

  BinaryType BinaryTypeByte() {
    const std::size_t at = pos_;
    const std::uint8_t binary = U8("a member type");
    if (binary > 7) FailAt(at, "expected a member type 0 to 7, found " + std::to_string(binary));
    return static_cast<BinaryType>(binary);
  }

  // Reads a class object in two steps: its description, either given here or taken from an earlier
  // record by id, then one value per member in the order of the description. Objects that name the
  // same description share one ClassInfo.
  std::size_t ReadClass(std::uint8_t type, std::size_t at) {
    const std::int32_t id = I32("an object id");
    const ClassInfo* info;
    if (type == kClassWithId) {
      const std::size_t metaAt = pos_;
      const std::int32_t metadataId = I32("a class description id");
      // Id 0 is never given to a class. The description must come earlier in the stream, since
      // without it the number and types of the values that follow are unknown.
      const IdTable::Slot* slot = metadataId == 0 ? nullptr : ids_.Find(metadataId);
      if (slot == nullptr || slot->metadata == nullptr) {
        FailAt(metaAt, "class description " + std::to_string(metadataId) + " is not defined earlier");
      }
      info = slot->metadata;
    } else {
      budget_.ChargeBlock(sizeof(ClassInfo));
      auto owned = std::make_unique<ClassInfo>();
      owned->Name = budget_.Copy(LengthPrefixedString("a class name"));
      const std::int32_t members = Count("a member count");
      // A member name takes at least its length byte, so more members than bytes left cannot be
      // right. Checking now keeps a false count from reserving large tables.
      if (static_cast<std::size_t>(members) > Remaining()) {
        Fail("expected " + std::to_string(members) + " members, found only " +
             std::to_string(Remaining()) + " bytes left");
      }
      budget_.Reserve(owned->MemberNames, static_cast<std::size_t>(members));
      budget_.Reserve(owned->MemberTypes, static_cast<std::size_t>(members));
      for (std::int32_t i = 0; i < members; ++i) owned->MemberNames.push_back(budget_.Copy(LengthPrefixedString("a member name")));
      // All the type bytes come first, then each member's extra information.
      owned->MemberTypes.resize(static_cast<std::size_t>(members));
      for (MemberType& member : owned->MemberTypes) member.Binary = BinaryTypeByte();
      for (MemberType& member : owned->MemberTypes) member = ReadMemberTypeExtra(member.Binary);
      if (type == kClassWithMembersAndTypes) {
        const std::size_t libraryAt = pos_;
        owned->Library = budget_.Copy(LibraryName(libraryAt, I32("a library id")));
      }
      // The raw pointer is taken before ownership moves to the graph. It stays valid as classes_
      // grows, because only the owning pointers move and not the ClassInfo itself.
      info = owned.get();
      budget_.MakeRoom(graph_.classes_, graph_.classes_.size() + 1);
      graph_.classes_.push_back(std::move(owned));
    }
    const std::size_t index = NewNode(NodeKind::Class, id, at);
    // Recorded after NewNode, which rejects id 0 and repeated positive ids, and before the members
    // are read: a member written in place may be an object of this same class and name this id as
    // its description.
    if (type != kClassWithId) ids_.Get(id).metadata = info;
    graph_.nodes_[index].Class = info;

    const std::size_t count = info->MemberNames.size();
    // A short record naming an earlier description can call for many values. Each takes at least
    // one byte, so this bounds the room made on the stack below.
    if (count > Remaining()) {
      Fail("expected " + std::to_string(count) + " member values, found only " +
           std::to_string(Remaining()) + " bytes left");
    }
    const std::size_t base = stack_.size();
    // Room for all members at once makes the pushes below free of uncharged growth. Objects nested
    // in between may enlarge the stack but cut it back to its former size, and its capacity does
    // not shrink.
    budget_.MakeRoom(stack_, base + count);
    for (std::size_t i = 0; i < count; ++i) {
      const MemberType& member = info->MemberTypes[i];
      // Primitive members follow as bare bytes, while all others, strings included, come as a
      // record with a type byte of their own.
      if (member.Binary == BinaryType::Primitive) {
        stack_.push_back(ReadPrimitive(member.Primitive));
        continue;
      }
      const ValueRead read = ReadValueRecord(false);
      // The value pushed next holds no target node yet; Resolve fills it in. Id 0 marks a value
      // that is not a reference, which works because ReadValueRecord refuses references to ids
      // below 1.
      if (read.referenceId != 0) AddFixup({index, i, read.referenceId, read.referenceOffset});
      stack_.push_back(read.value);
    }
    FinishValues(index, base);
    return index;
  }

  // Reads the general array record, which spells out kind, rank, lengths and element type. Kinds 3
  // to 5 are the ones with lower bounds and are refused; of the kinds taken, only 2 may have more
  // than one dimension.
  std::size_t ReadBinaryArray(std::size_t at) {
    const std::int32_t id = I32("an array id");
    const std::size_t kindAt = pos_;
    const std::uint8_t kind = U8("an array kind");
    if (kind > 2) {
      FailAt(kindAt, kind <= 5 ? "expected an array without lower bounds, found array kind " + std::to_string(kind)
                               : "expected an array kind 0 to 2, found " + std::to_string(kind));
    }
    const std::size_t rankAt = pos_;
    const std::int32_t rank = I32("an array rank");
    if (rank < 1 || rank > 32 || (kind != 2 && rank != 1)) {
      FailAt(rankAt, "expected an array rank " + std::string(kind == 2 ? "1 to 32" : "of 1") +
                         ", found " + std::to_string(rank));
    }
    std::vector<std::int32_t> lengths;
    budget_.Reserve(lengths, static_cast<std::size_t>(rank));
    // One length per dimension, and zero is allowed; ReadArrayBody multiplies them into the number
    // of elements.
    for (std::int32_t i = 0; i < rank; ++i) lengths.push_back(Count("an array length"));
    const MemberType element = ReadMemberTypeExtra(BinaryTypeByte());
    return ReadArrayBody(id, at, std::move(lengths), element);
  }

  std::size_t ReadArrayBody(std::int32_t id, std::size_t at, std::vector<std::int32_t> lengths,
                            const MemberType& element) {
    // All dimensions are stored as one flat run of values: lengths 3 and 4 make 12 elements, and
    // Lengths keeps the shape.
    std::uint64_t total = 1;
    for (std::int32_t length : lengths) {
      total *= static_cast<std::uint64_t>(length);
      // Past the bytes left no element type can fit; stopping here also keeps the product small.
      if (total > Remaining() * std::uint64_t{256}) {
        Fail("expected an array of " + std::to_string(total) + " or more elements, found only " +
             std::to_string(Remaining()) + " bytes left");
      }
    }
    const std::size_t index = NewNode(NodeKind::Array, id, at);
    graph_.nodes_[index].ElementType = element;
    graph_.nodes_[index].Lengths = std::move(lengths);

    if (element.Binary == BinaryType::Primitive) {
      // Primitives have no null runs, so the tighter bound by element size applies: with 39 bytes
      // left, 39 / 4 = 9 Int32 values fit and 10 are refused before any room is made.
      if (total > Remaining() / MinPrimitiveSize(element.Primitive)) {
        Fail("expected " + std::to_string(total) + " " + std::string(PrimitiveTypeName(element.Primitive)) +
             " elements, found only " + std::to_string(Remaining()) + " bytes left");
      }
      // Nothing can be written in place between primitives, so they go straight to the table.
      std::vector<Value>& values = graph_.values_;
      extents_[index] = {values.size(), static_cast<std::size_t>(total)};
      budget_.MakeRoom(values, values.size() + total);
      for (std::uint64_t i = 0; i < total; ++i) values.push_back(ReadPrimitive(element.Primitive));
      return index;
    }
    const std::size_t base = stack_.size();
    // Room for no more elements than bytes left, as a single element takes at least one byte. Only
    // a run of nulls can exceed that, and it makes its own room when it is met.
    budget_.MakeRoom(stack_, base + std::min<std::uint64_t>(total, Remaining()));
    std::size_t filled = 0;
    while (filled < total) {
      const ValueRead read = ReadValueRecord(true);
      if (read.nullRun > 0) {
        // A run may end exactly with the array but not go past it, or the array would have more
        // values than its lengths say.
        if (read.nullRun > total - filled) {
          Fail("expected at most " + std::to_string(total - filled) +
               " nulls to fill the array, found a run of " + std::to_string(read.nullRun));
        }
        budget_.MakeRoom(stack_, stack_.size() + read.nullRun);
        // The added values are default ones, the same as ReadValueRecord returns for a single
        // null.
        stack_.resize(stack_.size() + read.nullRun);
        filled += read.nullRun;
        continue;
      }
      if (read.referenceId != 0) AddFixup({index, filled, read.referenceId, read.referenceOffset});
      // Asked again for each element, since earlier null runs may have used up the room made
      // before the loop.
      budget_.MakeRoom(stack_, stack_.size() + 1);
      stack_.push_back(read.value);
      ++filled;
    }
    FinishValues(index, base);
    return index;
  }

  // A member or element written as a record: an object in place, a reference, a boxed primitive,
  // a null or (in arrays) a run of nulls. Libraries may come first: the writer emits each one just
  // before the record that first needs it.
  ValueRead ReadValueRecord(bool inArray) {
    for (;;) {
      const std::size_t at = pos_;
      const std::uint8_t type = RecordTypeByte("a value record");
      ValueRead read;
      switch (type) {
        // A library is no value, so the loop goes on to the next record; several may follow one
        // another.
        case kBinaryLibrary: ReadLibrary(); continue;
        case kMemberReference: {
          const std::int32_t id = I32("a referenced id");
          if (id <= 0) FailAt(at, "expected a reference to a positive id, found " + std::to_string(id));
          read.value.kind = Value::Kind::Node;
          // Only the id is noted here. The caller knows which node and slot the value belongs to
          // and records the fixup.
          read.referenceId = id;
          read.referenceOffset = at;
          return read;
        }
        case kObjectNull: return read;
        case kObjectNullMultiple256:
        case kObjectNullMultiple: {
          if (!inArray) FailAt(at, "expected a member value, found a run of nulls (only arrays have those)");
          // The short form has a one-byte count, so it covers up to 255 nulls; the long form has a
          // 32-bit count.
          const std::size_t count = type == kObjectNullMultiple256 ? U8("a null count") : static_cast<std::size_t>(Count("a null count"));
          // A run of zero would look like an ordinary value to the caller, which tells runs apart
          // by a count above 0, and would be stored as one null.
          if (count == 0) FailAt(at, "expected a run of at least one null, found 0");
          read.nullRun = count;
          return read;
        }
        case kMemberPrimitiveTyped: read.value = ReadPrimitive(PrimitiveTypeByte()); return read;
        case kHeader:
        case kMessageEnd: FailAt(at, "expected a value record, found record type " + std::to_string(type));
        default:
          read.value.kind = Value::Kind::Node;
          // Anything else should be an object written in place. ReadObjectRecord checks the type
          // and rejects numbers that are no object record.
          read.value.node = ReadObjectRecord(type, at);
          return read;
      }
    }
  }

  // Points each noted reference at its object once all ids are known. It must run after the last
  // FinishValues, when every node's values lie in the value table.
  void Resolve() {
    for (const Fixup& fixup : fixups_) {
      const IdTable::Slot* slot = ids_.Find(fixup.id);
      if (slot == nullptr || slot->node == 0) {
        FailAt(fixup.offset, slot != nullptr && slot->library != 0
                                 ? "expected a reference to an object, found one to library " + std::to_string(fixup.id)
                                 : "reference to object " + std::to_string(fixup.id) + ", which the stream does not contain");
      }
      // The extent turns node and slot into a table position: a node whose values start at 40 has
      // its slot 2 at 42. The slot's node number is one above the index, hence the subtraction.
      graph_.values_[extents_[fixup.node].start + fixup.slot].node = slot->node - 1;
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  // Members are built in the order they are declared. The budget holds a reference to pos_, and
  // ids_ charges the budget while it is being built, so pos_, budget_ and ids_ must keep this
  // order.
  MemoryBudget budget_;
  int depth_ = 0;
  std::int32_t rootId_ = 0;
  ObjectGraph graph_;
  IdTable ids_;
  std::vector<std::string_view> libraries_;  // names, in the graph's copy of the input
  std::vector<Extent> extents_;              // one per node
  std::vector<Value> stack_;                 // values of the records still being read
  std::vector<Fixup> fixups_;
};

ObjectGraph ReadObjectStream(std::span<const std::uint8_t> bytes) {
  // The reader serves a single call, since Read moves the graph out of it. The result does not
  // depend on the reader or on the caller's bytes.
  return ObjectStreamReader(bytes).Read();
}

}  // namespace omnibus
