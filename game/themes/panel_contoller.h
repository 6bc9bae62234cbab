#pragma once
// The theme popup's tab switcher: one page per tab (the parent of the tab's scroll viewport),
// only the selected one switched on, the one shared scroll view pointed at its viewport and
// content, and the tab buttons' pictures showing which tab is chosen. Tab index i is category
// i of ShopItemData::ItemType.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_event.h"
#include "game/base/singleton_component.h"

namespace ThemeSelection {

class PanelContoller : public SingletonComponent<PanelContoller> {
 public:
  // --- Set by the template, indexed by tab
  std::vector<engine::Ref<engine::GameObject>> tabsContent;   // the scroll content holding the tab's cells
  std::vector<engine::Ref<engine::GameObject>> tabsViewPort;  // the scroll viewport; its parent is the page
  std::vector<engine::Ref<engine::RectTransform>> tabsButton;  // each carries the image showing the choice
  engine::Ref<engine::ScrollRect> _scrollRect;                 // shared by all tabs

  // Raised after each tab change; listeners set by the template.
  engine::UIEvent<> onPanelChange{"PanelContoller.onPanelChange"};

  // The tab buttons' handler: changes to the tab unless it is the selected one or a change is
  // running.
  void Set_Selected_Tab(int index);
  // The content of the selected tab.
  engine::Ref<engine::GameObject> CurrentContent() const;
  int Last_Panel_Index() const { return _lastSelectedTabIndex; }

 protected:
  void Start() override { ChangePanel(0); }
  bool WantsUpdate() const override { return false; }

 private:
  void ChangePanel(int index);
  void ResetTabButtonIcon();
  static engine::Ref<engine::GameObject> PageOf(const engine::Ref<engine::GameObject>& viewport);

  int _lastSelectedTabIndex = 0;
  bool _canChangeTab = true;
};

}  // namespace ThemeSelection
