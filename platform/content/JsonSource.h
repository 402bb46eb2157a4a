#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/content/Loaded.h"

namespace platform {

// A parsed JSON file that remembers where each value stood, so that errors about content name the file
// and line. Values are addressed by JSON pointer ("/children/0/components/1/fields/_title").
class JsonSource {
 public:
  // Deeper nesting is refused: content is never that deep, and the tree code recurses.
  static constexpr int kMaxDepth = 64;

  // Fails with "label:line: ..." for malformed or too deeply nested text.
  static Loaded<std::shared_ptr<const JsonSource>> Parse(std::string_view text, std::string label);

  const nlohmann::json& Root() const { return root_; }
  const std::string& Label() const { return label_; }
  // The line where the value (or, for an object member, its key) stands: that of the nearest recorded
  // ancestor when the pointer is unknown; 0 when nothing is known.
  int LineOf(const std::string& pointer) const;
  // "label:line" for messages.
  std::string Where(const std::string& pointer) const;

  // The pointer of a member or an element below parent.
  static std::string Child(const std::string& parent, std::string_view key);
  static std::string Child(const std::string& parent, std::size_t index);

 private:
  // nlohmann::json's null constructor cannot throw; the check sees a throw on a branch it never takes.
  JsonSource() = default;  // NOLINT(bugprone-exception-escape)

  nlohmann::json root_;
  std::string label_;
  std::unordered_map<std::string, int> lines_;
};

}  // namespace platform
