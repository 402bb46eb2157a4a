/*
 * Builds the game state's topic objects, hands them out and takes them down. The constructor makes
 * each topic once, and the getters return references to those same objects, so a screen may keep a
 * reference and its registrations for as long as the manager lives. The full topic headers are
 * included here because making, deleting and converting a topic to its interface need the complete
 * type, where the class's header mostly has forward declarations.
 */
#include "core/data/GameDataManager.h"

#include "core/data/FriendData.h"
#include "core/data/MailData.h"
#include "core/data/OddsData.h"
#include "core/data/PayoutData.h"
#include "core/data/ReplayData.h"
#include "core/data/ServerState.h"
#include "core/data/StadiumData.h"
#include "core/data/UserBettingData.h"
#include "core/data/UserData.h"
#include "core/data/UserRaceBettingData.h"

// Members are initialised in the order of their declaration, whatever the order written here, so
// keep the two alike. A topic left out would be a null pointer that its getter dereferences.
// _stadiumDataList and _colorTableSource are not listed and start empty.
GameDataManager::GameDataManager()
    : _assetBundleData(std::make_unique<AssetBundleData>()),
      _friendDataList(std::make_unique<FriendDataList>()),
      _friendDataRequestList(std::make_unique<FriendDataRequestList>()),
      _friendSearchData(std::make_unique<FriendData>()),
      _friendDetailData(std::make_unique<FriendDetailData>()),
      _horsePositionDataList(std::make_unique<HorsePositionDataList>()),
      _mailDataList(std::make_unique<MailDataList>()),
      _minimapData(std::make_unique<MinimapData>()),
      _oddsData(std::make_unique<OddsData>()),
      _payoutDataList(std::make_unique<PayoutDataList>()),
      _raceTimeData(std::make_unique<RaceTimeData>()),
      _rankingDataList(std::make_unique<RankingDataList>()),
      _currentRankingData(std::make_unique<RankingData>()),
      _recordDataList(std::make_unique<RecordDataList>()),
      _payoutRatioData(std::make_unique<PayoutRatioData>()),
      _replayData(std::make_unique<ReplayData>()),
      _serverData(std::make_unique<ServerData>()),
      _signinData(std::make_unique<SigninData>()),
      _currentStadiumData(std::make_unique<StadiumData>()),
      _userData(std::make_unique<UserData>()),
      _userDetailData(std::make_unique<FriendDetailData>()),
      _userBettingDataList(std::make_unique<UserBettingDataList>()),
      _userRaceBettingDataList(std::make_unique<UserRaceBettingDataList>()),
      _versionData(std::make_unique<VersionData>()) {}

// The body runs before any member is destroyed, so these lists are emptied while the other topics
// still exist. The topics themselves then go in reverse order of declaration.
GameDataManager::~GameDataManager() {
  _stadiumDataList.clear();
  _payoutDataList->ClearPayoutData();
  _mailDataList->ClearMailData();
  _userBettingDataList->ClearUserBettingData();
}

// The getters are const yet return writable references, since a const unique_ptr does not make its
// object const.
IAssetBundleData& GameDataManager::_iAssetBundleData() const {
  return *_assetBundleData;
}
IFriendDataList& GameDataManager::IFriendDataList_() const {
  return *_friendDataList;
}
IFriendDataRequestList& GameDataManager::IFriendDataRequestList_() const {
  return *_friendDataRequestList;
}
// A standing object outside both friend lists; it exists before any search, with user number 0.
IFriendData& GameDataManager::FriendSearchData() const {
  return *_friendSearchData;
}
// The method hides the type of the same name inside the class, hence the leading :: in the header.
// Here the return type is looked up outside the class, so the plain name works.
IFriendDetailData& GameDataManager::IFriendDetailData() const {
  return *_friendDetailData;
}
IHorsePositionDataList& GameDataManager::IHorsePositionDataList_() const {
  return *_horsePositionDataList;
}
IMailDataList& GameDataManager::IMailDataList_() const {
  return *_mailDataList;
}
IMinimapData& GameDataManager::IMinimapData_() const {
  return *_minimapData;
}
IOddsData& GameDataManager::IOddsData_() const {
  return *_oddsData;
}
IPayoutDataList& GameDataManager::IPayoutDataList_() const {
  return *_payoutDataList;
}
IRaceTimeData& GameDataManager::IRaceTimeData_() const {
  return *_raceTimeData;
}
IRankingData& GameDataManager::ICurrentRankingData_() const {
  return *_currentRankingData;
}
IRecordDataList& GameDataManager::IRecordDataList_() const {
  return *_recordDataList;
}
IPayoutRatioData& GameDataManager::IPayoutRatioData_() const {
  return *_payoutRatioData;
}
IReplayData& GameDataManager::IReplayData_() const {
  return *_replayData;
}
IServerData& GameDataManager::iServerData() const {
  return *_serverData;
}
ISigninData& GameDataManager::ISigninData_() const {
  return *_signinData;
}
IStadiumData& GameDataManager::CurrentStadiumData() const {
  return *_currentStadiumData;
}
IUserData& GameDataManager::IUserData_() const {
  return *_userData;
}
// Returns the concrete class, unlike the other getters, so callers also reach its fields and
// Refresh methods. It is a separate object from _friendDetailData, so storing a friend's detail
// there leaves the player's own intact.
FriendDetailData& GameDataManager::UserDetailData() const {
  return *_userDetailData;
}
IUserBettingDataList& GameDataManager::IUserBettingDataList_() const {
  return *_userBettingDataList;
}
IUserRaceBettingDataList& GameDataManager::IUserRaceBettingDataList_() const {
  return *_userRaceBettingDataList;
}
IVersionData& GameDataManager::iVersionData() const {
  return *_versionData;
}
