/*
 * Turns message values into text through one overloaded name. The Describe of a record hands names
 * and values to Fields, which calls Describe on each value and so descends through nested records,
 * lists, pairs and maps down to numbers and strings. The functions keep no state. Fields are
 * listed by hand, so a new field must be added to its record's overload, or a comparison of texts
 * will not notice it.
 */
#pragma once

// Renders a message record as "field=value" text, so that a round trip compares whole records and a
// failure names the field that differs.
#include <fmt/format.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/data/MessageRecords.h"
#include "platform/text/OrderedMap.h"

namespace protocol_test {

// Limited to arithmetic types, so it does not compete with the overloads for records. An int8_t is
// widened to int and prints as a number, a bool prints as true or false, and a float prints in the
// shortest form that reads back as the same value, so two different finite floats do not look
// alike.
template <typename T>
std::string Describe(const T& value) requires std::is_arithmetic_v<T> {
  if constexpr (std::is_same_v<T, int8_t>) return fmt::format("{}", static_cast<int>(value));
  return fmt::format("{}", value);
}
// Every overload is declared before any is defined: the templates below find them by ordinary lookup.
inline std::string Describe(const std::string& value);
inline std::string Describe(const glm::vec2& value);
template <typename T, typename U>
std::string Describe(const Pair<T, U>& value);
template <typename T>
std::string Describe(const std::vector<T>& values);
template <typename K, typename V>
std::string Describe(const platform::OrderedMap<K, V>& values);
// A new record type needs its line here as well as its definition. Argument-dependent lookup
// searches the namespaces of the argument, such as std for a vector, and not protocol_test, so a
// template below would miss an overload declared after it.
inline std::string Describe(const StadiumState& v);
inline std::string Describe(const WinningProb& v);
inline std::string Describe(const Entrant& v);
inline std::string Describe(const Stadium& v);
inline std::string Describe(const User& v);
inline std::string Describe(const Betting& v);
inline std::string Describe(const Reward& v);
inline std::string Describe(const Mail& v);
inline std::string Describe(const PayOut& v);
inline std::string Describe(const FriendInfomation& v);
inline std::string Describe(const FriendDetail& v);
inline std::string Describe(const Horse& v);
inline std::string Describe(const Frame& v);
inline std::string Describe(const Record& v);
inline std::string Describe(const PayoutRatio& v);
inline std::string Describe(const Replay& v);
inline std::string Describe(const RepalyBettingData& v);
inline std::string Describe(const WinAccountMap& v);
inline std::string Describe(const ShowAccountMap& v);
inline std::string Describe(const QuinellaAccountMap& v);
inline std::string Describe(const ExactaAccountMap& v);

// The quotes make an empty string and a trailing space visible in a failure.
inline std::string Describe(const std::string& value) {
  return "\"" + value + "\"";
}
inline std::string Describe(const glm::vec2& value) {
  return fmt::format("({}, {})", value.x, value.y);
}
// Keys and values of the account maps pass through here: the pair of 101 and 1.5 gives "(101,
// 1.5)".
template <typename T, typename U>
std::string Describe(const Pair<T, U>& value) {
  return "(" + Describe(value.First) + ", " + Describe(value.Second) + ")";
}

// Ends the recursion of the variadic Fields. It must be declared first, because a call without
// arguments has nothing for argument-dependent lookup to go by.
inline std::string Fields() {
  return {};
}
// Takes one name and one value off the front and recurses on the rest, so the arguments must
// alternate; a name without a value does not compile. Each pair ends in a space: "win_", 0.5f,
// "quin_", 0.25f gives "win_=0.5 quin_=0.25 ".
template <typename T, typename... Rest>
std::string Fields(const char* name, const T& value, const Rest&... rest) {
  return std::string(name) + "=" + Describe(value) + " " + Fields(rest...);
}

// The state {1, 1.5} gives "{state_=1 expiresAt_=1.5 }"; the space before the brace is the one
// that Fields leaves after its last pair.
inline std::string Describe(const StadiumState& v) {
  return "{" + Fields("state_", v.state_, "expiresAt_", v.expiresAt_) + "}";
}
inline std::string Describe(const WinningProb& v) {
  return "{" + Fields("win_", v.win_, "quin_", v.quin_, "show_", v.show_) + "}";
}
// The rates are records and the ranks are lists, so both expand in place: the ranks {1, 3} appear
// as "horseRanks_=[1 3 ]".
inline std::string Describe(const Entrant& v) {
  return "{" +
         Fields("laneNo_", v.laneNo_, "horseNo_", v.horseNo_, "jockeyNo_", v.jockeyNo_, "horseRanks_",
                v.horseRanks_, "jockeyRanks_", v.jockeyRanks_, "jockeyWinningProb_", v.jockeyWinningProb_,
                "horseWinningProb_", v.horseWinningProb_) +
         "}";
}
// Entrants come out in stored order, so two of them in exchanged places make a different text.
inline std::string Describe(const Stadium& v) {
  return "{" +
         Fields("stadiumNo_", v.stadiumNo_, "raceNo_", v.raceNo_, "trackNo_", v.trackNo_, "state_", v.state_,
                "entrants_", v.entrants_, "date_", v.date_, "round_", v.round_) +
         "}";
}
// Many neighbouring fields are plain numbers; with the name beside each value, two that were
// swapped in reading show up as two wrong fields.
inline std::string Describe(const User& v) {
  return "{" +
         Fields("nickname_", v.nickname_, "termsAgreement_", v.termsAgreement_, "recentDisconnection_",
                v.recentDisconnection_, "recentRecharging_", v.recentRecharging_, "gold_", v.gold_, "dia_",
                v.dia_, "silver_", v.silver_, "ruby_", v.ruby_, "mileage_", v.mileage_, "accruedPrizeGold_",
                v.accruedPrizeGold_, "totalSpentGold_", v.totalSpentGold_, "winPredictionNumber_",
                v.winPredictionNumber_, "winBettingNumber_", v.winBettingNumber_, "showPredictionNumber_",
                v.showPredictionNumber_, "showBettingNumber_", v.showBettingNumber_,
                "quinellaPredictionNumber_", v.quinellaPredictionNumber_, "quinellaBettingNumber_",
                v.quinellaBettingNumber_, "exactaPredictionNumber_", v.exactaPredictionNumber_,
                "exactaBettingNumber_", v.exactaBettingNumber_) +
         "}";
}
inline std::string Describe(const Betting& v) {
  return "{" + Fields("type_", v.type_, "laneNos_", v.laneNos_, "bet_", v.bet_) + "}";
}
inline std::string Describe(const Reward& v) {
  return "{" + Fields("gold_", v.gold_, "dia_", v.dia_, "mileage_", v.mileage_) + "}";
}
// reward_ expands to its own braces, so its three amounts take part in the comparison of a mail.
inline std::string Describe(const Mail& v) {
  return "{" +
         Fields("mailNo_", v.mailNo_, "title_", v.title_, "writer_", v.writer_, "reward_", v.reward_,
                "contents_", v.contents_, "createdAt_", v.createdAt_, "remainingAt_", v.remainingAt_,
                "received_", v.received_) +
         "}";
}
inline std::string Describe(const PayOut& v) {
  return "{" +
         Fields("no_", v.no_, "type_", v.type_, "round_", v.round_, "gold_", v.gold_, "bet_gold_",
                v.bet_gold_, "payout_ratio_", v.payout_ratio_, "date_", v.date_, "remainingAt_",
                v.remainingAt_, "received_", v.received_, "stadiumNo_", v.stadiumNo_) +
         "}";
}
inline std::string Describe(const FriendInfomation& v) {
  return "{" +
         Fields("userNo_", v.userNo_, "nickName_", v.nickName_, "zortaRank_", v.zortaRank_, "online_",
                v.online_) +
         "}";
}
// The labels have no trailing underscore because the fields of this record have none.
inline std::string Describe(const FriendDetail& v) {
  return "{" +
         Fields("userNo", v.userNo, "nickname", v.nickname, "zortaRank", v.zortaRank, "zortaCoin",
                v.zortaCoin, "eariningRate", v.eariningRate, "accruedPrize", v.accruedPrize, "win", v.win,
                "show", v.show, "quinella", v.quinella, "exacta", v.exacta, "lastLogout", v.lastLogout,
                "faceIndex", v.faceIndex) +
         "}";
}
// position_ goes through the overload for glm::vec2 and appears as "(1.25, -2.5)".
inline std::string Describe(const Horse& v) {
  return "{" +
         Fields("laneNumber_", v.laneNumber_, "position_", v.position_, "gameLuckInvoked_",
                v.gameLuckInvoked_, "courseLuckInvoked_", v.courseLuckInvoked_) +
         "}";
}
inline std::string Describe(const Frame& v) {
  return "{" + Fields("timestamp_", v.timestamp_, "horses_", v.horses_) + "}";
}
inline std::string Describe(const Record& v) {
  return "{" + Fields("laneNumber_", v.laneNumber_, "record_", v.record_) + "}";
}
inline std::string Describe(const PayoutRatio& v) {
  return "{" + Fields("win_", v.win_, "shows_", v.shows_, "quinella_", v.quinella_, "exacta_", v.exacta_) +
         "}";
}
inline std::string Describe(const Replay& v) {
  return "{" + Fields("frames_", v.frames_, "records_", v.records_, "payoutRatio_", v.payoutRatio_) + "}";
}
// The labels keep the fields' own spelling, goldQunella_ included, so that a name from a failure
// can be searched for in the code.
inline std::string Describe(const RepalyBettingData& v) {
  return "{" +
         Fields("winPayoutRatio_", v.winPayoutRatio_, "showsPayoutRatio_", v.showsPayoutRatio_,
                "quinellaPayoutRatio_", v.quinellaPayoutRatio_, "exactaPayoutRatio_", v.exactaPayoutRatio_,
                "goldWin_", v.goldWin_, "goldShow_", v.goldShow_, "goldQunella_", v.goldQunella_,
                "goldExacta_", v.goldExacta_) +
         "}";
}
// Holds the field list shared by the four account maps, whose own overloads forward here; a field
// added to AccountMapT needs to be added in this one place.
template <typename T>
std::string DescribeAccounts(const AccountMapT<T>& v) {
  return "{" + Fields("total_", v.total_, "accounts_", v.accounts_) + "}";
}
inline std::string Describe(const WinAccountMap& v) {
  return DescribeAccounts(v);
}
inline std::string Describe(const ShowAccountMap& v) {
  return DescribeAccounts(v);
}
inline std::string Describe(const QuinellaAccountMap& v) {
  return DescribeAccounts(v);
}
inline std::string Describe(const ExactaAccountMap& v) {
  return DescribeAccounts(v);
}

// Each element is followed by a space, so {2, 3} gives "[2 3 ]" and an empty list "[]". Order and
// length are both part of the text.
template <typename T>
std::string Describe(const std::vector<T>& values) {
  std::string text = "[";
  for (const T& value : values) text += Describe(value) + " ";
  return text + "]";
}
// Follows the map's own iteration order and does not sort, so equal entries in another order give
// another text. The test of the wire order needs this: key 5 before key 2 reads "{5: 10 2: 20 }".
template <typename K, typename V>
std::string Describe(const platform::OrderedMap<K, V>& values) {
  std::string text = "{";
  for (const auto& [key, value] : values) text += Describe(key) + ": " + Describe(value) + " ";
  return text + "}";
}

}  // namespace protocol_test
