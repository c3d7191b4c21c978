/*
 * Builds serialized object streams by hand and checks what ReadObjectStream makes of them: a graph
 * of nodes for a valid stream, a precise complaint for a malformed one. StreamBuilder appends its
 * bytes and records in call order, so each test decides the ids, the references and where the
 * stream stops. Results are followed from Root through Member, which gives a value, and At, which
 * turns that value's node into the object it refers to. The last tests cover the bound on memory
 * and the packing of ticks and kind into 64 bits.
 */
#include "state/savefile/ObjectStream.h"

#include "state/savefile/StreamBuilder.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

using test::StreamBuilder;

// Only ObjectStreamError becomes text; any other exception type escapes and fails the calling
// test. An accepted stream gives "no error", so a case that expects a refusal also fails when
// there is none.
std::string ErrorOf(const std::vector<std::uint8_t>& bytes) {
  try {
    ReadObjectStream(bytes);
  } catch (const ObjectStreamError& e) {
    return e.what();
  }
  return "no error";
}

TEST(ObjectStreamReader, ResolvesForwardReferencesOutOfOrderIdsAndReusedStrings) {
  // Root 20 refers to object 9 before that record exists, and string 4 is written once and then
  // referred to, so a reference can point either way in the stream.
  StreamBuilder b;
  b.Header(20).Library(7, "Lib")
      .Class(20, "Holder", {test::Obj("later"), test::Text("name"), test::Text("again")}, 7)
      .Ref(9).String(4, "shared").Ref(4)
      .Class(9, "Later", {test::Prim("n", test::kInt32)}, 7).I32(42)
      .End();
  const ObjectGraph graph = ReadObjectStream(b.bytes);

  const Node& root = graph.Root();
  EXPECT_EQ(root.Class->Name, "Holder");
  EXPECT_EQ(root.Class->Library, "Lib");
  const Node& later = graph.At(root.Member("later")->node);
  EXPECT_EQ(later.Id, 9);
  EXPECT_EQ(later.Member("n")->primitive.AsSigned(), 42);
  // Equal nodes, not merely equal text: both members must lead to the single string record with id
  // 4.
  EXPECT_EQ(root.Member("name")->node, root.Member("again")->node);
  EXPECT_EQ(graph.At(root.Member("again")->node).Text, "shared");
}

TEST(ObjectStreamReader, ClassWithIdReusesTheDescriptionAndNullRunsFillArraySlots) {
  StreamBuilder b;
  b.Header(1).ObjectArray(1, 306)
      .Class(-2, "Pair", {test::Text("k"), test::Prim("v", test::kDouble)}).String(3, "a").F64(1.5)
      .NullRun(300)
      .ClassWithId(-4, -2).Ref(3).F64(2.5)
      .NullRun(2).Null()
      .U8(12).I32(9).Str("lib placed just before its first use").Class(10, "Tail", {}, 9)
      .End();
  const ObjectGraph graph = ReadObjectStream(b.bytes);

  const Node& array = graph.Root();
  // The slots add up to 306: one pair, 300 nulls, one pair, 2 nulls, 1 null and the Tail object.
  // That puts the second pair at 301 and Tail at 305.
  ASSERT_EQ(array.Values.size(), 306u);
  EXPECT_EQ(array.Values[1].kind, Value::Kind::Null);
  EXPECT_EQ(array.Values[300].kind, Value::Kind::Null);
  const Node& second = graph.At(array.Values[301].node);
  // Object -4 brings no names or types of its own; it takes them from the description written with
  // object -2.
  EXPECT_EQ(second.Class->Name, "Pair");
  EXPECT_EQ(graph.At(second.Member("k")->node).Text, "a");
  EXPECT_EQ(second.Member("v")->primitive.AsDouble(), 2.5);
  EXPECT_EQ(array.Values[304].kind, Value::Kind::Null);
  // The library record (type 12) stands between two array elements and must not use up a slot, or
  // Tail would not be found at 305.
  EXPECT_EQ(graph.At(array.Values[305].node).Class->Library, "lib placed just before its first use");
}

TEST(ObjectStreamReader, ReadsPrimitiveArraysAndBoxedPrimitives) {
  StreamBuilder b;
  b.Header(1).Class(1, "Box", {test::Obj("boxed"), test::Obj("costs"), test::Prim("c", 3)})
      .U8(8).U8(test::kSingle).F32(0.5f)
      .PrimitiveArray(2, 2, test::kDouble).F64(100).F64(250)
      .U8(0xE4).U8(0xB8).U8(0xAD)  // a Char outside ASCII
      .End();
  const ObjectGraph graph = ReadObjectStream(b.bytes);
  const Node& root = graph.Root();
  // The boxed value sits in the member itself, so it is read without a lookup through At, unlike
  // the array below.
  EXPECT_EQ(root.Member("boxed")->primitive.AsSingle(), 0.5f);
  const Node& costs = graph.At(root.Member("costs")->node);
  ASSERT_EQ(costs.Values.size(), 2u);
  EXPECT_EQ(costs.Values[1].primitive.AsDouble(), 250);
  // E4 B8 AD gives 4 << 12 | 0x38 << 6 | 0x2D = 0x4E2D. A Char takes as many bytes as its UTF-8
  // form, here three.
  EXPECT_EQ(root.Member("c")->primitive.Bits, 0x4E2Du);
}

TEST(ObjectStreamReader, WalkVisitsSharedNodesOnceAndRefusesCycles) {
  StreamBuilder shared;
  shared.Header(1).Class(1, "Root", {test::Obj("a"), test::Obj("b")}).Ref(2).Ref(2)
      .Class(2, "Leaf", {}).End();
  int visits = 0;
  ReadObjectStream(shared.bytes).Walk([&](const Node&) { ++visits; });
  EXPECT_EQ(visits, 2);

  StreamBuilder cycle;
  cycle.Header(1).Class(1, "Self", {test::Obj("me")}).Ref(1).End();
  // Reading succeeds: a reference back to its own object resolves like any other. Walk is what
  // refuses the cycle, so code that follows nodes without it has to deal with cycles itself.
  const ObjectGraph graph = ReadObjectStream(cycle.bytes);
  EXPECT_THROW(graph.Walk([](const Node&) {}), ObjectStreamError);
}

TEST(ObjectStreamReader, RefusesMalformedStreamsWithTheOffsetAndWhatWasExpected) {
  struct Case {
    const char* name;
    // Each case breaks one rule. Several streams stop without End because the refusal has to come
    // at the broken record, before the reader looks for more.
    std::vector<std::uint8_t> bytes;
    // A fragment that must occur in the reader's message, so a case checks the reason for the
    // refusal and not only that there was one.
    const char* message;
  };
  // Makes a chain of objects with ids 1 to depth, each the only member of the one before, and a
  // null in the innermost.
  auto nested = [](int depth) {
    StreamBuilder b;
    b.Header(1);
    for (int i = 1; i <= depth; ++i) b.Class(i, "N", {test::Obj("child")});
    b.Null().End();
    return b.bytes;
  };
  // The header takes 17 bytes, a type byte and four 32-bit numbers, hence offset 17 for the first
  // record. The huge counts must be refused without first allocating for them; the rectangular one
  // multiplies to about 2^62, far past 32 bits.
  std::vector<Case> cases = {
      {"unknown record type", StreamBuilder().Header().U8(19).bytes, "offset 17: expected a record type, found 19"},
      {"untyped class record", StreamBuilder().Header().U8(3).bytes, "untyped class record 3"},
      {"method call", StreamBuilder().Header().U8(21).bytes, "remote call record 21"},
      {"header version", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End().bytes, "expected format version 1.0"},
      {"root id 0", StreamBuilder().Header(0).End().bytes, "expected a positive root id"},
      {"missing root", StreamBuilder().Header(5).String(1, "x").End().bytes, "root object 5"},
      {"no message end", StreamBuilder().Header().String(1, "x").bytes, "found the end of the file"},
      {"bytes after the end", StreamBuilder().Header().String(1, "x").End().U8(0).bytes, "1 more bytes"},
      {"5 x 0xFF length", StreamBuilder().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).bytes,
       "string length"},
      {"string longer than the file", StreamBuilder().Header().U8(6).I32(1).U8(0x7F).End().bytes, "of 127 bytes"},
      {"invalid UTF-8", StreamBuilder().Header().U8(6).I32(1).U8(2).U8(0xC0).U8(0x80).End().bytes, "valid UTF-8"},
      {"surrogate in UTF-8", StreamBuilder().Header().U8(6).I32(1).U8(3).U8(0xED).U8(0xA0).U8(0x80).End().bytes,
       "valid UTF-8"},
      {"huge primitive array", StreamBuilder().Header().PrimitiveArray(1, 0x7FFFFFFF, test::kInt32).bytes, "elements"},
      {"huge object array", StreamBuilder().Header().ObjectArray(1, 0x7FFFFFFF).bytes, "elements"},
      {"huge rectangular array",
       StreamBuilder().Header().U8(7).I32(1).U8(2).I32(2).I32(0x7FFFFFFF).I32(0x7FFFFFFF).U8(2).bytes, "elements"},
      {"offset array", StreamBuilder().Header().U8(7).I32(1).U8(3).I32(1).I32(1).I32(0).U8(2).bytes, "lower bounds"},
      {"more nulls than slots", StreamBuilder().Header().ObjectArray(1, 3).NullRun(4).End().bytes, "at most 3 nulls"},
      {"null run in a class", StreamBuilder().Header().Class(1, "C", {test::Obj("m")}).NullRun(2).End().bytes,
       "run of nulls"},
      {"null run of 0", StreamBuilder().Header().ObjectArray(1, 3).NullRun(0).End().bytes, "at least one null"},
      {"duplicate id", StreamBuilder().Header().String(1, "a").String(1, "b").End().bytes, "object id 1 is used twice"},
      {"id 0", StreamBuilder().Header().String(0, "a").End().bytes, "non-zero object id"},
      {"reference to a missing id",
       StreamBuilder().Header().Class(1, "C", {test::Obj("m")}).Ref(8).End().bytes, "object 8, which the stream"},
      {"reference to a library",
       StreamBuilder().Header().Library(2, "L").Class(1, "C", {test::Obj("m")}, 2).Ref(2).End().bytes,
       "one to library 2"},
      {"negative reference", StreamBuilder().Header().Class(1, "C", {test::Obj("m")}).Ref(-3).End().bytes,
       "positive id"},
      {"unknown library", StreamBuilder().Header().Class(1, "C", {}, 4).End().bytes, "library 4 is not defined"},
      {"class description defined later",
       StreamBuilder().Header().ClassWithId(1, 2).Class(2, "C", {}).End().bytes, "description 2"},
      {"member count beyond the file", StreamBuilder().Header().U8(4).I32(1).Str("C").I32(1000000).bytes,
       "expected 1000000 members"},
      {"boolean other than 0 and 1",
       StreamBuilder().Header().Class(1, "C", {test::Prim("b", test::kBool)}).U8(2).End().bytes, "0 or 1"},
      {"invalid primitive type", StreamBuilder().Header().Class(1, "C", {test::Prim("x", 4)}).End().bytes,
       "primitive type, found 4"},
      {"10,000 nested classes", nested(10000), "nested"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(ErrorOf(c.bytes).find(c.message), std::string::npos) << c.name << ": " << ErrorOf(c.bytes);
  }
  // Counterpart to the 10,000 nested classes above: a chain just under the limit still has to be
  // read.
  EXPECT_EQ(ErrorOf(nested(ObjectGraph::kMaxDepth - 1)), "no error");
}

// Each case needs more than 64 times its size at its peak: null runs by their count, single
// nulls because their values are held twice (in reading and in the graph), and a large array
// followed by a small one because the value table grows while holding the large one.
TEST(ObjectStreamReader, StreamsNeedingMoreThanTheirMemoryBoundAreRefused) {
  constexpr int kMany = 256 * 1024;
  StreamBuilder nullRuns;
  nullRuns.Header(1).Class(1, "Many", {});
  // 2000 arrays of 100,000 nulls make 200 million values out of a few bytes per array. No object
  // refers to them, yet they count towards the bound. Ids start at 2 because the root has 1.
  for (int i = 0; i < 2000; ++i) nullRuns.ObjectArray(2 + i, 100'000).NullRun(100'000);
  nullRuns.End();
  StreamBuilder singleNulls;
  singleNulls.Header(1).ObjectArray(1, kMany);
  for (int i = 0; i < kMany; ++i) singleNulls.Null();
  singleNulls.End();
  StreamBuilder largeThenSmall;
  // One byte per element here, so the stream is about 256 KiB long and the bound about 16 MiB.
  largeThenSmall.Header(1).Class(1, "Two", {}).PrimitiveArray(2, kMany, test::kBool);
  for (int i = 0; i < kMany; ++i) largeThenSmall.U8(0);
  largeThenSmall.PrimitiveArray(3, 1, test::kBool).U8(1).End();

  for (const auto& [name, stream] : {std::pair{"null runs", &nullRuns}, std::pair{"single nulls", &singleNulls},
                                      std::pair{"a large array, then a small one", &largeThenSmall}}) {
    const std::string error = ErrorOf(stream->bytes);
    // Checking the wording matters: a stream refused for another reason, such as a miscounted
    // array, would not exercise the bound.
    EXPECT_NE(error.find("more memory than 64 times its size"), std::string::npos) << name << ": " << error;
  }
}

TEST(DateTimeRaw, KeepsTicksAndKindAndReadsKind3AsLocal) {
  // The kind takes the top two bits and the ticks the lower 62: Local is 2, so the raw value is
  // ticks | 2 << 62.
  const DateTime local{637'000'000'000'000'000, DateTimeKind::Local};
  EXPECT_EQ(DateTimeToRaw(local), 637'000'000'000'000'000ull | (2ull << 62));
  EXPECT_EQ(DateTimeFromRaw(DateTimeToRaw(local)).Kind, DateTimeKind::Local);
  EXPECT_EQ(DateTimeFromRaw(DateTimeToRaw(local)).Ticks, local.Ticks);
  // Kind bits 3 also read as Local, so a raw value with 3 would not come back the same if rebuilt
  // from the DateTime.
  EXPECT_EQ(DateTimeFromRaw(5ull | (3ull << 62)).Kind, DateTimeKind::Local);
  EXPECT_EQ(DateTimeFromRaw(5ull | (1ull << 62)).Kind, DateTimeKind::Utc);
}

}  // namespace
}  // namespace omnibus
