#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"

namespace platform::ui {
class RectTransform;
}

// Base of the line components of a recycling scroll list. A line shows one entry of its page's data at
// a time: the scroll list moves it along the list and tells it which entry to draw.
class AScrollObject : public platform::Component {
 public:
  // Draws entry `index` of the page's data into the line.
  virtual void RefreshScroll(int32_t index) = 0;

  int32_t DataIndex() const { return _dataIndex; }

  // Takes the line's place in the layout as its start position.
  void InitPosition(int32_t dataIndex);
  void SetStartPosition();
  void SetDataIndex(int32_t dataIndex) { _dataIndex = dataIndex; }
  void RefreshObject() { RefreshScroll(_dataIndex); }
  void SetPositionX(float x);
  void SetPositionY(float y);
  void SetActive(bool enable);

 protected:
  AScrollObject() = default;

  platform::Weak<platform::ui::RectTransform> _rectTrans;
  glm::vec2 _startPosition{0.0f, 0.0f};
  int32_t _dataIndex = 0;
};
