/*
 * Defines a registration function that leaves the registry it receives untouched.
 */
#include "ready/ReadyTypes.h"

#include "platform/engine/Reflection.h"

void RegisterReadyTypes(platform::TypeRegistry&) {}
