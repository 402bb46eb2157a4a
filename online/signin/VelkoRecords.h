#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The web account service's JSON replies, fields by their JSON keys. Reading is strict about what the
// flows rely on: a reply that is not a JSON object, lacks an integer error_code, or reports success
// (error_code 0 or below) without its user_hash or account id, is no reply at all. Keys that are
// missing or of another type otherwise leave their field at 0 or empty.

struct VelkoRegister {
  std::string status;
  int32_t error_code = 0;
  std::string message;
  std::string user_hash;
};

// The reply of the login, the Facebook login and play-now.
struct VelkoLogin {
  std::string status;
  int32_t error_code = 0;
  std::string message;
  std::string user_hash;
};
using VelkoFacebookLogin = VelkoLogin;

struct VelkoPlayNow {
  std::string status;
  std::string message;
  std::string user_hash;
};

struct VelkoUserData {
  uint64_t id = 0;
  std::string name;
  std::string username;
  int32_t gender = 0;
  int32_t identification = 0;
  int32_t address = 0;
  std::string money;
  std::string phone;
  std::string email;
  int32_t platformVip = 0;
  std::string ip;
};

struct VelkoUserInfo {
  std::string status;
  int32_t error_code = 0;
  VelkoUserData data;
};

std::optional<VelkoRegister> ReadVelkoRegister(std::string_view text);
std::optional<VelkoLogin> ReadVelkoLogin(std::string_view text);
std::optional<VelkoUserInfo> ReadVelkoUserInfo(std::string_view text);
