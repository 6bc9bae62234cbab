/*
 * Runs the whole game start in an engine world and checks what it leaves behind: loaded scenes,
 * overlay, persistent managers, stored preferences and log lines. A test that needs old or odd
 * data puts it in the store first, because migration and the choice of the first scene both happen
 * during the start. It then launches and advances the world by frames or seconds. StartupTest runs
 * without the shipped theme catalogue, so a theme number that has no scene gets as far as the
 * scene choice. ShippedStartupTest uses the real resource folder, where such numbers are corrected
 * before a scene is chosen.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/content/resource_folder.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/store/memory_pref_store.h"
#include "engine/ui/canvas.h"
#include "game/audio/sound_manager.h"
#include "game/gameplay/get_car.h"
#include "game/screens/home_screen_controller.h"
#include "game/state/challenge_data_manager.h"
#include "game/state/common_game_data.h"
#include "game/state/theme_saved_data_manager.h"
#include "startup_fixture.h"

using state_test::StartupTest;
using Screen = GeneralDataManager::Screen;

namespace {
std::vector<std::string> Loaded(const engine::World& world) { return world.LoadedSceneNames(); }
}  // namespace

// The first switch waits about a second: at 0.5 s Loading is still the only scene, and at 0.5 +
// 0.7 = 1.2 s DefaultTheme has replaced it. The managers are checked on both sides of the switch,
// since unloading Loading must not take them along.
TEST_F(StartupTest, FirstSwitchUnloadsLoadingAndKeepsManagersAndCanvas) {
  Launch();
  ASSERT_TRUE(GameManager::Instance && GeneralDataManager::Instance && SceneController::Instance &&
              SoundManager::inst);
  world().RunSeconds(0.5);
  EXPECT_TRUE(OverlayOn()) << "the overlay covers the wait before the switch";
  EXPECT_EQ(Loaded(world()), std::vector<std::string>{"Loading"});

  world().RunSeconds(0.7);
  EXPECT_EQ(Loaded(world()), std::vector<std::string>{"DefaultTheme"});
  EXPECT_TRUE(GameManager::Instance && GeneralDataManager::Instance && SceneController::Instance &&
              SoundManager::inst);
  ASSERT_TRUE(GameManager::Instance->canvas);
  EXPECT_TRUE(GameManager::Instance->popupsParent && GameManager::Instance->screenParent);
  EXPECT_EQ(SceneController::Instance->currentScene, Scene::DefaultTheme);
  EXPECT_TRUE(engine::Log::Contains("[SceneController] Switching from scene Loading to DefaultTheme"));
  // The overlay goes off after the scene swap, so the test runs on until then and does not count
  // on a fixed time.
  RunUntilOverlayOff();
  EXPECT_FALSE(OverlayOn()) << "the new scene's builder hides the overlay";
}

TEST_F(StartupTest, HomeAfterLoadLeavesScreenAtHomeAndSwitchesHomeOn) {
  Launch();
  world().RunFrames(2);
  EXPECT_FALSE(GameManager::Instance->homeScreen->activeSelf());
  world().RunSeconds(1.1);
  EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::Home);
  EXPECT_TRUE(GameManager::Instance->homeScreen->activeSelf());
}

// HomeScreenController::Instance() gives nothing while its object is switched off, even though the
// manager can already reach the home screen. Code that runs before the first load has finished
// must be ready for an empty result.
TEST_F(StartupTest, SingletonOnSwitchedOffObjectIsFoundOnlyOnceSwitchedOn) {
  Launch();
  world().RunFrames(1);
  EXPECT_FALSE(HomeScreenController::Instance()) << "the home screen starts switched off";
  world().RunSeconds(1.1);
  EXPECT_TRUE(HomeScreenController::Instance());
}

// The canvas outlives the switch but the camera does not, so one canvas reference is read both
// before and after DesertTheme is loaded.
TEST_F(StartupTest, CanvasBindsTheCameraOfEachNewScene) {
  LaunchAndSettle();
  auto canvas = SceneController::Instance->_canvas;
  ASSERT_TRUE(canvas && canvas->worldCamera);
  // Kept only to compare addresses after the switch. It must not be dereferenced then, because the
  // scene it came from has been unloaded.
  engine::Camera* first = canvas->worldCamera.Get();

  SceneController::Instance->LoadScene(Scene::DesertTheme, nullptr, nullptr);
  world().RunSeconds(1.2);
  EXPECT_EQ(Loaded(world()), std::vector<std::string>{"DesertTheme"});
  ASSERT_TRUE(canvas->worldCamera);
  EXPECT_NE(canvas->worldCamera.Get(), first);
  EXPECT_TRUE(canvas->worldCamera->gameObject().CompareTag("MainCamera"));
}

// A key added here means that some part of the start now stores a default value nobody chose. Such
// a change should be deliberate, because a later start can no longer tell it from a player's
// choice.
TEST_F(StartupTest, FreshInstallWritesOnlyTheCompletedLevelCopy) {
  LaunchAndSettle();
  EXPECT_EQ(store().writtenKeys, (std::set<std::string>{"CommonGameData_CurrentCompletedLevel"}));
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store().GetInt("CommonGameData_CurrentCompletedLevel", -1), 0);
}

// Nothing in the test sets the completed level, so 41 can only come from the copy made during the
// start.
TEST_F(StartupTest, CompletedLevelCopiesTheLevelNumberAtEveryStart) {
  CommonGameData::SetLevelNumber(41);
  LaunchAndSettle();
  EXPECT_EQ(CommonGameData::CurrentCompletedLevel(), 41);
}

TEST_F(StartupTest, LegacyRecordsAreMigratedOnceAndTheirKeysDeleted) {
  // The spellings carThemeNumber and environmentthemenumber still deliver 2 and 3, so member names
  // are matched without regard to case.
  store().SetString("GameData", R"({"coin":900,"LEVELNUMBER":12,"carThemeNumber":2,"environmentthemenumber":3})");
  store().SetString("_challengeDataOldGameData",
                    R"({"State":1,"CurrentChallengeNumber":6,"CurrentSceneNumber":4,"CityNameIndex":2,"IsAnimationPlayed":false})");
  LaunchAndSettle();

  EXPECT_FALSE(store().HasKey("GameData"));
  EXPECT_FALSE(store().HasKey("_challengeDataOldGameData"));
  EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 2);
  EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), 3);
  // Of this record's four members, the two theme numbers reach the saved data. Coin 900 and level
  // 12 do not: a fresh store's 100 and 0 remain.
  EXPECT_EQ(CommonGameData::Coin(), 100) << "legacy coins are not carried over";
  EXPECT_EQ(CommonGameData::LevelNumber(), 0);
  EXPECT_EQ(ChallengeDataManager::CurrentChallengeNumber(), 6);
  EXPECT_EQ(ChallengeDataManager::CurrentSceneNumber(), 4);
  EXPECT_EQ(ChallengeDataManager::CityNameIndex(), 2);
  EXPECT_FALSE(ChallengeDataManager::IsAnimationPlayed());
  EXPECT_EQ(ChallengeDataManager::CurrentState(), ButtonStateNew::PurchasedAndPlayed);
  // The parsed record stays available on the manager after its key has been deleted.
  EXPECT_EQ(GeneralDataManager::Instance->oldGameData.EnvironmentThemeNumber, 3);
  // The data manager starts before the splash, so the first load already uses the migrated theme.
  EXPECT_EQ(Loaded(world()), std::vector<std::string>{"SnowTheme"});
}

// A missing member does not mean "leave it alone": the stored 4 is overwritten with 1, while the
// car theme that the record does name is taken over.
TEST_F(StartupTest, LegacyRecordWithoutEnvironmentSetsThemeOne) {
  ThemeSavedDataManager::SetEnvironmentThemeNumber(4);
  store().SetString("GameData", R"({"CarThemeNumber":3})");
  LaunchAndSettle();
  EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), 1);
  EXPECT_EQ(ThemeSavedDataManager::CarThemeNumber(), 3);
}

namespace {
// The game on the shipped resource folder, with its theme catalogue and car looks.
class ShippedStartupTest : public StartupTest {
 protected:
  // The base SetUp comes first, as the root is set on the world that world() returns. The root has
  // to be in place before the launch, which already reads the catalogue.
  void SetUp() override {
    StartupTest::SetUp();
    engine::ResourceFolder::Of(world()).SetRoot(RINGROAD_ASSETS_DIR);
  }
};
}  // namespace

// Three cases meet in one record. Car theme 9 has no catalogue record and becomes 1, the text in
// Coin is passed over without losing its neighbours, and environment 2 is selected, owned and
// loaded as DesertTheme.
TEST_F(ShippedStartupTest, LegacyThemeWithoutRecordGivesThemeOneAndAMigratedThemeIsOwned) {
  // A car theme this version does not have, a bad member beside two good ones.
  store().SetString("GameData", R"({"CarThemeNumber":9,"Coin":"lots","EnvironmentThemeNumber":2})");
  LaunchAndSettle();
  EXPECT_FALSE(store().HasKey("GameData"));
  EXPECT_EQ(store().GetInt("ThemeSavedDataManager_CarThemeNumber", -1), 1) << "stored corrected";
  EXPECT_TRUE(engine::Log::ContainsSubstring("Car theme 9 (migrated) has no catalogue record"));
  EXPECT_EQ(store().GetInt("ThemeSavedDataManager_EnvironmentThemeNumber", -1), 2);
  EXPECT_EQ(store().GetString("EnvironmentUnlockedData", ""), "[1,2]");
  // Theme 1 is owned without any stored list, so falling back to it writes no ownership key.
  EXPECT_FALSE(store().HasKey("CarUnlockedData"));
  EXPECT_EQ(Loaded(world()), std::vector<std::string>{"DesertTheme"});
  // The level's cars have the look of theme 1.
  ASSERT_TRUE(GetCar::Instance());
  ASSERT_TRUE(GetCar::Instance()->carThemeData());
  EXPECT_FALSE(GetCar::Instance()->Get_Mesh(CarType::X3).empty());
  EXPECT_FALSE(engine::Log::ContainsSubstring("No car theme record"));
}

// The same correction as for migrated numbers, but made by the getters: reading a number without a
// record returns 1 and also stores it. Car and environment are read during the start, so their
// keys already hold 1 when it has settled.
TEST_F(ShippedStartupTest, StoredThemeWithoutRecordIsCorrectedOnTheFirstRead) {
  ThemeSavedDataManager::SetCarThemeNumber(9);
  ThemeSavedDataManager::SetTrailThemeNumber(7);
  ThemeSavedDataManager::SetEnvironmentThemeNumber(5);
  LaunchAndSettle();
  EXPECT_EQ(store().GetInt("ThemeSavedDataManager_CarThemeNumber", -1), 1);
  EXPECT_EQ(store().GetInt("ThemeSavedDataManager_EnvironmentThemeNumber", -1), 1);
  // The trail is first read when a car leaves; a read in the running game corrects it too.
  EXPECT_EQ(store().GetInt("ThemeSavedDataManager_TrailThemeNumber", -1), 7);
  // This read has a side effect that the next line depends on: it turns the stored 7 into 1.
  EXPECT_EQ(ThemeSavedDataManager::TrailThemeNumber(), 1);
  EXPECT_EQ(store().GetInt("ThemeSavedDataManager_TrailThemeNumber", -1), 1);
  EXPECT_TRUE(engine::Log::ContainsSubstring("Car theme 9 (stored) has no catalogue record"));
  EXPECT_TRUE(engine::Log::ContainsSubstring("Environment theme 5 (stored) has no catalogue record"));
  EXPECT_FALSE(engine::Log::ContainsSubstring("has no scene")) << "corrected before the scene is chosen";
  EXPECT_EQ(Loaded(world()), std::vector<std::string>{"DefaultTheme"});
  ASSERT_TRUE(GetCar::Instance() && GetCar::Instance()->carThemeData());
}

// The first text does not parse at all, and the second parses but has a word where a number
// belongs. In both cases the key goes, defaults apply and the start runs through to the first
// scene.
TEST_F(StartupTest, DamagedLegacyRecordsAreDroppedWithoutStoppingTheStart) {
  store().SetString("GameData", "{not json");
  store().SetString("_challengeDataOldGameData", R"({"CurrentChallengeNumber":"six"})");
  LaunchAndSettle();
  EXPECT_FALSE(store().HasKey("GameData"));
  EXPECT_FALSE(store().HasKey("_challengeDataOldGameData"));
  EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), 1);
  EXPECT_EQ(ChallengeDataManager::CurrentChallengeNumber(), 1);
  EXPECT_EQ(Loaded(world()), std::vector<std::string>{"DefaultTheme"});
  EXPECT_FALSE(OverlayOn());
}

namespace {
// Notes, as each legacy key is deleted, whether its text had been read into a record yet
// (reading logs the key's name for a text that does not read).
class ConsumeOrderStore final : public engine::PrefStore {
 public:
  int GetInt(std::string_view key, int value) override { return inner_.GetInt(key, value); }
  void SetInt(std::string_view key, int value) override { inner_.SetInt(key, value); }
  std::string GetString(std::string_view key, std::string_view value) override { return inner_.GetString(key, value); }
  void SetString(std::string_view key, std::string_view value) override { inner_.SetString(key, value); }
  bool HasKey(std::string_view key) override { return inner_.HasKey(key); }
  void DeleteKey(std::string_view key) override {
    // Looks for the key in quotes after "Stored", which is how the message for an unreadable text
    // begins. False means the key was deleted before that message was logged.
    readBeforeDelete[std::string(key)] = engine::Log::ContainsSubstring("Stored \"" + std::string(key) + "\"");
    inner_.DeleteKey(key);
  }
  void DeleteAll() override { inner_.DeleteAll(); }
  bool Atomically(const std::function<void()>& writes) override { return inner_.Atomically(writes); }

  std::map<std::string, bool> readBeforeDelete;

 private:
  engine::MemoryPrefStore inner_;
};
}  // namespace

// If a text could end the process while it is read, a key deleted only afterwards would end every
// later start as well. Deleting first limits the damage to one start.
TEST_F(StartupTest, ALegacyKeyIsConsumedBeforeItsTextIsReadSoNoTextStopsTheStart) {
  // 200,000 levels of brackets, then another member: more than any reader's stack holds.
  const std::string deep = R"({"x":)" + std::string(200000, '[') + std::string(200000, ']') + R"(,"Coin":1})";
  auto consuming = std::make_shared<ConsumeOrderStore>();
  // Installed before seeding and launching, so that the game deletes through this store. The
  // checks below ask it directly, not store().
  engine::Prefs::Install(consuming);
  consuming->SetString("GameData", deep);
  consuming->SetString("_challengeDataOldGameData", deep);
  LaunchAndSettle();
  // False alone could also mean that no message ever came. Together with the log check further
  // down it proves the order: first deleted, then read and reported.
  EXPECT_EQ(consuming->readBeforeDelete,
            (std::map<std::string, bool>{{"GameData", false}, {"_challengeDataOldGameData", false}}));
  EXPECT_FALSE(consuming->HasKey("GameData"));
  EXPECT_FALSE(consuming->HasKey("_challengeDataOldGameData"));
  // The reader gives up at 256 levels, far short of the 200,000 in the text, so the depth of its
  // own calls stays bounded.
  EXPECT_TRUE(engine::Log::ContainsSubstring("Stored \"GameData\" is not a readable legacy record, not migrated: "
                                             "nested deeper than 256 levels"));
  EXPECT_EQ(ThemeSavedDataManager::EnvironmentThemeNumber(), 1);
  EXPECT_EQ(Loaded(world()), std::vector<std::string>{"DefaultTheme"});
  EXPECT_FALSE(OverlayOn());
}

// The numbers lie below, just above and far above the themes that have scenes, plus a negative
// one. Each has to end in DefaultTheme with the overlay off, or the player would be left behind
// it.
TEST_F(StartupTest, EnvironmentNumberWithoutSceneLoadsDefaultThemeAndClosesTheOverlay) {
  const int numbers[] = {0, 5, 77, -3};
  for (int number : numbers) {
    SCOPED_TRACE(number);
    // Every pass is a start of its own, so SetUp and TearDown are called by hand inside the pair
    // that gtest runs around the body. Both must therefore bear being called twice in a row.
    SetUp();
    store().SetString("GameData", R"({"EnvironmentThemeNumber":)" + std::to_string(number) + "}");
    LaunchAndSettle();
    EXPECT_EQ(Loaded(world()), std::vector<std::string>{"DefaultTheme"});
    EXPECT_FALSE(OverlayOn());
    EXPECT_TRUE(engine::Log::ContainsSubstring("has no scene; loading DefaultTheme instead"));
    TearDown();
  }
}

namespace {
// A scene that brings its own copies of the persistent managers.
void BuildSceneWithDuplicates(engine::World& world) {
  world.CreateGameObject("GameManager (copy)")->AddComponent<GameManager>();
  world.CreateGameObject("SceneController (copy)")->AddComponent<SceneController>();
}
}  // namespace

// The first instance has to win. If a copy replaced it, the references held by the running game
// would point to a manager other than Instance.
TEST_F(StartupTest, DuplicatePersistentManagersDestroyThemselves) {
  LaunchAndSettle();
  engine::Ref<GameManager> first = GameManager::Instance;
  engine::Ref<SceneController> first_controller = SceneController::Instance;
  world().RegisterScene("Extra", BuildSceneWithDuplicates);
  // Additive loading leaves the running scene in place, so the copies meet managers that are in
  // use.
  world().LoadSceneAsync("Extra", engine::LoadSceneMode::Additive);
  world().RunFrames(2);
  EXPECT_TRUE(GameManager::Instance == first);
  EXPECT_TRUE(SceneController::Instance == first_controller);
  EXPECT_FALSE(world().Find("GameManager (copy)"));
  EXPECT_FALSE(world().Find("SceneController (copy)"));
  // Counting components also catches a copy that was merely renamed or detached from its object.
  EXPECT_EQ(world().FindObjectsOfType<GameManager>().size(), 1u);
}

// The action given to LoadScene runs before the old scene is unloaded. What it shows must survive
// that unloading, and the load must not put the home screen back over it.
TEST_F(StartupTest, AfterLoadActionOfAReloadShowsTheNewScreenWhileTheOldSceneIsStillThere) {
  LaunchAndSettle();
  auto manager = GameManager::Instance;
  // An empty template is enough here: the test follows the screen object and needs none of its
  // content.
  manager->gamePlayScreen = std::make_shared<engine::Template>("GamePlayScreen", [](engine::GameObject&) {});
  bool old_scene_still_loaded = false;
  // The action captures locals by reference, so it has to run before the test returns; the 1.05 s
  // below see to that.
  SceneController::Instance->LoadScene(Scene::DefaultTheme, nullptr, [&] {
    manager->HideAllPopUp();
    manager->Show_Screen(Screen::GamePlay, true);
    old_scene_still_loaded = world().IsSceneLoaded("DefaultTheme");
  });
  world().RunSeconds(1.05);
  EXPECT_TRUE(old_scene_still_loaded);
  ASSERT_TRUE(GeneralDataManager::ActiveScreenObj);
  EXPECT_EQ(GeneralDataManager::CurrentScreen, Screen::GamePlay);
  // Gives the unloading time to finish before the screen is checked again.
  world().RunFrames(3);
  EXPECT_TRUE(GeneralDataManager::ActiveScreenObj) << "the screen lives under the persistent canvas";
  EXPECT_FALSE(manager->homeScreen->activeSelf());
}
