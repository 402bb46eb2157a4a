#pragma once

#include <string>
#include <vector>

#include "tools/protogen/MessageTable.h"

namespace protogen {

struct GeneratedFile {
  std::string name;  // e.g. "C2SProxy.h"
  std::string text;
};

// The Common, Proxy and Stub of one direction: C2SCommon.h, C2SProxy.h/.cpp, C2SStub.h/.cpp.
// includeDir is the folder the files are included from ("online/protocol").
std::vector<GeneratedFile> EmitDirection(const Direction& direction, const std::string& includeDir);

}  // namespace protogen
