#pragma once
// The resource folder: text files under the `assets/` root, and assets that code
// registers by path (templates written as code, e.g. "Prefab/Toast").
//
// Paths are relative, '/'-separated and case-sensitive: "Data/LevelData/Level3".
// A path that is absolute or has a ".." part is rejected (logged, nothing loaded),
// so nothing outside the root can be read. Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/text_asset.h"
#include "engine/core/template.h"

namespace engine {

class World;

class ResourceFolder {
 public:
  // Root: DefaultRoot().
  ResourceFolder();
  explicit ResourceFolder(std::filesystem::path root);

  // The world's resource folder (a world service, made on first use).
  static ResourceFolder& Of(World& world);
  static ResourceFolder& Current();  // of World::Current()

  // --- Root
  // "assets" beside the running executable.
  static std::filesystem::path DefaultRoot();
  // Logs an error and returns false when the folder does not exist (the root is set anyway).
  bool SetRoot(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  bool RootExists() const;

  // --- Files
  // The text of "<root>/<path>.json", else "<root>/<path>.txt", else "<root>/<path>"
  // (a leading UTF-8 byte order mark is dropped). Empty when there is no such file.
  std::optional<std::string> LoadText(std::string_view path) const;
  // Paths (loadable by LoadText, extension dropped) of the .json and .txt files under a
  // folder and its subfolders, sorted. "" lists the whole root.
  std::vector<std::string> ListFiles(std::string_view folder) const;

  // --- Assets by path
  // Replaces an asset registered under the same path. A rejected path registers nothing.
  void Register(std::string path, std::shared_ptr<Asset> asset);
  // The asset registered under the path when it is a T; for TextAsset (or Asset) a file
  // read by LoadText otherwise. Null when there is none.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) const;
  // Every T registered under the folder (the folder's own path included), with, for
  // TextAsset, the files of ListFiles(folder); sorted by path. A registered asset hides
  // a file of the same path.
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) const;

 private:
  std::shared_ptr<Asset> FindRegistered(std::string_view path) const;
  std::vector<std::pair<std::string, std::shared_ptr<Asset>>> RegisteredUnder(std::string_view folder) const;
  std::shared_ptr<TextAsset> LoadTextAsset(std::string_view path) const;
  // "<root>/<path>" when the path is safe, logged and empty otherwise.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;
  void ReportMissingRoot() const;

  std::filesystem::path root_;
  mutable bool missing_root_reported_ = false;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> registered_;
};

// The path in its one written form ("a//./b/" is "a/b"), or empty when it is absolute,
// has a ".." part, a backslash or a NUL byte. "" (the root itself) is a valid folder path.
std::optional<std::string> NormalizeResourcePath(std::string_view path);

// --- Template definitions

template <class T>
std::shared_ptr<T> ResourceFolder::Load(std::string_view path) const {
  if (auto typed = std::dynamic_pointer_cast<T>(FindRegistered(path))) return typed;
  if constexpr (std::is_base_of_v<T, TextAsset>) {
    return LoadTextAsset(path);
  } else {
    return nullptr;
  }
}

template <class T>
std::vector<std::shared_ptr<T>> ResourceFolder::LoadAll(std::string_view folder) const {
  std::map<std::string, std::shared_ptr<T>> by_path;
  for (auto& [path, asset] : RegisteredUnder(folder))
    if (auto typed = std::dynamic_pointer_cast<T>(asset)) by_path.emplace(path, std::move(typed));
  if constexpr (std::is_base_of_v<T, TextAsset>) {
    if (NormalizeResourcePath(folder))  // a rejected folder is logged once, above
      for (auto& path : ListFiles(folder))
        if (!by_path.contains(path))
          if (auto text = LoadTextAsset(path)) by_path.emplace(path, std::move(text));
  }
  std::vector<std::shared_ptr<T>> found;
  for (auto& entry : by_path) found.push_back(std::move(entry.second));
  return found;
}

}  // namespace engine
