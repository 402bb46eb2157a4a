#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace platform::window {

// The next code point of UTF-8 text from offset (advanced past it); malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& offset);

bool IsThai(char32_t codePoint);

// A stretch of text drawn with one face of a fallback chain: [begin, end) in bytes.
struct TextRun {
  std::size_t begin = 0;
  std::size_t end = 0;
  int face = 0;
  bool thai = false;  // holds Thai script, shaped as Thai
};

// Splits a line into runs: each code point goes to the first face that covers it, except that spaces,
// punctuation and combining marks stay with the run they follow when its face covers them (so that a
// Vietnamese tone mark or a space does not break a word's shaping). Face 0 when no face covers it.
void SplitRuns(std::string_view line, int faceCount, const std::function<bool(int face, char32_t)>& covers,
               std::vector<TextRun>& runs);

// Breaks text into lines at '\n' and, when maxWidth > 0, greedily between words so that each line
// measures at most maxWidth (a single word wider than that gets a line of its own). The lines are
// views into text, without the breaking spaces.
void WrapLines(std::string_view text, int maxWidth, const std::function<int(std::string_view)>& measure,
               std::vector<std::string_view>& lines);

}  // namespace platform::window
