#pragma once
// Builds the cells of one theme-shop tab: reads the category's theme records, has the
// theme-cell spawner make one cell per record under the tab's content, and fills them once
// every cell has arrived, behind the loading indicator. Switched off, it stops and destroys
// its cells; a cell that arrives for a build that is no longer running is refused (the
// spawner's set-up then destroys it), so the content only ever holds the cells of the build
// in progress.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_event.h"
#include "game/catalogue/shop_item_data.h"

namespace ThemeSelection {

// Seconds of game time.
struct ThemeItemLoadDef {
  float fillStep = 0.05f;  // between the fill steps once every cell has arrived
};
inline constexpr ThemeItemLoadDef kThemeItemLoad{};

class ThemeItemLoad : public engine::Component {
 public:
  // --- Set by the template
  engine::Ref<engine::GameObject> loader;            // the tab's loading indicator
  engine::Ref<engine::GameObject> contentTransform;  // cells are made under it
  ShopItemData::ItemType itemType = ShopItemData::ItemType::Car;
  // Raised when the tab is built; listeners set by the template.
  engine::UIEvent<> onLoadComplete{"ThemeItemLoad.onLoadComplete"};

  // A cell the spawner has just made under this tab's content: true when it belongs to the
  // build in progress (it is then named "Cell<theme number>"), false when the caller should
  // destroy it.
  bool TakeCell(engine::GameObject& cell);

  // The records of the running or last build, in theme-number order.
  const std::vector<ShopItemData>& datas() const { return _datas; }
  // Between the switch-on and onLoadComplete.
  bool building() const { return building_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine LoadItems();

  std::vector<ShopItemData> _datas;
  bool building_ = false;
  bool accepting_ = false;  // requests are out and cells may arrive
  int requested_ = 0;
  int arrived_ = 0;
};

// The tab builder above a cell's parent, if the cell was made for a shop tab.
engine::Ref<ThemeItemLoad> TabBuilderOf(engine::GameObject& cell);

}  // namespace ThemeSelection
