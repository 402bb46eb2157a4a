#pragma once

#include <cstdint>
#include <vector>

#include "core/ui/AScrollObject.h"
#include "platform/engine/Weak.h"
#include "platform/ui/ScrollRect.h"

namespace platform::ui {
class HorizontalOrVerticalLayoutGroup;
}

// A scroll view that shows a list longer than the screen with a small fixed pool of line objects: as the
// player scrolls, a line that leaves one end moves to the other end and draws the entry that comes into
// view there. The content's children are exactly the pooled lines; line j of a pool of n only ever shows
// entries d with d mod n = j, and the pool shows entries _scrollIndex to _scrollIndex + n - 1.
//
// A page calls Initialize once with its count, the first line's length along the scroll direction and
// the pool size less two as showCount; RefreshScroll(count) and then each line's RefreshScroll(i) to
// redraw everything; AddScrollItem / RemoveScrollItem with the new count after appending or removing
// an entry. Nothing is created while scrolling; at most one line moves each way per frame.
class AScrollController : public platform::ui::ScrollRect {
 public:
  void Initialize(int32_t total, float size, int32_t showCount);
  void SetScroll(int32_t total);
  // Back to the top (left) with the pool showing entries 0 to n - 1; the page then draws them.
  void RefreshScroll(int32_t total);

  virtual void SetScrollActive(bool enable) = 0;
  virtual void InitContentPosition() = 0;
  virtual void SetContentSize() = 0;
  // How far the list is scrolled from its start.
  virtual float GetDimension() const = 0;
  // Moves the line in front of the first one to show entry scrollIndex - 1.
  virtual void GetFirstPosition(int32_t scrollIndex);
  // Moves the first line behind the last one to show entry scrollIndex + n.
  virtual void GetEndPosition(int32_t scrollIndex);
  // After entries were appended: scrolls to the end so that the new entry is in view.
  virtual void AddScrollItem(int32_t total);
  // After an entry was removed: every line redraws its entry, which may have shifted.
  virtual void RemoveScrollItem(int32_t total);

  int32_t ScrollIndex() const { return _scrollIndex; }
  int32_t Total() const { return _total; }
  int32_t PoolSize() const { return static_cast<int32_t>(_childScrollObjects.size()); }
  AScrollObject* PoolLine(int32_t slot) const { return _childScrollObjects[static_cast<size_t>(slot)].Get(); }

 protected:
  AScrollController() = default;

  void LateUpdate() override;

  // Places a line where entry `entry` belongs along the scroll direction.
  virtual void PlaceLine(AScrollObject& line, int32_t entry) const = 0;
  virtual void ScrollToEnd() = 0;

  float StepLength() const { return _size + _space; }
  // The content's length for _total entries.
  float ContentLength() const;
  // Where the centre of entry `entry` lies from the start of the content.
  float EntryCentre(int32_t entry) const { return _size * 0.5f + StepLength() * static_cast<float>(entry); }
  // The pool line that shows entries d with d mod n = slot.
  AScrollObject* LineFor(int32_t entry) const;
  // Places the line of `entry`'s slot for it and draws it.
  void MoveLineTo(int32_t entry);
  void Recycle();

  int32_t _scrollIndex = 0;
  platform::Weak<platform::ui::HorizontalOrVerticalLayoutGroup> _horizontalOrVerticalLayoutGroup;
  int32_t _total = 0;
  int32_t _showCount = 0;
  std::vector<platform::Weak<AScrollObject>> _childScrollObjects;
  float _size = 0.0f;
  float _space = 0.0f;
};
