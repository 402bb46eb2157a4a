// The one translation unit that compiles the glTF library, with the configuration of Gltf.h.
#include <fstream>  // the library writes files in code that its file-system switch leaves in

#define TINYGLTF_IMPLEMENTATION
#include "platform/content/Gltf.h"
