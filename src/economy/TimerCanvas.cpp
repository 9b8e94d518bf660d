/*
 * Update ticks the countdown, Display shows the time left and then takes one second off it, and
 * Format fills the text pattern. A start of 3 shows 3, 2 and 1 before the tick that finds 0 stops
 * and hides the widget.
 */
#include "economy/TimerCanvas.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/text/Format.h"

namespace gemshaft {

void TimerCanvas::SetTimer(float time) {
  counterTime = time;
  gameObject().SetActive(true);
}

std::string TimerCanvas::Format(int minutes, int seconds) const {
  std::string out;
  // With "{0:00}:{1:00}", 2 minutes and 5 seconds, the first brace closes at index 5, the spec is
  // ":00" and the width 2, giving "02". Braces that don't form a {0} or {1} field are copied as
  // plain text.
  for (size_t i = 0; i < format.size(); ++i) {
    const size_t close = format[i] == '{' ? format.find('}', i) : std::string::npos;
    if (close == std::string::npos || close < i + 2 || (format[i + 1] != '0' && format[i + 1] != '1')) {
      out += format[i];
      continue;
    }
    const std::string spec = format.substr(i + 2, close - i - 2);  // "" or ":00"
    const int width = spec.size() > 1 && spec[0] == ':' ? static_cast<int>(spec.size()) - 1 : 0;
    out += text::Padded(format[i + 1] == '0' ? minutes : seconds, width);
    i = close;
  }
  return out;
}

void TimerCanvas::Update() {
  const float now = runtime().time().time;
  if (counterTime < 0 || now - lastTickTime <= 1.0f) return;
  Display(counterTime);
  lastTickTime = now;
}

void TimerCanvas::Display(float t) {
  if (t < 1) {
    counterTime = -1;
    if (timerText) timerText->SetText(Format(0, 0));
    gameObject().SetActive(false);
    return;
  }
  if (timerText) {
    timerText->SetText(Format(static_cast<int>(std::floor(t / 60)), static_cast<int>(std::floor(std::fmod(t, 60.0f)))));
  }
  counterTime -= 1;
}

}  // namespace gemshaft
