/*
 * Describes each record as a tuple of references to its fields and derives its wire size from that
 * tuple at compile time. An overload of Of picks the field list, WireRecord tests whether a type
 * has one, and WireSize adds up the sizes of the listed fields, going down again into fields that
 * are records themselves. Primitives, texts, lists and maps have their own WireSize, which is
 * where that descent ends. A field left out of a list is therefore also left out of the size.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <glm/vec2.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/data/MessageRecords.h"
#include "platform/net/WireBytes.h"
#include "platform/text/OrderedMap.h"

// Every message record's fields in wire order: the one place that order is written down. The
// marshaler reads, writes and sizes records through these lists.
namespace wire_fields {

// Matches the exact type with or without const, so one Of template serves both reading and
// writing. Without this constraint the templates taking S& would all accept any type and the calls
// would be ambiguous.
template <typename Self, typename Record>
concept Is = std::same_as<std::remove_const_t<Self>, Record>;

template <typename S>
requires Is<S, glm::vec2>
auto Of(S& v) {
  // std::tie copies nothing: the tuple refers into v, with const references when v is const, so it
  // must not outlive the record.
  return std::tie(v.x, v.y);
}
// Pair is itself a template, so Is, which compares with one concrete type, cannot select it; hence
// one overload for mutable pairs and one for const pairs.
template <typename T, typename U>
auto Of(Pair<T, U>& v) {
  return std::tie(v.First, v.Second);
}
template <typename T, typename U>
auto Of(const Pair<T, U>& v) {
  return std::tie(v.First, v.Second);
}
template <typename S>
requires Is<S, User>
auto Of(S& v) {
  return std::tie(v.nickname_, v.termsAgreement_, v.recentDisconnection_, v.recentRecharging_, v.gold_,
                  v.dia_, v.silver_, v.ruby_, v.mileage_, v.accruedPrizeGold_, v.totalSpentGold_,
                  v.winPredictionNumber_, v.winBettingNumber_, v.showPredictionNumber_, v.showBettingNumber_,
                  v.quinellaPredictionNumber_, v.quinellaBettingNumber_, v.exactaPredictionNumber_,
                  v.exactaBettingNumber_);
}
template <typename S>
requires Is<S, Betting>
auto Of(S& v) {
  return std::tie(v.type_, v.laneNos_, v.bet_);
}
template <typename S>
requires Is<S, StadiumState>
auto Of(S& v) {
  return std::tie(v.state_, v.expiresAt_);
}
template <typename S>
requires Is<S, Stadium>
auto Of(S& v) {
  return std::tie(v.stadiumNo_, v.raceNo_, v.trackNo_, v.state_, v.entrants_, v.date_, v.round_);
}
template <typename S>
requires Is<S, Entrant>
auto Of(S& v) {
  return std::tie(v.laneNo_, v.horseNo_, v.jockeyNo_, v.horseRanks_, v.jockeyRanks_, v.jockeyWinningProb_,
                  v.horseWinningProb_);
}
template <typename S>
requires Is<S, WinningProb>
auto Of(S& v) {
  return std::tie(v.win_, v.quin_, v.show_);
}
template <typename S>
requires Is<S, Reward>
auto Of(S& v) {
  return std::tie(v.gold_, v.dia_, v.mileage_);
}
template <typename S>
requires Is<S, Mail>
auto Of(S& v) {
  return std::tie(v.mailNo_, v.title_, v.writer_, v.reward_, v.contents_, v.createdAt_, v.remainingAt_,
                  v.received_);
}
template <typename S>
requires Is<S, Replay>
auto Of(S& v) {
  return std::tie(v.frames_, v.records_, v.payoutRatio_);
}
template <typename S>
requires Is<S, Frame>
auto Of(S& v) {
  return std::tie(v.timestamp_, v.horses_);
}
template <typename S>
requires Is<S, Horse>
auto Of(S& v) {
  return std::tie(v.laneNumber_, v.position_, v.gameLuckInvoked_, v.courseLuckInvoked_);
}
template <typename S>
requires Is<S, Record>
auto Of(S& v) {
  return std::tie(v.laneNumber_, v.record_);
}
template <typename S>
requires Is<S, PayoutRatio>
auto Of(S& v) {
  return std::tie(v.win_, v.shows_, v.quinella_, v.exacta_);
}
template <typename S>
requires Is<S, RepalyBettingData>
auto Of(S& v) {
  return std::tie(v.winPayoutRatio_, v.showsPayoutRatio_, v.quinellaPayoutRatio_, v.exactaPayoutRatio_,
                  v.goldWin_, v.goldShow_, v.goldQunella_, v.goldExacta_);
}
template <typename S>
requires Is<S, PayOut>
auto Of(S& v) {
  return std::tie(v.no_, v.type_, v.round_, v.gold_, v.bet_gold_, v.payout_ratio_, v.date_, v.remainingAt_,
                  v.received_, v.stadiumNo_);
}
template <typename S>
requires Is<S, FriendInfomation>
auto Of(S& v) {
  return std::tie(v.userNo_, v.nickName_, v.zortaRank_, v.online_);
}
template <typename S>
requires Is<S, FriendDetail>
auto Of(S& v) {
  return std::tie(v.userNo, v.nickname, v.zortaRank, v.zortaCoin, v.eariningRate, v.accruedPrize, v.win,
                  v.show, v.quinella, v.exacta, v.lastLogout, v.faceIndex);
}
// The four account maps: the pool's total, then its entries.
template <typename S>
requires Is<S, WinAccountMap> || Is<S, ShowAccountMap> || Is<S, QuinellaAccountMap> || Is<S, ExactaAccountMap>
auto Of(S& v) {
  // One list serves all four map types because they use the same two member names.
  return std::tie(v.total_, v.accounts_);
}

}  // namespace wire_fields

// The call is qualified, so only overloads declared above this point are found. The Of of a new
// record must stand before this concept, or the type will not count as a record.
template <typename T>
concept WireRecord = requires(T& value) {
  wire_fields::Of(value);
};

// The fewest bytes a value of T takes on the wire, and whether every value takes exactly that many.
// A list count is checked against its element's smallest size, so that no body makes the reader hold
// more than a small multiple of its own length.
template <typename T>
struct WireSize;

template <typename T>
requires platform::net::wire::kIsPrimitive<T>
struct WireSize<T> {
  // sizeof(bool) is left to the implementation, so bool is fixed at one byte here; other
  // primitives take their size in memory.
  static constexpr std::size_t kMinBytes = std::is_same_v<T, bool> ? 1 : sizeof(T);
  static constexpr bool kFixed = true;
};
template <>
struct WireSize<std::string> {
  static constexpr std::size_t kMinBytes = 1;  // the empty text: its count alone
  static constexpr bool kFixed = false;
};
// An empty list is valid and needs only its count, so the element size adds nothing to the
// minimum; the length varies with the content, so the size is not fixed.
template <typename T>
struct WireSize<std::vector<T>> {
  static constexpr std::size_t kMinBytes = 1;
  static constexpr bool kFixed = false;
};
template <typename K, typename V>
struct WireSize<platform::OrderedMap<K, V>> {
  static constexpr std::size_t kMinBytes = 1;
  static constexpr bool kFixed = false;
};

namespace wire_fields {
template <typename Tuple>
struct TupleSize;
// Matches the lvalue references that std::tie yields and strips const, so that a const field finds
// the same WireSize. The sum has no starting value, so an empty field list does not compile.
template <typename... F>
struct TupleSize<std::tuple<F&...>> {
  // With 4-byte primitives, a glm::vec2 gives 4 + 4 = 8 and is fixed. A record of one such number,
  // a bool and a text gives 4 + 1 + 1 = 6, and the text alone makes kFixed false.
  static constexpr std::size_t kMinBytes = (WireSize<std::remove_const_t<F>>::kMinBytes + ...);
  static constexpr bool kFixed = (WireSize<std::remove_const_t<F>>::kFixed && ...);
};
}  // namespace wire_fields

// Of takes an lvalue, hence T&; inside decltype the call is never run, so no record has to be
// constructed.
template <WireRecord T>
struct WireSize<T> : wire_fields::TupleSize<decltype(wire_fields::Of(std::declval<T&>()))> {};
