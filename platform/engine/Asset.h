#pragma once

#include <string>
#include <utility>

namespace platform {

// Base of everything loaded rather than built in a scene: textures, fonts, audio clips, meshes, data
// assets. Components hold assets as std::shared_ptr<T> (T derived from Asset), which is also how the
// reflection registry wires them, so an asset lives as long as anything uses it.
class Asset {
 public:
  explicit Asset(std::string name) : name_(std::move(name)) {}
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace platform
