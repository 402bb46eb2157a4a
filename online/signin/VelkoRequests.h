#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "online/signin/VelkoSettings.h"

// The web account service's calls as URLs. Signed calls carry a token: the MD5 of the call's values
// written one after another, then the shared key. Values are percent-encoded in the query; the token
// is computed over them as they are. Passwords travel only as their MD5.

// 32 lower-case hexadecimal digits of the MD5 of the text's UTF-8 bytes.
std::string VelkoMD5(std::string_view input);

// Milliseconds since 0001-01-01 00:00 local time, in decimal: each call takes it once.
std::string VelkoTimestamp();

// Every byte but A-Z a-z 0-9 - . _ ~ as %XX.
std::string PercentEncode(std::string_view value);

// The register form's own check, first failing rule first: the user name shorter than 4 characters
// (10), longer than 15 (11), not made of the letters a-z and A-Z only (12); the confirmation not equal
// to the password (22). 0 when the form passes.
int32_t CheckRegisterForm(std::string_view id, std::string_view password, std::string_view confirm);

std::string RegisterUrl(const VelkoSettings& settings, std::string_view id, std::string_view passwordMd5,
                        std::string_view confirmMd5, std::string_view timestamp);
std::string LoginUrl(const VelkoSettings& settings, std::string_view id, std::string_view passwordMd5,
                     std::string_view timestamp);
std::string FacebookLoginUrl(const VelkoSettings& settings, std::string_view accessToken,
                             std::string_view timestamp);
std::string UserInfoUrl(const VelkoSettings& settings, std::string_view userHash, std::string_view timestamp);
std::string PlayNowUrl(const VelkoSettings& settings, std::string_view deviceId);
