/*
 * Tells the record registry how table content maps to C++ objects. Row classes are registered with
 * their fields, then the asset classes that hold those rows; TableManager later loads these asset
 * types from the table bundle. The texts are the type and field names used in content, and the
 * member pointers say where each value goes.
 */
#include "core/tables/PropertyAssets.h"

// A text here is tied to the content, not to the C++ name: renaming a member needs only its
// pointer changed, while changing a text also means changing the content that uses it.
void RegisterTableRecords(platform::RecordRegistry& records) {
  // The grade is written in content as its number, so B is 2, unlike the text cells, which use the
  // letter. horseColor is registered as plain text, so a bad colour is not noticed here but in
  // CheckRows when TableManager loads the list.
  records.Register<HorseProperty>("HorseProperty")
      .Field("index", &HorseProperty::index)
      .Field("horseName", &HorseProperty::horseName)
      .Field("grade", &HorseProperty::grade)
      .Field("con", &HorseProperty::con)
      .Field("str", &HorseProperty::str)
      .Field("agl", &HorseProperty::agl)
      .Field("sta", &HorseProperty::sta)
      .Field("horseKind", &HorseProperty::horseKind)
      .Field("weight", &HorseProperty::weight)
      .Field("size", &HorseProperty::size)
      .Field("horseColor", &HorseProperty::horseColor)
      .Field("stadiumID", &HorseProperty::stadiumID);
  // The texts match the members exactly, including the capital letters of stadiumID.
  records.Register<JockeyProperty>("JockeyProperty")
      .Field("index", &JockeyProperty::index)
      .Field("tnc", &JockeyProperty::tnc)
      .Field("blc", &JockeyProperty::blc)
      .Field("rfx", &JockeyProperty::rfx)
      .Field("stadiumID", &JockeyProperty::stadiumID);
  // The member pointer carries the field's type, so the coin fields are registered as 64-bit and
  // the ratio and spacing fields as float without naming a type here.
  records.Register<StadiumProperty>("StadiumProperty")
      .Field("index", &StadiumProperty::index)
      .Field("nameIndex", &StadiumProperty::nameIndex)
      .Field("sceneName", &StadiumProperty::sceneName)
      .Field("intervalMin", &StadiumProperty::intervalMin)
      .Field("minBetCoin", &StadiumProperty::minBetCoin)
      .Field("unit", &StadiumProperty::unit)
      .Field("maxBetCoinAccount", &StadiumProperty::maxBetCoinAccount)
      .Field("maxBetCoinTotal", &StadiumProperty::maxBetCoinTotal)
      .Field("chargeRatioStadium", &StadiumProperty::chargeRatioStadium)
      .Field("startPosSpace", &StadiumProperty::startPosSpace)
      .Field("horseSpace", &StadiumProperty::horseSpace);
  records.Register<StadiumTrackProperty>("StadiumTrackProperty")
      .Field("index", &StadiumTrackProperty::index)
      .Field("sceneName", &StadiumTrackProperty::sceneName)
      .Field("track", &StadiumTrackProperty::track)
      .Field("horseNumber", &StadiumTrackProperty::horseNumber)
      .Field("straight", &StadiumTrackProperty::straight)
      .Field("curve", &StadiumTrackProperty::curve);
  // The class's own Name() getter plays no part here; the field is registered through the member
  // name.
  records.Register<ShopProperty>("ShopProperty")
      .Field("index", &ShopProperty::index)
      .Field("name", &ShopProperty::name)
      .Field("currency", &ShopProperty::currency)
      .Field("priceInCash", &ShopProperty::priceInCash)
      .Field("diaAmount", &ShopProperty::diaAmount)
      .Field("payingDiaAmount", &ShopProperty::payingDiaAmount)
      .Field("coinAmount", &ShopProperty::coinAmount)
      .Field("mileage", &ShopProperty::mileage);
  // fabricColor is registered as a platform::Color, so content is not limited to the HTML colour
  // text that the cell constructor reads.
  records.Register<ColorProperty>("ColorProperty")
      .Field("fabricColor", &ColorProperty::fabricColor)
      .Field("patternIndex", &ColorProperty::patternIndex);
  // Both fields are lists of integers. The label cell and the empty cells of the text form have no
  // counterpart here.
  records.Register<RaceDistanceProperty>("RaceDistanceProperty")
      .Field("distanceList", &RaceDistanceProperty::distanceList)
      .Field("lastDistanceList", &RaceDistanceProperty::lastDistanceList);

  // The type name ends in Asset, but the asset that TableManager asks for is named after the row
  // class: "HorseProperty" has the type "HorsePropertyAsset". The same holds for the asset classes
  // below.
  records.Register<HorsePropertyAsset>("HorsePropertyAsset")
      .Field("HorsePropertyList", &HorsePropertyAsset::HorsePropertyList);
  records.Register<JockeyPropertyAsset>("JockeyPropertyAsset")
      .Field("JockeyPropertyList", &JockeyPropertyAsset::JockeyPropertyList);
  records.Register<StadiumPropertyAsset>("StadiumPropertyAsset")
      .Field("StadiumPropertyList", &StadiumPropertyAsset::StadiumPropertyList);
  records.Register<StadiumTrackPropertyAsset>("StadiumTrackPropertyAsset")
      .Field("StadiumTrackPropertyList", &StadiumTrackPropertyAsset::StadiumTrackPropertyList);
  records.Register<ShopPropertyAsset>("ShopPropertyAsset")
      .Field("ShopPropertyList", &ShopPropertyAsset::ShopPropertyList);
  records.Register<ColorPropertyAsset>("ColorPropertyAsset")
      .Field("ColorPropertyList", &ColorPropertyAsset::ColorPropertyList);
  // Holds one nested record instead of a list, and its field name starts with a small letter,
  // unlike the list fields above.
  records.Register<RaceDistancePropertyAsset>("RaceDistancePropertyAsset")
      .Field("raceDistanceProperty", &RaceDistancePropertyAsset::raceDistanceProperty);
}
