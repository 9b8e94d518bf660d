// Plays a parsed play-script against a running game, one frame at a time: the host calls BeforeFrame() before
// every Tick. Input goes through the same paths a player's fingers take (the stick is a held pointer, a tap a press
// and a release over the button), so a script can only do what a player could. The host says which object is the
// player: walks steer it, and tag: targets are the nearest to it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/InplaceFunction.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/script/Finger.h"
#include "platform/script/Script.h"

namespace gemshaft {

class GameObject;
class Runtime;

namespace script {

class ScriptRunner {
 public:
  using PlayerLookup = InplaceFunction<GameObject*()>;
  using PauseHook = InplaceFunction<void(bool paused)>;

  // `player` finds the player's object when a command needs it (null while there is none).
  ScriptRunner(Runtime& runtime, std::vector<Command> commands, std::string name, PlayerLookup player);

  // Before the game boots: applies the script's set-up lines, the seed, clock and set-save lines it opens with,
  // so the game starts from that save (and a recording of the session starts from it too).
  void BeforeBoot();
  // Applies the commands due before the next frame. Returns false once the script has failed (see error()).
  bool BeforeFrame();
  bool finished() const { return next_ >= commands_.size(); }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  // Game seconds the script waits in all (a lower bound of how long it runs).
  double WaitSeconds() const;
  // How long the frame about to run lasts by the script (a recorded session's frames), or 0 to leave it to the
  // host. Valid after BeforeFrame.
  double frameSeconds() const { return frameSeconds_; }
  const std::vector<Command>& commands() const { return commands_; }
  // Where a pause command goes: by default straight to the runtime; a host that keeps a record of its pauses
  // routes them through its own.
  void SetPauseHook(PauseHook hook) { pause_ = std::move(hook); }

 private:
  enum class Step { Done, Again, Yield };
  Step Run(const Command& c);
  Step Fail(const Command& c, const std::string& problem);
  GameObject* Resolve(const Target& target) const;
  std::string SaveValue(const std::string& key) const;

  Runtime& runtime_;
  std::vector<Command> commands_;
  std::string name_;
  PlayerLookup player_;
  PauseHook pause_;
  Finger finger_;
  size_t next_ = 0;
  bool started_ = false;  // the current command has begun (waits, walks and taps span frames)
  double startTime_ = 0;
  Ref<GameObject> walkTarget_;  // chosen once as a walk begins
  int framesRun_ = 0;           // of the current frames command
  double frameSeconds_ = 0;
  std::string error_;
};

}  // namespace script
}  // namespace gemshaft
