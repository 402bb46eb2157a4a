/*
 * Makes, shows and hides a busy indicator through a factory shared by all wrappers. The object is
 * held weakly, so before Make, or once it is destroyed, Show and Hide do nothing and IsShown
 * answers false. A factory set later leaves indicators already made as they are.
 */
#include "online/client/RequestIndicator.h"

#include "core/util/AssetBundleLoader.h"
#include "platform/engine/GameObject.h"

namespace {

platform::GameObject* FromBundle(platform::Transform* parent) {
  platform::Loaded<platform::GameObject*> made =
      AssetBundleLoader::InstantiateAssetBundle("indicator", "Indicator", parent);
  return made ? *made : nullptr;
}

}  // namespace

RequestIndicator::Factory& RequestIndicator::CurrentFactory() {
  static Factory factory = FromBundle;
  return factory;
}

void RequestIndicator::SetFactory(Factory factory) {
  // An empty std::function would throw when Make calls it, so the bundle's factory takes its
  // place.
  CurrentFactory() = factory ? std::move(factory) : Factory(FromBundle);
}

void RequestIndicator::Make(platform::Transform* parent) {
  _indicator = CurrentFactory()(parent);
}

void RequestIndicator::Show() {
  if (platform::GameObject* indicator = _indicator.Get()) indicator->SetActive(true);
}

void RequestIndicator::Hide() {
  if (platform::GameObject* indicator = _indicator.Get()) indicator->SetActive(false);
}

bool RequestIndicator::IsShown() const {
  const platform::GameObject* indicator = _indicator.Get();
  return indicator != nullptr && indicator->ActiveSelf();
}
