#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "ready/ASlideOverlay.h"

namespace platform::ui {
class Image;
class Text;
class Texture;
}  // namespace platform::ui
class IEntrantData;
class IHorseProperty;

// One row of the horse list.
class HorseInfoSubscriber : public platform::Component {
 public:
  void Refresh(int32_t lineNumber, const IHorseProperty& horseProperty, const IEntrantData& entrantData,
               std::shared_ptr<platform::ui::Texture> gradeTexture);

  platform::Weak<platform::ui::Text> _horseOrderText;
  platform::Weak<platform::ui::Text> _horseNameText;
  platform::Weak<platform::ui::Image> _horseGradeImage;
  platform::Weak<platform::ui::Text> _horseWeightText;
  platform::Weak<platform::ui::Text> _horseTypeText;
  platform::Weak<platform::ui::Text> _horseConText;
  platform::Weak<platform::ui::Text> _horseStrText;
  platform::Weak<platform::ui::Text> _horseAglText;
  platform::Weak<platform::ui::Text> _horseStaText;
  platform::Weak<platform::ui::Text> _winWinningRateText;
  platform::Weak<platform::ui::Text> _quinWinningRateText;
  platform::Weak<platform::ui::Text> _showWinningRateText;
};

// The horse list overlay: one row per entrant, filled once when it is made (the entrants do not change
// within the scene). More entrants than rows fill the rows there are.
class HorseInfoListSubscriber : public ASlideOverlay {
 public:
  // Pictures by grade: S, A, B, C, D.
  std::vector<std::shared_ptr<platform::ui::Texture>> _gradeTextures;

 protected:
  void Awake() override;
};
