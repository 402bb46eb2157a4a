/*
 * Checks the readers that turn text into GUIDs, colors and numbers, together with the MD5 digest
 * in hexadecimal. Each parser returns an optional, and the tests pair accepted spellings with
 * their exact values and near misses with an empty result. Strictness differs between them: GUIDs
 * and numbers tolerate surrounding white space, while colors do not. The digests are compared with
 * known values, including one for no input at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/text/Guid.h"
#include "platform/text/HtmlColor.h"
#include "platform/text/Md5.h"
#include "platform/text/NumberParse.h"

namespace platform {
namespace {

TEST(Md5Test, KnownDigests) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("a"), "0cc175b9c0f1b6a831c399e269772661");
  EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  // The digest covers the raw bytes, here the two UTF-8 bytes of é.
  EXPECT_EQ(Md5Hex("\xC3\xA9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

TEST(GuidTest, ReadsEveryAcceptedForm) {
  // Letter case, missing hyphens, matching brackets and outer white space must all lead to the
  // same value, and ToString settles on lower case with hyphens.
  const char* forms[] = {
      "3F2504E0-4F89-11D3-9A0C-0305E82C3301",   "3f2504e0-4f89-11d3-9a0c-0305e82c3301",
      "3F2504E04F8911D39A0C0305E82C3301",       "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}",
      "(3F2504E0-4F89-11D3-9A0C-0305E82C3301)", "  3F2504E0-4F89-11D3-9A0C-0305E82C3301\n",
  };
  for (const char* text : forms) {
    const auto guid = Guid::Parse(text);
    ASSERT_TRUE(guid) << text;
    EXPECT_EQ(guid->data1, 0x3F2504E0u);
    EXPECT_EQ(guid->data2, 0x4F89u);
    EXPECT_EQ(guid->data3, 0x11D3u);
    EXPECT_EQ(guid->data4, (std::array<uint8_t, 8>{0x9A, 0x0C, 0x03, 0x05, 0xE8, 0x2C, 0x33, 0x01}));
    EXPECT_EQ(guid->ToString(), "3f2504e0-4f89-11d3-9a0c-0305e82c3301");
  }
  const auto guid = *Guid::Parse("3F2504E0-4F89-11D3-9A0C-0305E82C3301");
  // The byte array stores the first three fields with the low byte first, so 0x3F2504E0 becomes E0
  // 04 25 3F, while the last eight bytes keep their written order. The big-endian form starts with
  // 3F instead.
  EXPECT_EQ(guid.ToByteArray(), (std::array<uint8_t, 16>{0xE0, 0x04, 0x25, 0x3F, 0x89, 0x4F, 0xD3, 0x11, 0x9A,
                                                         0x0C, 0x03, 0x05, 0xE8, 0x2C, 0x33, 0x01}));
  EXPECT_EQ(guid.ToBigEndianBytes()[0], 0x3F);
}

TEST(GuidTest, RefusesMalformedText) {
  // Braces are accepted around the hyphenated form but not around 32 bare digits. The plus sign is
  // listed because general number readers such as strtoul would take it as part of a field.
  const char* malformed[] = {
      "",
      "not a guid",
      "3F2504E0-4F89-11D3-9A0C-0305E82C330",    // one digit short
      "3F2504E0-4F89-11D3-9A0C-0305E82C33012",  // one digit too many
      "3F2504E0-4F89-11D3-9A0C-0305E82C330G",   // not hexadecimal
      "3F2504E04-F89-11D3-9A0C-0305E82C3301",   // hyphen misplaced
      "3F2504E0_4F89_11D3_9A0C_0305E82C3301",
      "{3F2504E0-4F89-11D3-9A0C-0305E82C3301)",  // brackets do not match
      "{3F2504E04F8911D39A0C0305E82C3301}",
      "3F2504E04F8911D39A0C0305E82C330",
      "+F2504E0-4F89-11D3-9A0C-0305E82C3301",
  };
  for (const char* text : malformed) EXPECT_FALSE(Guid::Parse(text)) << text;
}

TEST(HtmlColorTest, ReadsHexAndNames) {
  struct Case {
    const char* text;
    Rgba expected;
  };
  // In the short forms each digit is doubled, so #F008 means FF 00 00 88, and its alpha is 0x88,
  // or 136, over 255. Alpha is 1 when the text gives none, and names ignore case.
  const Case cases[] = {
      {"#FF0000", {1, 0, 0, 1}},
      {"#f00", {1, 0, 0, 1}},
      {"#00ff0080", {0, 1, 0, 128.0f / 255}},
      {"#F008", {1, 0, 0, 136.0f / 255}},
      {"#336699", {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}},
      {"red", {1, 0, 0, 1}},
      {"White", {1, 1, 1, 1}},
      {"NAVY", {0, 0, 128.0f / 255, 1}},
      {"grey", {128.0f / 255, 128.0f / 255, 128.0f / 255, 1}},
      {"cyan", {0, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    const auto color = ParseHtmlColor(c.text);
    ASSERT_TRUE(color) << c.text;
    EXPECT_FLOAT_EQ(color->r, c.expected.r) << c.text;
    EXPECT_FLOAT_EQ(color->g, c.expected.g) << c.text;
    EXPECT_FLOAT_EQ(color->b, c.expected.b) << c.text;
    EXPECT_FLOAT_EQ(color->a, c.expected.a) << c.text;
  }
}

TEST(HtmlColorTest, RefusesMalformedText) {
  // The accepted lengths are 3, 4, 6 and 8 digits after the hash. "#-12345" and "# FFFFF" do have
  // six characters there, so they must fail on the character and not on the length.
  for (const char* text : {"", "#", "#12", "#12345", "#1234567", "#123456789", "#GGGGGG", "FF0000", " red",
                           "red ", "redd", "#-12345", "# FFFFF"}) {
    EXPECT_FALSE(ParseHtmlColor(text)) << text;
  }
}

TEST(NumberParseTest, IntegersAllowWhiteSpaceAndSign) {
  EXPECT_EQ(ParseInt32(" 42 "), 42);
  EXPECT_EQ(ParseInt32("42\r"), 42);
  EXPECT_EQ(ParseInt32("+7"), 7);
  EXPECT_EQ(ParseInt32("-7"), -7);
  EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseInt64("9223372036854775807"), INT64_MAX);
  // One more than the 32-bit maximum: fine here, refused by ParseInt32 below.
  EXPECT_EQ(ParseInt64("2147483648"), 2147483648);
  // One sign may come directly before the digits. A doubled sign, a gap after it, group separators
  // and a decimal point all refuse the whole text.
  for (const char* text :
       {"", " ", "2147483648", "1,000", "12a", "+-1", "--1", "++1", "0x10", "1.0", "- 1"}) {
    EXPECT_FALSE(ParseInt32(text)) << text;
  }
  EXPECT_FALSE(ParseInt64("9223372036854775808"));
}

TEST(NumberParseTest, FloatsUseThePointWhateverTheLanguage) {
  EXPECT_EQ(ParseDouble("1.5"), 1.5);
  EXPECT_EQ(ParseDouble(" -0.25 "), -0.25);
  EXPECT_EQ(ParseDouble("+1e3"), 1000.0);
  EXPECT_EQ(ParseDouble(".5"), 0.5);
  EXPECT_EQ(ParseDouble("5."), 5.0);
  EXPECT_EQ(ParseFloat("0.1"), 0.1f);
  EXPECT_EQ(ParseDouble("Infinity"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
  // NaN is unequal to itself, so an equality check could not pass.
  EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
  // strtod would take "inf", "nan(1)" and "0x1p3", and would stop early in "1e" or "1.5.2"; here
  // the whole text has to match the narrower grammar.
  for (const char* text : {"", "1,5", "inf", "nan(1)", "1e", "0x1p3", "1.5.2", "e5", "+-1", "1 5"}) {
    EXPECT_FALSE(ParseDouble(text)) << text;
  }
  // The largest float is about 3.4e38, so the value is refused instead of turning into infinity.
  EXPECT_FALSE(ParseFloat("1e39"));
}

}  // namespace
}  // namespace platform
