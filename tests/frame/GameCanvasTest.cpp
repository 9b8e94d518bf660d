// The game canvas, its events and panels, the one-panel rule, the round state and the analytics reports.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "frame/CanvasManager.h"
#include "frame/CurrentGameState.h"
#include "frame/FrameFixture.h"
#include "frame/Key.h"
#include "frame/LogManager.h"
#include "frame/UIManager.h"
#include "platform/input/Input.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft::testing {
namespace {

// Builds a game canvas from code and drives it through button events, panel calls and pointer
// input, checking which listeners hear each event and what reaches the save, the haptics and the
// analytics. Listeners append their object's name to this one shared list, so its order is the
// order of the calls. The list outlives a single test, so the fixture's constructor empties it.
// Most effects are checked right after the call; input and destroyed objects need a tick first.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

// A listener that subscribes to the start event when it initialises, as the game's components do.
class StartListener : public Component {
 public:
  void Started() { Heard().push_back(gameObject().name()); }

 protected:
  // Runs as soon as the component is added to an active object, so the tests can raise the event
  // or remove the listener straight away without a tick.
  void Awake() override { UIManager::OnStart().AddListener(GameStatus::Of<&StartListener::Started>(*this)); }
};

class GameCanvasTest : public FrameTest {
 protected:
  GameCanvasTest() {
    Heard().clear();
    // Haptics are recorded only while this flag is on, so without it the preset checks would find
    // an empty list.
    runtime.prefs().SetInt(Key::isVibrationOpen, 1);
  }

  // The canvas as the level lays it out: panels hidden, their buttons one level down.
  UIManager& BuildCanvas(bool withStartButton = true) {
    GameObject& canvas = runtime.CreateGameObject("GameCanvas");
    Transform* root = &canvas.transform();
    if (withStartButton) runtime.CreateGameObject("TapToStart", root).AddComponent<Button>();
    GameObject& bar = runtime.CreateGameObject("LevelBar", root);
    runtime.CreateGameObject("Text", &bar.transform()).AddComponent<Text>();
    for (const char* name : {"FullscreenFail", "FullscreenSuccess"}) {
      GameObject& panel = runtime.CreateGameObject(name, root);
      GameObject& frame = runtime.CreateGameObject("Frame", &panel.transform());
      runtime.CreateGameObject("Button", &frame.transform()).AddComponent<Button>();
      panel.SetActive(false);
    }
    // Added last, so that the buttons, texts and panels it looks for by name already exist, hidden
    // ones included. The tick then gives it the chance to hook up its buttons.
    UIManager& manager = canvas.AddComponent<UIManager>();
    Frame();
    return manager;
  }
};

TEST_F(GameCanvasTest, FindsItsWidgetsShowsTheStartButtonAndTheLevelOfAFreshSave) {
  UIManager& ui = BuildCanvas();
  ASSERT_TRUE(ui.tapToStartBtn && ui.tapToRetryBtn && ui.tapToContinue && ui.levelText);
  EXPECT_EQ(ui.failPanel->name(), "FullscreenFail");
  EXPECT_EQ(ui.successPanel->name(), "FullscreenSuccess");
  EXPECT_TRUE(ui.tapToStartBtn->gameObject().activeSelf());
  EXPECT_EQ(ui.levelText->text(), "LVL 1");
  EXPECT_EQ(ui.tapToStartBtn->onClick.listenerCount(), 1u);
}

// The missing button is reported as a load error naming the canvas. The retry button exists here,
// so its count of 0 shows that nothing is hooked up once the check has failed.
TEST_F(GameCanvasTest, ACanvasWithoutTheStartButtonRefusesTheLevel) {
  UIManager& ui = BuildCanvas(false);
  EXPECT_EQ(runtime.scenes().loadErrors(),
            std::vector<std::string>{"UIManager 'GameCanvas': needs a child \"TapToStart\" with a Button"});
  EXPECT_EQ(ui.tapToRetryBtn->onClick.listenerCount(), 0u) << "a refused canvas hooks up nothing";
}

TEST_F(GameCanvasTest, LevelTextShowsTheStoredLevel) {
  // Stored before the canvas is built, because the text is filled in while the canvas starts.
  runtime.prefs().SetInt(Key::Level, 12);
  EXPECT_EQ(BuildCanvas().levelText->text(), "LVL 12");
}

// The three names are plain labels on the same listener class; the real analytics report comes
// from LogManager, which sends the stored level 3. After the tap the button has no listener left,
// so a second tap cannot start the round again.
TEST_F(GameCanvasTest, TapToStartHidesTheButtonAndRaisesStartToListenersInSubscriptionOrder) {
  for (const char* name : {"Movement", "Analytics", "Onboarding"}) {
    runtime.CreateGameObject(name).AddComponent<StartListener>();
  }
  runtime.CreateGameObject("LogManager").AddComponent<LogManager>();
  runtime.prefs().SetInt(Key::Level, 3);
  UIManager& ui = BuildCanvas();

  ui.tapToStartBtn->onClick.Invoke();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Movement", "Analytics", "Onboarding"}));
  EXPECT_FALSE(ui.tapToStartBtn->gameObject().activeSelf());
  EXPECT_EQ(ui.tapToStartBtn->onClick.listenerCount(), 0u);
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0], (RecordingAnalytics::Event{"level-started", 3}));
}

// Covers a destroyed, an unsubscribed and a live listener. The tick carries out the destruction,
// and the count read after Invoke shows that the dead entry is gone from the list too.
TEST_F(GameCanvasTest, ListenersOfDestroyedComponentsAreSkippedAndRemovedOnesNotCalled) {
  GameObject& gone = runtime.CreateGameObject("Gone");
  gone.AddComponent<StartListener>();
  StartListener& removed = runtime.CreateGameObject("Removed").AddComponent<StartListener>();
  runtime.CreateGameObject("Kept").AddComponent<StartListener>();
  UIManager::OnStart().RemoveListener(GameStatus::Of<&StartListener::Started>(removed));
  runtime.Destroy(gone);
  Frame();
  UIManager::OnStart().Invoke();
  EXPECT_EQ(Heard(), std::vector<std::string>{"Kept"});
  EXPECT_EQ(UIManager::OnStart().listenerCount(), 1u);
}

// OnStart looks up the event of the current runtime at each call, so a reference kept from one
// runtime would go on addressing that one. The fixture's runtime has to be made current again
// before its listener can be counted.
TEST_F(GameCanvasTest, EventsBelongToTheRunningGame) {
  runtime.CreateGameObject("Here").AddComponent<StartListener>();
  Runtime other;
  other.MakeCurrent();
  EXPECT_EQ(UIManager::OnStart().listenerCount(), 0u);
  UIManager::OnStart().Invoke();
  EXPECT_TRUE(Heard().empty());
  runtime.MakeCurrent();
  EXPECT_EQ(UIManager::OnStart().listenerCount(), 1u);
}

TEST_F(GameCanvasTest, ListenersAddedFromSeveralThreadsAtOnceAreAllKept) {
  constexpr int kThreads = 4;
  constexpr int kEach = 200;
  std::vector<StartListener*> listeners;
  for (int i = 0; i < kThreads; ++i) {
    StartListener& l = runtime.CreateGameObject("L" + std::to_string(i)).AddComponent<StartListener>();
    // Takes away the subscription made in Awake, so the count starts from 0 and must end at
    // exactly 4 x 200 = 800. The same callback added repeatedly counts each time.
    UIManager::OnStart().RemoveListener(GameStatus::Of<&StartListener::Started>(l));
    listeners.push_back(&l);
  }
  // Looked up once on this thread, so the workers share one event and compete only in AddListener.
  GameEvent& start = UIManager::OnStart();
  std::vector<std::thread> threads;
  for (StartListener* l : listeners) {
    threads.emplace_back([&start, l] {
      for (int i = 0; i < kEach; ++i) start.AddListener(GameStatus::Of<&StartListener::Started>(*l));
    });
  }
  // The threads must finish before the count is read, and a std::thread destroyed while still
  // joinable ends the program.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(start.listenerCount(), static_cast<size_t>(kThreads * kEach));
}

// Each panel is asked for twice: the haptic depends on the panel being hidden beforehand, while
// the event is raised on both calls. That gives two presets but four analytics reports, and the
// round state follows the latest result.
TEST_F(GameCanvasTest, APanelAlreadyShownPlaysNoHapticButItsEventIsStillRaised) {
  CurrentGameState& state = runtime.CreateGameObject("State").AddComponent<CurrentGameState>();
  runtime.CreateGameObject("LogManager").AddComponent<LogManager>();
  UIManager& ui = BuildCanvas();

  ui.SuccesGame();
  ui.SuccesGame();
  EXPECT_TRUE(ui.successPanel->activeSelf());
  EXPECT_EQ(state.state, GameState::Succes);
  ui.FailGame();
  ui.FailGame();
  EXPECT_TRUE(ui.failPanel->activeSelf());
  EXPECT_EQ(state.state, GameState::Fail);
  EXPECT_EQ(Presets(), (std::vector<int>{1, 3}));  // Success, then Failure, once each
  EXPECT_EQ(EventNames(),
            (std::vector<std::string>{"level-completed", "level-completed", "level-failed", "level-failed"}));
}

TEST_F(GameCanvasTest, RetryAndContinueButtonsRaiseTheirEventsOnce) {
  struct Counts {
    int retry = 0, next = 0;
  };
  // Static because a local class cannot use the function's automatic variables. It keeps its
  // values between runs of the test, hence the reset on the next line.
  static Counts counts;
  counts = {};
  class Probe : public Component {
   public:
    void Retry() { ++counts.retry; }
    void Next() { ++counts.next; }
  };
  Probe& probe = runtime.CreateGameObject("Probe").AddComponent<Probe>();
  UIManager::OnRetry().AddListener(GameStatus::Of<&Probe::Retry>(probe));
  UIManager::OnLoadNextLevel().AddListener(GameStatus::Of<&Probe::Next>(probe));
  UIManager& ui = BuildCanvas();
  ui.tapToRetryBtn->onClick.Invoke();
  ui.tapToRetryBtn->onClick.Invoke();  // the first tap took the listener away
  ui.tapToContinue->onClick.Invoke();
  EXPECT_EQ(counts.retry, 1);
  EXPECT_EQ(counts.next, 1);
}

// Opening, queueing and closing all happen inside the calls, so no tick is needed. Preset 0 is
// recorded when a panel really opens or closes; a queued request or the closing of a panel that is
// not open adds none.
TEST_F(GameCanvasTest, APanelAskedWhileAnotherIsOpenWaitsItsTurn) {
  CanvasManager& canvases = runtime.CreateGameObject("CanvasManager").AddComponent<CanvasManager>();
  GameObject& daily = runtime.CreateGameObject("DailyReward");
  GameObject& offline = runtime.CreateGameObject("OfflineReward");
  GameObject& upgrades = runtime.CreateGameObject("Upgrades");
  for (GameObject* panel : {&daily, &offline, &upgrades}) panel->SetActive(false);

  canvases.OpenCanvas(daily);
  canvases.OpenCanvas(offline);
  canvases.OpenCanvas(offline);  // asked twice, still one turn
  EXPECT_TRUE(daily.activeSelf());
  EXPECT_FALSE(offline.activeSelf());
  EXPECT_EQ(Presets(), std::vector<int>{0});

  // Closing a panel that is not open changes nothing: the open one stays open and counted.
  canvases.CloseCanvas(upgrades);
  EXPECT_TRUE(canvases.isCanvasOpen);
  EXPECT_EQ(Presets(), std::vector<int>{0});

  canvases.CloseCanvas(daily);
  EXPECT_FALSE(daily.activeSelf());
  EXPECT_TRUE(offline.activeSelf()) << "the waiting panel opens when the first closes";
  EXPECT_TRUE(canvases.isCanvasOpen);
  canvases.CloseCanvas(offline);
  EXPECT_FALSE(offline.activeSelf());
  EXPECT_FALSE(canvases.isCanvasOpen);
  // Four in total: daily opens, daily closes, offline opens in its place, offline closes.
  EXPECT_EQ(Presets(), (std::vector<int>{0, 0, 0, 0}));

  // A panel taken off the queue before its turn never shows.
  canvases.OpenCanvas(daily);
  canvases.OpenCanvas(offline);
  canvases.CloseCanvas(offline);
  canvases.CloseCanvas(daily);
  EXPECT_FALSE(offline.activeSelf());
  EXPECT_FALSE(canvases.isCanvasOpen);
}

// The manager answers a back press during the tick. If it closes a panel, the request is used up
// and the host does not see it; with no panel open the request stays readable after that tick and
// is cleared by the next.
TEST_F(GameCanvasTest, BackClosesTheOpenPanelAndOtherwiseIsLeftForTheHost) {
  CanvasManager& canvases = runtime.CreateGameObject("CanvasManager").AddComponent<CanvasManager>();
  GameObject& daily = runtime.CreateGameObject("DailyReward");
  daily.SetActive(false);
  Frame();
  canvases.OpenCanvas(daily);
  runtime.input().BackPressed();
  Frame();
  EXPECT_FALSE(daily.activeSelf());
  EXPECT_FALSE(canvases.isCanvasOpen);
  EXPECT_FALSE(runtime.input().BackRequested());  // answered: the host keeps running
  runtime.input().BackPressed();
  Frame();
  EXPECT_TRUE(runtime.input().BackRequested());  // no panel open: the host quits
  Frame();
  EXPECT_FALSE(runtime.input().BackRequested());  // a back lasts one frame
}

// Pressing alone leaves the state at Stop; the release starts play. Each step gets its own tick,
// because pointer changes are read once a frame.
TEST_F(GameCanvasTest, TheRoundStartsOnTheFirstPointerRelease) {
  CurrentGameState& state = runtime.CreateGameObject("State").AddComponent<CurrentGameState>();
  runtime.input().PointerDown({10.0f, 10.0f});
  Frame();
  EXPECT_EQ(state.state, GameState::Stop);
  runtime.input().PointerUp({10.0f, 10.0f});
  Frame();
  EXPECT_EQ(state.state, GameState::Play);
}

}  // namespace
}  // namespace gemshaft::testing
