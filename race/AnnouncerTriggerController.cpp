/*
 * Turns the first body entering a box into the announcer call of the box's type. Initialize must
 * have set the manager; until then entries are ignored.
 */
#include "race/AnnouncerTriggerController.h"

#include "platform/engine/GameObject.h"
#include "race/IAnnouncerManager.h"

void AnnouncerTriggerController::Initialize(IAnnouncerManager* announcerManager,
                                            AnnouncerTriggerType announcerTriggerType) {
  _announcerManager = announcerManager;
  _announcerTriggerType = announcerTriggerType;
}

void AnnouncerTriggerController::OnTriggerEnter(platform::Rigidbody&) {
  // The box may fire again in the same step for a second horse; only the first one counts.
  if (_announcerManager == nullptr || !GetGameObject().ActiveSelf()) return;
  IAnnouncerManager* manager = _announcerManager;
  // Comes before the call because it switches this box off, which is what the check above relies
  // on for later entries. The chain also moves on when the announcer drops the call for being
  // busy.
  manager->NextTrigger();
  switch (_announcerTriggerType) {
    case AnnouncerTriggerType::StartAfter:
      manager->StartAfterAnnouncer();
      break;
    case AnnouncerTriggerType::Straight:
      manager->StraightAnnouncer();
      break;
    case AnnouncerTriggerType::Curve:
      manager->CurveAnnouncer();
      break;
    case AnnouncerTriggerType::LastStraight:
      manager->LastStraightAnnouncer();
      break;
    case AnnouncerTriggerType::BeforeGoal:
      manager->BeforeGoalLineAnnouncer();
      break;
  }
}
