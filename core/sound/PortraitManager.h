#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/sound/TemplateFactory.h"
#include "platform/engine/Component.h"

namespace platform::ui {
class Texture;
}

// Hands out the portrait pictures (the players' faces) by number. The component of the template
// "PortraitManager" of bundle "portrait"; it makes itself on first use within a scene and ends with it.
class PortraitManager : public platform::Component {
 public:
  static constexpr std::string_view kBundleName = "portrait";
  static constexpr std::string_view kTemplateName = "PortraitManager";

  // The live manager. Without one, it is copied from the template; when that is not possible, a
  // manager without pictures stands in (logged). Null once the application has begun to quit.
  static PortraitManager* Instance();
  static void SetTemplateFactory(TemplateFactory factory);

  // The picture of portrait number `index`, counted from 1; null for a number without a picture (the
  // number comes from the server, so it is not trusted).
  std::shared_ptr<platform::ui::Texture> GetPortrait(int32_t index) const;

  // Set in the template: portrait number k at position k - 1.
  std::vector<std::shared_ptr<platform::ui::Texture>> _textures;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline PortraitManager* _instance = nullptr;
  static inline TemplateFactory templateFactory_;
};
