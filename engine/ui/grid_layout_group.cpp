/*
 * Arranges active children as equal cells and reports the space they need. childCount feeds
 * columns, columns feeds rows, and the size reports and ApplyLayout build on these. Nothing is
 * cached, so each call reads the current children and rectangle. ApplyLayout must skip the same
 * children as childCount, or its indices would run past the computed rows.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {

int GridLayoutGroup::childCount() const {
  int count = 0;
  for (const auto& child : transform().children())
    if (!child->IsDestroyed() && child->activeSelf()) ++count;
  return count;
}

int GridLayoutGroup::columns() const {
  const int n = childCount();
  if (n == 0) return 0;
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return std::min(count, n);
    case Constraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return (n + count - 1) / count;
    case Constraint::Flexible: {
      const float width = rectTransform().rect().width - padding.left - padding.right;
      const float step = cellSize.x + spacing.x;
      // The last column has no gap after it, so one spacing is added to the width: 320 wide with
      // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from
      // rounding down, and a step of zero or less puts all children in one row.
      const int fit = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : n;
      return std::clamp(fit, 1, n);
    }
  }
  throw std::out_of_range("unknown grid constraint");
}

int GridLayoutGroup::rows() const {
  const int n = childCount(), c = columns();
  return c == 0 ? 0 : (n + c - 1) / c;
}

float GridLayoutGroup::WidthFor(int c) const {
  const float cells = c > 0 ? static_cast<float>(c) * cellSize.x + static_cast<float>(c - 1) * spacing.x : 0;
  return padding.left + padding.right + cells;
}

float GridLayoutGroup::preferredWidth() const {
  const int n = childCount();
  if (constraint != Constraint::Flexible) return WidthFor(columns());
  // Ignores the current width, which a fitter may set from this very value; 5 children give 3
  // columns.
  return WidthFor(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
}

float GridLayoutGroup::minWidth() const {
  return constraint == Constraint::Flexible ? WidthFor(std::min(childCount(), 1)) : WidthFor(columns());
}

float GridLayoutGroup::preferredHeight() const {
  // In a flexible grid the rows follow from the current width, so the width must be settled before
  // this is read.
  const int r = rows();
  const float cells = r > 0 ? static_cast<float>(r) * cellSize.y + static_cast<float>(r - 1) * spacing.y : 0;
  return padding.top + padding.bottom + cells;
}

void GridLayoutGroup::ApplyLayout() {
  const int c = columns(), r = rows();
  if (c == 0) return;
  const Rect area = rectTransform().rect();
  const float block_w = static_cast<float>(c) * cellSize.x + static_cast<float>(c - 1) * spacing.x;
  const float block_h = static_cast<float>(r) * cellSize.y + static_cast<float>(r - 1) * spacing.y;
  // Negative when the cells overflow; the alignment fraction then shifts the block back past the
  // padding.
  const float free_w = area.width - padding.left - padding.right - block_w;
  const float free_h = area.height - padding.top - padding.bottom - block_h;
  const float left = padding.left + free_w * HorizontalFraction(childAlignment);
  const float top = padding.top + free_h * VerticalFraction(childAlignment);
  int i = 0;
  const auto children = transform().children();
  for (const auto& child : children) {
    if (child->IsDestroyed() || !child->activeSelf()) continue;
    RectTransform& cell = RectTransform::Of(*child);
    const int column = i % c, row = i / c;
    ++i;
    const float x = left + static_cast<float>(column) * (cellSize.x + spacing.x);
    const float y = top + static_cast<float>(row) * (cellSize.y + spacing.y);
    cell.anchorMin = cell.anchorMax = {0, 1};
    cell.sizeDelta = cellSize;
    // The position is that of the pivot, measured from the upper-left anchor with y up. A 100 wide
    // cell at x 110 with pivot 0.5 gets 160.
    cell.anchoredPosition = {x + cellSize.x * cell.pivot.x, -(y + cellSize.y * (1 - cell.pivot.y))};
  }
}

}  // namespace engine
