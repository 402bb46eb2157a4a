#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

// How the server treats the next requests of one name, for tests: answer with an error code (and do
// nothing), answer late, answer not at all, or drop the connection. A rule with a count applies that
// many times; without one it stays until cleared.
struct ReplyRule {
  std::optional<int32_t> error;
  std::chrono::milliseconds delay{0};
  bool drop = false;
  bool disconnect = false;
  int32_t remaining = -1;  // -1: no end
};

class ScriptRules {
 public:
  void Set(const std::string& request, ReplyRule rule) { rules_[request] = rule; }
  void Clear(const std::string& request) { rules_.erase(request); }
  void ClearAll() { rules_.clear(); }
  // The rule for one arriving request, counted as used; a plain rule when none is set.
  ReplyRule Take(const std::string& request);

 private:
  std::map<std::string, ReplyRule> rules_;
};
