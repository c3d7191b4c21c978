/*
 * Checks WriteSaveFile and ReadSaveFile from both sides: the writer against an annotated byte
 * listing, the reader against streams put together with StreamBuilder. The writer must reproduce
 * record order and ids exactly, while the reader accepts any valid layout and any class names and
 * finds values by member name. SaveWith, Pairs and PairOf nest to build a save around one
 * dictionary, so that a refusal case spells out little more than its defect. Refusals are compared
 * by message, and the last test feeds the reader truncated and altered files.
 */
#include "state/savefile/SaveFileCodec.h"

#include "state/savefile/StreamBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace omnibus {
namespace {

using test::StreamBuilder;

// Turns a listing of two-digit hex bytes into data. Tokens are split at white space, so line
// breaks and indentation carry no meaning.
std::vector<std::uint8_t> FromHex(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    // A token starting with # drops the rest of its line. The getline overwrites token, which is
    // harmless because the loop reads the next one before using it.
    if (token[0] == '#') {
      std::getline(in, token);
      continue;
    }
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(token, nullptr, 16)));
  }
  return bytes;
}

// One-letter names keep the byte listing short: each is stored as the length 01 and one character.
SaveFileNames ShortNames() {
  SaveFileNames names;
  names.library = "L";
  names.rootClass = "R";
  names.dictionaryType = "D";
  names.comparerType = "C";
  names.pairType = "P";
  return names;
}

SaveFileContents TwoPairs() {
  // The raw time stamp is 1 tick with kind Local, stored in little-endian order as 01, six zero
  // bytes and 80.
  return {{{"a", 1.0}, {"bc", -2.5}}, 1ull | (2ull << 62)};
}

// Catches the reader's own error type alone, so anything else it throws fails the test instead of
// passing as a message.
std::string ErrorOf(const std::vector<std::uint8_t>& bytes) {
  try {
    ReadSaveFile(bytes);
  } catch (const ObjectStreamError& e) {
    return e.what();
  }
  return "no error";
}

TEST(SaveFileWriter, WritesTheRecordsIdsAndOrderOfTheRuntime) {
  // One counter numbers everything from 1 to 9: root, library, dictionary, comparer, array, then
  // pair and key by turns. Pairs carry theirs negated, which gives -6, 7, -8, 9. The second pair
  // repeats no member names and points to -6 for its description.
  const std::vector<std::uint8_t> expected = FromHex(R"(
    00 01 00 00 00 ff ff ff ff 01 00 00 00 00 00 00 00   # header: root 1, header id -1, version 1.0
    0c 02 00 00 00 01 4c                                  # library 2 "L"
    05 01 00 00 00 01 52 02 00 00 00                      # root 1 "R", 2 members
       03 64 69 63 09 54 69 6d 65 53 74 61 6d 70          # "dic" "TimeStamp"
       03 00 01 44 0d 02 00 00 00                         # system class "D", primitive DateTime; library 2
       09 03 00 00 00                                     # dic -> 3
       01 00 00 00 00 00 00 80                            # ticks 1, kind local
    04 03 00 00 00 01 44 04 00 00 00                      # dictionary 3 "D", 4 members
       07 56 65 72 73 69 6f 6e 08 43 6f 6d 70 61 72 65 72
       08 48 61 73 68 53 69 7a 65 0d 4b 65 79 56 61 6c 75 65 50 61 69 72 73
       00 03 00 03 08 01 43 08 03 50 5b 5d                # Int32, "C", Int32, "P[]"
       02 00 00 00 09 04 00 00 00 03 00 00 00 09 05 00 00 00   # Version 2, comparer 4, HashSize 3, pairs 5
    04 04 00 00 00 01 43 00 00 00 00                      # comparer 4 "C", no members
    07 05 00 00 00 00 01 00 00 00 02 00 00 00 03 01 50    # array 5: single, rank 1, 2 elements of "P"
    04 fa ff ff ff 01 50 02 00 00 00 03 6b 65 79 05 76 61 6c 75 65 01 00 06   # pair -6 "P": key string, value Double
       06 07 00 00 00 01 61 00 00 00 00 00 00 f0 3f       # "a" as string 7, 1.0
    01 f8 ff ff ff fa ff ff ff                            # pair -8 like -6
       06 09 00 00 00 02 62 63 00 00 00 00 00 00 04 c0    # "bc" as string 9, -2.5
    0b                                                    # message end
  )");
  EXPECT_EQ(WriteSaveFile(TwoPairs(), ShortNames()), expected);
}

TEST(SaveFileWriter, AnEmptyDictionaryHasNoPairsMember) {
  const std::vector<std::uint8_t> bytes = WriteSaveFile({{}, 7}, ShortNames());
  const ObjectGraph graph = ReadObjectStream(bytes);
  const Node& dictionary = graph.At(graph.Root().Member("dic")->node);
  // The member is left out of the class description altogether rather than written as null, so the
  // member count changes with the contents too.
  EXPECT_EQ(dictionary.Class->MemberNames, (std::vector<std::string>{"Version", "Comparer", "HashSize"}));
  EXPECT_EQ(dictionary.Member("HashSize")->primitive.AsSigned(), 0);
  const SaveFileContents back = ReadSaveFile(bytes);
  EXPECT_TRUE(back.dic.empty());
  // The raw value 7 has zero kind bits and must come back untouched.
  EXPECT_EQ(back.timeStampRaw, 7u);
}

TEST(SaveFileWriter, RefusesARepeatedKey) {
  // The contents are a list of pairs, so a repeated key is possible there and has to be caught on
  // writing. It is reported as invalid_argument, an error of the caller, not as a stream error.
  EXPECT_THROW(WriteSaveFile({{{"x", 1}, {"x", 2}}, 0}), std::invalid_argument);
}

TEST(SaveFileWriter, HashSizeFollowsTheRuntimesGrowth) {
  // A table keeps its size until it is full and then more than doubles: 3 pairs fit in 3, the
  // fourth moves it to 7; 197 fit in 197, the next moves it to 431. The size therefore reflects
  // growth by single adds and not the closest fit: 90 pairs already take 197.
  const std::vector<std::pair<std::size_t, std::int32_t>> cases = {
      {0, 0}, {1, 3}, {3, 3}, {4, 7}, {8, 17}, {18, 37}, {90, 197}, {163, 197}, {197, 197}, {198, 431}, {432, 919}};
  for (const auto& [count, size] : cases) EXPECT_EQ(DictionaryHashSize(count), size) << count << " pairs";
}

TEST(SaveFileCodec, RoundTripsEveryValueKeyOrderAndTheRawTimeStamp) {
  SaveFileContents contents;
  // The é takes two bytes in UTF-8, so a key's length in bytes differs from its length in
  // characters. Most of the values have no exact binary form, so any rounding on the way would
  // show in the comparison.
  for (int i = 0; i < 163; ++i) contents.dic.emplace_back("Key" + std::to_string(i) + "\u00e9", i * 0.1 - 3);
  contents.dic.emplace_back("NaN-free extremes", -0.0);
  contents.dic.emplace_back("max", 1.7976931348623157e308);
  contents.SetTimeStamp({638'000'000'000'000'000, DateTimeKind::Local});
  // Both sets of names must give the same contents back, since the reader is never told which
  // names were used.
  for (const SaveFileNames& names : {SaveFileNames{}, ShortNames()}) {
    const SaveFileContents back = ReadSaveFile(WriteSaveFile(contents, names));
    EXPECT_EQ(back.dic, contents.dic);
    EXPECT_EQ(back.timeStampRaw, contents.timeStampRaw);
    EXPECT_EQ(back.TimeStamp().Kind, DateTimeKind::Local);
  }
}

// A save stream laid out unlike the writer's: other names and ids, the dictionary after its pairs,
// a pair key reused from another member, an over-sized table and the pairs as a plain object array.
TEST(SaveFileReader, AcceptsAnyValidLayoutAndAnyNames) {
  StreamBuilder b;
  // Values follow in the order their class declares its members: label is string 41, TimeStamp the
  // raw 99 and dic a reference to object 50, which comes last.
  b.Header(40).Library(3, "Other, Version=1.2.3.4")
      .Class(40, "Whatever", {test::Text("label"), test::Prim("TimeStamp", test::kDateTime), test::Obj("dic")}, 3)
      .String(41, "shared key").U64(99).Ref(50)
      .ObjectArray(60, 2)
      .Class(-1, "Pair", {test::Obj("value"), test::Text("key")}).U8(8).U8(test::kDouble).F64(4).Ref(41)
      .ClassWithId(-2, -1).U8(8).U8(test::kDouble).F64(5).String(61, "own key")
      .Class(50, "Map", {test::Prim("HashSize", test::kInt32), test::Obj("KeyValuePairs"), test::Obj("Comparer")})
      .I32(1000).Ref(60).Null()
      .End();
  const SaveFileContents contents = ReadSaveFile(b.bytes);
  // The order comes from the array, and the first key from string 41, which belongs to the root's
  // label. The table size 1000 for two pairs and the null comparer are both accepted.
  EXPECT_EQ(contents.dic, (std::vector<std::pair<std::string, double>>{{"shared key", 4}, {"own key", 5}}));
  EXPECT_EQ(contents.timeStampRaw, 99u);
}

// Builds a save stream around the dictionary's members, written by `dictionary`.
std::vector<std::uint8_t> SaveWith(const std::vector<test::MemberSpec>& members,
                                   const std::function<void(StreamBuilder&)>& values) {
  StreamBuilder b;
  // The root refers to dictionary 2 ahead of its record, so the dictionary's values come last and
  // the callback can write them freely.
  b.Header(1).Class(1, "S", {test::Obj("dic"), test::Prim("TimeStamp", test::kDateTime)}).Ref(2).U64(0)
      .Class(2, "D", members);
  // Must write one value per entry in members, in the same order; the stream holds no names beside
  // the values to match them up.
  values(b);
  return b.End().bytes;
}

// Matches what Pairs writes: the 32-bit table size first, then the array.
const std::vector<test::MemberSpec> kDictionary = {test::Prim("HashSize", test::kInt32), test::Obj("KeyValuePairs")};

// The count goes into the array record before any element, so elements has to fill exactly that
// many slots. Id 3 follows root 1 and dictionary 2.
void Pairs(StreamBuilder& b, int hashSize, const std::function<void(StreamBuilder&)>& elements, int count) {
  b.I32(hashSize).ObjectArray(3, count);
  elements(b);
}

// Each pair carries a full class description of its own, so pairs do not depend on one another.
// Key and value are both declared as objects, which lets a case put a null, a string or any boxed
// primitive in either place.
void PairOf(StreamBuilder& b, int id, const std::function<void(StreamBuilder&)>& key,
            const std::function<void(StreamBuilder&)>& value) {
  b.Class(id, "P", {test::Obj("key"), test::Obj("value")});
  key(b);
  value(b);
}

TEST(SaveFileReader, RefusesWhatTheGameCannotLoad) {
  // The string's id is derived from its first letter: "a" gets 0x161 and "b" 0x162, clear of the
  // small ids used elsewhere. Two keys with the same first letter would clash, so the duplicate
  // key cases choose their ids themselves.
  const auto key = [](const char* text) { return [text](StreamBuilder& b) { b.String(0x100 + text[0], text); }; };
  // A double in an object member is boxed: record type 8, the primitive type, then the eight
  // bytes.
  const auto dbl = [](double v) { return [v](StreamBuilder& b) { b.U8(8).U8(test::kDouble).F64(v); }; };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  // Where dic is null and the time stamp is bad as well, the message must name the time stamp, so
  // that check comes before the dictionary's. The value past the calendar sets all 62 tick bits
  // and leaves the kind at 0.
  const std::vector<Case> cases = {
      {"no dic", StreamBuilder().Header().Class(1, "S", {test::Prim("TimeStamp", test::kDateTime)}).U64(0).End().bytes,
       "no member \"dic\""},
      {"no time stamp", StreamBuilder().Header().Class(1, "S", {test::Obj("dic")}).Null().End().bytes,
       "no member \"TimeStamp\""},
      {"time stamp of the wrong type",
       StreamBuilder().Header().Class(1, "S", {test::Obj("dic"), test::Prim("TimeStamp", 9)}).Null().U64(0).End().bytes,
       "\"TimeStamp\" to be a DateTime, found an Int64"},
      {"time stamp past the calendar",
       StreamBuilder().Header().Class(1, "S", {test::Obj("dic"), test::Prim("TimeStamp", test::kDateTime)})
           .Null().U64((1ull << 62) - 1).End().bytes,
       "at most 9999-12-31"},
      {"dic is null", StreamBuilder().Header().Class(1, "S", {test::Obj("dic"), test::Prim("TimeStamp", test::kDateTime)})
           .Null().U64(0).End().bytes,
       "\"dic\" to be a dictionary object, found null"},
      {"root is a string", StreamBuilder().Header().String(1, "x").End().bytes, "expected the save object"},
      {"HashSize 0 with pairs",
       SaveWith(kDictionary, [&](StreamBuilder& b) { Pairs(b, 0, [&](StreamBuilder& s) { PairOf(s, -5, key("a"), dbl(1)); }, 1); }),
       "HashSize is 0 but 1 pairs follow"},
      {"HashSize below the count",
       SaveWith(kDictionary, [&](StreamBuilder& b) {
         // Two pairs cannot have come from a table of size 1; the table has to hold at least as
         // many entries as there are pairs.
         Pairs(b, 1, [&](StreamBuilder& s) { PairOf(s, -5, key("a"), dbl(1)); PairOf(s, -6, key("b"), dbl(2)); }, 2);
       }),
       "at least the 2 pairs"},
      {"pairs missing", SaveWith({test::Prim("HashSize", test::kInt32)}, [](StreamBuilder& b) { b.I32(3); }),
       "pairs are missing"},
      {"null pair", SaveWith(kDictionary, [&](StreamBuilder& b) { Pairs(b, 3, [](StreamBuilder& s) { s.Null(); }, 1); }),
       "pair 0 to be a key/value object, found null"},
      {"null key",
       SaveWith(kDictionary, [&](StreamBuilder& b) {
         Pairs(b, 3, [&](StreamBuilder& s) { PairOf(s, -5, [](StreamBuilder& k) { k.Null(); }, dbl(1)); }, 1);
       }),
       "null key"},
      {"key that is not text",
       SaveWith(kDictionary, [&](StreamBuilder& b) {
         Pairs(b, 3, [&](StreamBuilder& s) { PairOf(s, -5, dbl(3), dbl(1)); }, 1);
       }),
       "key to be a string, found a Double"},
      {"value that is a Single",
       SaveWith(kDictionary, [&](StreamBuilder& b) {
         // A table size of 3 is enough for the one pair, so reading gets as far as the value.
         // Single is refused rather than widened to Double.
         Pairs(b, 3, [&](StreamBuilder& s) {
           PairOf(s, -5, key("a"), [](StreamBuilder& v) { v.U8(8).U8(test::kSingle).F32(1); });
         }, 1);
       }),
       "value of key \"a\" to be a Double, found a Single"},
      {"duplicate key",
       SaveWith(kDictionary, [&](StreamBuilder& b) {
         Pairs(b, 3, [&](StreamBuilder& s) {
           PairOf(s, -5, key("a"), dbl(1));
           // The same text under a new id. Reusing the id would be refused as a duplicate object
           // before the keys were compared.
           PairOf(s, -6, [](StreamBuilder& k) { k.String(0x200, "a"); }, dbl(2));
         }, 2);
       }),
       "key \"a\" appears twice"},
      {"duplicate key with control characters, quoted escaped",
       SaveWith(kDictionary, [&](StreamBuilder& b) {
         Pairs(b, 3, [&](StreamBuilder& s) {
           PairOf(s, -5, [](StreamBuilder& k) { k.String(0x100, "a\x1b[2J\xc2\x9b"); }, dbl(1));
           PairOf(s, -6, [](StreamBuilder& k) { k.String(0x200, "a\x1b[2J\xc2\x9b"); }, dbl(2));
         }, 2);
       }),
       "key \"a\\x1b[2J\\u009b\" appears twice"},
      {"self-reference cycle",
       StreamBuilder().Header().Class(1, "S", {test::Obj("dic"), test::Prim("TimeStamp", test::kDateTime)})
           .Ref(1).U64(0).End().bytes,
       "refers back to itself"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(ErrorOf(c.bytes).find(c.message), std::string::npos) << c.name << ": " << ErrorOf(c.bytes);
  }
}

TEST(SaveFileReader, AcceptsHashSizeZeroWithoutPairsAsEmpty) {
  // Size 0 is the one case where the pairs may be null or, as in the next check, not declared at
  // all. With size 3 and no pairs, the file is refused as incomplete.
  EXPECT_TRUE(ReadSaveFile(SaveWith(kDictionary, [](StreamBuilder& b) { b.I32(0).Null(); })).dic.empty());
  EXPECT_TRUE(ReadSaveFile(SaveWith({test::Prim("HashSize", test::kInt32)}, [](StreamBuilder& b) { b.I32(0); })).dic.empty());
}

TEST(SaveFileReader, EveryPrefixIsRefusedAndNoByteFlipCrashes) {
  const std::vector<std::uint8_t> valid = WriteSaveFile(TwoPairs());
  // Stops short of the full size, so each prefix lacks at least the closing record and none can be
  // a complete file.
  for (std::size_t length = 0; length < valid.size(); ++length) {
    const std::vector<std::uint8_t> prefix(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(ReadSaveFile(prefix), ObjectStreamError) << length << " bytes";
  }
  for (std::size_t at = 0; at < valid.size(); ++at) {
    // The masks change the lowest bit, the highest bit and all eight bits of the byte.
    for (std::uint8_t mask : {0x01, 0x80, 0xFF}) {
      std::vector<std::uint8_t> flipped = valid;
      flipped[at] ^= mask;
      // A changed byte may still give a readable file, for instance inside a value, so success and
      // ObjectStreamError both pass. Any other exception ends the test as a failure.
      try {
        ReadSaveFile(flipped);
      } catch (const ObjectStreamError&) {
      }
    }
  }
}

}  // namespace
}  // namespace omnibus
