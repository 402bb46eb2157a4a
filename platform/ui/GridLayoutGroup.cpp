/*
 * Arranges children in equal cells. The setters store a value and call Relayout, which comes back
 * here through PreferredSize, when an active size fitter wants a size, and then PlaceChildren.
 * Both take their column and row counts from Cells, which in Flexible mode reads the current width
 * of the rectangle, so the counts can differ before and after fitting.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {
namespace {

// Rounds up by adding by - 1 before the division: 7 children by 3 give (7 + 2) / 3 = 3. The
// divisor must be at least 1, which Cells ensures by clamping.
int CeilDiv(std::size_t count, int by) {
  return static_cast<int>((count + static_cast<std::size_t>(by) - 1) / static_cast<std::size_t>(by));
}

}  // namespace

void GridLayoutGroup::SetCellSize(const glm::vec2& size) {
  cellSize_ = size;
  Relayout();
}

void GridLayoutGroup::SetSpacing(const glm::vec2& spacing) {
  spacing_ = spacing;
  Relayout();
}

void GridLayoutGroup::SetConstraint(Constraint constraint, std::int32_t count) {
  constraint_ = constraint;
  constraintCount_ = count;
  Relayout();
}

glm::ivec2 GridLayoutGroup::Cells(std::size_t count) const {
  // A count of zero or less is treated as 1, which also keeps CeilDiv from dividing by zero.
  const int fixed = std::max(1, constraintCount_);
  int columns = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    columns = fixed;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // Cells are filled row by row, so a fixed row count is turned into columns first and acts as
    // an upper limit on rows: 7 children in 3 rows need 3 columns.
    columns = std::max(1, CeilDiv(count, fixed));
  } else {
    const RectOffset padding = Padding();
    const float inner = GetRectTransform().GetRect().width - static_cast<float>(padding.left + padding.right);
    // n columns take n cells but only n - 1 gaps, so one spacing is added to the width before
    // dividing by the step. With an inner width of 320, cells of 100 and spacing 10, 330 / 110
    // gives 3 columns. A step of zero or less leaves one column.
    const float step = cellSize_.x + spacing_.x;
    // The small slack keeps an exact fit from rounding down to one column less.
    if (step > 0.0f)
      columns = std::max(1, static_cast<int>(std::floor((inner + spacing_.x + 0.001f) / step)));
    // Columns without a child would count as used width and push the alignment off, so there are
    // never more columns than children.
    if (count > 0) columns = std::min(columns, static_cast<int>(count));
  }
  const int rows = count == 0 ? 1 : CeilDiv(count, columns);
  return {columns, std::max(1, rows)};
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
  const std::size_t count = Children().size();
  const RectOffset padding = Padding();
  const glm::vec2 padded(static_cast<float>(padding.left + padding.right),
                         static_cast<float>(padding.top + padding.bottom));
  // Cells reports one by one even for no children, so without this return an empty grid would ask
  // for the size of a cell.
  if (count == 0) return padded;
  const glm::vec2 cells(Cells(count));
  return padded + cells * cellSize_ + (cells - 1.0f) * spacing_;
}

void GridLayoutGroup::PlaceChildren(std::span<RectTransform* const> children) {
  if (children.empty()) return;
  const glm::ivec2 cells = Cells(children.size());
  const RectOffset padding = Padding();
  const glm::vec2 inner =
      GetRectTransform().GetRect().Size() - glm::vec2(static_cast<float>(padding.left + padding.right),
                                                      static_cast<float>(padding.top + padding.bottom));
  const glm::vec2 used = glm::vec2(cells) * cellSize_ + (glm::vec2(cells) - 1.0f) * spacing_;
  const glm::vec2 align = AnchorFraction(ChildAlignment());
  // The space left over is shared out by the alignment fraction: 400 inside, 320 used and a
  // fraction of 0.5 start the grid 40 past the left padding. If the grid is larger than the space,
  // the difference is negative and it sticks out by the same rule.
  const glm::vec2 start =
      glm::vec2(static_cast<float>(padding.left), static_cast<float>(padding.top)) + (inner - used) * align;
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Whole cells: the child's column and row in the grid, filled row by row.
    const std::size_t column = i % static_cast<std::size_t>(cells.x);
    // With 3 columns, child 4 lands in column 1 (4 % 3) and row 1 (4 / 3), both counted from 0.
    const std::size_t row = i / static_cast<std::size_t>(cells.x);
    const glm::vec2 at =
        start + glm::vec2(static_cast<float>(column), static_cast<float>(row)) * (cellSize_ + spacing_);
    PlaceChild(*children[i], at.x, at.y, cellSize_);
  }
}

void GridLayoutGroup::Register(TypeRegistry& registry) {
  registry.Register<GridLayoutGroup>("GridLayoutGroup")
      .Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize_)
      .Field("spacing", &GridLayoutGroup::spacing_)
      .Field("constraint", &GridLayoutGroup::constraint_)
      .Field("constraintCount", &GridLayoutGroup::constraintCount_);
}

}  // namespace platform::ui
