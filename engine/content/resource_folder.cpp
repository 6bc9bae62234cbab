/*
 * Finds text files below a root directory and keeps assets registered by code under the same kind
 * of path. Each public path first goes through NormalizeResourcePath, so different spellings of a
 * path meet at one name and none climbs out with "..". File access then goes through Resolve,
 * which also needs the root to exist, while registered assets are looked up without touching the
 * disk.
 */
#include "engine/content/resource_folder.h"

#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsTextExtension(const fs::path& file) { return file.extension() == ".json" || file.extension() == ".txt"; }

bool IsRegularFile(const fs::path& file) {
  // The error_code form turns a missing or unreachable path into false instead of an exception.
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  // The mark would otherwise reach parsers as the first characters of the text.
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

bool IsUnder(std::string_view path, std::string_view folder) {
  if (folder.empty() || path == folder) return true;
  // The slash test keeps sibling names apart: "cars/red" is under "cars", but "cars2" is not. An
  // empty folder is the root and holds everything.
  return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

}  // namespace

// Drops empty and "." parts, so "a//./b/" becomes "a/b", and both "" and "." become the empty
// string, which stands for the root. A ".." part is rejected even where it would stay inside, as
// in "a/../b".
std::optional<std::string> NormalizeResourcePath(std::string_view path) {
  if (path.starts_with('/')) return std::nullopt;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return std::nullopt;
  std::string normal;
  std::size_t start = 0;
  // The bound includes the end, so an empty path or a trailing slash gives one last empty part,
  // which is skipped; start then moves past the end and the loop stops.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") {
      if (!normal.empty()) normal += '/';
      normal += part;
    }
    start = end + 1;
  }
  return normal;
}

ResourceFolder::ResourceFolder() : root_(DefaultRoot()) {}

ResourceFolder::ResourceFolder(fs::path root) : root_(std::move(root)) {}

ResourceFolder& ResourceFolder::Of(World& world) { return world.EnsureService<ResourceFolder>(); }

ResourceFolder& ResourceFolder::Current() { return Of(World::Current()); }

fs::path ResourceFolder::DefaultRoot() {
  std::error_code ec;
  // On Linux this link names the running program, so the assets are found beside it whatever the
  // working directory. Without it, the working directory is used.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path(ec) / "assets";
  return exe.parent_path() / "assets";
}

bool ResourceFolder::SetRoot(fs::path root) {
  root_ = std::move(root);
  // A new root gets its own error report; otherwise a missing folder is logged once, not on each
  // access.
  missing_root_reported_ = false;
  if (RootExists()) return true;
  ReportMissingRoot();
  return false;
}

bool ResourceFolder::RootExists() const {
  std::error_code ec;
  return fs::is_directory(root_, ec);
}

void ResourceFolder::ReportMissingRoot() const {
  if (missing_root_reported_) return;
  missing_root_reported_ = true;
  Log::Error("Resource folder not found: " + root_.string());
}

std::optional<fs::path> ResourceFolder::Resolve(std::string_view path) const {
  auto normal = NormalizeResourcePath(path);
  if (!normal) {
    Log::Error("Resource path rejected (it must stay inside the resource folder): " + std::string(path));
    return std::nullopt;
  }
  if (!RootExists()) {
    ReportMissingRoot();
    return std::nullopt;
  }
  // The result is not checked for existence; callers handle a missing file or folder themselves.
  return normal->empty() ? root_ : root_ / *normal;
}

std::optional<std::string> ResourceFolder::LoadText(std::string_view path) const {
  // The root is a folder, not a text, so it gives nothing and logs nothing.
  if (auto normal = NormalizeResourcePath(path); normal && normal->empty()) return std::nullopt;  // the root
  auto base = Resolve(path);
  if (!base) return std::nullopt;
  // The extension is appended, not swapped: "maps/one" tries "maps/one.json", then "maps/one.txt",
  // then the exact name, which is how a path with its extension written out is found. The first
  // regular file decides, even if reading it fails.
  for (const char* extension : {".json", ".txt", ""}) {
    fs::path file = *base;
    file += extension;
    if (IsRegularFile(file)) return ReadFile(file);
  }
  return std::nullopt;
}

std::vector<std::string> ResourceFolder::ListFiles(std::string_view folder) const {
  auto base = Resolve(folder);
  if (!base) return {};
  // The set sorts the names and merges files that differ only in extension, so "one.json" and
  // "one.txt" are listed once.
  std::set<std::string> found;
  std::error_code ec;
  fs::recursive_directory_iterator it(*base, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || !IsTextExtension(it->path())) continue;
    // Names are relative to the root and not to the listed folder, so they can be passed straight
    // to LoadText: listing "maps" gives "maps/one".
    fs::path relative = it->path().lexically_relative(root_);
    relative.replace_extension();
    found.insert(relative.generic_string());
  }
  return {found.begin(), found.end()};
}

void ResourceFolder::Register(std::string path, std::shared_ptr<Asset> asset) {
  auto normal = NormalizeResourcePath(path);
  // The empty path is refused too, since an asset needs a name below the root.
  if (!normal || normal->empty()) {
    Log::Error("Resource path rejected (it must stay inside the resource folder): " + path);
    return;
  }
  // Registering the same normalized path again replaces the earlier asset.
  registered_[*normal] = std::move(asset);
}

std::shared_ptr<Asset> ResourceFolder::FindRegistered(std::string_view path) const {
  auto normal = NormalizeResourcePath(path);
  if (!normal) return nullptr;
  auto it = registered_.find(*normal);
  return it == registered_.end() ? nullptr : it->second;
}

std::vector<std::pair<std::string, std::shared_ptr<Asset>>> ResourceFolder::RegisteredUnder(
    std::string_view folder) const {
  std::vector<std::pair<std::string, std::shared_ptr<Asset>>> found;
  auto normal = NormalizeResourcePath(folder);
  if (!normal) {
    Log::Error("Resource path rejected (it must stay inside the resource folder): " + std::string(folder));
    return found;
  }
  for (const auto& [path, asset] : registered_)
    if (asset && IsUnder(path, *normal)) found.emplace_back(path, asset);
  return found;
}

std::shared_ptr<TextAsset> ResourceFolder::LoadTextAsset(std::string_view path) const {
  auto text = LoadText(path);
  if (!text) return nullptr;
  // The name comes from the requested path, not from the file found. Only .json and .txt are cut
  // off: "maps/one.json" gives "one", while "maps/one.v2" keeps "one.v2".
  std::string name = fs::path(NormalizeResourcePath(path).value_or("")).filename().string();
  if (std::string_view(name).ends_with(".json") || std::string_view(name).ends_with(".txt"))
    name = fs::path(name).stem().string();
  return std::make_shared<TextAsset>(std::move(name), std::move(*text));
}

}  // namespace engine
