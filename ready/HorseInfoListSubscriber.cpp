/*
 * Fills the horse list overlay once, in Awake, by joining each entrant of the current stadium with
 * its horse's table entry. Rows are matched to entrants by position in the list, and each row then
 * writes its own texts and grade picture from the two sources it is given.
 */
#include "ready/HorseInfoListSubscriber.h"

#include <string>

#include "core/data/GameDataManager.h"
#include "core/data/StadiumInterfaces.h"
#include "core/tables/PropertyInterfaces.h"
#include "core/tables/TableManager.h"
#include "core/tables/UITextRows.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Composite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "ready/ReadyTexts.h"

namespace {

void SetText(const platform::Weak<platform::ui::Text>& text, std::string value) {
  if (platform::ui::Text* label = text.Get()) label->SetText(std::move(value));
}

}  // namespace

// Name, weight, kind and the four ability values come from the horse table, while the three
// winning rates belong to the entrant. Each target may be missing and is then skipped.
void HorseInfoSubscriber::Refresh(int32_t lineNumber, const IHorseProperty& horseProperty,
                                  const IEntrantData& entrantData,
                                  std::shared_ptr<platform::ui::Texture> gradeTexture) {
  SetText(_horseOrderText, platform::Format("No.{0}", lineNumber));
  SetText(_horseNameText, horseProperty.HorseName());
  // With no picture for the grade the image keeps its present sprite and colour. White is set
  // along with a new sprite so that no earlier tint colours it.
  if (platform::ui::Image* image = _horseGradeImage.Get(); image != nullptr && gradeTexture != nullptr) {
    image->SetSprite(std::move(gradeTexture));
    image->SetColor(platform::kColorWhite);
  }
  SetText(_horseWeightText, platform::Format("{0}kg", horseProperty.Weight()));
  if (platform::ui::Text* kind = _horseTypeText.Get())
    ShowHorseKind(*LocalizationManager::Instance(), *kind, horseProperty.HorseKind());
  SetText(_horseConText, std::to_string(horseProperty.CON()));
  SetText(_horseStrText, std::to_string(horseProperty.STR()));
  SetText(_horseAglText, std::to_string(horseProperty.AGL()));
  SetText(_horseStaText, std::to_string(horseProperty.STA()));
  SetText(_winWinningRateText, TenthsPercentText(entrantData.HorseWinWinningRate()));
  SetText(_quinWinningRateText, TenthsPercentText(entrantData.HorseQuinWinningRate()));
  SetText(_showWinningRateText, TenthsPercentText(entrantData.HorseShowWinningRate()));
}

void HorseInfoListSubscriber::Awake() {
  ASlideOverlay::Awake();
  const std::vector<HorseInfoSubscriber*> rows =
      GetGameObject().GetComponentsInChildren<HorseInfoSubscriber>(true);
  const IStadiumData& stadium = GameDataManager::Instance()->CurrentStadiumData();
  const int32_t count = stadium.EntrantListCount();
  // The third entrant fills rows[2] even if it runs in lane 5; the row is then labelled "No.5".
  // Rows beyond the last entrant are not touched.
  for (int32_t order = 0; order < count && static_cast<size_t>(order) < rows.size(); ++order) {
    const auto entrant = stadium.GetEntrantData(order);
    if (entrant == nullptr) continue;
    const auto horse = TableManager::Instance()->GetHorseData(entrant->HorseNumber());
    if (horse == nullptr) continue;  // a horse number beyond the table skips its row
    // The unsigned cast lets one comparison below cover both ends: a negative grade becomes a huge
    // index and, like one past the list, gives no picture.
    const auto grade = static_cast<size_t>(horse->Grade());
    rows[static_cast<size_t>(order)]->Refresh(
        entrant->LaneNumber(), *horse, *entrant,
        grade < _gradeTextures.size() ? _gradeTextures[grade] : nullptr);
  }
}
