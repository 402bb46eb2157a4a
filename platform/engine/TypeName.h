#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The readable C++ name of a type ("platform::Transform"), for messages.
std::string DemangledName(const std::type_info& type);

}  // namespace platform
