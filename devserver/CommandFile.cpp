/*
 * Turns text lines into calls on a DevServer. RunCommand cuts a line at '#' and splits it on white
 * space; Run then picks a branch by the first word, parses the rest and either acts at once or
 * fills a ReplyRule that is stored at the end. A refusal leaves its reason in `why` and returns
 * false. RunCommands stops at the first refused line, and the lines before it stay in effect.
 */
#include "devserver/CommandFile.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "devserver/DevServer.h"
#include "online/protocol/C2SCommon.h"

namespace {

// Accepts the text only when the whole of it is one number in range for T: "12" passes, while
// "12x", "+5" and "" fail. On "12x" the value has already been set to 12, so callers must not use
// it after a false.
template <typename T>
bool Number(const std::string& text, T& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// The range is checked before the cast, so no value outside 0 to 3 becomes a PlatformType.
bool Platform(const std::string& text, PlatformType& platform) {
  int32_t value = 0;
  if (!Number(text, value) || value < 0 || value > 3) return false;
  platform = static_cast<PlatformType>(value);
  return true;
}

bool IsRequest(const std::string& name) {
  const auto& names = C2S::Common::NameList;
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Needs at least one word in `w`, which RunCommand ensures by accepting blank lines before it gets
// here.
bool Run(DevServer& server, const std::vector<std::string>& w, std::string& why) {
  const std::string& verb = w[0];
  // A bare "clear" forgets every rule and so has no name to check. Checking names up front refuses
  // a misspelt request instead of storing a rule under it.
  const bool namesRequest = verb == "error" || verb == "delay" || verb == "drop" || verb == "disconnect" ||
                            (verb == "clear" && w.size() >= 2);
  if (namesRequest && w.size() >= 2 && !IsRequest(w[1])) {
    // The comma operator sets the reason and then yields false; the refusals below use the same
    // form.
    return why = "unknown request '" + w[1] + "' (a request of the protocol, such as RequestBet)", false;
  }
  // Reads the optional count at word `at`. A missing count passes and leaves -1, a given one must
  // be above zero: "drop RequestBet" gives -1, "drop RequestBet 2" gives 2, and "drop RequestBet
  // 0" is refused.
  auto count = [&](std::size_t at, int32_t& value) {
    value = -1;
    return w.size() <= at || (Number(w[at], value) && value > 0);
  };
  // Filled by error, delay, drop and disconnect, which fall through to the Set at the end; the
  // other branches return by themselves.
  ReplyRule rule;
  if (verb == "error" && w.size() >= 3) {
    int32_t code = 0;
    if (!Number(w[2], code) || !count(3, rule.remaining)) return why = "bad code or count", false;
    rule.error = code;
  } else if (verb == "delay" && w.size() >= 3) {
    int64_t ms = 0;
    if (!Number(w[2], ms) || ms < 0 || !count(3, rule.remaining)) return why = "bad delay or count", false;
    rule.delay = std::chrono::milliseconds(ms);
  } else if (verb == "drop" && w.size() >= 2) {
    if (!count(2, rule.remaining)) return why = "bad count", false;
    rule.drop = true;
  } else if (verb == "disconnect" && w.size() >= 2) {
    if (!count(2, rule.remaining)) return why = "bad count", false;
    rule.disconnect = true;
  } else if (verb == "clear") {
    if (w.size() >= 2) {
      server.Script().Clear(w[1]);
    } else {
      server.Script().ClearAll();
    }
    return true;
  } else if (verb == "state" && w.size() == 3) {
    int16_t stadium = 0;
    // The index of the matching name is cast to State, so this order must stay that of the enum.
    const char* names[] = {"IDLE", "BETTING", "RACING"};
    for (int32_t s = 0; s < 3; ++s) {
      if (w[2] == names[s] && Number(w[1], stadium) && server.Stadium(stadium) != nullptr) {
        server.MoveStadium(stadium, static_cast<State>(s));
        return true;
      }
    }
    return why = "unknown stadium or state", false;
  } else if (verb == "next" && w.size() == 2) {
    int16_t stadium = 0;
    if (!Number(w[1], stadium) || server.Stadium(stadium) == nullptr) return why = "unknown stadium", false;
    const State now = server.Stadium(stadium)->CurrentState();
    // Steps through the three states and wraps: from 2, (2 + 1) % 3 gives 0, so RACING is followed
    // by IDLE.
    server.MoveStadium(stadium, static_cast<State>((static_cast<int32_t>(now) + 1) % 3));
    return true;
  } else if (verb == "notice" && w.size() == 1) {
    server.NotifySystemChecking();
    return true;
  } else if (verb == "kick" && w.size() == 3) {
    PlatformType platform{};
    if (!Platform(w[2], platform)) return why = "bad platform", false;
    Account* account = server.Accounts().FindByLogin(platform, w[1]);
    if (account == nullptr) return why = "no such account", false;
    if (!server.DropConnection(account->userNo)) return why = "that player is not on line", false;
    return true;
  } else if (verb == "account" && w.size() >= 5) {
    PlatformType platform{};
    int64_t gold = 0;
    int32_t dia = 0;
    if (!Platform(w[2], platform) || !Number(w[3], gold) || !Number(w[4], dia))
      return why = "bad values", false;
    // The flag is read only from the seventh word, so "terms" needs a nickname before it.
    server.SeedAccount(w[1], platform, w.size() > 5 ? w[5] : "", gold, dia, w.size() > 6 && w[6] == "terms");
    return true;
  } else if ((verb == "mail" && w.size() >= 7) || (verb == "payout" && w.size() == 4)) {
    PlatformType platform{};
    if (!Platform(w[2], platform)) return why = "bad platform", false;
    Account* account = server.Accounts().FindByLogin(platform, w[1]);
    if (account == nullptr) return why = "no such account", false;
    if (verb == "payout") {
      PayOut payout;
      if (!Number(w[3], payout.gold_)) return why = "bad gold", false;
      server.AddPayout(account->userNo, payout);
      return true;
    }
    Reward reward;
    if (!Number(w[3], reward.gold_) || !Number(w[4], reward.dia_) || !Number(w[5], reward.mileage_)) {
      return why = "bad reward", false;
    }
    // The line was split on white space, so the title is joined again with single spaces, however
    // many there were.
    std::string title = w[6];
    for (std::size_t i = 7; i < w.size(); ++i) title += " " + w[i];
    server.AddMail(account->userNo, title, "", reward);
    return true;
  } else if (verb == "purchase" && w.size() >= 3) {
    server.Store().AddPurchase({w[1], w[2], w.size() > 3 ? w[3] : ""});
    return true;
  } else {
    // Serves only to tell a known command with the wrong number of words from an unknown one. A
    // new branch above needs its verb here too.
    static const char* const kVerbs[] = {"error",    "delay",  "drop",    "disconnect", "clear",
                                         "state",    "next",   "account", "mail",       "payout",
                                         "purchase", "notice", "kick"};
    const bool known = std::find(std::begin(kVerbs), std::end(kVerbs), verb) != std::end(kVerbs);
    return why = known ? "wrong number of values for '" + verb + "'" : "unknown command '" + verb + "'",
           false;
  }
  server.Script().Set(w[1], rule);
  return true;
}

}  // namespace

// A '#' cuts the line wherever it stands, even inside a mail title. A line left with no words
// counts as success.
bool RunCommand(DevServer& server, const std::string& line, std::string& why) {
  std::string text = line;
  if (auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
  std::istringstream words(text);
  std::vector<std::string> w;
  for (std::string word; words >> word;) w.push_back(word);
  return w.empty() || Run(server, w, why);
}

bool RunCommands(DevServer& server, const std::string& text, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  // Blank and comment lines are counted too, so the number matches the line in the text.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string why;
    if (!RunCommand(server, line, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  return true;
}
