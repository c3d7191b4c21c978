#pragma once
// Writes object-stream records byte by byte, so tests can build any layout a foreign writer might
// produce, valid or not. Values after a class record are appended by the caller in member order.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace omnibus::test {

/// A member's declared type: BinaryType byte plus its extra information.
struct MemberSpec {
  std::string name;
  std::uint8_t binary = 2;     ///< 0 primitive, 1 string, 2 object, 3 system class, 4 class.
  std::uint8_t primitive = 0;  ///< For primitive members: 1 Boolean, 6 Double, 8 Int32, 11 Single, 13 DateTime...
  std::string className;       ///< For system class and class members.
  std::int32_t library = 0;    ///< For class members.
};

inline MemberSpec Prim(std::string name, std::uint8_t primitive) { return {std::move(name), 0, primitive, {}, 0}; }
inline MemberSpec Text(std::string name) { return {std::move(name), 1, 0, {}, 0}; }
inline MemberSpec Obj(std::string name) { return {std::move(name), 2, 0, {}, 0}; }
inline MemberSpec Sys(std::string name, std::string cls) { return {std::move(name), 3, 0, std::move(cls), 0}; }
inline MemberSpec Cls(std::string name, std::string cls, std::int32_t library) {
  return {std::move(name), 4, 0, std::move(cls), library};
}

constexpr std::uint8_t kBool = 1, kDouble = 6, kInt32 = 8, kSingle = 11, kDateTime = 13;

class StreamBuilder {
 public:
  std::vector<std::uint8_t> bytes;

  StreamBuilder& U8(std::uint8_t v) { bytes.push_back(v); return *this; }
  StreamBuilder& I32(std::int32_t v) { return Raw(static_cast<std::uint32_t>(v), 4); }
  StreamBuilder& U64(std::uint64_t v) { return Raw(v, 8); }
  StreamBuilder& F32(float v) { return Raw(std::bit_cast<std::uint32_t>(v), 4); }
  StreamBuilder& F64(double v) { return Raw(std::bit_cast<std::uint64_t>(v), 8); }
  StreamBuilder& Str(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      const auto low = static_cast<std::uint8_t>(length & 0x7F);
      length >>= 7;
      U8(length != 0 ? low | 0x80 : low);
    } while (length != 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }

  StreamBuilder& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  StreamBuilder& Library(std::int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
  /// A class record with member types: system class (type 4) when library is 0, else type 5.
  StreamBuilder& Class(std::int32_t id, std::string_view name, const std::vector<MemberSpec>& members,
                       std::int32_t library = 0) {
    U8(library == 0 ? 4 : 5).I32(id).Str(name).I32(static_cast<std::int32_t>(members.size()));
    for (const MemberSpec& m : members) Str(m.name);
    for (const MemberSpec& m : members) U8(m.binary);
    for (const MemberSpec& m : members) {
      if (m.binary == 0 || m.binary == 7) U8(m.primitive);
      if (m.binary == 3 || m.binary == 4) Str(m.className);
      if (m.binary == 4) I32(m.library);
    }
    if (library != 0) I32(library);
    return *this;
  }
  StreamBuilder& ClassWithId(std::int32_t id, std::int32_t metadataId) { return U8(1).I32(id).I32(metadataId); }
  StreamBuilder& String(std::int32_t id, std::string_view text) { return U8(6).I32(id).Str(text); }
  StreamBuilder& Ref(std::int32_t id) { return U8(9).I32(id); }
  StreamBuilder& Null() { return U8(10); }
  StreamBuilder& NullRun(std::int32_t count) { return count < 256 ? U8(13).U8(static_cast<std::uint8_t>(count)) : U8(14).I32(count); }
  StreamBuilder& ObjectArray(std::int32_t id, std::int32_t length) { return U8(16).I32(id).I32(length); }
  StreamBuilder& PrimitiveArray(std::int32_t id, std::int32_t length, std::uint8_t primitive) {
    return U8(15).I32(id).I32(length).U8(primitive);
  }
  /// A one-dimensional BinaryArray of system-class elements.
  StreamBuilder& ClassArray(std::int32_t id, std::int32_t length, std::string_view elementClass) {
    return U8(7).I32(id).U8(0).I32(1).I32(length).U8(3).Str(elementClass);
  }
  StreamBuilder& End() { return U8(11); }

 private:
  StreamBuilder& Raw(std::uint64_t v, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
};

}  // namespace omnibus::test
