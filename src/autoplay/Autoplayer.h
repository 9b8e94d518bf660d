// A simulated player for the level designer: it plays the level from a fresh save as a sensible player would,
// only through the game's input (the joystick and taps, with the one finger scripts use), deciding from what the
// components show: claim the rewards, start, follow the guided first steps where their arrow points, dig, carry to
// machines, counters and the truck, collect money, buy the cheapest useful thing. It never loops forever: with nothing
// to do, or nothing bought for too long, it stops and says what it was waiting for. Everything it measures goes into
// its PlayLog. It can also take over a game already started (after a script has played its first minutes).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/FloorMap.h"
#include "autoplay/PlayLog.h"
#include "platform/core/Ref.h"
#include "platform/script/Finger.h"

namespace gemshaft {

class BuyNewThing;
class CharacterOxygen;
class CharacterShovel;
class GameObject;
class IdleCharacterStack;
class JoystickControl;
class MachineBase;
class MineManager;
class Moneys;
class Onboarding;
class Reception;
class Runtime;
class SellingTruck;
class SetOfSoil;
class StairsManager;
class UpgradeArea;
class UpgradeSystemManager;

namespace autoplay {

class Autoplayer {
 public:
  struct Options {
    double idleLimitSeconds = 120;  // nothing to do for this long: stuck
    double patienceSeconds =
        45 * 60;  // no thing with a price sign bought for this long: stuck (upgrades go on for ever)
  };
  enum class Status { Playing, Finished, Stuck };

  explicit Autoplayer(Runtime& runtime);
  Autoplayer(Runtime& runtime, Options options);

  // Looks at the game and moves the finger for the next frame; call it before every tick.
  Status BeforeFrame();
  Status status() const { return status_; }
  // Why it stopped, when stuck.
  const std::string& message() const { return message_; }
  // The run's measures so far (the times of the run are the host's to fill in).
  PlayLog& log() { return log_; }

 private:
  // What the player is busy with on the top floor: walk to a place, then stand there (the stick released) until
  // the errand is done or nothing happens for a while; a tap of a panel's button may follow.
  struct Errand {
    std::string what{};                 // for the log and the stuck message
    Ref<GameObject> place{};            // where to stand; none for the mine
    float radius = 0.3f;                // close enough
    bool mine = false;                  // a trip down the stair
    std::function<bool()> done{};       // checked while standing
    std::function<float()> progress{};  // a number that moves while the zone acts
    Ref<GameObject> tapAfter{};         // a button to tap once standing (a panel's buy button)
    Ref<GameObject> closeAfter{};       // and the panel's close button after it
    // Picks the button to tap once the panel is open, for a button known only by what the panel shows.
    std::function<GameObject*()> tapChoice{};
  };

  void FindWorld();
  void Observe(double dt);
  void NoteMilestone(const std::string& kind, const std::string& what);
  bool HandlePanels();
  void Choose();
  // Starts what the guided step on show asks, when it can be done now.
  bool FollowGuide();
  // What the step whose arrow ends at `target` asks for now, if anything.
  std::optional<Errand> Asked(Vector3 target);
  // The errand that brings `tag` soonest: take it where a machine has made it, feed that machine, or fetch what
  // the machine needs; dig for mine objects.
  std::optional<Errand> Fetch(std::string_view tag);
  GameObject* HintedRow() const;
  Errand BuyErrand(BuyNewThing& thing);
  Errand TruckErrand();
  Errand CounterErrand(Reception& counter);
  Errand FeedErrand(MachineBase& machine);
  Errand TakeErrand(MachineBase& machine);
  void Act();
  void Walk(Vector3 to);
  bool FollowPath(float radius);
  void MineTrip();
  bool OnTopFloor() const;
  // The stick that walks the player toward `to` down in the mine without stepping onto the stair's foot.
  Vector2 MineAxes(Vector3 at, Vector3 to) const;
  void Start(Errand e);
  void End(bool achieved);  // an errand that achieved nothing is not tried again for a while
  void Fail(const std::string& why);
  void GoIdle(const std::string& waitingFor);
  void Refuse(const std::string& what);
  bool Refused(const std::string& what) const;
  std::string DescribeNext() const;
  GameObject* StairTopEnd() const;
  Vector3 StairTop() const;
  Vector3 StairLanding() const;

  // What the game shows.
  float Money() const;
  int Depth() const;
  bool Started() const;
  int HandCount(std::string_view tag) const;
  int BackCount() const;
  bool HandRoom() const;
  bool BackRoom() const;
  bool CanDig() const;
  bool TruckWants() const;
  // What the player carries that the machine takes in.
  int Carried(const MachineBase& machine) const;
  float RemainingPrice(const BuyNewThing& thing) const;
  BuyNewThing* NextThing() const;
  bool AllBought() const;
  int BlocksLeft() const;  // the blocks of the mine's sets not yet dug
  GameObject* Zone(GameObject& root, std::string_view tag) const;

  Runtime& runtime_;
  Options options_;
  script::Finger finger_;
  FloorMap map_;
  PlayLog log_;
  Status status_ = Status::Playing;
  std::string message_;

  // The level's parts, found once it has loaded.
  bool found_ = false;
  Ref<GameObject> player_;
  Ref<IdleCharacterStack> stack_;
  Ref<JoystickControl> control_;
  Ref<CharacterOxygen> oxygen_;
  Ref<CharacterShovel> shovel_;
  Ref<StairsManager> stairs_;
  Ref<MineManager> mine_;
  Ref<SellingTruck> truck_;
  Ref<UpgradeSystemManager> panel_;
  Ref<Onboarding> guide_;  // gone once the guided sequence is over
  std::vector<Ref<BuyNewThing>> things_;
  std::vector<Ref<UpgradeArea>> upgradeAreas_;
  std::vector<Ref<MachineBase>> machines_;
  std::vector<Ref<Reception>> counters_;
  std::vector<Ref<Moneys>> piles_;
  std::vector<Ref<SetOfSoil>> sets_;

  // The finger.
  Ref<GameObject> pressed_;  // a button pressed last frame, lifted this frame
  std::vector<Vector3> path_;
  Vector3 walkTarget_{0.0f};
  Vector3 stepOut_{0.0f};
  double stallCheckTime_ = 0;
  Vector3 stallCheckPosition_{0.0f};
  int stalls_ = 0;

  // The errand.
  bool busy_ = false;
  Errand errand_;
  enum class Phase {
    SteppingOut,
    Walking,
    Standing,
    Tapping,
    Closing,
    Descending,
    Digging,
    Leaving,
    Climbing
  } phase_ = Phase::Walking;
  double phaseSince_ = 0;
  double startedAt_ = 0;
  double topSince_ = 0;  // when a climb reached the top floor
  double lastChange_ = 0;
  float lastProgress_ = 0;
  float arrivalProgress_ = 0;  // the errand's progress when the player got there
  double idleSince_ = -1;
  std::string waitingFor_;
  double lastPurchase_ = 0;
  int upgradesSinceThing_ = 0;
  struct Refusal {
    std::string what;
    double until = 0;  // kept off until then
    int times = 0;     // failures in a row
  };
  std::vector<Refusal> refused_;       // errands that failed
  std::vector<std::string> failures_;  // what failed and why, the last one named when stuck
  int minedBlocks_ = -1;               // what a dig was at when it last moved on
  int minedBack_ = -1;

  // What was seen last frame, to tell what changed.
  double startTime_ = -1;
  double lastSample_ = -1e9;
  float lastMoney_ = 0;
  bool moneySeen_ = false;
  int lastBlocks_ = -1;
  int lastDepth_ = 0;
  int lastShovel_ = 1;
  bool shovelStuck_ = false;
  bool guided_ = false;  // the run began with the guided sequence to play
  bool guideOver_ = false;
  double guideWaitSince_ = -1;  // when the guide began moving to its next step
  std::vector<bool> bought_;
  std::vector<int> areaLevels_;
  std::vector<int> rowLevels_;
  std::vector<int> pileNotes_;
  std::vector<size_t> machineLoads_;  // items waiting in each machine
  std::vector<double> fedAt_;         // when each machine was last fed
  std::string pendingSource_ = "rewards";
  double rewardUntil_ = 0;
  bool firstMoney_ = false;
  bool dug_ = false;
  int looseMoney_ = 0;
  std::vector<std::string> soldKinds_;
};

}  // namespace autoplay
}  // namespace gemshaft
