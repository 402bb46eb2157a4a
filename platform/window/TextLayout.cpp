/*
 * Decodes UTF-8, splits a line into runs that share a font face and wraps text to a width. Font
 * knowledge comes in through the covers and measure callbacks. Wrapped lines are views into the
 * caller's text and runs are byte offsets into the line, so the text must outlive the lines.
 * Wrapping can search for single bytes because a space or newline byte never occurs inside a
 * multi-byte UTF-8 character.
 */
#include "platform/window/TextLayout.h"

namespace platform::window {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Characters that belong to whatever surrounds them.
bool IsNeutral(char32_t c) {
  if (c < 0x80) return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x2000 && c <= 0x206F);
}

}  // namespace

// Needs offset < text.size(). It moves at least one byte even on bad input, so loops over it end.
// The bytes C3 A9 give 0x03 << 6 | 0x29 = 0xE9.
char32_t NextCodePoint(std::string_view text, std::size_t& offset) {
  const auto lead = static_cast<unsigned char>(text[offset++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07u;
  } else {
    return kReplacement;
  }
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks a sequence is not consumed: C3 41 yields the replacement, and the next
    // call returns 'A'.
    if (offset >= text.size() || !Continuation(static_cast<unsigned char>(text[offset]))) return kReplacement;
    value = (value << 6) | (static_cast<unsigned char>(text[offset++]) & 0x3Fu);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Rejects values written with more bytes than they need (C0 80 decodes to 0, below 0x80),
  // surrogates and anything beyond the Unicode range.
  if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return kReplacement;
  return value;
}

bool IsThai(char32_t codePoint) {
  return codePoint >= 0x0E00 && codePoint <= 0x0E7F;
}

void SplitRuns(std::string_view line, int faceCount, const std::function<bool(int face, char32_t)>& covers,
               std::vector<TextRun>& runs) {
  runs.clear();
  std::size_t offset = 0;
  while (offset < line.size()) {
    const std::size_t begin = offset;
    const char32_t c = NextCodePoint(line, offset);
    int face = 0;
    // Spaces and punctuation stay in the current run if its face has them, so a space between two
    // words does not split the run.
    if (!runs.empty() && IsNeutral(c) && covers(runs.back().face, c)) {
      face = runs.back().face;
    } else {
      // The lowest-numbered face that covers the character wins; if none does, face 0 is kept.
      for (int candidate = 0; candidate < faceCount; ++candidate) {
        if (covers(candidate, c)) {
          face = candidate;
          break;
        }
      }
    }
    if (runs.empty() || runs.back().face != face) runs.push_back(TextRun{begin, begin, face, false});
    runs.back().end = offset;
    // A single Thai character marks the whole run.
    runs.back().thai = runs.back().thai || IsThai(c);
  }
}

void WrapLines(std::string_view text, int maxWidth, const std::function<int(std::string_view)>& measure,
               std::vector<std::string_view>& lines) {
  lines.clear();
  std::size_t start = 0;
  // The comparison includes the end, so empty text gives one empty line and "a\n" gives "a" and an
  // empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    // A width of zero or less turns wrapping off.
    if (maxWidth <= 0 || measure(paragraph) <= maxWidth) {
      lines.push_back(paragraph);
    } else {
      std::size_t lineBegin = 0;
      std::size_t lastFit = std::string_view::npos;  // end of the longest prefix that fits, at a space
      std::size_t search = 0;
      while (true) {
        const std::size_t space = paragraph.find(' ', search);
        const std::size_t wordEnd = space == std::string_view::npos ? paragraph.size() : space;
        const bool fits = measure(paragraph.substr(lineBegin, wordEnd - lineBegin)) <= maxWidth;
        // Cuts at the last space that fitted. At one unit per character and width 5, "aa bbb c"
        // measures 6 at "aa bbb", so "aa" is emitted and the search restarts at "bbb", giving "bbb
        // c".
        if (!fits && lastFit != std::string_view::npos) {
          lines.push_back(paragraph.substr(lineBegin, lastFit - lineBegin));
          lineBegin = lastFit;
          while (lineBegin < paragraph.size() && paragraph[lineBegin] == ' ') ++lineBegin;
          lastFit = std::string_view::npos;
          search = lineBegin;
          continue;
        }
        if (space == std::string_view::npos) {
          lines.push_back(paragraph.substr(lineBegin));
          break;
        }
        // Also reached when a line's first word is too wide by itself; that word is then left
        // whole on its own line, and the break comes after it.
        lastFit = wordEnd;
        search = space + 1;
      }
    }
    if (end == text.size()) break;
    start = end + 1;
  }
}

}  // namespace platform::window
