#pragma once

#include <cctype>
#include <string>
#include <string_view>

// The bundle "map/{scene}" that holds a scene's race content: the name in lower case.
inline std::string MapBundle(std::string_view sceneName) {
  std::string bundle = "map/";
  for (char c : sceneName) bundle += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return bundle;
}
