/*
 * Shows one stadium's picture, name, minimum bet and state, and asks to enter it when the button
 * is pressed. Initialize fills the fixed parts from the stadium table, and RefreshStadiumState
 * switches between the betting and racing looks. During betting, Update keeps the countdown
 * running from the stadium's end time and the current time. The card shares ownership of its
 * stadium data and observes it while enabled.
 */
#include "lobby/StadiumSubscriber.h"

#include <cstring>

#include "core/data/StadiumInterfaces.h"
#include "core/sound/SoundManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/tables/TableManager.h"
#include "core/util/SystemTime.h"
#include "online/client/ILobbyNetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace {

// A tick is 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10'000'000;

void Show(const platform::Weak<platform::ui::Image>& image, bool show) {
  if (platform::ui::Image* target = image.Get()) target->SetEnabled(show);
}

// A mark is its label's whole object, so a chip drawn behind the label goes with it.
void Show(const platform::Weak<platform::ui::Text>& text, bool show) {
  if (platform::ui::Text* target = text.Get()) target->GetGameObject().SetActive(show);
}

}  // namespace

// Writes exactly five characters and the terminator. A span of 1,250,000,000 ticks is 125 seconds
// and gives "02:05"; zero or a negative span gives "00:00".
void FormatRemainTime(int64_t spanTicks, char (&out)[6]) {
  int64_t minutes = 0;
  int64_t seconds = 0;
  if (spanTicks > 0) {
    const int64_t wholeSeconds = spanTicks / kTicksPerSecond;
    // Whole hours are dropped, which keeps the minutes to two digits: 3,661 seconds gives "01:01".
    minutes = (wholeSeconds / 60) % 60;
    seconds = wholeSeconds % 60;
  }
  out[0] = static_cast<char>('0' + minutes / 10);
  out[1] = static_cast<char>('0' + minutes % 10);
  out[2] = ':';
  out[3] = static_cast<char>('0' + seconds / 10);
  out[4] = static_cast<char>('0' + seconds % 10);
  out[5] = '\0';
}

void StadiumSubscriber::Initialize(std::shared_ptr<IStadiumStateData> stadiumData,
                                   std::shared_ptr<platform::ui::Texture> stadiumTexture,
                                   ILobbyNetworkManager* iLobbyNetworkManager) {
  _stadiumData = std::move(stadiumData);
  _iLobbyNetworkManager = iLobbyNetworkManager;
  if (_stadiumData == nullptr) return;
  // OnEnable registers nothing while the data is still null, so a card enabled before this call
  // has to register here.
  _stadiumData->SetObserver(this);

  std::shared_ptr<const IStadiumProperty> row;
  if (TableManager* tables = TableManager::Instance())
    row = tables->GetStadiumData(_stadiumData->StadiumIndex());
  // Remembered because a stadium without a table row is still drawn but cannot be entered.
  _hasTableRow = row != nullptr;
  if (platform::ui::RawImage* picture = _stadiumPortrait.Get())
    picture->SetTexture(std::move(stadiumTexture));
  if (platform::ui::Text* name = _stadiumNameText.Get()) {
    if (row != nullptr) {
      LocalizationManager::Instance()->GetUITextLocalization(*name, row->NameIndex());
    } else {
      name->SetText({});  // a stadium the table does not know has no name
    }
  }
  if (platform::ui::Text* money = _moneyText.Get())
    money->SetText(row != nullptr ? platform::FormatN0(row->MinBetCoin()) : std::string());
  RefreshStadiumState();
}

void StadiumSubscriber::OnEnable() {
  if (_stadiumData == nullptr) return;
  _stadiumData->SetObserver(this);
  RefreshStadiumState();
}

void StadiumSubscriber::OnDisable() {
  // Stops notifications to a disabled card; OnEnable registers again and redraws what was missed.
  if (_stadiumData != nullptr) _stadiumData->ClearObserver();
}

void StadiumSubscriber::RefreshStadiumState() {
  if (_stadiumData == nullptr) return;
  const bool betting = _stadiumData->StadiumState() == State::BETTING;
  // Written before the label is shown, so an old countdown does not appear when betting opens.
  if (betting) RefreshRemainTime();
  Show(_remainTimeText, betting);
  Show(_remainTimeImage, betting);
  Show(_bettingText, betting);
  Show(_raceText, !betting);
  Show(_racingCoverImage, !betting);
  // Entering needs both an open betting phase and a known table row.
  if (platform::ui::Button* enter = _enterButton.Get()) enter->SetInteractable(betting && _hasTableRow);
}

// Uses the stadium data without a null test, so callers must check it first, as both do.
void StadiumSubscriber::RefreshRemainTime() {
  platform::ui::Text* text = _remainTimeText.Get();
  if (text == nullptr) return;
  char countdown[6];
  FormatRemainTime((_stadiumData->RemainTime() - SystemTime::Now()).Ticks(), countdown);
  // Set only on a change: most frames show the same second.
  if (text->GetText() != countdown) text->SetText(countdown);
}

void StadiumSubscriber::Update() {
  if (_stadiumData != nullptr && _stadiumData->StadiumState() == State::BETTING) RefreshRemainTime();
}

void StadiumSubscriber::OnEnterStadium() {
  // The sound plays even when the request below is refused.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(EffectEnum::PageChange);
  // The betting state is not tested again here; only the button's interactable flag reflects it.
  if (_stadiumData == nullptr || !_hasTableRow || _iLobbyNetworkManager == nullptr) return;
  _iLobbyNetworkManager->OnLobbyRequestGetStadium(_stadiumData->StadiumIndex());
}
