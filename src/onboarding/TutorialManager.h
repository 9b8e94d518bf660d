// The timed gesture hints: one named hint (a child object of the manager, such as the drag-and-move hand) shown
// for a while after a delay. Opening a hint hides the one shown before; a hint's routine, when its time ends,
// hides whatever hint is shown at that moment.
#pragma once

#include <string>
#include <string_view>

#include "frame/Singleton.h"
#include "platform/core/Runtime.h"

namespace gemshaft {

// The names of the hints, which are the names of the manager's children.
struct TutorialTypes {
  TutorialTypes() = delete;
  static constexpr std::string_view TapAndHold = "TapAndHold";
  static constexpr std::string_view TapTap = "TapTap";
  static constexpr std::string_view Swerve = "Swerve";
  static constexpr std::string_view DragAndMove = "DragAndMove";
  static constexpr std::string_view SlideLeft = "SlideLeft";
  static constexpr std::string_view SlideRight = "SlideRight";
};

class TutorialManager final : public Singleton<TutorialManager> {
 public:
  // Run-time state: the hint shown at present.
  Ref<GameObject> tutorial;
  static void StateFields(auto& f) { FIELD(tutorial); }

  // Shows the hint `name` for `remainingTime` seconds, `startingTime` seconds from now. A name no child has
  // shows nothing.
  void OpenTutorial(std::string_view name, float remainingTime, float startingTime);
  void CloseTutorial();

 private:
  Routine OpenTutorialByName(std::string name, float remainingTime, float startingTime);
};

}  // namespace gemshaft
