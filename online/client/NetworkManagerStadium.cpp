// Handlers of the server clock, the stadiums, the replay, the odds and the bets.
#include "core/data/GameDataManager.h"
#include "core/data/StadiumInterfaces.h"
#include "core/util/AssetBundleLoader.h"
#include "core/util/LoadingInfo.h"
#include "core/util/SystemTime.h"
#include "online/client/NetworkManager.h"
#include "online/client/ReplayCheck.h"

namespace {

GameDataManager& Data() {
  return *GameDataManager::Instance();
}

}  // namespace

bool NetworkManager::OnNotifyGetServerTimeDelegate(HostID, const Context&, double time) {
  _networkErrorCode = ErrorCode::OK;
  // A date outside the OLE Automation range is ignored: the clock keeps its offset.
  SystemTime::SetServerOADate(time);
  return true;
}

bool NetworkManager::OnNotifyGetStadiumStatesDelegate(
    HostID, const Context&, const platform::OrderedMap<int16_t, StadiumState>& states) {
  _networkErrorCode = ErrorCode::OK;
  Data().SetStadiumStateDatas(states);
  return true;
}

bool NetworkManager::OnNotifyGetStadiumDelegate(HostID, const Context&, const Stadium& stadium) {
  _isGetStadium = true;
  _networkErrorCode = ErrorCode::OK;
  Data().SetStadiumData(stadium);
  ChangeToPaddockWhenEntered();
  return true;
}

bool NetworkManager::OnNotifyBettingsDelegate(HostID, const Context&, const std::vector<Betting>& bettings) {
  _isSubscribeStadium = true;
  // The ticket IDs start again with the new list: a bet still in flight must not mark one of them.
  _bettingID = 0;
  Data().SetUserBettingData(bettings);
  Data().SetOddsDatasUserGold(bettings);
  ChangeToPaddockWhenEntered();
  return true;
}

void NetworkManager::ChangeToPaddockWhenEntered() {
  if (!_isGetStadium || !_isSubscribeStadium) return;
  LoadingInfo::SetSceneName("gamescene", "Ready");
  // The game-scene bundle was checked by the title; a failure here leaves the player in the lobby.
  static_cast<void>(
      AssetBundleLoader::LoadAssetBundleScene("gamescene", "Loading", platform::LoadSceneMode::Single));
}

bool NetworkManager::OnNotifySubscribeStadiumDelegate(HostID, const Context&) {
  _networkErrorCode = ErrorCode::OK;
  return true;
}

bool NetworkManager::OnNotifyUnsubscribeStadiumDelegate(HostID, const Context&) {
  // Nobody waits for it; the shared code may belong to another request by now.
  return true;
}

bool NetworkManager::OnNotifyGetReplayDelegate(HostID, const Context&, const Replay& replay,
                                               const RepalyBettingData& replayBetting) {
  GameDataManager& data = Data();
  // A race that cannot be played is refused here, before anything is stored or the race is staged.
  if (!IsPlayableReplay(replay, data.CurrentStadiumData().EntrantListCount())) {
    _networkErrorCode = ErrorCode::REPLAY_REFUSED;
    return false;
  }
  _networkErrorCode = ErrorCode::OK;
  data.SetHorsePosition(replay);
  data.SetRaceRanking(replay);
  data.SetRecord(replay);
  data.SetUserRaceBettingDataList(replayBetting);
  data.SetReplay();
  return true;
}

bool NetworkManager::OnNotifyAccountsDelegate(HostID, const Context&, const WinAccountMap& winAccounts,
                                              const ShowAccountMap& showAccounts,
                                              const QuinellaAccountMap& quinellaAccounts,
                                              const ExactaAccountMap& exactaAccounts) {
  Data().SetOddsData(winAccounts, showAccounts, quinellaAccounts, exactaAccounts);
  Data().SetUserBettingOdds(winAccounts, showAccounts, quinellaAccounts, exactaAccounts);
  return true;
}

bool NetworkManager::OnNotifyBetDelegate(HostID, const Context&, int32_t error) {
  if (!StoreReplyCode(error)) return false;
  // A ticket that is gone or already placed changes nothing.
  if (Data().SetBettingData(_bettingID) != nullptr) Data().SetOddsBettingUserGold(_bettingID);
  return true;
}

bool NetworkManager::OnNotifyStadiumStateDelegate(HostID, const Context&, int16_t stadiumNo,
                                                  const StadiumState& state) {
  Data().ChangeStadiumStateData(stadiumNo, state);
  Data().ChangeStadiumData(stadiumNo, state);
  return true;
}

bool NetworkManager::OnNotifyFinishRacingDelegate(HostID, const Context&, int16_t,
                                                  const std::vector<int16_t>&) {
  return true;
}
