#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

// A horse's grade; the value also indexes the grade pictures of the pages.
enum class HorseGrade : int32_t { S = 0, A = 1, B = 2, C = 3, D = 4 };

// The read-only views of the static tables' rows. Rows never change after loading.

class IHorseProperty {
 public:
  virtual ~IHorseProperty() = default;
  virtual int32_t Index() const = 0;
  virtual const std::string& HorseName() const = 0;
  virtual HorseGrade Grade() const = 0;
  virtual int32_t CON() const = 0;
  virtual int32_t STR() const = 0;
  virtual int32_t AGL() const = 0;
  virtual int32_t STA() const = 0;
  virtual const std::string& HorseKind() const = 0;
  virtual int32_t Weight() const = 0;
  virtual float Size() const = 0;
  virtual const std::string& HorseColor() const = 0;  // HTML colour text of the coat
  virtual int32_t StadiumID() const = 0;
};

class IJockeyProperty {
 public:
  virtual ~IJockeyProperty() = default;
  virtual int32_t Index() const = 0;
  virtual int32_t TNC() const = 0;
  virtual int32_t BLC() const = 0;
  virtual int32_t RFX() const = 0;
  virtual int32_t StadiumID() const = 0;
};

class IStadiumProperty {
 public:
  virtual ~IStadiumProperty() = default;
  virtual int32_t Index() const = 0;
  virtual int32_t NameIndex() const = 0;  // UI text row of the stadium's name
  virtual const std::string& SceneName() const = 0;
  virtual int32_t IntervalMin() const = 0;
  virtual int64_t MinBetCoin() const = 0;
  virtual int64_t Unit() const = 0;
  virtual int64_t MaxBetCoinAccount() const = 0;
  virtual int64_t MaxBetCoinTotal() const = 0;
  virtual float ChargeRatioStadium() const = 0;
  virtual float StartPosSpace() const = 0;
  virtual float HorseSpace() const = 0;
};

class IStadiumTrackProperty {
 public:
  virtual ~IStadiumTrackProperty() = default;
  virtual int32_t Index() const = 0;
  virtual const std::string& SceneName() const = 0;
  virtual int32_t Track() const = 0;  // race distance in metres
  virtual int32_t HorseNumber() const = 0;
  virtual int32_t Straight() const = 0;
  virtual int32_t Curve() const = 0;
};

class IShopProperty {
 public:
  virtual ~IShopProperty() = default;
  virtual int32_t Index() const = 0;  // product number; a cash product's store ID in decimal
  virtual const std::string& Name() const = 0;
  virtual const std::string& Currency() const = 0;
  virtual float PriceInCash() const = 0;  // above 0: bought through the store, gives dia
  virtual int32_t DiaAmount() const = 0;
  virtual int32_t PayingDiaAmount() const = 0;
  virtual int64_t CoinAmount() const = 0;
  virtual int32_t Mileage() const = 0;
};

class IColorProperty {
 public:
  virtual ~IColorProperty() = default;
  virtual glm::vec4 FabricColor() const = 0;  // r, g, b, a in 0..1
  virtual int32_t PatternIndex() const = 0;
};

class IRaceDistanceProperty {
 public:
  virtual ~IRaceDistanceProperty() = default;
  virtual std::vector<int32_t> Distances() const = 0;      // a copy
  virtual std::vector<int32_t> LastDistances() const = 0;  // a copy, ascending
};
