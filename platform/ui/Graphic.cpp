/*
 * Looks up a graphic's rectangle through its object and describes Graphic, Image and RawImage to
 * the type registry. The two picture types name Graphic as their base, so each lists just the
 * field or fields it adds.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

RectTransform& Graphic::GetRectTransform() const {
  return RectTransform::Of(GetGameObject());
}

// Calls Of for its effect alone, since the returned rectangle is dropped.
void Graphic::Awake() {
  RectTransform::Of(GetGameObject());
}

void Graphic::Register(TypeRegistry& registry) {
  registry.Register<Graphic>("Graphic")
      .Field("color", &Graphic::color_)
      .Field("raycastTarget", &Graphic::raycastTarget_)
      .Method("SetEnabled", &Component::SetEnabled);
}

void Image::Register(TypeRegistry& registry) {
  registry.Register<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite_)
      .Field("border", &Image::border_);
}

void RawImage::Register(TypeRegistry& registry) {
  registry.Register<RawImage>("RawImage").Base<Graphic>().Field("texture", &RawImage::texture_);
}

}  // namespace platform::ui
