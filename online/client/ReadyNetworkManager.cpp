#include "online/client/ReadyNetworkManager.h"

#include <memory>
#include <vector>

#include "core/data/BettingInterfaces.h"
#include "core/data/GameDataManager.h"
#include "core/data/IReadyManager.h"
#include "online/client/NetworkManager.h"
#include "online/client/SingleRequest.h"
#include "platform/engine/GameObject.h"

namespace {

// The ticket of that ID as the list holds it now; null once it is gone.
std::shared_ptr<IUserBettingData> FindTicket(const GameDataManager& data, uint64_t bettingID) {
  const int32_t count = data.UserBettingDataCount();
  for (int32_t index = 0; index < count; ++index) {
    std::shared_ptr<IUserBettingData> ticket = data.GetUserBettingData(index);
    if (ticket != nullptr && ticket->BettingID() == bettingID) return ticket;
  }
  return nullptr;
}

}  // namespace

void ReadyNetworkManager::Awake() {
  _readyManager = GetGameObject().GetComponent<IReadyManager>();
  // Left as the template was saved.
  _indicator.Make(_indicatorRoot.Get());
}

IReadyManager* ReadyNetworkManager::Manager() {
  if (_readyManager == nullptr) _readyManager = GetGameObject().GetComponent<IReadyManager>();
  return _readyManager;
}

void ReadyNetworkManager::ReportError(ErrorCode code) {
  if (IReadyManager* manager = Manager()) manager->SetErrorMessage(code);
}

void ReadyNetworkManager::Update() {
  PollSingleRequest(_isRequest, _indicator, [this](ErrorCode code) { ReportError(code); });
}

void ReadyNetworkManager::OnReadyRequestBet(int16_t stadiumIndex) {
  // A second press while a run goes would send its tickets twice.
  if (_betRun.IsRunning()) return;
  _indicator.Show();
  _betRun = StartCoroutine(BetRoutine(stadiumIndex));
}

platform::Routine ReadyNetworkManager::BetRoutine(int16_t stadiumIndex) {
  GameDataManager& data = *GameDataManager::Instance();
  // The tickets of this run: those there now, by ID, so that a ticket added or removed meanwhile
  // neither joins the run nor shifts it.
  std::vector<uint64_t> ticketIDs;
  const int32_t count = data.UserBettingDataCount();
  ticketIDs.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int32_t index = 0; index < count; ++index) {
    if (const auto ticket = data.GetUserBettingData(index)) ticketIDs.push_back(ticket->BettingID());
  }

  for (const uint64_t bettingID : ticketIDs) {
    const std::shared_ptr<IUserBettingData> ticket = FindTicket(data, bettingID);
    if (ticket == nullptr || ticket->IsBetting()) continue;
    NetworkManager* network = NetworkManager::Instance();
    if (network == nullptr) co_return;
    network->OnRequestBet(stadiumIndex, bettingID, static_cast<int16_t>(ticket->BettingType()),
                          ticket->FirstNumber(), ticket->SecondNumber(), ticket->BettingGold());
    co_await WaitForReply();
    const ErrorCode code = TakeReply([this](ErrorCode failure) { ReportError(failure); });
    if (code == ErrorCode::None) co_return;  // the game-server client is gone
    if (code != ErrorCode::OK) break;        // the later tickets stay unplaced
  }
  _indicator.Hide();
}

void ReadyNetworkManager::OnReadyRequestReplay(int16_t stadiumIndex) {
  NetworkManager* network = NetworkManager::Instance();
  if (network == nullptr) return;
  _isRequest = true;
  _indicator.Show();
  network->OnRequestGetReplay(stadiumIndex);
}

void ReadyNetworkManager::OnReadyRequestUnsubscribeStadium() {
  // No indicator and no wait: the paddock is closing.
  if (NetworkManager* network = NetworkManager::Instance()) network->OnRequestUnsubscribeStadium();
}
