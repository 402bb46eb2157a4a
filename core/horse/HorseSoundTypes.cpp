/*
 * Describes three component classes to the type registry, pairing each field's name with the
 * member it stands for, so that components can be built and copied from templates.
 */
#include "core/horse/HorseSoundTypes.h"

#include "core/horse/HorseController.h"
#include "core/sound/PortraitManager.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/Scene3d.h"
#include "platform/ui/Texture.h"

void RegisterHorseAndSoundTypes(platform::TypeRegistry& registry) {
  // The strings are the names under which the fields are known to the registry, so a member can be
  // renamed in C++ as long as its string stays. The horse's private running state, such as its
  // replay positions and marker, is not registered and has to come from the Init calls.
  registry.Register<HorseController>("HorseController")
      .Field("_riderLinkTrans", &HorseController::_riderLinkTrans)
      .Field("_jockeyTrans", &HorseController::_jockeyTrans)
      .Field("_horseAnimator", &HorseController::_horseAnimator)
      .Field("_jockeyAnimator", &HorseController::_jockeyAnimator)
      .Field("_horseRenderer", &HorseController::_horseRenderer)
      .Field("_fabricRenderers", &HorseController::_fabricRenderers)
      .Field("_jockeyRenderers", &HorseController::_jockeyRenderers)
      .Field("_jockeyMaterials", &HorseController::_jockeyMaterials)
      .Field("_paddockCamera", &HorseController::_paddockCamera)
      .Field("_dustParticles", &HorseController::_dustParticles)
      .Field("_speedParticle", &HorseController::_speedParticle)
      .Field("_markerTrans", &HorseController::_markerTrans)
      .Field("_lookAtTrans", &HorseController::_lookAtTrans);
  registry.Register<SoundManager>("SoundManager")
      .Field("_bgmClips", &SoundManager::_bgmClips)
      .Field("_effectClips", &SoundManager::_effectClips);
  // Only the pictures are listed; the static instance pointer is set by Awake.
  registry.Register<PortraitManager>("PortraitManager").Field("_textures", &PortraitManager::_textures);
}
