#include "race/RaceTypes.h"

#include "platform/engine/Reflection.h"

void RegisterRaceTypes(platform::TypeRegistry&) {}
