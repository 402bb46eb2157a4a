/*
 * Passes changes of the player's data on to the screens registered for them; the calls carry no
 * values, so the fields must be written before a refresh is called.
 */
#include "core/data/UserData.h"

UserData::UserData() : RechargingTime_(platform::DateTime::Now()) {}

void UserData::RefreshMoney() const {
  _topbarSub.Call(&ITopbarSubscriber::RefreshMoeny);
  _paddockTopbarSub.Call(&IReadyTopbarSubscriber::RefreshMoney);
}

void UserData::RefreshMileage() const {
  _shopPageSub.Call(&IShopPageSubscriber::RefreshMileage);
}

void UserData::RefreshRecharge() const {
  _rechargingSub.Call(&IRechargingSubscriber::RefreshRecharge);
  _topbarSub.Call(&ITopbarSubscriber::RefreshRechargingNotice);
}

void UserData::RefreshPortrait() const {
  _topbarSub.Call(&ITopbarSubscriber::RefreshPortrait);
}
