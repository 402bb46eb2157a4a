// Splitting texts into lines and into runs of one face, without a display.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/TextLayout.h"

namespace {

using platform::window::NextCodePoint;
using platform::window::SplitRuns;
using platform::window::TextRun;
using platform::window::WrapLines;

// Copies the resulting views into strings so that they compare directly with the expected lines.
std::vector<std::string> Wrap(std::string_view text, int width) {
  std::vector<std::string_view> lines;
  // Ten pixels per byte.
  WrapLines(
      text, width, [](std::string_view line) { return static_cast<int>(line.size()) * 10; }, lines);
  return {lines.begin(), lines.end()};
}

TEST(WindowTextLayoutTest, WrapsAtSpacesAndLineBreaks) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> lines;
  };
  // Width 0 turns wrapping off. At 70, "one two" (7 bytes) fits exactly and "three" moves down. A
  // word wider than the limit stays whole, "\r\n" counts as one break, and empty text still gives
  // one line.
  const std::vector<Case> cases = {
      {"one two three", 0, {"one two three"}},
      {"one two three", 1000, {"one two three"}},
      {"one two three", 70, {"one two", "three"}},
      {"one two three", 30, {"one", "two", "three"}},
      {"a verylongword b", 50, {"a", "verylongword", "b"}},
      {"first\nsecond", 0, {"first", "second"}},
      {"first\r\n\nthird", 0, {"first", "", "third"}},
      {"", 100, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " @" + std::to_string(c.width));
    EXPECT_EQ(Wrap(c.text, c.width), c.lines);
  }
}

TEST(WindowTextLayoutTest, DecodesUtf8AndReplacesMalformedBytes) {
  // The literal is split after \xC3 because "b" is a hex digit and would join the escape. That
  // \xC3 lacks its second byte, and \xC0\x80 is an overlong form.
  const std::string text =
      "a\xC3\xA9\xE0\xB8\x81\xF0\x9F\x90\x8E\xC3"
      "b\xC0\x80";
  std::vector<char32_t> decoded;
  // NextCodePoint moves the offset itself, past malformed bytes too, or this loop would not end.
  for (std::size_t offset = 0; offset < text.size();) decoded.push_back(NextCodePoint(text, offset));
  // The lone lead byte gives one U+FFFD and keeps the "b"; the overlong pair gives a single
  // U+FFFD.
  const std::vector<char32_t> expected = {U'a', 0xE9, 0x0E01, 0x1F40E, 0xFFFD, U'b', 0xFFFD};
  EXPECT_EQ(decoded, expected);
}

TEST(WindowTextLayoutTest, ThaiGoesToTheThaiFaceWhileSpacesAndMarksStayWithTheirRun) {
  // Face 0 covers Latin (with combining marks), face 1 covers Thai and spaces.
  const auto covers = [](int face, char32_t c) {
    if (face == 0) return c < 0x0E00;
    return (c >= 0x0E00 && c <= 0x0E7F) || c == U' ';
  };
  std::vector<TextRun> runs;
  const std::string text = "Hi \xE0\xB8\xA1\xE0\xB9\x89\xE0\xB8\xB2 ok";  // "Hi ม้า ok"
  SplitRuns(text, 2, covers, runs);
  // Both faces cover the space, so each one stays with the run before it. Run bounds are byte
  // offsets: 0 to 3, 3 to 13 (three letters of three bytes and a space), then 13 to 15.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(text.substr(runs[0].begin, runs[0].end - runs[0].begin), "Hi ");
  EXPECT_EQ(runs[0].face, 0);
  EXPECT_FALSE(runs[0].thai);
  EXPECT_EQ(text.substr(runs[1].begin, runs[1].end - runs[1].begin), "\xE0\xB8\xA1\xE0\xB9\x89\xE0\xB8\xB2 ");
  EXPECT_EQ(runs[1].face, 1);
  EXPECT_TRUE(runs[1].thai);
  EXPECT_EQ(runs[2].face, 0);

  // Vietnamese with a combining tone mark stays one run; a letter no face has goes to face 0.
  SplitRuns("Vie\xCC\xA3t \xE2\x98\x83", 2, covers, runs);
  // One run also shows that SplitRuns replaces the earlier contents of the vector.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].face, 0);
}

}  // namespace
