#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

struct ResultPayouts;
namespace platform {
class GameObject;
namespace ui {
class Image;
class RawImage;
class Text;
class Texture;
}  // namespace ui
}  // namespace platform

// The result popup: the first three horses and what the player's placed tickets on them pay, filled
// once when the popup is made. The player's balance is the server's business, not the popup's.
class ResultSubscriber : public platform::Component {
 public:
  using TextRef = platform::Weak<platform::ui::Text>;
  using ObjectRef = platform::Weak<platform::GameObject>;

  std::vector<std::shared_ptr<platform::ui::Texture>> _gradeTextures;  // by horse grade
  std::vector<TextRef> _laneNumberTexts;                               // places 1, 2, 3
  std::vector<platform::Weak<platform::ui::RawImage>> _gradeImages;
  std::vector<TextRef> _horseNameTexts;
  TextRef _winNumberText;
  TextRef _winOddsText;
  TextRef _winTotalGoldText;
  ObjectRef _winFailObject;
  std::vector<TextRef> _showNumberTexts;
  std::vector<TextRef> _showOddsTexts;
  std::vector<TextRef> _showTotalTexts;
  std::vector<ObjectRef> _showFailObjects;
  TextRef _quinFirstNumberText;
  TextRef _quinSecondNumberText;
  TextRef _quinOddsText;
  TextRef _quinTotalGoldText;
  ObjectRef _quinFailObject;
  TextRef _exactFirstNumberText;
  TextRef _exactSecondNumberText;
  TextRef _exactOddsText;
  TextRef _exactTotalGoldText;
  ObjectRef _exactFailObject;
  TextRef _mainGoldText;
  TextRef _bonusGoldText;
  TextRef _totalGoldText;
  // The podium's saddle-cloth chips, places 1, 2, 3, tinted with each horse's cloth colour.
  std::vector<platform::Weak<platform::ui::Image>> _clothImages;

 protected:
  void Awake() override;

 private:
  void FillPodium(const ResultPayouts& payouts) const;
  void FillRows(const ResultPayouts& payouts) const;
};
