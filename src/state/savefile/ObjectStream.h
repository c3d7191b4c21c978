#pragma once
// Reader of the binary object-stream record format that save files use: a header, class, string and
// array records, and references between them by object id. The stream is read into an ObjectGraph
// whose references are resolved, so callers navigate by member name and never see ids.
//
// The reader is built for untrusted files: every count is checked against the bytes left before
// anything is allocated, in-place nesting is capped, and the graph with the reader's own tables
// may take at most kMemoryFactor times the input size (plus a small constant) at its peak: each
// block is counted as it is allocated, a table's old and new block while it grows included.
// Anything unexpected throws ObjectStreamError; nothing is guessed.

#include "platform/clock/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace omnibus {

/// A stream that cannot be read. what() is "offset N: <what was expected, what was found>".
struct ObjectStreamError : std::runtime_error {
  ObjectStreamError(std::size_t offset, const std::string& message);
  std::size_t offset;  ///< Byte offset in the stream where the problem was found.
};

/// Value types of the format, with their numbers in the stream.
enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,  ///< Carried as text, kept in a String node of the graph.
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,  ///< 100-ns ticks, signed.
  DateTime = 13,  ///< Raw 64 bits: ticks in bits 0-61, kind in bits 62-63.
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

/// "Int32", "Double", ... for messages.
std::string_view PrimitiveTypeName(PrimitiveType type);

/// One primitive value as stored.
struct Primitive {
  PrimitiveType Type = PrimitiveType::Int32;
  /// The payload: Boolean 0/1; signed integers and TimeSpan sign-extended to 64 bits; unsigned
  /// integers and DateTime zero-extended; Char the Unicode code point; Single and Double their
  /// IEEE bits (Single in the low 32). Decimal: the index of a String node holding its text.
  std::uint64_t Bits = 0;

  bool AsBool() const { return Bits != 0; }
  std::int64_t AsSigned() const { return static_cast<std::int64_t>(Bits); }
  float AsSingle() const;
  double AsDouble() const;
};

/// A member value or an array element.
struct Value {
  enum class Kind : std::uint8_t { Null, Primitive, Node };
  Kind kind = Kind::Null;
  Primitive primitive;    ///< When kind == Primitive.
  std::size_t node = 0;   ///< Index into ObjectGraph::Nodes() when kind == Node.
};

/// How a class declares a member's type.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

struct MemberType {
  BinaryType Binary = BinaryType::Object;
  PrimitiveType Primitive = PrimitiveType::Int32;  ///< For Primitive and PrimitiveArray.
  std::string ClassName;                           ///< For SystemClass and Class.
};

/// A class description, shared by every instance written with it (ClassWithId reuses it).
struct ClassInfo {
  std::string Name;                      ///< As written, e.g. "PersistData+newSaveData".
  std::string Library;                   ///< The library's display name; empty for system classes.
  std::vector<std::string> MemberNames;  ///< In stream order.
  std::vector<MemberType> MemberTypes;   ///< Same order; all Object when the record carried none.
};

enum class NodeKind : std::uint8_t { Class, String, Array };

/// An object of the stream: a class instance, a string or an array.
struct Node {
  NodeKind Kind = NodeKind::Class;
  std::int32_t Id = 0;        ///< Object id; negative for value types written in place (may repeat).
  std::size_t Offset = 0;     ///< Where its record starts in the stream.
  const ClassInfo* Class = nullptr;   ///< Class nodes only; owned by the graph.
  std::span<const Value> Values;      ///< Class: member values in member order. Array: elements,
                                      ///< row-major. Owned by the graph.
  std::string_view Text;              ///< String nodes: the text, valid UTF-8. Owned by the graph.
  std::vector<std::int32_t> Lengths;  ///< Array nodes: one length per dimension.
  MemberType ElementType;             ///< Array nodes: the declared element type.

  /// The value of the member with exactly this name, or nullptr (class nodes only).
  const Value* Member(std::string_view name) const;
};

/// A whole stream, references resolved. Move-only: nodes point into the graph's class table,
/// value table and its copy of the input.
class ObjectGraph {
 public:
  /// Reading takes at most this many times the input size, plus kMemorySlack bytes, at its peak
  /// (the graph, its copy of the input and the reader's tables); a stream that needs more is
  /// refused.
  static constexpr std::size_t kMemoryFactor = 64;
  static constexpr std::size_t kMemorySlack = 64 * 1024;
  /// Records written in place inside other records may nest this deep.
  static constexpr int kMaxDepth = 64;

  ObjectGraph() = default;
  ObjectGraph(ObjectGraph&&) = default;
  ObjectGraph& operator=(ObjectGraph&&) = default;
  ObjectGraph(const ObjectGraph&) = delete;
  ObjectGraph& operator=(const ObjectGraph&) = delete;

  const std::vector<Node>& Nodes() const { return nodes_; }
  const Node& At(std::size_t index) const { return nodes_.at(index); }
  /// The node the header names as the root.
  const Node& Root() const { return nodes_.at(root_); }
  std::size_t RootIndex() const { return root_; }

  /// Visits every node reachable from the root once, parents before children, members and
  /// elements in order; a node shared by several parents is visited (and expanded) only once.
  /// Throws ObjectStreamError at the first node that can reach itself (a cycle).
  void Walk(const std::function<void(const Node&)>& visit) const;

 private:
  friend class ObjectStreamReader;
  std::vector<std::uint8_t> input_;  // texts are views into this copy
  std::vector<Value> values_;        // every node's values, node after node
  std::vector<Node> nodes_;
  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::size_t root_ = 0;
};

/// "null", "a Double", "an Int32", "a string", "an array", "an object of class \"X\"", for messages.
std::string DescribeValue(const Value& value, const ObjectGraph& graph);

/// Reads a complete stream: the header first, records up to the message end, and nothing after.
/// Throws ObjectStreamError for anything malformed, truncated, oversized or ambiguous.
ObjectGraph ReadObjectStream(std::span<const std::uint8_t> bytes);

/// The stored form of a date and time: ticks in bits 0-61, kind in bits 62-63.
std::uint64_t DateTimeToRaw(DateTime time);
/// Ticks and kind of a stored date and time; kind 3 (a local time in the repeated daylight-saving
/// hour) reads as Local. Ticks are not range-checked here.
DateTime DateTimeFromRaw(std::uint64_t raw);

}  // namespace omnibus
