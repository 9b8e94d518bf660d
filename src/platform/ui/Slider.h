// A bar showing a value between a minimum and a maximum by stretching its fill rectangle (the settings switches
// are sliders between 0 and 1).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace gemshaft {

class Slider : public Component {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  Ref<RectTransform> fillRect;  // its right anchor follows the value

  float value() const { return value_; }
  void SetValue(float value);  // clamped to [minValue, maxValue]
  float normalizedValue() const;

  static void Fields(auto& f) {
    FIELD(minValue);
    FIELD(maxValue);
    FIELD(value_);
    FIELD(fillRect);
  }

 protected:
  void OnEnable() override { SetValue(value_); }

 private:
  float value_ = 0.0f;
};

}  // namespace gemshaft
