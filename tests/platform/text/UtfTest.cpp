/*
 * Checks conversion between UTF-8 and UTF-16 in both directions, and the length count that has to
 * match the converted text. Malformed input is never refused: the bad parts become U+FFFD and the
 * rest is kept. A small ASCII letter test closes the set.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf.h"

namespace platform {
namespace {

TEST(UtfTest, RoundTripsEveryPlane) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  // The last case passes its length explicitly, because a string built from the bare literal would
  // stop at the embedded zero. Lengths are in UTF-16 units, so a surrogate pair counts as two.
  const Case cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xC3\xA9", u"\u00E9"},                    // é, two bytes
      {"\xE2\x82\xAC", u"\u20AC"},                // €, three bytes
      {"\xE0\xB8\x81", u"\u0E01"},                // Thai
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},      // 😀, a surrogate pair
      {"a\xF4\x8F\xBF\xBFz", u"a\xDBFF\xDFFFz"},  // U+10FFFF
      {std::string("nul\0in", 6), std::u16string(u"nul\0in", 6)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size()) << c.utf8;
  }
}

TEST(UtfTest, InvalidUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  // A cut-off but valid beginning gives one replacement, while bytes that can't continue a
  // sequence are replaced one by one: 80 may not follow E0, so E0 80 AF gives three. Some literals
  // are split because a following "a" or "b" would be read as part of the hex escape.
  const Case cases[] = {
      {"\xFF", u"\uFFFD"},
      {"a\x80"
       "b",
       u"a\uFFFDb"},            // lone continuation byte
      {"\xC3", u"\uFFFD"},      // truncated at the end
      {"\xE2\x82", u"\uFFFD"},  // one replacement for the truncated sequence
      {"\xE2\x82"
       "a",
       u"\uFFFDa"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},  // overlong form
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF0\x9F\x98", u"\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size());
  }
}

TEST(UtfTest, UnpairedSurrogatesBecomeReplacementCharacters) {
  // These three bytes are U+FFFD in UTF-8.
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(Utf16ToUtf8(u"\xD83D"), replacement);
  EXPECT_EQ(Utf16ToUtf8(u"\xD83Dx"), replacement + "x");
  EXPECT_EQ(Utf16ToUtf8(u"x\xDE00"), "x" + replacement);
  EXPECT_EQ(Utf16ToUtf8(u"\xDE00\xD83D"), replacement + replacement);  // wrong order
}

TEST(UtfTest, AsciiLetters) {
  EXPECT_TRUE(IsAsciiLetters("abcXYZ"));
  EXPECT_TRUE(IsAsciiLetters(""));
  EXPECT_FALSE(IsAsciiLetters("abc1"));
  EXPECT_FALSE(IsAsciiLetters("ab c"));
  EXPECT_FALSE(IsAsciiLetters("caf\xC3\xA9"));
  EXPECT_FALSE(IsAsciiLetters("a_b"));
  EXPECT_FALSE(IsAsciiLetters("[`{@"));  // the neighbours of the letter ranges
}

}  // namespace
}  // namespace platform
