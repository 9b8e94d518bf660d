/*
 * Keeps the value within its limits and stretches the fill's right anchor to match, leaving the
 * anchor's height alone.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

namespace gemshaft {

void Slider::SetValue(float value) {
  // The limits are sorted first because std::clamp needs the lower one first; a slider may thus
  // run from 10 down to 0.
  value_ = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (RectTransform* fill = fillRect.get()) fill->SetAnchorMax(Vector2(normalizedValue(), fill->anchorMax().y));
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return (value_ - minValue) / (maxValue - minValue);
}

}  // namespace gemshaft
