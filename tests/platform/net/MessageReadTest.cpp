// What the buffer does with bodies that end early or are malformed, and the text limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/Message.h"

namespace platform::net {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A body one byte short of each primitive: the read fails, resets its target and consumes nothing.
TEST(MessageRead, ShortPrimitiveConsumesNothing) {
  struct Case {
    const char* name;
    std::size_t width;
    std::function<bool(Message&)> readAndCheckReset;
  };
  const Case cases[] = {
      {"bool", 1,
       [](Message& m) {
         bool v = true;
         return !m.Read(v) && !v;
       }},
      {"sbyte", 1,
       [](Message& m) {
         std::int8_t v = 7;
         return !m.Read(v) && v == 0;
       }},
      {"short", 2,
       [](Message& m) {
         std::int16_t v = 7;
         return !m.Read(v) && v == 0;
       }},
      {"rmi id", 2,
       [](Message& m) {
         RmiID v = 7;
         return !m.ReadRmiID(v) && v == 0;
       }},
      {"int", 4,
       [](Message& m) {
         std::int32_t v = 7;
         return !m.Read(v) && v == 0;
       }},
      {"long", 8,
       [](Message& m) {
         std::int64_t v = 7;
         return !m.Read(v) && v == 0;
       }},
      {"float", 4,
       [](Message& m) {
         float v = 7;
         return !m.Read(v) && v == 0.0f;
       }},
      {"double", 8,
       [](Message& m) {
         double v = 7;
         return !m.Read(v) && v == 0.0;
       }},
      {"scalar", 2,
       [](Message& m) {
         std::int64_t v = 7;
         return !m.ReadScalar(v) && v == 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One leading byte read first, so that "consumes nothing" means "stays at 1", not "stays at 0".
    Bytes body(c.width, 0x80);
    Message message(body);
    std::int8_t lead = 0;
    ASSERT_TRUE(message.Read(lead));
    EXPECT_TRUE(c.readAndCheckReset(message));
    EXPECT_EQ(message.ReadOffset(), 1u);
    EXPECT_FALSE(message.IsMalformed());
  }
}

TEST(MessageRead, TenContinuationBytesAreMalformed) {
  Message message(Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00, 0x01});
  std::int64_t value = 7;
  EXPECT_FALSE(message.ReadScalar(value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(message.IsMalformed());
  EXPECT_EQ(message.ReadOffset(), 0u);
  // Reading stops for good: nothing after a malformed value is taken.
  bool flag = true;
  EXPECT_FALSE(message.Read(flag));
}

TEST(MessageRead, MalformedTextLengths) {
  const struct {
    const char* name;
    Bytes body;
  } cases[] = {
      {"negative", {0x40, 0x61, 0x00}},
      {"odd", {0x03, 0x61, 0x00, 0x62}},
      {"over the limit", {0x82, 0x80, 0xC0, 0x00}},  // 1048578
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Message message(c.body);
    std::string text = "x";
    EXPECT_FALSE(message.ReadText(text));
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(message.IsMalformed());
    EXPECT_EQ(message.ReadOffset(), 0u);
  }
}

TEST(MessageRead, TextAtTheLimitIsAccepted) {
  Message written;
  ASSERT_TRUE(written.WriteText(std::string(kMaxTextBytes / 2, 'a')));
  Message read(written.Bytes());
  std::string text;
  ASSERT_TRUE(read.ReadText(text));
  EXPECT_EQ(text.size(), static_cast<std::size_t>(kMaxTextBytes / 2));
  EXPECT_TRUE(read.AtEnd());
}

// A cut text must not leave its own bytes to be read as the values after it.
TEST(MessageRead, TextRunningShortExhaustsTheBody) {
  Message message(Bytes{0x06, 0x61, 0x00, 0x62, 0x00});
  std::string text = "x";
  EXPECT_FALSE(message.ReadText(text));
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(message.AtEnd());
  EXPECT_FALSE(message.IsMalformed());
}

TEST(MessageRead, Counts) {
  // Zero and negative counts give an empty collection and consume the count only.
  for (const std::uint8_t count : {std::uint8_t{0x00}, std::uint8_t{0x40}, std::uint8_t{0x7F}}) {
    Message message(Bytes{count, 0x05});
    std::size_t n = 9;
    EXPECT_TRUE(message.ReadCount(n));
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(message.ReadOffset(), 1u);
  }
  // Three one-byte elements fit in three bytes; four do not.
  Message fits(Bytes{0x03, 0x01, 0x02, 0x03});
  std::size_t n = 0;
  EXPECT_TRUE(fits.ReadCount(n));
  EXPECT_EQ(n, 3u);

  Message overLong(Bytes{0x04, 0x01, 0x02, 0x03});
  EXPECT_FALSE(overLong.ReadCount(n));
  EXPECT_EQ(n, 0u);
  EXPECT_TRUE(overLong.IsMalformed());

  // With a wider element the same bytes hold fewer.
  Message wide(Bytes{0x02, 0x01, 0x02, 0x03});
  EXPECT_FALSE(wide.ReadCount(n, 2));
  EXPECT_TRUE(wide.IsMalformed());
}

TEST(MessageRead, ReadOffsetCanBeRestored) {
  Message message(Bytes{0xD8, 0x07, 0x03, 0x00});
  RmiID id = 0;
  ASSERT_TRUE(message.ReadRmiID(id));
  EXPECT_EQ(message.ReadOffset(), 2u);
  EXPECT_TRUE(message.SetReadOffset(0));
  ASSERT_TRUE(message.ReadRmiID(id));
  EXPECT_EQ(id, 2008);
  EXPECT_FALSE(message.SetReadOffset(5));
  EXPECT_EQ(message.ReadOffset(), 2u);
  EXPECT_TRUE(message.SetReadOffset(4));
  EXPECT_TRUE(message.AtEnd());
}

TEST(MessageWrite, TextOverTheLimitIsRefused) {
  Message message;
  message.WriteRmiID(2004);
  EXPECT_FALSE(message.WriteText(std::string(kMaxTextBytes / 2 + 1, 'a')));
  EXPECT_TRUE(message.HasWriteError());
  EXPECT_EQ(message.Length(), 2u);
}

TEST(MessageWrite, InvalidUnicodeBecomesReplacementCharacter) {
  Message fromBadUtf8;
  ASSERT_TRUE(fromBadUtf8.WriteText("a\xFF"));  // a stray byte
  EXPECT_EQ(Bytes(fromBadUtf8.Bytes().begin(), fromBadUtf8.Bytes().end()),
            (Bytes{0x04, 0x61, 0x00, 0xFD, 0xFF}));

  Message loneSurrogate(Bytes{0x04, 0x00, 0xD8, 0x61, 0x00});
  std::string text;
  ASSERT_TRUE(loneSurrogate.ReadText(text));
  EXPECT_EQ(text,
            "\xEF\xBF\xBD"
            "a");
}

}  // namespace
}  // namespace platform::net
