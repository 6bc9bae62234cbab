/*
 * Moves the theme popup from one tab to another by switching pages and pointing the one shared
 * scroll view at the new tab. Start and Set_Selected_Tab both lead to ChangePanel, which stores
 * the new index, redraws the tab buttons from it and then raises onPanelChange. The tab lists are
 * read through At, so an index without an entry gives an empty reference instead of a bad access.
 */
#include "game/themes/panel_contoller.h"

#include <cstddef>

#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "game/themes/theme_selection_screen_controller.h"

namespace ThemeSelection {

namespace {
template <class T>
engine::Ref<T> At(const std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  return list[static_cast<std::size_t>(index)];
}
}  // namespace

// Index 0 equals the initial _lastSelectedTabIndex and would be turned away here, so Start calls
// ChangePanel directly.
void PanelContoller::Set_Selected_Tab(int index) {
  if (index == _lastSelectedTabIndex || !_canChangeTab) return;
  ChangePanel(index);
}

engine::Ref<engine::GameObject> PanelContoller::CurrentContent() const { return At(tabsContent, _lastSelectedTabIndex); }

engine::Ref<engine::GameObject> PanelContoller::PageOf(const engine::Ref<engine::GameObject>& viewport) {
  if (!viewport) return {};
  engine::Transform* page = viewport->transform().parent();
  return page ? page->gameObject().SelfRef() : engine::Ref<engine::GameObject>{};
}

void PanelContoller::ChangePanel(int index) {
  _canChangeTab = false;
  // The old page goes off before the new one goes on; when both are the same, as in Start, this
  // order leaves the page on.
  if (auto previous = PageOf(At(tabsViewPort, _lastSelectedTabIndex))) previous->SetActive(false);
  if (auto next = PageOf(At(tabsViewPort, index))) next->SetActive(true);
  _lastSelectedTabIndex = index;
  ResetTabButtonIcon();
  if (_scrollRect) {
    auto content = At(tabsContent, index);
    auto viewport = At(tabsViewPort, index);
    _scrollRect->content = content ? content->GetComponent<engine::RectTransform>() : engine::Ref<engine::RectTransform>{};
    _scrollRect->viewport =
        viewport ? viewport->GetComponent<engine::RectTransform>() : engine::Ref<engine::RectTransform>{};
    _scrollRect->StopMovement();
  }
  // Listeners run while _canChangeTab is still false, so a Set_Selected_Tab call from one of them
  // is ignored; CurrentContent already gives the new tab.
  onPanelChange.Invoke();
  _canChangeTab = true;
}

void PanelContoller::ResetTabButtonIcon() {
  auto controller = ThemeSelectionScreenController::Instance();
  if (!controller) return;
  for (std::size_t i = 0; i < tabsButton.size(); ++i) {
    if (!tabsButton[i]) continue;
    auto image = tabsButton[i]->gameObject().GetComponent<engine::Image>();
    if (!image) continue;
    image->sprite = static_cast<int>(i) == _lastSelectedTabIndex ? controller->selectedThemeBtnSprite
                                                                   : controller->defaultThemeBtnSprite;
  }
}

}  // namespace ThemeSelection
