/*
 * Gives the stadium topics their starting times, bounds-checked entrant lookup and the replay
 * request.
 */
#include "core/data/StadiumData.h"

#include "core/data/ReadyRaceFlag.h"

StadiumStateData::StadiumStateData() : remainTime_(platform::DateTime::Now()) {}

// raceDate_ copies remainTime_, which must therefore stay declared before it: members initialize
// in declaration order.
StadiumData::StadiumData() : remainTime_(platform::DateTime::Now()), raceDate_(remainTime_) {}

std::shared_ptr<IEntrantData> StadiumData::GetEntrantData(int32_t order) const {
  if (order < 0 || order >= EntrantListCount()) return nullptr;
  return entrantList_[static_cast<size_t>(order)];
}

void StadiumData::RequestReplay() const {
  if (IReadyManager* readyManager = _readyManager.Get()) {
    readyManager->OnRequestReplay();
  } else {
    ReadyRaceFlag::IsRace = true;
  }
}
