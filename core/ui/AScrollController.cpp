#include "core/ui/AScrollController.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

void AScrollController::Initialize(int32_t total, float size, int32_t showCount) {
  _showCount = showCount;
  _size = size;
  _scrollIndex = 0;
  _childScrollObjects.clear();
  platform::ui::RectTransform* content = Content();
  if (content != nullptr) {
    platform::GameObject& contentObject = content->GetGameObject();
    _horizontalOrVerticalLayoutGroup =
        contentObject.GetComponent<platform::ui::HorizontalOrVerticalLayoutGroup>();
    if (auto* group = _horizontalOrVerticalLayoutGroup.Get()) {
      _space = group->Spacing();
      // The group has placed the lines; from now on the list moves them, and a group that re-placed
      // them whenever the content resizes or a line hides would undo that.
      group->SetEnabled(false);
    }
    // Every line, shown or hidden: a line that a previous count hid is still part of the pool.
    const platform::Transform& transform = contentObject.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
      if (auto* line = transform.GetChild(i)->GetGameObject().GetComponent<AScrollObject>()) {
        line->InitPosition(static_cast<int32_t>(_childScrollObjects.size()));
        _childScrollObjects.emplace_back(line);
      }
    }
  }
  SetScroll(total);
}

void AScrollController::SetScroll(int32_t total) {
  _total = std::max(total, 0);
  SetContentSize();
  SetScrollActive(_total >= _showCount);
  for (int32_t slot = 0; slot < PoolSize(); ++slot) {
    if (AScrollObject* line = PoolLine(slot)) line->SetActive(slot < _total);
  }
}

void AScrollController::RefreshScroll(int32_t total) {
  _scrollIndex = 0;
  SetScroll(total);
  InitContentPosition();
  for (int32_t slot = 0; slot < PoolSize(); ++slot) {
    if (AScrollObject* line = PoolLine(slot)) {
      line->SetStartPosition();
      line->SetDataIndex(slot);
    }
  }
}

float AScrollController::ContentLength() const {
  if (_total <= 0) return 0.0f;  // an empty list has no length, never a negative one
  return _size + StepLength() * static_cast<float>(_total - 1);
}

AScrollObject* AScrollController::LineFor(int32_t entry) const {
  const int32_t n = PoolSize();
  if (n == 0 || entry < 0) return nullptr;
  return PoolLine(entry % n);
}

void AScrollController::MoveLineTo(int32_t entry) {
  AScrollObject* line = LineFor(entry);
  if (line == nullptr) return;
  PlaceLine(*line, entry);
  line->SetDataIndex(entry);
  line->RefreshScroll(entry);
}

void AScrollController::GetEndPosition(int32_t scrollIndex) {
  MoveLineTo(scrollIndex + PoolSize());
}

void AScrollController::GetFirstPosition(int32_t scrollIndex) {
  MoveLineTo(scrollIndex - 1);
}

void AScrollController::AddScrollItem(int32_t total) {
  const int32_t previous = _total;
  _total = std::max(total, 0);
  SetContentSize();
  if (_total >= _showCount) {
    SetScrollActive(true);
    ScrollToEnd();
  }
  const int32_t n = PoolSize();
  // Lines that were hidden for want of entries show the new ones; with one entry appended this is the
  // new last line. Those lines are in their start slots, since a list shorter than its pool never
  // scrolls the pool.
  for (int32_t slot = std::max(previous, 0); slot < std::min(_total, n); ++slot) {
    if (AScrollObject* line = PoolLine(slot)) {
      line->RefreshScroll(slot);
      line->SetActive(true);
    }
  }
  if (n >= _total) return;
  if (_scrollIndex + 1 == _total - n) {
    // The pool showed the end: the first line goes behind the last for the new entry.
    GetEndPosition(_scrollIndex);
    ++_scrollIndex;
    return;
  }
  // Jump to the end: the pool shows the last n entries.
  _scrollIndex = _total - n;
  for (int32_t k = _total - n - 1, moved = 0; k >= 0 && moved < n; --k, ++moved) GetEndPosition(k);
}

void AScrollController::RemoveScrollItem(int32_t total) {
  _total = std::max(total, 0);
  SetContentSize();
  if (_total < _showCount) {
    SetScrollActive(false);
    InitContentPosition();
  }
  const int32_t n = PoolSize();
  // While the pool reaches past the new end (it showed the end), its last line goes in front of the
  // first: once per removed entry, so that removing several at once holds too.
  while (_scrollIndex > 0 && _scrollIndex + n > _total) {
    --_scrollIndex;
    if (AScrollObject* line = LineFor(_scrollIndex)) {
      PlaceLine(*line, _scrollIndex);
      line->SetDataIndex(_scrollIndex);
    }
  }
  // Each line draws once: its entry may have shifted.
  for (int32_t slot = 0; slot < n; ++slot) {
    AScrollObject* line = PoolLine(slot);
    if (line == nullptr) continue;
    if (line->DataIndex() < _total) {
      line->RefreshObject();
    } else {
      line->SetActive(false);  // fewer entries than lines, and this one is past the end
    }
  }
}

void AScrollController::LateUpdate() {
  ScrollRect::LateUpdate();
  Recycle();
}

void AScrollController::Recycle() {
  const int32_t n = PoolSize();
  if (n == 0) return;
  const float step = StepLength();
  if (_scrollIndex + n < _total && GetDimension() >= EntryCentre(_scrollIndex) + step) {
    GetEndPosition(_scrollIndex);
    ++_scrollIndex;
  }
  if (_scrollIndex > 0 && GetDimension() < EntryCentre(_scrollIndex)) {
    GetFirstPosition(_scrollIndex);
    --_scrollIndex;
  }
}
