/*
 * Writes three small bundles for the loading tests, mixing real content files with short scenes
 * and templates written inline. A test can call it again to restore bundles it has lost.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/TextFiles.h"
#include "tests/core/tables/BundleFixture.h"

// A "gamescene" with the Loading scene as content ships it and two small target scenes, and a
// "lobbyui" with a template and a picture.
inline void WriteGameBundles(const BundleFolder& bundles) {
  const std::string content = GALLOP_CONTENT_DIR;
  // The result is dereferenced unchecked, so the content folder must hold each file named below.
  auto file = [&](const std::string& path) { return *platform::ReadTextFile(content + "/" + path); };
  auto scene = [](const std::string& name) {
    // For "Lobby" this gives a scene with one object, "LobbyRoot".
    return "{\"scene\": \"" + name + "\", \"objects\": [{\"name\": \"" + name + "Root\"}]}";
  };
  // The trailing true marks the scene entries. "Broken" is valid JSON with an object that has an
  // unknown key, so it is found but does not load.
  bundles.Write(
      "gamescene",
      {{platform::AssetKind::Texture, "LoadingPicture_01", file("gamescene/LoadingPicture_01.png")},
       {platform::AssetKind::Texture, "LoadingPicture_02", file("gamescene/LoadingPicture_02.png")},
       {platform::AssetKind::Data, "Loading", file("gamescene/Loading.scene.json"), true},
       {platform::AssetKind::Data, "Lobby", scene("Lobby"), true},
       {platform::AssetKind::Data, "Ready", scene("Ready"), true},
       {platform::AssetKind::Data, "Broken", "{\"scene\": \"Broken\", \"objects\": [{\"nope\": 1}]}", true}});
  // The error box and the look kit's pictures it names.
  std::vector<BundleFolder::Entry> common = {
      {platform::AssetKind::Template, "ErrorMsgBox", file("commonui/ErrorMsgBox.template.json")}};
  // Each picture is stored under its file name without the extension, and files other than .png
  // are skipped.
  for (const auto& picture : std::filesystem::directory_iterator(content + "/commonui/look")) {
    if (picture.path().extension() == ".png")
      common.push_back({platform::AssetKind::Texture, picture.path().stem().string(),
                        file("commonui/look/" + picture.path().filename().string())});
  }
  bundles.Write("commonui", common);
  bundles.Write("lobbyui",
                {{platform::AssetKind::Template, "Page", R"({"name": "Page", "position": [1, 2, 3]})"},
                 {platform::AssetKind::Texture, "Icon", file("gamescene/LoadingPicture_02.png")}});
}
