#pragma once
// Templates (prefabs): named factories that build an object tree under a root.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

// Anything the resource folder or the content catalogue hands out.
class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& assetName() const { return asset_name_; }
  void SetAssetName(std::string name) { asset_name_ = std::move(name); }

 private:
  std::string asset_name_;
};

class Template final : public Asset {
 public:
  using Builder = std::function<void(GameObject& root)>;
  Template(std::string name, Builder build) : build_(std::move(build)) { SetAssetName(std::move(name)); }
  // Fills a fresh root object; components added here wake once the whole tree exists.
  void Build(GameObject& root) const {
    if (build_) build_(root);
  }

 private:
  Builder build_;
};

}  // namespace engine
