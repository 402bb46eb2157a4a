/*
 * Enters the core UI components in the type registry under string names, together with the fields
 * and methods that are to be reachable by name. The toolkit's types come first and each scroll
 * type follows the one it names as its base, so the order of the calls matters.
 */
#include "core/ui/CoreUiTypes.h"

#include "core/ui/AScrollController.h"
#include "core/ui/AScrollObject.h"
#include "core/ui/CoinBurst.h"
#include "core/ui/ErrorBoxController.h"
#include "core/ui/GuideController.h"
#include "core/ui/MessageBoxController.h"
#include "core/ui/ScrollControllers.h"
#include "core/ui/ToggleObjectController.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Registration.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

void RegisterCoreUiTypes(platform::TypeRegistry& registry) {
  // ScrollRect stands for the whole toolkit here: if it is found, the toolkit's registration is
  // not run again.
  if (registry.Find<platform::ui::ScrollRect>() == nullptr) platform::ui::RegisterUiTypes(registry);

  // Only fields are listed, because this box is opened from code with callables as its actions,
  // and its click listeners are added at run time.
  registry.Register<MessageBoxController>("MessageBoxController")
      .Field("_contentsText", &MessageBoxController::_contentsText)
      .Field("_OKText", &MessageBoxController::_OKText)
      .Field("_okButton", &MessageBoxController::_okButton)
      .Field("_CancelText", &MessageBoxController::_CancelText)
      .Field("_cancelButton", &MessageBoxController::_cancelButton);

  registry.Register<ErrorBoxController>("ErrorBoxController")
      .Field("_contentsText", &ErrorBoxController::_contentsText)
      .Method("OnErrorBox", &ErrorBoxController::OnErrorBox)
      .Method("OnOKBox", &ErrorBoxController::OnOKBox)
      .Method("OnVelkoErrorBox", &ErrorBoxController::OnVelkoErrorBox)
      .Method("OnClose", &ErrorBoxController::OnClose);

  registry.Register<GuideController>("GuideController")
      .Field("_explanations", &GuideController::_explanations)
      .Method("OnNext", &GuideController::OnNext)
      .Method("OnPrevious", &GuideController::OnPrevious)
      .Method("OnClose", &GuideController::OnClose);

  registry.Register<ToggleObjectController>("ToggleObjectController")
      .Method("SetOppositeActive", &ToggleObjectController::SetOppositeActive);

  // Just the four tuning values are named; the per-coin data is gathered from the children in
  // Awake.
  registry.Register<CoinBurst>("CoinBurst")
      .Field("_origin", &CoinBurst::_origin)
      .Field("_flightTime", &CoinBurst::_flightTime)
      .Field("_duration", &CoinBurst::_duration)
      .Field("_gravity", &CoinBurst::_gravity);

  // This class has pure virtual members, so it serves only as the link between ScrollRect and the
  // two concrete lists below.
  registry.Register<AScrollController>("AScrollController").Base<platform::ui::ScrollRect>();
  registry.Register<HorizontalScrollController>("HorizontalScrollController").Base<AScrollController>();
  registry.Register<VerticalScrollController>("VerticalScrollController").Base<AScrollController>();
  // Also abstract, since RefreshScroll is pure virtual.
  registry.Register<AScrollObject>("AScrollObject");
}
