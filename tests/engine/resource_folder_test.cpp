// The resource folder: text files under a root, safe paths, and assets registered by path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using ::testing::ElementsAre;

// A fresh folder with an "assets" root inside and a secret file beside the root.
class ResourceFolderTest : public ::testing::Test {
 protected:
  // The tree is laid out to make wrong lookups visible: the same name with two extensions, a
  // number that sorts differently as text, a file type that isn't text, and a file just outside
  // the root.
  ResourceFolderTest() {
    // The log is shared by the whole process and several tests check its exact contents, so each
    // starts with an empty one. The destructor turns the echo back on.
    Log::SetEcho(false);
    Log::Clear();
    std::random_device seed;
    // create_directory returns false when the folder already exists, so the loop draws new numbers
    // until this test has made one that is its own, even with several runs side by side.
    do {
      base_ = fs::temp_directory_path() /
              ("ringroad-assets-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
    } while (!fs::create_directory(base_));
    root_ = base_ / "assets";
    fs::create_directory(root_);
    Write(base_ / "secret.json", "outside");
    Write(root_ / "Data/LevelData/Level3.json", R"({"Name":"Level3"})");
    Write(root_ / "Data/LevelData/Level10.json", "ten");
    Write(root_ / "Data/LevelData/Sub/Deep.txt", "deep");
    Write(root_ / "Data/Notes.txt", "notes");
    Write(root_ / "Data/Both.json", "json wins");
    Write(root_ / "Data/Both.txt", "txt loses");
    Write(root_ / "Data/table.csv", "a,b");
    Write(root_ / "Data/Bom.json", "\xEF\xBB\xBF{}");
    folder_.SetRoot(root_);
  }
  ~ResourceFolderTest() override {
    // The overload with an error code doesn't throw on a failed removal; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(base_, ec);
    Log::SetEcho(true);
  }
  static void Write(const fs::path& file, const std::string& text) {
    // Makes missing parent folders, so callers can name nested files directly. Binary mode keeps
    // the bytes exactly as given.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  static std::shared_ptr<Template> MakeTemplate(std::string name) {
    // The builder does nothing, since these tests only compare an asset's name and identity.
    return std::make_shared<Template>(std::move(name), [](GameObject&) {});
  }

  fs::path base_, root_;
  ResourceFolder folder_{fs::path("/nonexistent")};
};

struct TextCase {
  const char* path;
  // Empty means that nothing is found, which is different from a file with empty text.
  std::optional<std::string> text;
};

TEST_F(ResourceFolderTest, LoadTextFindsJsonThenTxtThenTheExactName) {
  // The rows cover the order of the search: Data/Both exists with both extensions and gives the
  // .json, Data/Notes falls through to .txt, and a path with its extension written out matches by
  // its exact name. Doubled slashes and "." parts are ignored.
  const TextCase cases[] = {
      {"Data/LevelData/Level3", R"({"Name":"Level3"})"},
      {"Data/LevelData/Level3.json", R"({"Name":"Level3"})"},
      {"Data//LevelData/./Level3", R"({"Name":"Level3"})"},
      {"Data/Notes", "notes"},
      {"Data/Both", "json wins"},
      {"Data/table.csv", "a,b"},
      {"Data/Bom", "{}"},  // a byte order mark is dropped
      {"Data/Missing", std::nullopt},
      {"data/notes", std::nullopt},  // case-sensitive
      {"Data/LevelData", std::nullopt},  // a folder is no file
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(folder_.LoadText(c.path), c.text);
  }
  EXPECT_TRUE(Log::Entries().empty());  // a missing file is not an error of the folder
}

TEST_F(ResourceFolderTest, PathsThatLeaveTheRootAreRejectedAndLogged) {
  // Points at the file outside the root, without its extension, so a lookup that did follow the
  // path would find secret.json and the test would fail.
  const std::string absolute = (base_ / "secret").string();
  // A ".." part is enough for rejection, even in the last path, which would end up inside the root
  // again. Backslashes are treated as separators too.
  const std::string cases[] = {"../secret", "Data/../../secret", "Data/..", "..", absolute, "Data\\..\\..\\secret",
                               "Data/../Data/Notes"};
  for (const auto& path : cases) {
    SCOPED_TRACE(path);
    // Emptied for each path, so the first entry is known to come from this one.
    Log::Clear();
    EXPECT_EQ(folder_.LoadText(path), std::nullopt);
    EXPECT_FALSE(folder_.Load<TextAsset>(path));
    EXPECT_TRUE(folder_.ListFiles(path).empty());
    ASSERT_TRUE(Log::ContainsSubstring("Resource path rejected"));
    EXPECT_EQ(Log::Entries()[0].level, LogLevel::Error);
  }
  // Registering follows the same rule as loading, and a refused asset isn't kept: the search over
  // everything below finds none.
  folder_.Register("../Prefab/Escape", MakeTemplate("Escape"));
  EXPECT_TRUE(Log::Contains("Resource path rejected (it must stay inside the resource folder): ../Prefab/Escape"));
  EXPECT_TRUE(folder_.LoadAll<Template>("").empty());
}

TEST_F(ResourceFolderTest, MissingRootIsReportedOnce) {
  Log::Clear();
  const fs::path missing = base_ / "no-such-assets";
  // The missing folder does become the root even though the call returns false, so the lookups
  // that follow find nothing. They also add no entries, which leaves exactly one in the log.
  EXPECT_FALSE(folder_.SetRoot(missing));
  EXPECT_FALSE(folder_.RootExists());
  EXPECT_EQ(folder_.LoadText("Data/Notes"), std::nullopt);
  EXPECT_TRUE(folder_.ListFiles("Data").empty());
  ASSERT_EQ(Log::Entries().size(), 1u);
  EXPECT_EQ(Log::Entries()[0].level, LogLevel::Error);
  EXPECT_EQ(Log::Entries()[0].text, "Resource folder not found: " + missing.string());

  EXPECT_TRUE(folder_.SetRoot(root_));
  EXPECT_EQ(folder_.LoadText("Data/Notes"), "notes");
}

TEST_F(ResourceFolderTest, LoadGivesRegisteredAssetsByTypeAndTextFiles) {
  auto toast = MakeTemplate("Toast");
  folder_.Register("Prefab/Toast", toast);
  EXPECT_EQ(folder_.Load<Template>("Prefab/Toast"), toast);
  // Paths are normalised before the lookup, so the extra slashes lead to the same key.
  EXPECT_EQ(folder_.Load<Template>("Prefab//Toast/"), toast);
  // The type asked for acts as a filter: a base class finds the asset, while an unrelated type
  // gives an empty pointer instead of a wrong cast.
  EXPECT_EQ(folder_.Load<Asset>("Prefab/Toast"), toast);
  EXPECT_FALSE(folder_.Load<TextAsset>("Prefab/Toast"));  // no such file, and not a text
  EXPECT_FALSE(folder_.Load<Template>("Prefab/Missing"));
  EXPECT_FALSE(folder_.Load<Template>("Data/Notes"));  // files are text only

  auto level = folder_.Load<TextAsset>("Data/LevelData/Level3");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->assetName(), "Level3");
  EXPECT_EQ(level->text(), R"({"Name":"Level3"})");
  // The name is the last part of the path without its extension, however the path was written.
  EXPECT_EQ(folder_.Load<TextAsset>("Data/LevelData/Level3.json")->assetName(), "Level3");

  // A registered text hides the file of the same path.
  auto replaced = std::make_shared<TextAsset>("Notes", "registered");
  folder_.Register("Data/Notes", replaced);
  EXPECT_EQ(folder_.Load<TextAsset>("Data/Notes"), replaced);
}

TEST_F(ResourceFolderTest, LoadAllTakesEverythingUnderAFolderSortedByPath) {
  // ShopThemes/Other begins with the same letters as ShopTheme but is another folder, so comparing
  // bare prefixes would wrongly include it.
  for (const char* path : {"ShopTheme/RoadThemeShopItem", "ShopTheme/CarThemeShopItem", "ShopThemes/Other",
                           "ShopTheme/Sub/TrailThemeShopItem", "Prefab/Toast"})
    folder_.Register(path, MakeTemplate(fs::path(path).filename().string()));
  // Lies in the folder searched but has another type, so it must be missing from the templates.
  folder_.Register("ShopTheme/Readme", std::make_shared<TextAsset>("Readme", "not a template"));

  std::vector<std::string> names;
  for (const auto& item : folder_.LoadAll<Template>("ShopTheme")) names.push_back(item->assetName());
  EXPECT_THAT(names, ElementsAre("CarThemeShopItem", "RoadThemeShopItem", "TrailThemeShopItem"));
  // A path that names one asset rather than a folder gives just that asset.
  EXPECT_EQ(folder_.LoadAll<Template>("ShopTheme/CarThemeShopItem").size(), 1u);
  // The empty path stands for the whole folder: the five templates, without the registered text.
  EXPECT_EQ(folder_.LoadAll<Template>("").size(), 5u);

  // Sorted as text, so Level10 comes before Level3 because '1' is less than '3'. Entries have no
  // extension and can be passed straight back to LoadText.
  EXPECT_THAT(folder_.ListFiles("Data/LevelData"),
              ElementsAre("Data/LevelData/Level10", "Data/LevelData/Level3", "Data/LevelData/Sub/Deep"));
  std::vector<std::string> texts;
  for (const auto& text : folder_.LoadAll<TextAsset>("Data/LevelData")) texts.push_back(text->text());
  EXPECT_THAT(texts, ElementsAre("ten", R"({"Name":"Level3"})", "deep"));
  const auto data = folder_.ListFiles("Data");
  EXPECT_EQ(std::count(data.begin(), data.end(), "Data/Both"), 1);  // one entry for .json and .txt
  EXPECT_EQ(std::count(data.begin(), data.end(), "Data/table.csv"), 0);  // text files only
  EXPECT_TRUE(folder_.ListFiles("Nowhere").empty());
}

TEST_F(ResourceFolderTest, WorldServiceDefaultsToTheFolderBesideTheExecutable) {
  World world;
  ResourceFolder& service = ResourceFolder::Of(world);
  EXPECT_EQ(&ResourceFolder::Current(), &service);
  EXPECT_EQ(service.root(), ResourceFolder::DefaultRoot());
  EXPECT_EQ(ResourceFolder::DefaultRoot().filename(), "assets");
  // /proc/self/exe is the Linux link to the running program, so the expected folder doesn't depend
  // on the working directory.
  EXPECT_EQ(ResourceFolder::DefaultRoot().parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace engine
