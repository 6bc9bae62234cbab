#pragma once
// Places the active children of its object in a grid of equal cells, row after row from the
// upper-left corner, the block of cells aligned in the rectangle by childAlignment. Each
// child is pinned to the upper-left corner and sized to the cell. Reports the size the grid
// needs as its preferred size, so a content size fitter on the same object fits it (the
// scroll content of a list of cells).
#include "engine/ui/alignment.h"
#include "engine/ui/layout_controller.h"

namespace engine {

class GridLayoutGroup : public LayoutController {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Padding padding;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Alignment childAlignment = Alignment::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  // Columns and rows for the current children and width.
  int columns() const;
  int rows() const;

  void ApplyLayout() override;
  int layoutPriority() const override { return 1; }
  float preferredWidth() const override;
  float preferredHeight() const override;
  // Flexible grids prefer a square block and need at least one column.
  float minWidth() const override;
  float minHeight() const override { return preferredHeight(); }

 private:
  int childCount() const;
  float WidthFor(int columns) const;
};

}  // namespace engine
