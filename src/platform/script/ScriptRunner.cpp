/*
 * Plays a parsed script against the running game, frame by frame. BeforeBoot runs the set-up
 * commands at the head of the list, and BeforeFrame goes on from the same place, calling Run until
 * a command needs a frame to pass or fails. Run's answer steers this: Done goes straight on, Again
 * moves on but lets a frame run first, and Yield stays on the same command. Commands that last
 * several frames share started_, which BeforeFrame clears when it moves on, and keep their
 * progress in startTime_, walkTarget_ or framesRun_.
 */
#include "platform/script/ScriptRunner.h"

#include <cmath>
#include <limits>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/level/DumpContext.h"
#include "platform/level/Fields.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/Format.h"
#include "platform/ui/Screen.h"

namespace gemshaft::script {
namespace {

// Counted in game time from the start of the walk. The failure message in Run spells out the 60,
// so the two must change together.
constexpr double kWalkLimitSeconds = 60.0;
// Absorbs rounding in the game clock: a wait of 0.3 s ends when 0.29999999 s have passed, instead
// of lasting a frame longer.
constexpr double kTimeEpsilon = 1e-7;

// Strings come without the quotes that dump would add, so a script can compare them with a bare
// word. Fractions are narrowed to float and formatted by text::General, the same way SaveValue
// writes a stored float.
std::string JsonText(const Json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_boolean()) return j.get<bool>() ? "true" : "false";
  if (j.is_number_float()) return text::General(j.get<float>());
  return j.dump();
}

// Leaves out the height, so a walk can reach a target that lies above or below the player.
float HorizontalDistance(Vector3 a, Vector3 b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace

// `player` may be empty: tagged objects are then measured from the world's origin, and walk-to
// fails.
ScriptRunner::ScriptRunner(Runtime& runtime, std::vector<Command> commands, std::string name, PlayerLookup player)
    : runtime_(runtime),
      commands_(std::move(commands)),
      name_(std::move(name)),
      player_(std::move(player)),
      finger_(runtime) {}

// Adds up the wait commands only: "wait 2", a walk and "wait 3" give 5. Walks and `frames`
// commands take game time too, so a script can run longer than this.
double ScriptRunner::WaitSeconds() const {
  double total = 0;
  for (const Command& c : commands_) {
    if (c.kind == Command::Kind::Wait) total += c.number;
  }
  return total;
}

// Leaves next_ at the first command of another kind, where BeforeFrame takes over. A set-save
// further down runs in its turn with the game already going, and a seed or clock there is merely
// passed over. Run's answer can be ignored because these three kinds return Done.
void ScriptRunner::BeforeBoot() {
  using Kind = Command::Kind;
  for (; next_ < commands_.size(); ++next_) {
    Kind kind = commands_[next_].kind;
    if (kind != Kind::SetSave && kind != Kind::Seed && kind != Kind::Clock) break;
    Run(commands_[next_]);
  }
}

// Commands that answer Done share one call, so "stick 0 1" and the "wait 2" after it both start
// before the same frame. frameSeconds_ is cleared each time, so a length is set only for a frame
// that a `frames` command asks for.
bool ScriptRunner::BeforeFrame() {
  frameSeconds_ = 0;
  while (!failed() && next_ < commands_.size()) {
    Step step = Run(commands_[next_]);
    if (step == Step::Yield) break;
    if (step == Step::Done) {
      ++next_;
      started_ = false;
      continue;
    }
    // Again: the command finished but the frame it queued must run before the next command looks at the game.
    ++next_;
    started_ = false;
    break;
  }
  return !failed();
}

// Yield keeps next_ on the failing command and ends the loop in BeforeFrame. The message reads
// like "shop.txt:12: tap Shop: no active object Shop".
ScriptRunner::Step ScriptRunner::Fail(const Command& c, const std::string& problem) {
  error_ = name_ + ":" + std::to_string(c.line) + ": " + c.text + ": " + problem;
  return Step::Yield;
}

// Null means no match, also when the object named by `within` is not found. Among several
// candidates the kind decides: a path tests the one object that Find returns, a name under
// `within` takes the first in hierarchy order, and a tag takes the nearest.
GameObject* ScriptRunner::Resolve(const Target& target) const {
  GameObject* within = nullptr;
  if (!target.within.empty()) {
    within = runtime_.Find(target.within);
    if (within == nullptr) return nullptr;
  }
  auto inside = [&](GameObject& o) { return within == nullptr || o.transform().IsChildOf(within->transform()); };
  switch (target.kind) {
    case Target::Kind::Path: {
      GameObject* o = runtime_.Find(target.value);
      return o != nullptr && inside(*o) ? o : nullptr;
    }
    case Target::Kind::Name: {
      if (within != nullptr) {
        // Walks depth first from `within` itself. Children are pushed in reverse so that the first
        // child is popped first: a parent is tested before its children, and a child's whole
        // branch before its next sibling.
        std::vector<Transform*> stack{&within->transform()};
        while (!stack.empty()) {
          Transform* t = stack.back();
          stack.pop_back();
          if (t->gameObject().activeInHierarchy() && t->gameObject().name() == target.value) return &t->gameObject();
          for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
        }
        return nullptr;
      }
      return runtime_.FindByName(target.value);
    }
    case Target::Kind::Tag: {
      std::vector<GameObject*> tagged;
      runtime_.FindWithTag(target.value, tagged);
      GameObject* player = player_ ? player_() : nullptr;
      Vector3 from = player != nullptr ? player->transform().position() : Vector3(0.0f);
      GameObject* best = nullptr;
      float bestDistance = std::numeric_limits<float>::infinity();
      for (GameObject* o : tagged) {
        if (!inside(*o)) continue;
        float d = glm::length(o->transform().position() - from);
        // The strict comparison keeps the earlier object when two are equally far. This distance
        // includes height, unlike the one that ends a walk.
        if (d < bestDistance) {
          bestDistance = d;
          best = o;
        }
      }
      return best;
    }
  }
  return nullptr;
}

// A key that is not stored reads as the word "absent", so "expect-save coins == absent" passes
// until something stores it.
std::string ScriptRunner::SaveValue(const std::string& key) const {
  const auto& values = runtime_.prefs().Values();
  auto it = values.find(key);
  if (it == values.end()) return "absent";
  if (const auto* i = std::get_if<int32_t>(&it->second)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&it->second)) return text::General(*f);
  return std::get<std::string>(it->second);
}

ScriptRunner::Step ScriptRunner::Run(const Command& c) {
  double now = runtime_.time().time;
  switch (c.kind) {
    case Command::Kind::Wait:
      if (!started_) {
        started_ = true;
        startTime_ = now;
      }
      // Tested on the first call too, so "wait 0" ends at once without a frame passing. A "wait
      // 2.5" begun at 4.0 ends before the first frame that finds the clock at 6.5 or later.
      return now + kTimeEpsilon >= startTime_ + c.number ? Step::Done : Step::Yield;

    case Command::Kind::Stick:
      // The stick stays pushed after this returns: "stick 0 1", "wait 2", "release" pushes it for
      // two seconds. A tap or the end of a walk-to lets go of it as well.
      if (!finger_.Hold(Vector2(c.x, c.y))) return Fail(c, "there is no joystick to hold, or no free place to press");
      return Step::Done;

    case Command::Kind::Release:
      finger_.Lift();
      return Step::Done;

    case Command::Kind::WalkTo: {
      GameObject* player = player_ ? player_() : nullptr;
      if (player == nullptr) return Fail(c, "there is no player to walk");
      if (!started_) {
        // The target is chosen once: a walk to the nearest coin goes to that coin, not on to the next one.
        GameObject* target = Resolve(c.target);
        if (target == nullptr) return Fail(c, "no active object " + c.target.text);
        walkTarget_ = target;
        started_ = true;
        startTime_ = now;
      }
      GameObject* target = walkTarget_.get();
      // A target that is gone or switched off (a pick-up collected) was reached.
      if (target == nullptr || target->destroyed() || !target->activeInHierarchy()) {
        finger_.Lift();
        return Step::Again;
      }
      float distance = HorizontalDistance(target->transform().position(), player->transform().position());
      if (distance <= c.number) {
        // Without the lift the stick would stay pushed and the player would walk on past the
        // target.
        finger_.Lift();
        return Step::Again;
      }
      // Tested after the distance, so a player who arrives just as the time runs out still passes.
      if (now - startTime_ > kWalkLimitSeconds) {
        finger_.Lift();
        return Fail(c, "not reached within 60 s of game time (still " + text::Fixed(distance, 2) + " away)");
      }
      // The axes are worked out anew for each frame, since the player, the target and the camera
      // may all have moved. The first Hold presses the stick down; later ones only move it.
      if (!finger_.Hold(finger_.AxesToward(player->transform().position(), target->transform().position())))
        return Fail(c, "there is no joystick to hold, or no free place to press");
      return Step::Yield;
    }

    case Command::Kind::Tap: {
      if (runtime_.time().frameCount == 0) return Step::Yield;  // a finger lands on a screen already drawn
      // A tap takes two calls, Press before one frame and Release before the next, so that the
      // game runs a frame with the finger down. The target is looked up for the press only, and
      // the release goes ahead even if the object has vanished since.
      if (!started_) {
        GameObject* target = Resolve(c.target);
        if (target == nullptr) return Fail(c, "no active object " + c.target.text);
        std::string problem = finger_.Press(*target);
        if (!problem.empty()) return Fail(c, problem);
        started_ = true;
        return Step::Yield;
      }
      finger_.Release();
      return Step::Again;
    }

    case Command::Kind::Send: {
      GameObject* target = Resolve(c.target);
      if (target == nullptr) return Fail(c, "no active object " + c.target.text);
      bool handled = false;
      // The operation is offered to each live component, without stopping at the first that takes
      // it; one taker is enough to pass.
      for (const auto& component : target->components()) {
        if (!component->destroyed() && component->OnAnimationEvent(c.field, AnimationEventArg{})) handled = true;
      }
      if (!handled) return Fail(c, "no component of " + target->name() + " has the operation " + c.field);
      return Step::Again;
    }

    case Command::Kind::Seed:
    case Command::Kind::Clock:
      return Step::Done;  // the host started the game with them

    case Command::Kind::Screen:
      runtime_.screen().width = static_cast<int>(c.x);
      runtime_.screen().height = static_cast<int>(c.y);
      return Step::Done;

    case Command::Kind::Frames:
      if (!started_) {
        started_ = true;
        framesRun_ = 0;
      }
      // "frames 3 0.02" answers Yield, Yield, Again. Each of the three calls has to set
      // frameSeconds_ to 0.02 again, because BeforeFrame has just cleared it.
      ++framesRun_;
      frameSeconds_ = c.number;
      // The command's last frame ends it: a recording stops with the frame it was recorded to, not one after
      // (the game stores the moment it quits).
      return framesRun_ == c.count ? Step::Again : Step::Yield;

    case Command::Kind::Finger: {
      Vector2 p(c.x, c.y);
      // Done lets several events fall before the same frame, so two lines for pointers 0 and 1
      // make a two-finger touch.
      if (c.key == "down") runtime_.input().PointerDown(p, c.count);
      if (c.key == "move") runtime_.input().PointerMove(p, c.count);
      if (c.key == "up") runtime_.input().PointerUp(p, c.count);
      return Step::Done;
    }

    case Command::Kind::Key: {
      // Finds the name's index in KeyName's table: "Up" gives 4. Parse admits only names from that
      // table, so the search ends below 8.
      int code = 0;
      while (code < 8 && c.value != KeyName(code)) ++code;
      if (c.key == "down") runtime_.input().KeyDown(static_cast<KeyCode>(code));
      if (c.key == "up") runtime_.input().KeyUp(static_cast<KeyCode>(code));
      return Step::Done;
    }

    case Command::Kind::Back:
      runtime_.input().BackPressed();
      return Step::Done;

    case Command::Kind::Pause:
      // A pause hook, when set, takes the place of the direct call to the runtime.
      if (pause_) {
        pause_(c.key == "on");
      } else {
        runtime_.ApplicationPause(c.key == "on");
      }
      return Step::Done;

    case Command::Kind::SetSave: {
      PrefStore& prefs = runtime_.prefs();
      if (c.valueType == "int") {
        // Parse accepts "3.0" as an int, so the text is read as a double and then cast.
        prefs.SetInt(c.key, static_cast<int32_t>(std::stod(c.value)));
      } else if (c.valueType == "float") {
        prefs.SetFloat(c.key, std::stof(c.value));
      } else {
        prefs.SetString(c.key, c.value);
      }
      return Step::Done;
    }

    case Command::Kind::ExpectSave: {
      std::string actual = SaveValue(c.key);
      // Checked once, at this moment: an expectation does not wait to come true, so a script puts
      // a wait before it where the game needs time.
      if (!Compare(actual, c.op, c.value)) return Fail(c, c.key + " is " + actual);
      return Step::Done;
    }

    case Command::Kind::Expect: {
      GameObject* target = Resolve(c.target);
      if (target == nullptr) return Fail(c, "no active object " + c.target.text);
      // Whether an object shows (it and all its parents active): what a purchase or a panel switches.
      if (c.key == "GameObject" && c.field == "active") {
        std::string actual = target->activeInHierarchy() ? "true" : "false";
        if (!Compare(actual, c.op, c.value)) return Fail(c, "GameObject.active is " + actual);
        return Step::Done;
      }
      const ComponentType* type = runtime_.scenes().loader().components().Find(c.key);
      if (type == nullptr) return Fail(c, "no component class named " + c.key);
      const Component* component = nullptr;
      for (const auto& each : target->components()) {
        // Types are compared by address, so the class must be exactly the one named. With several
        // such components on the object, the first live one is used.
        if (&each->componentType() == type && !each->destroyed()) {
          component = each.get();
          break;
        }
      }
      if (component == nullptr) return Fail(c, target->name() + " has no " + c.key);
      DumpContext dc(nullptr);
      Json fields = DumpFields(type->fields(), *component, dc);
      Json state = DumpFields(type->state(), *component, dc);
      // A name found in both groups is taken from `fields`. `value` points into one of the two
      // Json objects, so both must outlive its last use.
      const Json* value = fields.contains(c.field)  ? &fields[c.field]
                          : state.contains(c.field) ? &state[c.field]
                                                    : nullptr;
      if (value == nullptr) return Fail(c, c.key + " shows no field " + c.field);
      std::string actual = JsonText(*value);
      if (!Compare(actual, c.op, c.value)) return Fail(c, c.key + "." + c.field + " is " + actual);
      return Step::Done;
    }
  }
  return Step::Done;
}

}  // namespace gemshaft::script
