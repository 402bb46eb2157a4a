#pragma once

#include <string>
#include <utility>

// A completed store purchase waiting to be handed to the game server.
struct GooglePayment {
  GooglePayment(std::string productID, std::string token)
      : productID_(std::move(productID)), token_(std::move(token)) {}

  std::string productID_;  // the store product ID
  std::string token_;      // the store's purchase token
};
