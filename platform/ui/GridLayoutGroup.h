#pragma once

#include <cstdint>

#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

// Children in cells of cellSize, row by row from the upper left, spacing apart. The number of columns
// follows the width (Flexible), is fixed, or follows from a fixed number of rows.
class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Constraint : std::int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  GridLayoutGroup() = default;

  glm::vec2 CellSize() const { return cellSize_; }
  void SetCellSize(const glm::vec2& size);
  glm::vec2 Spacing() const { return spacing_; }
  void SetSpacing(const glm::vec2& spacing);
  Constraint GetConstraint() const { return constraint_; }
  std::int32_t ConstraintCount() const { return constraintCount_; }
  void SetConstraint(Constraint constraint, std::int32_t count);

  glm::vec2 PreferredSize() const override;

  static void Register(TypeRegistry& registry);

 protected:
  void PlaceChildren(std::span<RectTransform* const> children) override;

 private:
  // Columns and rows for that many children (each at least 1).
  glm::ivec2 Cells(std::size_t count) const;

  glm::vec2 cellSize_{100.0f, 100.0f};
  glm::vec2 spacing_{0.0f, 0.0f};
  Constraint constraint_ = Constraint::Flexible;
  std::int32_t constraintCount_ = 2;
};

}  // namespace platform::ui
