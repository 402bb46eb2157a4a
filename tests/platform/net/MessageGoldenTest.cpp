// Byte forms typed from the message format's worked values, checked against both writer and reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/net/Message.h"

namespace platform::net {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const Message& message) {
  return {message.Bytes().begin(), message.Bytes().end()};
}

struct ScalarCase {
  std::int64_t value;
  Bytes bytes;
};

// The compact form stores seven bits per byte, lowest first, with 0x80 set while more bytes
// follow. The last byte holds six value bits, and its 0x40 marks a negative number, stored as its
// complement. So 63 fits in one byte, while 64 needs a second because its top bit would land on
// the sign. For -100 the complement is 99, or 0x63, giving 0xE3 0x40. The 64-bit extremes take ten
// bytes.
const std::vector<ScalarCase>& ScalarCases() {
  static const std::vector<ScalarCase> cases = {
      {0, {0x00}},
      {1, {0x01}},
      {63, {0x3F}},
      {64, {0xC0, 0x00}},
      {100, {0xE4, 0x00}},
      {127, {0xFF, 0x00}},
      {128, {0x80, 0x01}},
      {300, {0xAC, 0x02}},
      {1000, {0xE8, 0x07}},
      {8192, {0x80, 0xC0, 0x00}},
      {1048576, {0x80, 0x80, 0xC0, 0x00}},
      {2147483647, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
      {std::numeric_limits<std::int64_t>::max(),
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
      {-1, {0x40}},
      {-2, {0x41}},
      {-64, {0x7F}},
      {-65, {0xC0, 0x40}},
      {-100, {0xE3, 0x40}},
      {std::numeric_limits<std::int64_t>::min(),
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x40}},
  };
  return cases;
}

TEST(MessageGolden, CompactScalarTable) {
  for (const ScalarCase& c : ScalarCases()) {
    SCOPED_TRACE(c.value);
    Message written;
    written.WriteScalar(c.value);
    EXPECT_EQ(BytesOf(written), c.bytes);

    // Reads the typed bytes and not the writer's output, so a mistake shared by writer and reader
    // cannot cancel out.
    Message read(c.bytes);
    // A value that is not in the table, so a read that reports success without storing anything
    // fails the comparison.
    std::int64_t value = 12345;
    ASSERT_TRUE(read.ReadScalar(value));
    EXPECT_EQ(value, c.value);
    EXPECT_TRUE(read.AtEnd());
  }
}

// A text is a compact scalar followed by UTF-16 units, low byte first. The scalar counts bytes,
// not characters: "abc" has three units and a count of 6, and the surrogate pair has a count of 4.
TEST(MessageGolden, Texts) {
  const struct {
    std::string text;
    Bytes bytes;
  } cases[] = {
      {"", {0x00}},
      {"abc", {0x06, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}},
      // Outside the BMP: a surrogate pair, two units.
      {"\xF0\x9F\x98\x80", {0x04, 0x3D, 0xD8, 0x00, 0xDE}},
      {"\xC3\xA9\xE2\x82\xAC", {0x04, 0xE9, 0x00, 0xAC, 0x20}},  // e-acute, euro sign
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Message written;
    ASSERT_TRUE(written.WriteText(c.text));
    EXPECT_EQ(BytesOf(written), c.bytes);

    Message read(c.bytes);
    // Starts filled so that the empty text has to clear it.
    std::string text = "not empty";
    ASSERT_TRUE(read.ReadText(text));
    EXPECT_EQ(text, c.text);
    EXPECT_TRUE(read.AtEnd());
  }
}

// ASCII runs are converted in blocks, the last one overlapping the one before; a character outside
// ASCII anywhere in or around a block, and a text of any length, must come out as unit by unit.
TEST(MessageGolden, LongTextsWithOtherCharactersAtEveryBlockEdge) {
  // e-acute, Thai ko kai, an emoji; none for pure ASCII.
  for (const char* other : {"", "\xC3\xA9", "\xE0\xB8\x81", "\xF0\x9F\x98\x80"}) {
    // The character written by itself supplies the expected units for the longer texts.
    const Message single = [&] {
      Message m;
      m.WriteText(other);
      return m;
    }();
    // The count is 0, 2 or 4 here, below the 64 at which a scalar takes a second byte. With no
    // character, nothing is left after the count.
    const Bytes otherUnits(single.Bytes().begin() + 1, single.Bytes().end());  // after a one-byte count
    // Places on and beside multiples of 8 and 16. With the four characters and five tails this
    // makes 220 texts, including the empty one.
    for (std::size_t at : {0u, 1u, 7u, 8u, 15u, 16u, 17u, 31u, 32u, 33u, 47u}) {
      for (std::size_t after : {0u, 1u, 9u, 16u, 30u}) {
        SCOPED_TRACE(testing::Message() << other << " at " << at << " then " << after);
        // Different letters before and after the character, so a block copied to the wrong side
        // shows up.
        const std::string text = std::string(at, 'a') + other + std::string(after, 'b');
        Bytes units;
        for (std::size_t i = 0; i < at; ++i) units.insert(units.end(), {0x61, 0x00});
        units.insert(units.end(), otherUnits.begin(), otherUnits.end());
        for (std::size_t i = 0; i < after; ++i) units.insert(units.end(), {0x62, 0x00});

        Message expected;
        // units holds bytes, so its size is already the byte count. For 33 letters, e-acute and 30
        // more it is 64 * 2 = 128, which is written as 0x80 0x01.
        expected.WriteScalar(static_cast<std::int64_t>(units.size()));
        expected.WriteBytes(units);
        Message written;
        ASSERT_TRUE(written.WriteText(text));
        const Bytes bytes = BytesOf(written);
        EXPECT_EQ(bytes, BytesOf(expected));

        Message read(bytes);
        // ReadText has to replace the old content; after a shorter text, a tail left behind would
        // fail the comparison.
        std::string back = "stale text longer than the one read back, stale text longer still";
        ASSERT_TRUE(read.ReadText(back));
        EXPECT_EQ(back, text);
      }
    }
  }
}

TEST(MessageGolden, Primitives) {
  Message message;
  message.Write(true);
  message.Write(false);
  message.Write(std::int8_t{-1});
  message.Write(std::int16_t{-2});
  message.WriteRmiID(3002);
  // Four different bytes, so a wrong byte order cannot go unnoticed.
  message.Write(std::int32_t{0x01020304});
  message.Write(std::int64_t{-2});
  message.Write(1.0f);
  message.Write(-2.0);
  // Primitives are fixed-width and low byte first, with no tags or padding: 1 + 1 + 1 + 2 + 2 + 4
  // + 8 + 4 + 8 = 31 bytes. For example, 3002 is 0x0BBA and is written 0xBA 0x0B.
  const Bytes expected = {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0xBA, 0x0B, 0x04, 0x03, 0x02, 0x01,
                          0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80,
                          0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0};
  EXPECT_EQ(BytesOf(message), expected);

  // The starting values differ from the expected ones, so a read that stores nothing is caught.
  bool t = false, f = true;
  std::int8_t s8 = 0;
  std::int16_t s16 = 0;
  RmiID id = 0;
  std::int32_t s32 = 0;
  std::int64_t s64 = 0;
  float f32 = 0;
  double f64 = 0;
  // The body does not say what types it holds, so the reads must repeat the order of the writes.
  // The chain stops at the first failure.
  ASSERT_TRUE(message.Read(t) && message.Read(f) && message.Read(s8) && message.Read(s16) &&
              message.ReadRmiID(id) && message.Read(s32) && message.Read(s64) && message.Read(f32) &&
              message.Read(f64));
  EXPECT_TRUE(t);
  EXPECT_FALSE(f);
  EXPECT_EQ(s8, -1);
  EXPECT_EQ(s16, -2);
  EXPECT_EQ(id, 3002);
  EXPECT_EQ(s32, 0x01020304);
  EXPECT_EQ(s64, -2);
  EXPECT_EQ(f32, 1.0f);
  EXPECT_EQ(f64, -2.0);
  EXPECT_TRUE(message.AtEnd());
}

TEST(MessageGolden, AnyNonZeroByteReadsAsTrue) {
  // 0x02 has its lowest bit clear and neither byte equals 1, so a reader that tests one bit or
  // compares with 1 fails here.
  Message message(Bytes{0x02, 0xFF});
  bool a = false, b = false;
  EXPECT_TRUE(message.Read(a) && message.Read(b));
  EXPECT_TRUE(a && b);
}

// RequestBet for stadium 3: a Win bet (type 0) on lane 5 with 1000 gold.
const Bytes kRequestBet = {0xDC, 0x07, 0x03, 0x00, 0x00, 0x00, 0x01, 0x05, 0x00,
                           0xE8, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

TEST(MessageGolden, RequestBetBody) {
  Message written;
  written.WriteRmiID(2012);
  written.Write(std::int16_t{3});     // stadium number
  written.Write(std::int16_t{0});     // bet type
  written.WriteScalar(1);             // lane count
  written.Write(std::int16_t{5});     // lane
  // A fixed eight bytes, 0xE8 0x03 and six zeros, where WriteScalar would turn the same 1000 into
  // 0xE8 0x07.
  written.Write(std::int64_t{1000});  // stake
  EXPECT_EQ(BytesOf(written), kRequestBet);

  Message read(kRequestBet);
  RmiID id = 0;
  // The bet type starts at -1 because the expected value is 0.
  std::int16_t stadium = 0, type = -1, lane = 0;
  std::size_t lanes = 0;
  std::int64_t stake = 0;
  // ReadCount also refuses a count that the remaining bytes cannot hold. Here one lane is
  // announced with ten bytes left: two for the lane and eight for the stake.
  ASSERT_TRUE(read.ReadRmiID(id) && read.Read(stadium) && read.Read(type) && read.ReadCount(lanes) &&
              read.Read(lane) && read.Read(stake));
  EXPECT_EQ(id, 2012);
  EXPECT_EQ(stadium, 3);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(lanes, 1u);
  EXPECT_EQ(lane, 5);
  EXPECT_EQ(stake, 1000);
  EXPECT_TRUE(read.AtEnd());
}

// RequestLogon with id "abc" and platform 1.
const Bytes kRequestLogon = {0xD2, 0x07, 0x06, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00, 0x01, 0x00};

TEST(MessageGolden, RequestLogonBody) {
  Message written;
  written.WriteRmiID(2002);
  // WriteText can refuse a text that is over the limit, so its result is checked, unlike the
  // writes around it.
  ASSERT_TRUE(written.WriteText("abc"));
  written.Write(std::int16_t{1});
  EXPECT_EQ(BytesOf(written), kRequestLogon);

  // The eleven bytes split into two for the ID, one for the count, six for the text and two for
  // the platform.
  Message read(kRequestLogon);
  RmiID id = 0;
  std::string account;
  std::int16_t platform = 0;
  ASSERT_TRUE(read.ReadRmiID(id) && read.ReadText(account) && read.Read(platform));
  EXPECT_EQ(id, 2002);
  EXPECT_EQ(account, "abc");
  EXPECT_EQ(platform, 1);
  EXPECT_TRUE(read.AtEnd());
}

TEST(MessageGolden, ShortRequestBodies) {
  Message serverTime;
  serverTime.WriteRmiID(2001);
  // A request without arguments is just its ID. The extra parentheses keep the commas inside the
  // braces from splitting the macro's arguments.
  EXPECT_EQ(BytesOf(serverTime), (Bytes{0xD1, 0x07}));

  Message setFace;
  setFace.WriteRmiID(2035);
  // Written as a plain byte, so -1 becomes 0xFF and not the 0x40 of the compact form.
  setFace.Write(std::int8_t{-1});
  EXPECT_EQ(BytesOf(setFace), (Bytes{0xF3, 0x07, 0xFF}));
}

}  // namespace
}  // namespace platform::net
