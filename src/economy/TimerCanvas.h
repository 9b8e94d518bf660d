// A small countdown widget: shows the time left as minutes and seconds, ticking once a second of game time, and
// hides itself at 00:00. Nothing in the game starts one yet; a level may, through SetTimer.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace gemshaft {

class TimerCanvas final : public Component {
 public:
  Ref<Text> timerText;
  std::string format = "{0:00}:{1:00}";  // {0} the whole minutes, {1} the whole seconds; ":00" pads to two digits
  static void Fields(auto& f) {
    FIELD(timerText);
    FIELD(format);
  }

  float counterTime = 0;  // seconds left; -1 once stopped
  float lastTickTime = 0;
  static void StateFields(auto& f) {
    FIELD(counterTime);
    FIELD(lastTickTime);
  }

  void SetTimer(float time);
  // `format` applied to a number of minutes and seconds.
  std::string Format(int minutes, int seconds) const;

 protected:
  void Update() override;

 private:
  void Display(float t);
};

}  // namespace gemshaft
