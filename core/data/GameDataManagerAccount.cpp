// The hub's operations on the account, the servers and the download progress.
#include "core/data/FriendData.h"
#include "core/data/GameDataManager.h"
#include "core/data/OADate.h"
#include "core/data/ServerState.h"
#include "core/data/UserData.h"
#include "platform/storage/Preferences.h"

// Writes the sign-in to the stored preferences and to the live user data together, so both hold
// the same pair. The platform goes in as its integer, for example Google as 1. No view is
// notified.
void GameDataManager::SetUserID(const std::string& id, PlatformType platform) {
  auto& preferences = platform::Preferences::Shared();
  preferences.SetString("id", id);
  preferences.SetInt("platform", static_cast<int32_t>(platform));
  _userData->id_ = id;
  _userData->platform_ = platform;
}

// Fills the account fields without calling a refresh, so a view that is already open doesn't hear
// of the new values from here.
void GameDataManager::SetUserData(const User& user, int64_t userNo, int8_t faceIndex) {
  UserData& data = *_userData;
  data.userNo_ = userNo;
  data.nickName_ = user.nickname_;
  data.termsAgreement_ = user.termsAgreement_;
  data.gold_ = user.gold_;
  data.dia_ = user.dia_;
  data.mileage_ = user.mileage_;
  AssignOADate(data.RechargingTime_, user.recentRecharging_);
  // A face index of 0 is replaced by 1, while 5 stays 5. SetUserPortrait makes no such
  // replacement.
  data.faceIndex_ = faceIndex == 0 ? int8_t{1} : faceIndex;
}

// The arguments are new totals, not amounts to add, so repeating a call leaves the same balances.
// All three are stored before the first refresh, so a view redrawn by it reads the new mileage
// too.
void GameDataManager::SetBuyProduct(int32_t dia, int64_t gold, int32_t mileage) {
  _userData->dia_ = dia;
  _userData->gold_ = gold;
  _userData->mileage_ = mileage;
  _userData->RefreshMoney();
  _userData->RefreshMileage();
}

// Gold keeps its value here; otherwise this works like SetBuyProduct.
void GameDataManager::SetPayment(int32_t dia, int32_t mileage) {
  _userData->dia_ = dia;
  _userData->mileage_ = mileage;
  _userData->RefreshMoney();
  _userData->RefreshMileage();
}

void GameDataManager::SetRechargeCoin(int64_t gold, double nextRechargeTime) {
  _userData->gold_ = gold;
  AssignOADate(_userData->RechargingTime_, nextRechargeTime);
  _userData->RefreshMoney();
  _userData->RefreshRecharge();
}

void GameDataManager::SetUserNickName(const std::string& nickName) {
  _userData->nickName_ = nickName;
}

void GameDataManager::SetUserDetail(const FriendDetail& userDetail) {
  _userDetailData->CopyFrom(userDetail);
  _userDetailData->RefreshMyDetail();
}

void GameDataManager::SetUserPortrait(int8_t faceIndex) {
  _userData->faceIndex_ = faceIndex;
  _userData->RefreshPortrait();
}

void GameDataManager::SetSigninData(bool abandonable) {
  _signinData->abandonable_ = abandonable;
  _signinData->RefreshAbandonable();
}

void GameDataManager::SetVersionData(bool isCurrentVersion) {
  _versionData->_isCurrentVersion = isCurrentVersion;
}

void GameDataManager::SetWholeFileCount(int32_t fileCount) {
  _assetBundleData->wholeFileCount_ = fileCount;
}

// Name and count are both stored before the single refresh, so a view never sees the new name with
// the old count. SetWholeFileCount stores its total silently.
void GameDataManager::SetCurrentFile(const std::string& fileName, int32_t fileCount) {
  _assetBundleData->currentFileName_ = fileName;
  _assetBundleData->currentFileCount_ = fileCount;
  _assetBundleData->RefreshCurrentFile();
}

void GameDataManager::SetCurrentFileValue(float value) {
  _assetBundleData->currentValue_ = value;
  _assetBundleData->RefreshCurrentValue();
}

void GameDataManager::InitServerData() {
  _serverData->isLeaveServer_ = false;
}

// The flag has to be set before the refresh, because the scene reacts to the refresh by looking at
// the connection state. InitServerData clears the flag without notifying.
void GameDataManager::SetLeaveServer() {
  _serverData->isLeaveServer_ = true;
  _serverData->RefreshServer();
}
