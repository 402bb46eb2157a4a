/*
 * Stateless helpers that show an amount, dim a button, play an effect and keep a vector of ticked
 * entry numbers, which the caller owns and passes in.
 */
#include "lobby/LobbyLists.h"

#include <algorithm>

#include "core/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/text/NumberFormat.h"

void ShowAmount(const platform::Weak<platform::ui::Image>& image,
                const platform::Weak<platform::ui::Text>& text, const int64_t* amount) {
  // The mark's whole object, so a caption drawn on it goes with it.
  if (platform::ui::Image* mark = image.Get()) mark->GetGameObject().SetActive(amount != nullptr);
  // Null, not zero, means no amount: a pointer to 0 shows the mark and a label reading 0.
  if (platform::ui::Text* label = text.Get()) {
    label->SetText(amount != nullptr ? platform::FormatN0(*amount) : std::string());
    label->SetEnabled(amount != nullptr);
  }
}

void SetUsable(const platform::Weak<platform::ui::Button>& button, bool usable) {
  platform::ui::Button* target = button.Get();
  if (target == nullptr) return;
  target->SetInteractable(usable);
  // An unusable button is drawn at 40 % opacity, its label too.
  for (platform::ui::Graphic* graphic :
       target->GetGameObject().GetComponentsInChildren<platform::ui::Graphic>(true)) {
    platform::Color colour = graphic->GetColor();
    // The alpha is set outright, not scaled, so repeated calls leave it at 0.4 and do not fade the
    // graphic further; the tint stays.
    colour.a = usable ? 1.0f : 0.4f;
    graphic->SetColor(colour);
  }
}

void PlayLobbyEffect(EffectEnum effect) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(effect);
}

bool TickNumber(std::vector<int64_t>& ticked, int64_t number) {
  if (std::find(ticked.begin(), ticked.end(), number) != ticked.end()) return false;
  // Added only when not found, so UntickNumber need erase just one match.
  ticked.push_back(number);
  return true;
}

bool UntickNumber(std::vector<int64_t>& ticked, int64_t number) {
  const auto found = std::find(ticked.begin(), ticked.end(), number);
  if (found == ticked.end()) return false;
  ticked.erase(found);
  return true;
}
