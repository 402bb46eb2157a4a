#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/scene3d/BoxCollider.h"

class IAnnouncerManager;

enum class AnnouncerTriggerType : int32_t {
  StartAfter = 0,
  Straight = 1,
  Curve = 2,
  LastStraight = 3,
  BeforeGoal = 4
};

// One box of the announcer's trigger chain: the first horse to enter it arms the next box and starts
// the box's call.
class AnnouncerTriggerController : public platform::Component, public platform::ITriggerEnterHandler {
 public:
  void Initialize(IAnnouncerManager* announcerManager, AnnouncerTriggerType announcerTriggerType);
  void OnTriggerEnter(platform::Rigidbody& body) override;

  AnnouncerTriggerType Type() const { return _announcerTriggerType; }

 private:
  IAnnouncerManager* _announcerManager = nullptr;
  AnnouncerTriggerType _announcerTriggerType = AnnouncerTriggerType::StartAfter;
};
