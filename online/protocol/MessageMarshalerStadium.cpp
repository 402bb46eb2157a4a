// The stadium, entrant and bet records.
#include "online/protocol/MessageMarshaler.h"

// Carries the stadium, its entrants, their winning odds and the bets between records and messages.
// Each Read clears its target and stops at the first field that fails, returning false with the
// rest at their defaults; each Write puts out the same fields in the same order and reports
// nothing. Larger records rely on the overloads of their members' types, so a change to a small
// record also changes the layout of each record that holds it.
bool MessageMarshaler::Read(Message& message, Betting& value) {
  value = Betting();
  return Read(message, value.type_) && Read(message, value.laneNos_) && Read(message, value.bet_);
}

void MessageMarshaler::Write(Message& message, const Betting& value) {
  Write(message, value.type_);
  Write(message, value.laneNos_);
  Write(message, value.bet_);
}

bool MessageMarshaler::Read(Message& message, StadiumState& value) {
  value = StadiumState();
  return Read(message, value.state_) && Read(message, value.expiresAt_);
}

void MessageMarshaler::Write(Message& message, const StadiumState& value) {
  Write(message, value.state_);
  Write(message, value.expiresAt_);
}

// The order is win, quin, show, unlike PayoutRatio, where the show field comes before the quinella
// one.
bool MessageMarshaler::Read(Message& message, WinningProb& value) {
  value = WinningProb();
  return Read(message, value.win_) && Read(message, value.quin_) && Read(message, value.show_);
}

void MessageMarshaler::Write(Message& message, const WinningProb& value) {
  Write(message, value.win_);
  Write(message, value.quin_);
  Write(message, value.show_);
}

// Horse comes before jockey for the numbers and the ranks, but the jockey's winning odds come
// before the horse's. Putting that last pair in the usual order here alone would swap the two
// without any read failing.
bool MessageMarshaler::Read(Message& message, Entrant& value) {
  value = Entrant();
  return Read(message, value.laneNo_) && Read(message, value.horseNo_) && Read(message, value.jockeyNo_) &&
         Read(message, value.horseRanks_) && Read(message, value.jockeyRanks_) &&
         Read(message, value.jockeyWinningProb_) && Read(message, value.horseWinningProb_);
}

void MessageMarshaler::Write(Message& message, const Entrant& value) {
  Write(message, value.laneNo_);
  Write(message, value.horseNo_);
  Write(message, value.jockeyNo_);
  Write(message, value.horseRanks_);
  Write(message, value.jockeyRanks_);
  Write(message, value.jockeyWinningProb_);
  Write(message, value.horseWinningProb_);
}

// The reset also drops entrants left from an earlier use of the same object, so a failure before
// entrants_ cannot leave old ones behind.
bool MessageMarshaler::Read(Message& message, Stadium& value) {
  value = Stadium();
  return Read(message, value.stadiumNo_) && Read(message, value.raceNo_) && Read(message, value.trackNo_) &&
         Read(message, value.state_) && Read(message, value.entrants_) && Read(message, value.date_) &&
         Read(message, value.round_);
}

void MessageMarshaler::Write(Message& message, const Stadium& value) {
  Write(message, value.stadiumNo_);
  Write(message, value.raceNo_);
  Write(message, value.trackNo_);
  Write(message, value.state_);
  Write(message, value.entrants_);
  Write(message, value.date_);
  Write(message, value.round_);
}
