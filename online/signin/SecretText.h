#pragma once

#include <string>

// Overwrites a text that held a password, its digest or a URL carrying them, then empties it, so the
// secret does not linger in freed memory.
inline void WipeText(std::string& text) {
  volatile char* bytes = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = '\0';
  text.clear();
}
