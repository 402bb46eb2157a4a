/*
 * Turns the JSON text of a service reply into a typed record, or into nothing when the flows could
 * not act on it. Each reader parses the text to an object, insists on error_code, copies the other
 * keys leniently, and last checks that a success carries its hash or account id. Register and
 * login share one template because their replies have the same fields.
 */
#include "online/signin/VelkoRecords.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

std::optional<Json> ParseObject(std::string_view text) {
  Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) return std::nullopt;  // also what a parse error gives (discarded)
  return json;
}

void Read(const Json& json, const char* key, std::string& field) {
  auto found = json.find(key);
  if (found != json.end() && found->is_string()) field = found->get<std::string>();
}

// False leaves the field as it was. Callers that need the value test the result; the others ignore
// it and keep the default 0.
bool ReadInt(const Json& json, const char* key, int32_t& field) {
  auto found = json.find(key);
  if (found == json.end() || !found->is_number_integer()) return false;
  const int64_t value = found->get<int64_t>();
  // Tested apart because get<int64_t> wraps for the largest unsigned values: 18446744073709551615
  // would read as -1, pass the range check below and count as a success.
  if (found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return false;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return false;
  field = static_cast<int32_t>(value);
  return true;
}

bool Succeeded(int32_t errorCode) {
  return errorCode <= 0;
}

// The shape shared by the register and login replies.
template <typename Reply>
std::optional<Reply> ReadHashReply(std::string_view text) {
  std::optional<Json> json = ParseObject(text);
  if (!json) return std::nullopt;
  Reply reply;
  if (!ReadInt(*json, "error_code", reply.error_code)) return std::nullopt;
  Read(*json, "status", reply.status);
  Read(*json, "message", reply.message);
  Read(*json, "user_hash", reply.user_hash);
  // A failure may lack the hash: error_code 5 without one is still returned, so the caller gets
  // the code, while error_code 0 without one is not.
  if (Succeeded(reply.error_code) && reply.user_hash.empty()) return std::nullopt;
  return reply;
}

}  // namespace

std::optional<VelkoRegister> ReadVelkoRegister(std::string_view text) {
  return ReadHashReply<VelkoRegister>(text);
}

std::optional<VelkoLogin> ReadVelkoLogin(std::string_view text) {
  return ReadHashReply<VelkoLogin>(text);
}

std::optional<VelkoUserInfo> ReadVelkoUserInfo(std::string_view text) {
  std::optional<Json> json = ParseObject(text);
  if (!json) return std::nullopt;
  VelkoUserInfo reply;
  if (!ReadInt(*json, "error_code", reply.error_code)) return std::nullopt;
  Read(*json, "status", reply.status);
  auto data = json->find("data");
  // Missing data is no error by itself, since a refusal can do without it; the id check at the end
  // rejects it for a success.
  const bool hasData = data != json->end() && data->is_object();
  if (hasData) {
    VelkoUserData& user = reply.data;
    auto id = data->find("id");
    // The parser stores non-negative integers as unsigned, so a negative, fractional or quoted id
    // leaves 0.
    if (id != data->end() && id->is_number_unsigned()) user.id = id->get<uint64_t>();
    Read(*data, "name", user.name);
    Read(*data, "username", user.username);
    ReadInt(*data, "gender", user.gender);
    ReadInt(*data, "identification", user.identification);
    ReadInt(*data, "address", user.address);
    Read(*data, "money", user.money);
    Read(*data, "phone", user.phone);
    Read(*data, "email", user.email);
    ReadInt(*data, "platformVip", user.platformVip);
    Read(*data, "ip", user.ip);
  }
  // A success must name the account: an id of 0 is what a missing one reads as.
  if (Succeeded(reply.error_code) && reply.data.id == 0) return std::nullopt;
  return reply;
}
