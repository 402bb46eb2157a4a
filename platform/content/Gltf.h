#pragma once

// The glTF library as this project builds it: no file system (a model never reaches beyond its own
// bytes), no picture decoding, nlohmann's JSON. Every file that uses the library includes this header so
// that all of them see the same configuration.
#define TINYGLTF_NO_FS
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
