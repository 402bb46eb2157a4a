/*
 * Parses JSON text while recording the line of each container, object member and array element
 * under its JSON pointer. The parser pulls characters through an iterator that counts newlines,
 * and a callback keeps a stack of open containers from which it builds the pointer of whatever
 * starts next. Lookups later strip a pointer token by token until a recorded ancestor turns up.
 * The keys written during parsing and those callers look up must therefore both be built with
 * Child.
 */
#include "platform/content/JsonSource.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace platform {
namespace {

// Walks the text for the parser and counts the lines it has passed.
class LineCountingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  LineCountingIterator() = default;
  // The counters are held by pointer because the parser copies its iterators: all copies advance
  // the one line number that the callback reads.
  LineCountingIterator(const char* at, int* line, const char** last) : at_(at), line_(line), last_(last) {}

  reference operator*() const { return *at_; }
  LineCountingIterator& operator++() {
    // The newline counts once it has been passed, so a token that ends before it still belongs to
    // the old line.
    if (*at_ == '\n') ++*line_;
    *last_ = at_;
    ++at_;
    return *this;
  }
  LineCountingIterator operator++(int) {
    LineCountingIterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const LineCountingIterator& a, const LineCountingIterator& b) {
    return a.at_ == b.at_;
  }

 private:
  const char* at_ = nullptr;
  int* line_ = nullptr;
  const char** last_ = nullptr;  // the last character the parser read
};

// One open container. `index` is used for arrays and `key` for objects; together with `pointer`
// they name the child being read.
struct Frame {
  bool isArray = false;
  std::size_t index = 0;
  std::string pointer;
  std::string key;
};

}  // namespace

// Escapes the key in one pass, so "a/b" becomes "a~1b". A slash in the result thus always
// separates tokens, which LineOf needs to find the parent.
std::string JsonSource::Child(const std::string& parent, std::string_view key) {
  std::string out = parent + "/";
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

std::string JsonSource::Child(const std::string& parent, std::size_t index) {
  return parent + "/" + std::to_string(index);
}

Loaded<std::shared_ptr<const JsonSource>> JsonSource::Parse(std::string_view text, std::string label) {
  using Result = Loaded<std::shared_ptr<const JsonSource>>;
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<JsonSource> source(new JsonSource());
  source->label_ = std::move(label);
  int line = 1;
  int deepest = 0;
  std::vector<Frame> frames;
  auto& lines = source->lines_;

  // The pointer of the value that starts now, inside the innermost open container.
  auto current = [&frames]() -> std::string {
    if (frames.empty()) return "";
    const Frame& top = frames.back();
    return top.isArray ? Child(top.pointer, top.index) : Child(top.pointer, top.key);
  };
  // Moves an enclosing array on to its next element. It must run after a nested container is
  // popped, so that the parent's index advances and not the finished child's.
  auto valueDone = [&frames] {
    if (!frames.empty() && frames.back().isArray) ++frames.back().index;
  };

  auto callback = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (depth > deepest) deepest = depth;
    switch (event) {
      case Event::object_start:
      case Event::array_start: {
        std::string pointer = current();
        // For an object member this changes nothing: emplace keeps the line already stored for its
        // key.
        lines.emplace(pointer, line);
        frames.push_back(Frame{event == Event::array_start, 0, std::move(pointer), {}});
        break;
      }
      case Event::object_end:
      case Event::array_end:
        if (!frames.empty()) frames.pop_back();
        valueDone();
        break;
      case Event::key:
        if (!frames.empty() && parsed.is_string()) {
          frames.back().key = parsed.get<std::string>();
          lines.emplace(Child(frames.back().pointer, frames.back().key), line);
        }
        break;
      case Event::value:
        // Object members were recorded at their key, and a scalar root is not recorded at all.
        if (!frames.empty() && frames.back().isArray) lines.emplace(current(), line);
        valueDone();
        break;
    }
    return true;
  };

  const char* begin = text.data();
  const char* last = begin;
  const auto withoutId = [](const nlohmann::json::exception& e) {
    std::string what = e.what();
    const std::size_t cut = what.find("] ");
    return cut == std::string::npos ? what : what.substr(cut + 2);
  };
  try {
    source->root_ = nlohmann::json::parse(LineCountingIterator(begin, &line, &last),
                                          LineCountingIterator(begin + text.size(), &line, &last), callback);
  } catch (const nlohmann::json::parse_error& e) {
    // The library's message carries the line and column.
    return Result::Error(source->label_ + ": malformed JSON: " + withoutId(e));
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double; the parser has just read the character after it.
    const auto lineOfLast = 1 + std::count(begin, last, '\n');
    return Result::Error(source->label_ + ":" + std::to_string(lineOfLast) + ": " + withoutId(e));
  }
  // Tested after parsing has finished: depth 64 passes, 65 is refused.
  if (deepest > kMaxDepth) {
    return Result::Error(source->label_ + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  return Result::Ok(std::move(source));
}

int JsonSource::LineOf(const std::string& pointer) const {
  std::string at = pointer;
  // An unknown "/a/0/b" is tried as "/a/0", then "/a", then the empty root pointer, after which
  // the search gives up with 0.
  while (true) {
    if (auto it = lines_.find(at); it != lines_.end()) return it->second;
    if (at.empty()) return 0;
    const std::size_t slash = at.rfind('/');
    at.resize(slash == std::string::npos ? 0 : slash);
  }
}

std::string JsonSource::Where(const std::string& pointer) const {
  const int line = LineOf(pointer);
  return line > 0 ? label_ + ":" + std::to_string(line) : label_;
}

}  // namespace platform
