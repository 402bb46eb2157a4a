#include "race/RaceTypes.h"

#include "platform/engine/Reflection.h"
#include "platform/ui/Ui.h"
#include "race/AnnouncerManager.h"
#include "race/AnnouncerTriggerController.h"
#include "race/AudienceSoundController.h"
#include "race/RaceSoundManager.h"
#include "race/ResultSubscriber.h"

namespace {

void RegisterSoundTypes(platform::TypeRegistry& registry) {
  using A = AnnouncerManager;
  registry.Register<A>("AnnouncerManager")
      .Field("_readyRace1", &A::_readyRace1)
      .Field("_stadiumNames", &A::_stadiumNames)
      .Field("_readyRace2", &A::_readyRace2)
      .Field("_readyRace3", &A::_readyRace3)
      .Field("_startRace", &A::_startRace)
      .Field("_distances", &A::_distances)
      .Field("_horseNumbers", &A::_horseNumbers)
      .Field("_startAfter1", &A::_startAfter1)
      .Field("_startAfter2", &A::_startAfter2)
      .Field("_startAfter3", &A::_startAfter3)
      .Field("_curve1", &A::_curve1)
      .Field("_curve2", &A::_curve2)
      .Field("_curve3", &A::_curve3)
      .Field("_curve4", &A::_curve4)
      .Field("_straight1", &A::_straight1)
      .Field("_straight2", &A::_straight2)
      .Field("_straight3", &A::_straight3)
      .Field("_straight4", &A::_straight4)
      .Field("_lastRing", &A::_lastRing)
      .Field("_lastStraight1", &A::_lastStraight1)
      .Field("_lastDistances", &A::_lastDistances)
      .Field("_lastStraight2", &A::_lastStraight2)
      .Field("_lastStraight3", &A::_lastStraight3)
      .Field("_overTake1", &A::_overTake1)
      .Field("_overTake2", &A::_overTake2)
      .Field("_numbers", &A::_numbers)
      .Field("_beforegoalLine_random1", &A::_beforegoalLine_random1)
      .Field("_beforegoalLine_random2", &A::_beforegoalLine_random2)
      .Field("_beforegoalLine3", &A::_beforegoalLine3)
      .Field("_beforegoalLine4", &A::_beforegoalLine4)
      .Field("_goalLineOverTake1", &A::_goalLineOverTake1)
      .Field("_goalLineOverTake2", &A::_goalLineOverTake2)
      .Field("_endStadiumNames", &A::_endStadiumNames)
      .Field("_endRace_random1", &A::_endRace_random1)
      .Field("_endRace_random2", &A::_endRace_random2)
      .Field("_endRace3", &A::_endRace3)
      .Field("_endRace4", &A::_endRace4);
  registry.Register<AnnouncerTriggerController>("AnnouncerTriggerController");
  registry.Register<AudienceSoundController>("AudienceSoundController");
  registry.Register<RaceSoundManager>("RaceSoundManager")
      .Field("_horeseHoofClips", &RaceSoundManager::_horeseHoofClips);
}

void RegisterResultTypes(platform::TypeRegistry& registry) {
  using R = ResultSubscriber;
  registry.Register<R>("ResultSubscriber")
      .Field("_gradeTextures", &R::_gradeTextures)
      .Field("_laneNumberTexts", &R::_laneNumberTexts)
      .Field("_gradeImages", &R::_gradeImages)
      .Field("_horseNameTexts", &R::_horseNameTexts)
      .Field("_winNumberText", &R::_winNumberText)
      .Field("_winOddsText", &R::_winOddsText)
      .Field("_winTotalGoldText", &R::_winTotalGoldText)
      .Field("_winFailObject", &R::_winFailObject)
      .Field("_showNumberTexts", &R::_showNumberTexts)
      .Field("_showOddsTexts", &R::_showOddsTexts)
      .Field("_showTotalTexts", &R::_showTotalTexts)
      .Field("_showFailObjects", &R::_showFailObjects)
      .Field("_quinFirstNumberText", &R::_quinFirstNumberText)
      .Field("_quinSecondNumberText", &R::_quinSecondNumberText)
      .Field("_quinOddsText", &R::_quinOddsText)
      .Field("_quinTotalGoldText", &R::_quinTotalGoldText)
      .Field("_quinFailObject", &R::_quinFailObject)
      .Field("_exactFirstNumberText", &R::_exactFirstNumberText)
      .Field("_exactSecondNumberText", &R::_exactSecondNumberText)
      .Field("_exactOddsText", &R::_exactOddsText)
      .Field("_exactTotalGoldText", &R::_exactTotalGoldText)
      .Field("_exactFailObject", &R::_exactFailObject)
      .Field("_mainGoldText", &R::_mainGoldText)
      .Field("_bonusGoldText", &R::_bonusGoldText)
      .Field("_totalGoldText", &R::_totalGoldText)
      .Field("_clothImages", &R::_clothImages);
}

}  // namespace

void RegisterRaceTypes(platform::TypeRegistry& registry) {
  if (registry.Find<AnnouncerManager>() != nullptr) return;
  RegisterSoundTypes(registry);
  RegisterResultTypes(registry);
}
