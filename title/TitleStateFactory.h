#pragma once

#include <memory>
#include <string_view>

#include "title/ATitleState.h"

// A new state object of the class with that name; null for a name that is not a title state.
std::unique_ptr<ATitleState> CreateTitleState(std::string_view className);
