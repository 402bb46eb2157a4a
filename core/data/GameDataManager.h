#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/data/AccountInterfaces.h"
#include "core/data/BettingInterfaces.h"
#include "core/data/EntrantCloth.h"
#include "core/data/FriendData.h"
#include "core/data/FriendInterfaces.h"
#include "core/data/MailInterfaces.h"
#include "core/data/MessageRecords.h"
#include "core/data/ReplayInterfaces.h"
#include "core/data/StadiumInterfaces.h"
#include "core/util/DontDestorySingleton.h"

class AssetBundleData;
class FriendData;
class FriendDataList;
class FriendDataRequestList;
class HorsePositionDataList;
class MailDataList;
class MinimapData;
class OddsData;
class PayoutDataList;
class PayoutRatioData;
class RaceTimeData;
class RankingData;
class RankingDataList;
class RecordDataList;
class ReplayData;
class ServerData;
class SigninData;
class StadiumData;
class StadiumStateData;
class UserBettingDataList;
class UserData;
class UserRaceBettingDataList;
class VersionData;

// The client-side game state. It makes one object per topic once, hands out their read interfaces,
// and is their only writer. Every refresh runs synchronously inside the operation that caused it and
// reaches only the observers registered at that moment. Main thread only.
class GameDataManager : public DontDestorySingleton<GameDataManager> {
 public:
  GameDataManager();
  ~GameDataManager() override;

  // --- Sign-in, account and servers ---
  // A sign-in ended (or the saved one is restored): stores "id" and "platform" in the preferences.
  void SetUserID(const std::string& id, PlatformType platform);
  void SetUserData(const User& user, int64_t userNo, int8_t faceIndex);  // logon reply; no refresh
  void SetBuyProduct(int32_t dia, int64_t gold, int32_t mileage);        // dia purchase reply
  void SetPayment(int32_t dia, int32_t mileage);                         // store transaction reply
  void SetRechargeCoin(int64_t gold, double nextRechargeTime);           // free-coin recharge reply
  void SetUserNickName(const std::string& nickName);                     // nickname confirmed; no refresh
  void SetUserDetail(const FriendDetail& userDetail);                    // own-detail reply
  void SetUserPortrait(int8_t faceIndex);                                // portrait change reply
  void SetSigninData(bool abandonable);                                  // sign-in reply of an account link
  void SetVersionData(bool isCurrentVersion);                            // version check reply; no refresh
  void SetWholeFileCount(int32_t fileCount);                             // download list known; no refresh
  void SetCurrentFile(const std::string& fileName, int32_t fileCount);   // a download file starts
  void SetCurrentFileValue(float value);                                 // the download file progressed
  void InitServerData();                                                 // before connecting; no refresh
  void SetLeaveServer();                                                 // the connection was lost

  // --- Stadiums ---
  void SetStadiumStateDatas(const platform::OrderedMap<int16_t, StadiumState>& states);  // no refresh
  void ChangeStadiumStateData(int16_t key, const StadiumState& state);    // state push, first call
  void ChangeStadiumData(int16_t key, const StadiumState& stadiumState);  // state push, second call
  int32_t StadiumDateCount() const;
  std::shared_ptr<IStadiumStateData> GetStadiumStateData(int32_t index) const;  // from 1; null outside
  void SetStadiumData(const Stadium& stadium);  // entering a stadium; no refresh
  void SetColorTableSource(ColorTableSource source) { _colorTableSource = std::move(source); }

  // --- Odds and tickets ---
  void SetOddsData(const WinAccountMap& winAccounts, const ShowAccountMap& showAccounts,
                   const QuinellaAccountMap& quinellaAccounts, const ExactaAccountMap& exactaAccounts);
  void SetUserBettingOdds(const WinAccountMap& winAccounts, const ShowAccountMap& showAccounts,
                          const QuinellaAccountMap& quinellaAccounts, const ExactaAccountMap& exactaAccounts);
  void SetUserBettingData(const std::vector<Betting>& bettings);    // the player's bets, first call
  void SetOddsDatasUserGold(const std::vector<Betting>& bettings);  // the player's bets, second call
  int32_t UserBettingDataCount() const;
  std::shared_ptr<IUserBettingData> GetUserBettingData(int32_t index) const;  // from 0; null outside
  // After the betting page's own checks; the new ticket takes the current odds.
  void AddUserBettingData(BettingTypeEnum bettingType, int16_t firstNumber, int16_t secondNumber,
                          int64_t bettingGold);
  void RemoveUserBetting(uint64_t id);  // a ticket line's cancel
  void ResetUserBettingData();          // the betting page's reset
  // Bet reply with code 0: the ticket is placed and its stake leaves the gold. Null, changing nothing,
  // when the ticket is gone or already placed; the caller then skips SetOddsBettingUserGold.
  std::shared_ptr<IUserBettingData> SetBettingData(uint64_t bettingID);
  void SetOddsBettingUserGold(uint64_t bettingID);  // the same reply, right after SetBettingData

  // --- Mail box ---
  int32_t MailListCount() const;
  std::shared_ptr<IMailData> GetMailData(int32_t index) const;  // from 0; null outside
  void SetMailData(const std::vector<Mail>& mails);             // mail-list reply
  void AddMailData(const Mail& mail);                           // mail push
  void SetMailSelect(int64_t mailNumber, bool enable);          // a line's removal tick
  void AllCheckMail(bool isCheck);                              // the page's select-all
  void SetReceiveMailTimeOver(int64_t mailNumber);              // a line saw its mail run out
  void ReceiveMailData(int64_t mailNumber);                     // receive reply
  void ReceiveAllMail();                                        // receive-all reply
  void Removemail(int64_t mailNumber);                          // remove reply, one per mail; no refresh
  void RemoveMailRefresh();                                     // after a removal run

  // --- Payout box ---
  int32_t PayoutListCount() const;
  std::shared_ptr<IPayoutData> GetPayoutData(int32_t index) const;  // from 0; null outside
  void SetPayoutData(const std::vector<PayOut>& payouts);           // payout-list reply; no refresh
  void AddPayoutData(const PayOut& payout);                         // payout push
  void SetPayoutSelect(int64_t payoutNumber, bool enable);
  void AllCheckPayout(bool isCheck);
  void SetReceivePayoutTimeOver(int64_t payoutNumber);
  void ReceivePayoutData(int64_t payoutNumber);
  void ReceiveAllPayout();
  void RemovePayout(int64_t payoutNumber);  // no refresh
  void RemovePayoutRefresh();

  // --- Friends ---
  int32_t FriendCount() const;
  int32_t FriendRequestCount() const;
  std::shared_ptr<IFriendData> GetFriendDataIndex(int32_t index) const;         // from 0; null outside
  std::shared_ptr<IFriendData> GetFriendRequestDataIndex(int32_t index) const;  // from 0; null outside
  void SetFriendList(const std::vector<FriendInfomation>& friends);             // friend-list reply
  void SetFriendRequestList(const std::vector<FriendInfomation>& friends);      // request-list reply
  void SetFriendSearch(const FriendInfomation& friendInfo);                     // search reply
  void SetFriendRequest();                                                      // sent-request reply
  void AddFriendRequestList(const FriendInfomation& friendInfo);                // request push
  void SetFriendRequestDelete(int64_t userNo);                                  // refuse reply
  void AddFriendList(bool friendOnline);                     // accept reply: the viewed requester
  void AddFriendList(const FriendInfomation& friendInfo);    // accept push
  void SetFriendDelete(int64_t userNo);                      // delete reply
  void DeleteFriendList(int64_t userNo);                     // delete push
  void SetFriendDetail(const FriendDetail& friendDetail);    // detail reply
  void SetFriendOnLine(int64_t userNo, bool online);         // friend on-line push
  void SetFriendRequestOnLine(int64_t userNo, bool online);  // requester on-line push

  // --- Replay ---
  // The replay reply calls SetHorsePosition, SetRaceRanking, SetRecord, SetUserRaceBettingDataList and
  // then SetReplay, so the whole race is stored before the paddock hears of it.
  void SetHorsePosition(const Replay& replay);
  void SetRaceRanking(const Replay& replay);
  void SetCurrentRanking(int32_t index);  // playback, each step; an index that is no frame is ignored
  int16_t GetFirstRankingLane() const;    // 0 while the current ranking is empty
  void SetRecord(const Replay& replay);
  void SetRaceTime(float seconds);  // playback, each step
  // "ratioes" is kept on purpose: the game's interface names the parameter so.
  void SetMinimapRatio(std::span<const float> ratioes);  // playback; fewer than two values are ignored
  void SetReplay();
  void SetUserRaceBettingDataList(const RepalyBettingData& replayBetting);

  // --- Getters; the objects behind them never change ---
  IAssetBundleData& _iAssetBundleData() const;
  IFriendDataList& IFriendDataList_() const;
  IFriendDataRequestList& IFriendDataRequestList_() const;
  IFriendData& FriendSearchData() const;
  ::IFriendDetailData& IFriendDetailData() const;
  IHorsePositionDataList& IHorsePositionDataList_() const;
  IMailDataList& IMailDataList_() const;
  IMinimapData& IMinimapData_() const;
  IOddsData& IOddsData_() const;
  IPayoutDataList& IPayoutDataList_() const;
  IRaceTimeData& IRaceTimeData_() const;
  IRankingData& ICurrentRankingData_() const;
  IRecordDataList& IRecordDataList_() const;
  IPayoutRatioData& IPayoutRatioData_() const;
  IReplayData& IReplayData_() const;
  IServerData& iServerData() const;
  ISigninData& ISigninData_() const;
  IStadiumData& CurrentStadiumData() const;
  IUserData& IUserData_() const;
  FriendDetailData& UserDetailData() const;
  IUserBettingDataList& IUserBettingDataList_() const;
  IUserRaceBettingDataList& IUserRaceBettingDataList_() const;
  IVersionData& iVersionData() const;

 private:
  // Topics, made in this order by the constructor and never replaced.
  std::unique_ptr<AssetBundleData> _assetBundleData;
  std::unique_ptr<FriendDataList> _friendDataList;
  std::unique_ptr<FriendDataRequestList> _friendDataRequestList;
  std::unique_ptr<FriendData> _friendSearchData;
  std::unique_ptr<FriendDetailData> _friendDetailData;
  std::unique_ptr<HorsePositionDataList> _horsePositionDataList;
  std::unique_ptr<MailDataList> _mailDataList;
  std::unique_ptr<MinimapData> _minimapData;
  std::unique_ptr<OddsData> _oddsData;
  std::unique_ptr<PayoutDataList> _payoutDataList;
  std::unique_ptr<RaceTimeData> _raceTimeData;
  std::unique_ptr<RankingDataList> _rankingDataList;
  std::unique_ptr<RankingData> _currentRankingData;
  std::unique_ptr<RecordDataList> _recordDataList;
  std::unique_ptr<PayoutRatioData> _payoutRatioData;
  std::unique_ptr<ReplayData> _replayData;
  std::unique_ptr<ServerData> _serverData;
  std::unique_ptr<SigninData> _signinData;
  std::unique_ptr<StadiumData> _currentStadiumData;
  std::vector<std::shared_ptr<StadiumStateData>> _stadiumDataList;
  std::unique_ptr<UserData> _userData;
  std::unique_ptr<FriendDetailData> _userDetailData;
  std::unique_ptr<UserBettingDataList> _userBettingDataList;
  std::unique_ptr<UserRaceBettingDataList> _userRaceBettingDataList;
  std::unique_ptr<VersionData> _versionData;

  ColorTableSource _colorTableSource;
};
