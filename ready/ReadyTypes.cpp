#include "ready/ReadyTypes.h"

#include "core/ui/AScrollController.h"
#include "platform/content/Records.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/RenderTexture.h"
#include "platform/ui/Registration.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Ui.h"
#include "ready/ASlideOverlay.h"
#include "ready/BettingBoxSubscriber.h"
#include "ready/BettingStatusSubscriber.h"
#include "ready/BettingSubscriber.h"
#include "ready/ExactToggle.h"
#include "ready/HorseInfoListSubscriber.h"
#include "ready/PaddockAsset.h"
#include "ready/PaddockSubscriber.h"
#include "ready/ReadyManager.h"
#include "ready/ReadySideController.h"
#include "ready/ReadyTopbarSubscriber.h"

namespace {

void RegisterReadyPages(platform::TypeRegistry& registry) {
  registry.Register<ReadyManager>("ReadyManager")
      .Field("_canvasTrans", &ReadyManager::_canvasTrans)
      .Field("_messageBoxRoot", &ReadyManager::_messageBoxRoot)
      .Field("_errorBoxRoot", &ReadyManager::_errorBoxRoot)
      .Field("_guideRoot", &ReadyManager::_guideRoot)
      .Field("_indicatorObject", &ReadyManager::_indicatorObject)
      .Method("OnPaddockPage", &ReadyManager::OnPaddockPage)
      .Method("OnBettingPage", &ReadyManager::OnBettingPage)
      .Method("OnHorseList", &ReadyManager::OnHorseList)
      .Method("OnBettingStatus", &ReadyManager::OnBettingStatus)
      .Method("OnGuide", &ReadyManager::OnGuide);

  registry.Register<ReadyTopbarSubscriber>("ReadyTopbarSubscriber")
      .Field("_goldText", &ReadyTopbarSubscriber::_goldText)
      .Field("_diaText", &ReadyTopbarSubscriber::_diaText)
      .Field("_remainTimeText", &ReadyTopbarSubscriber::_remainTimeText)
      .Method("OnBackPage", &ReadyTopbarSubscriber::OnBackPage)
      .Method("OnPaddockPage", &ReadyTopbarSubscriber::OnPaddockPage)
      .Method("OnBettingPage", &ReadyTopbarSubscriber::OnBettingPage)
      .Method("OnGuide", &ReadyTopbarSubscriber::OnGuide);

  registry.Register<ReadySideController>("ReadySideController")
      .Method("OnHorseList", &ReadySideController::OnHorseList)
      .Method("OnBettingStatus", &ReadySideController::OnBettingStatus);
}

void RegisterBetting(platform::TypeRegistry& registry) {
  registry.Register<ExactToggle>("ExactToggle")
      .Base<platform::ui::Toggle>()
      .Method("TurnOFFON", &ExactToggle::TurnOFFON);

  registry.Register<BettingBoxSubscriber>("BettingBoxSubscriber")
      .Base<AScrollObject>()
      .Field("_backgroundImage", &BettingBoxSubscriber::_backgroundImage)
      .Field("_ticketTypeText", &BettingBoxSubscriber::_ticketTypeText)
      .Field("_firstNumberText", &BettingBoxSubscriber::_firstNumberText)
      .Field("_secondNumberText", &BettingBoxSubscriber::_secondNumberText)
      .Field("_oddsText", &BettingBoxSubscriber::_oddsText)
      .Field("_bettingGoldText", &BettingBoxSubscriber::_bettingGoldText)
      .Field("_cancelButton", &BettingBoxSubscriber::_cancelButton)
      .Method("OnCancel", &BettingBoxSubscriber::OnCancel);

  registry.Register<BettingSubscriber>("BettingSubscriber")
      .Field("_bettingGoldText", &BettingSubscriber::_bettingGoldText)
      .Field("_winOddsTexts", &BettingSubscriber::_winOddsTexts)
      .Field("_showOddsTexts", &BettingSubscriber::_showOddsTexts)
      .Field("_winButtons", &BettingSubscriber::_winButtons)
      .Field("_showButtons", &BettingSubscriber::_showButtons)
      .Field("_runnerNameTexts", &BettingSubscriber::_runnerNameTexts)
      .Field("_runnerChipImages", &BettingSubscriber::_runnerChipImages)
      .Field("_runnerChipTexts", &BettingSubscriber::_runnerChipTexts)
      .Field("_quinRoot", &BettingSubscriber::_quinRoot)
      .Field("_quinNumbersText", &BettingSubscriber::_quinNumbersText)
      .Field("_quinOddsText", &BettingSubscriber::_quinOddsText)
      .Field("_quinButton", &BettingSubscriber::_quinButton)
      .Field("_exactFirstRoot", &BettingSubscriber::_exactFirstRoot)
      .Field("_exactSecondRoot", &BettingSubscriber::_exactSecondRoot)
      .Field("_exactNumberText", &BettingSubscriber::_exactNumberText)
      .Field("_exactOddsText", &BettingSubscriber::_exactOddsText)
      .Field("_exactButton", &BettingSubscriber::_exactButton)
      .Field("_scrollCtrl", &BettingSubscriber::_scrollCtrl)
      .Method("OnPlus", &BettingSubscriber::OnPlus)
      .Method("OnMinus", &BettingSubscriber::OnMinus)
      .Method("OnWinButton", &BettingSubscriber::OnWinButton)
      .Method("OnShowButton", &BettingSubscriber::OnShowButton)
      .Method("OnQuinButton", &BettingSubscriber::OnQuinButton)
      .Method("OnExactButton", &BettingSubscriber::OnExactButton)
      .Method("OnQuinToggle", &BettingSubscriber::OnQuinToggle)
      .Method("OnExactFirstToogle", &BettingSubscriber::OnExactFirstToogle)
      .Method("OnExactSecondToogle", &BettingSubscriber::OnExactSecondToogle)
      .Method("OnReset", &BettingSubscriber::OnReset)
      .Method("OnBet", &BettingSubscriber::OnBet);
}

void RegisterPaddock(platform::TypeRegistry& registry) {
  registry.Register<PaddockSubscriber>("PaddockSubscriber")
      .Field("_gradeTextures", &PaddockSubscriber::_gradeTextures)
      .Field("_horseGradeImage", &PaddockSubscriber::_horseGradeImage)
      .Field("_horseNameText", &PaddockSubscriber::_horseNameText)
      .Field("_horseOrderText", &PaddockSubscriber::_horseOrderText)
      .Field("_horseConText", &PaddockSubscriber::_horseConText)
      .Field("_horseStrText", &PaddockSubscriber::_horseStrText)
      .Field("_horseAglText", &PaddockSubscriber::_horseAglText)
      .Field("_horseStaText", &PaddockSubscriber::_horseStaText)
      .Field("_horseWeightText", &PaddockSubscriber::_horseWeightText)
      .Field("_horseStyleText", &PaddockSubscriber::_horseStyleText)
      .Field("_horseRankTexts", &PaddockSubscriber::_horseRankTexts)
      .Field("_horseWinWinningRateText", &PaddockSubscriber::_horseWinWinningRateText)
      .Field("_horseWinWinningRateSlider", &PaddockSubscriber::_horseWinWinningRateSlider)
      .Field("_horseQuinWinningRateText", &PaddockSubscriber::_horseQuinWinningRateText)
      .Field("_horseQuinWinningRateSlider", &PaddockSubscriber::_horseQuinWinningRateSlider)
      .Field("_horseShowWinningRateText", &PaddockSubscriber::_horseShowWinningRateText)
      .Field("_horseShowWinningRateSlider", &PaddockSubscriber::_horseShowWinningRateSlider)
      .Field("_jockeyTncText", &PaddockSubscriber::_jockeyTncText)
      .Field("_jockeyBlcText", &PaddockSubscriber::_jockeyBlcText)
      .Field("_jockeyRfxText", &PaddockSubscriber::_jockeyRfxText)
      .Field("_jockeyRankTexts", &PaddockSubscriber::_jockeyRankTexts)
      .Field("_jockeyWinWinningRateText", &PaddockSubscriber::_jockeyWinWinningRateText)
      .Field("_jockeyWinWinningRateSlider", &PaddockSubscriber::_jockeyWinWinningRateSlider)
      .Field("_jockeyQuinWinningRateText", &PaddockSubscriber::_jockeyQuinWinningRateText)
      .Field("_jockeyQuinWinningRateSlider", &PaddockSubscriber::_jockeyQuinWinningRateSlider)
      .Field("_jockeyShowWinningRateText", &PaddockSubscriber::_jockeyShowWinningRateText)
      .Field("_jockeyShowWinningRateSlider", &PaddockSubscriber::_jockeyShowWinningRateSlider)
      .Field("_roundText", &PaddockSubscriber::_roundText)
      .Field("_trackText", &PaddockSubscriber::_trackText)
      .Field("_straightText", &PaddockSubscriber::_straightText)
      .Field("_curveText", &PaddockSubscriber::_curveText)
      .Field("_stadiumNameText", &PaddockSubscriber::_stadiumNameText)
      .Field("_minimapAnchor", &PaddockSubscriber::_minimapAnchor)
      .Field("_horseImage", &PaddockSubscriber::_horseImage)
      .Field("_horseSpeed", &PaddockSubscriber::_horseSpeed)
      .Method("OnHorseRightButton", &PaddockSubscriber::OnHorseRightButton)
      .Method("OnHorseLeftButton", &PaddockSubscriber::OnHorseLeftButton);
}

void RegisterOverlays(platform::TypeRegistry& registry) {
  registry.Register<ASlideOverlay>("ASlideOverlay")
      .Field("_contentTrans", &ASlideOverlay::_contentTrans)
      .Field("_hideTrans", &ASlideOverlay::_hideTrans)
      .Field("_speed", &ASlideOverlay::_speed)
      .Method("OnClose", &ASlideOverlay::OnClose);

  registry.Register<BettingStatusElementSubscriber>("BettingStatusElementSubscriber")
      .Field("_oddsText", &BettingStatusElementSubscriber::_oddsText)
      .Field("_goldText", &BettingStatusElementSubscriber::_goldText);
  registry.Register<BettingStatusSubscriber>("BettingStatusSubscriber")
      .Base<ASlideOverlay>()
      .Field("_winRootObject", &BettingStatusSubscriber::_winRootObject)
      .Field("_showRootObject", &BettingStatusSubscriber::_showRootObject)
      .Field("_quinExactRootObject", &BettingStatusSubscriber::_quinExactRootObject)
      .Method("OnQuin", &BettingStatusSubscriber::OnQuin);

  registry.Register<HorseInfoSubscriber>("HorseInfoSubscriber")
      .Field("_horseOrderText", &HorseInfoSubscriber::_horseOrderText)
      .Field("_horseNameText", &HorseInfoSubscriber::_horseNameText)
      .Field("_horseGradeImage", &HorseInfoSubscriber::_horseGradeImage)
      .Field("_horseWeightText", &HorseInfoSubscriber::_horseWeightText)
      .Field("_horseTypeText", &HorseInfoSubscriber::_horseTypeText)
      .Field("_horseConText", &HorseInfoSubscriber::_horseConText)
      .Field("_horseStrText", &HorseInfoSubscriber::_horseStrText)
      .Field("_horseAglText", &HorseInfoSubscriber::_horseAglText)
      .Field("_horseStaText", &HorseInfoSubscriber::_horseStaText)
      .Field("_winWinningRateText", &HorseInfoSubscriber::_winWinningRateText)
      .Field("_quinWinningRateText", &HorseInfoSubscriber::_quinWinningRateText)
      .Field("_showWinningRateText", &HorseInfoSubscriber::_showWinningRateText);
  registry.Register<HorseInfoListSubscriber>("HorseInfoListSubscriber")
      .Base<ASlideOverlay>()
      .Field("_gradeTextures", &HorseInfoListSubscriber::_gradeTextures);
}

}  // namespace

void RegisterReadyTypes(platform::TypeRegistry& registry) {
  if (registry.Find<ReadyManager>() != nullptr) return;
  RegisterReadyPages(registry);
  RegisterBetting(registry);
  RegisterPaddock(registry);
  RegisterOverlays(registry);

  platform::Records().Register<PaddockAsset>("PaddockAsset").Field("TrackPoints", &PaddockAsset::TrackPoints);
}
