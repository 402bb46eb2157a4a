/*
 * Tells the record registry which JSON key fills which member of the text row and of the six table
 * assets. The content layer builds the assets from these names, so a name changed here must change
 * in the content as well.
 */
#include "core/tables/LocalizationAssets.h"

void RegisterLocalizationRecords(platform::RecordRegistry& records) {
  records.Register<LocalizationData>("LocalizationData")
      .Field("index", &LocalizationData::index)
      .Field("languages", &LocalizationData::languages);
  // AssetFromText also writes this class name as the "type" when it is given a bare fields object.
  records.Register<ErrorLocalizationAsset>("ErrorLocalizationAsset")
      .Field("ErrorLocalizationList", &ErrorLocalizationAsset::ErrorLocalizationList);
  records.Register<MessageLocalizationAsset>("MessageLocalizationAsset")
      .Field("MessageLocalizationList", &MessageLocalizationAsset::MessageLocalizationList);
  records.Register<UITextLocalizationAsset>("UITextLocalizationAsset")
      .Field("UITextLocalizationList", &UITextLocalizationAsset::UITextLocalizationList);
  records.Register<GuideLocalizationAsset>("GuideLocalizationAsset")
      .Field("GuideLocalizationList", &GuideLocalizationAsset::GuideLocalizationList);
  records.Register<VelkoErrorLocalizationAsset>("VelkoErrorLocalizationAsset")
      .Field("VelkoErrorLocalizationList", &VelkoErrorLocalizationAsset::VelkoErrorLocalizationList);
  records.Register<TitleLocalizationAsset>("TitleLocalizationAsset")
      .Field("TitleLocalizationList", &TitleLocalizationAsset::TitleLocalizationList);
}
