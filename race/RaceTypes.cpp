/*
 * Tells the type registry which race components exist and which of their members and methods go by
 * name. RegisterRaceTypes is the entry point: it returns at once if the registry already holds the
 * set, otherwise it runs one helper per area and ends with the data records. The helpers share
 * nothing but the registry, and within an entry a string is paired with a member or method
 * pointer. The compiler checks the pointer but not the string, so a renamed member fails to build
 * while a mistyped name does not.
 */
#include "race/RaceTypes.h"

#include "platform/content/Records.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Ui.h"
#include "race/AnnouncerManager.h"
#include "race/AnnouncerTriggerController.h"
#include "race/AudienceSoundController.h"
#include "race/CountDownController.h"
#include "race/DirectingTests.h"
#include "race/GateController.h"
#include "race/Minimap.h"
#include "race/RaceCameraManager.h"
#include "race/RaceManager.h"
#include "race/RacePageParts.h"
#include "race/RacePageSubscriber.h"
#include "race/RaceRecords.h"
#include "race/RaceSoundManager.h"
#include "race/RaceTestSettingController.h"
#include "race/ResultSubscriber.h"

namespace {

// AnnouncerManager has to stay among the types registered here, because RegisterRaceTypes takes
// its presence as the sign that the whole set is in.
void RegisterSoundTypes(platform::TypeRegistry& registry) {
  using A = AnnouncerManager;
  // The alias only shortens the member pointers. The strings keep the members' uneven spelling, as
  // in _beforegoalLine_random1 beside _beforegoalLine3, so copy a name rather than retype it.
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
  // This type and the next are registered by name alone, with no fields or methods.
  registry.Register<AnnouncerTriggerController>("AnnouncerTriggerController");
  registry.Register<AudienceSoundController>("AudienceSoundController");
  // The clip list is the one member wired from outside. The audio source is looked up in Awake and
  // the waiting flag belongs to the running sound, so neither is listed. The string repeats the
  // member's spelling, horese included.
  registry.Register<RaceSoundManager>("RaceSoundManager")
      .Field("_horeseHoofClips", &RaceSoundManager::_horeseHoofClips);
}

void RegisterResultTypes(platform::TypeRegistry& registry) {
  using R = ResultSubscriber;
  // The win, show, quin and exact groups each list number, odds, total gold and fail entries. The
  // quin and exact groups have a first and a second number text, and the show group's names are
  // plural, so a group cannot be copied from another by changing the prefix alone.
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

void RegisterRaceTestTypes(platform::TypeRegistry& registry) {
  using T = RaceTestSettingController;
  // Three method names differ from the functions behind them. OnStart is bound to OnStartSelected,
  // which takes no argument and passes the panel's own dropdown on to the real OnStart. The two
  // volume names are bound to the variants that take a float, not to those that take a slider.
  // _trackList is listed too, but Start clears and refills it, so a wired value does not last.
  // _announcerManager can be wired here or set through Initialize, and the later of the two
  // stands.
  registry.Register<T>("RaceTestSettingController")
      .Field("_trackDropdown", &T::_trackDropdown)
      .Field("_trackList", &T::_trackList)
      .Field("_announcerManager", &T::_announcerManager)
      .Field("_horseVolumeText", &T::_horseVolumeText)
      .Field("_announcerVolumeText", &T::_announcerVolumeText)
      .Field("_raceManagerObject", &T::_raceManagerObject)
      .Field("_messageText", &T::_messageText)
      .Method("OnStart", &T::OnStartSelected)
      .Method("SetHorseSoundVolume", &T::SetHorseSoundVolumeValue)
      .Method("SetAnnouncerVolume", &T::SetAnnouncerVolumeValue);
  // Both directing tests list a _stadiumIndex, but each pointer names its own class's member, so
  // setting one leaves the other alone.
  registry.Register<StartDirectingTest>("StartDirectingTest")
      .Field("_stadiumIndex", &StartDirectingTest::_stadiumIndex);
  registry.Register<ResultDirectingTest>("ResultDirectingTest")
      .Field("_stadiumIndex", &ResultDirectingTest::_stadiumIndex);
}

void RegisterSceneTypes(platform::TypeRegistry& registry) {
  // OnQuitMessageBox is also a method name of RacePageSubscriber below. Each entry is bound to its
  // own class, so the type decides which one runs.
  registry.Register<RaceManager>("RaceManager")
      .Field("_cameraTrans", &RaceManager::_cameraTrans)
      .Field("_uiCanvas", &RaceManager::_uiCanvas)
      .Field("_messageBoxRoot", &RaceManager::_messageBoxRoot)
      .Method("OnQuitMessageBox", &RaceManager::OnQuitMessageBox);
  // The right and left doors are separate lists, so a door added to the gate has to go into the
  // list of its side.
  registry.Register<GateController>("GateController")
      .Field("_rightDoorTranses", &GateController::_rightDoorTranses)
      .Field("_leftDoorTranses", &GateController::_leftDoorTranses)
      .Field("_destroyTime", &GateController::_destroyTime);
  // Registered without fields, so this entry offers nothing to wire.
  registry.Register<RaceCameraTriggerController>("RaceCameraTriggerController");
  registry.Register<CountDownController>("CountDownController")
      .Field("_countText", &CountDownController::_countText);
  registry.Register<MinimapController>("MinimapController")
      .Field("_bottomLeft", &MinimapController::_bottomLeft)
      .Field("_upRight", &MinimapController::_upRight);
  registry.Register<MinimapGoalController>("MinimapGoalController")
      .Field("_goalObject", &MinimapGoalController::_goalObject);
  registry.Register<MinimapGoalTriggerController>("MinimapGoalTriggerController");
  // These members write miniMap with a capital M, while the type names have Minimap. The strings
  // follow the members.
  registry.Register<MinimapSubscriber>("MinimapSubscriber")
      .Field("_miniMapRectTrans", &MinimapSubscriber::_miniMapRectTrans)
      .Field("_miniMapIconRectTrans", &MinimapSubscriber::_miniMapIconRectTrans);
}

void RegisterPageTypes(platform::TypeRegistry& registry) {
  using P = RacePageSubscriber;
  // Lists the members the header marks as wired in the template. The page's running state, such as
  // the trigger list, the current trigger index, the positions and the init flag, is private and
  // left out, so it starts from the defaults in the class. A new member that content must set
  // needs a line here as well as its declaration.
  registry.Register<P>("RacePageSubscriber")
      .Field("_horseIconSubs", &P::_horseIconSubs)
      .Field("_horseMarkerSubs", &P::_horseMarkerSubs)
      .Field("_raceTimeText", &P::_raceTimeText)
      .Field("_raceDistanceText", &P::_raceDistanceText)
      .Field("_briefingLayoutGroup", &P::_briefingLayoutGroup)
      .Field("_minimapTrans", &P::_minimapTrans)
      .Field("_markerRoot", &P::_markerRoot)
      .Field("_horseBriefSub", &P::_horseBriefSub)
      .Field("_raceBettingSubs", &P::_raceBettingSubs)
      .Field("_raceBettingPanel", &P::_raceBettingPanel)
      .Method("OnQuitMessageBox", &P::OnQuitMessageBox);
  using I = RaceHorseIconSubscriber;
  registry.Register<I>("RaceHorseIconSubscriber")
      .Field("_bettingLightImage", &I::_bettingLightImage)
      .Field("_horseColorImage", &I::_horseColorImage)
      .Field("_horseLaneNumberText", &I::_horseLaneNumberText)
      .Method("OnToggle", &I::OnToggle);
  using M = RaceHorseMarkerSubscriber;
  // The colour image and lane number names recur from the icon entry above, but they point to this
  // class's own members.
  registry.Register<M>("RaceHorseMarkerSubscriber")
      .Field("_horseColorImage", &M::_horseColorImage)
      .Field("_horseLaneNumberText", &M::_horseLaneNumberText)
      .Field("_buffImage", &M::_buffImage)
      .Field("_buffAnimator", &M::_buffAnimator);
  using B = RaceBettingSubscriber;
  // The first number has both an object and a text, the second only a text.
  registry.Register<B>("RaceBettingSubscriber")
      .Field("_bettingTypeText", &B::_bettingTypeText)
      .Field("_firstNumberObject", &B::_firstNumberObject)
      .Field("_firstNumberText", &B::_firstNumberText)
      .Field("_secondNumberText", &B::_secondNumberText)
      .Field("_oddText", &B::_oddText)
      .Field("_totalGoldText", &B::_totalGoldText);
  using H = HorseBriefSubscriber;
  // The method name is spelled OnHideInfomation in the string and in the class. A caller that goes
  // by name has to use the same spelling, so a change to the string has to be made there too.
  registry.Register<H>("HorseBriefSubscriber")
      .Field("_childTrans", &H::_childTrans)
      .Field("_gradeTextures", &H::_gradeTextures)
      .Field("_gradeImage", &H::_gradeImage)
      .Field("_horseNameText", &H::_horseNameText)
      .Field("_horseStyleText", &H::_horseStyleText)
      .Field("_conText", &H::_conText)
      .Field("_strText", &H::_strText)
      .Field("_aglText", &H::_aglText)
      .Field("_staText", &H::_staText)
      .Field("_weightText", &H::_weightText)
      .Field("_winImage", &H::_winImage)
      .Field("_showImage", &H::_showImage)
      .Field("_quinellaImage", &H::_quinellaImage)
      .Field("_exactaImage", &H::_exactaImage)
      .Method("OnHideInfomation", &H::OnHideInfomation);
}

}  // namespace

void RegisterRaceTypes(platform::TypeRegistry& registry) {
  // One type stands for the whole set: once it is found, nothing below runs, the records included.
  // A type added to a helper later therefore does not reach a registry that was filled before. The
  // test looks at the registry passed in, so a second, empty registry still gets the full set.
  if (registry.Find<AnnouncerManager>() != nullptr) return;
  // This helper brings in the type the test above looks for.
  RegisterSoundTypes(registry);
  RegisterResultTypes(registry);
  RegisterRaceTestTypes(registry);
  RegisterSceneTypes(registry);
  RegisterPageTypes(registry);
  // The records go to the shared platform::Records(), not to the registry passed in. Filling a
  // second type registry thus registers them there again, which RegisterRaceRecords allows.
  RegisterRaceRecords(platform::Records());
}
