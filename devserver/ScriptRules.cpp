/*
 * Looks up the rule for an arriving request and uses up counted rules.
 */
#include "devserver/ScriptRules.h"

ReplyRule ScriptRules::Take(const std::string& request) {
  auto found = rules_.find(request);
  if (found == rules_.end()) return {};
  ReplyRule rule = found->second;
  // The copy above outlives this erase; negative counts never run down.
  if (found->second.remaining > 0 && --found->second.remaining == 0) rules_.erase(found);
  return rule;
}
