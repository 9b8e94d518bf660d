// Sound requests as the game makes them: the order and frames of Play/Stop/one-shots, what the playing list shows
// a host, sounds ending after their clip's length of game time, and sources falling silent when switched off.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "support/TestSupport.h"

namespace gemshaft {
namespace {

using Kind = AudioRequest::Kind;

AudioClip Clip(const char* name, float length) {
  AudioClip clip;
  clip.name = name;
  clip.length = length;
  return clip;
}

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. It stays usable
    // only while the runtime's audio keeps this backend, so a test that reads the log must not set
    // another one.
    auto recording = std::make_unique<RecordingAudio>();
    log = recording.get();
    runtime.audio().SetBackend(std::move(recording));
    // At 1/8 s a frame the music lasts 16 frames and the click 2. Tests count on these lengths,
    // and on the clips' addresses staying put when more clips are added.
    music = &runtime.audio().AddClip(Clip("music", 2.0f));
    click = &runtime.audio().AddClip(Clip("click", 0.25f));
  }

  // Frames of 1/8 s keep game time exact, so "ends after its length" is checked to the frame.
  void Frames(int n) { testing::Frames(runtime, n, 0.125); }

  // The object is active, so the component is enabled inside AddComponent, before its clip and
  // flags are set here. A source made this way therefore stays silent until Play, a later
  // activation or a copy, even with playOnAwake true.
  AudioSource& MakeSource(AudioClip* clip, bool loop = false, bool playOnAwake = false) {
    GameObject& o = runtime.CreateGameObject("Speaker");
    auto& source = o.AddComponent<AudioSource>();
    source.clip = {clip->name, clip};
    source.loop = loop;
    source.playOnAwake = playOnAwake;
    return source;
  }

  Runtime runtime;
  RecordingAudio* log = nullptr;
  AudioClip* music = nullptr;
  AudioClip* click = nullptr;
};

TEST_F(AudioTest, RequestsAreRecordedInOrderWithTheirFrames) {
  AudioSource& source = MakeSource(music, /*loop=*/true);
  source.volume = 0.8f;
  Frames(1);
  source.Play();
  Frames(2);
  source.PlayOneShot(click, 0.5f);
  Frames(1);
  source.Stop();

  ASSERT_EQ(log->requests.size(), 3u);
  const AudioRequest& play = log->requests[0];
  EXPECT_EQ(play.kind, Kind::Play);
  EXPECT_EQ(play.source, &source);
  EXPECT_EQ(play.clip, music);
  EXPECT_FLOAT_EQ(play.volume, 0.8f);
  EXPECT_TRUE(play.loop);
  // One frame has run before Play, two more before the one-shot and one more before Stop, giving
  // frames 1, 3 and 4.
  EXPECT_EQ(play.frame, 1u);
  const AudioRequest& shot = log->requests[1];
  EXPECT_EQ(shot.kind, Kind::PlayOneShot);
  EXPECT_EQ(shot.clip, click);
  // The request carries the one-shot's own volume, not 0.8 * 0.5 = 0.4; the source's volume comes
  // in only in the playing list.
  EXPECT_FLOAT_EQ(shot.volume, 0.5f);
  EXPECT_FALSE(shot.loop);
  EXPECT_EQ(shot.frame, 3u);
  EXPECT_EQ(log->requests[2].kind, Kind::Stop);
  EXPECT_EQ(log->requests[2].frame, 4u);
  // The click began at 0.375 s and would last until 0.625 s, yet Stop comes at 0.5 s, so an empty
  // list means Stop ends one-shots as well as the source's own sound.
  EXPECT_TRUE(runtime.audio().playing().empty());
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PlayingListShowsWhatAHostMixes) {
  AudioSource& source = MakeSource(music, /*loop=*/true);
  source.volume = 0.5f;
  Frames(1);
  source.Play();
  source.PlayOneShot(click, 0.5f);
  // Held by reference on purpose: the checks after the next frame read the same list again and
  // must see it updated in place.
  const auto& playing = runtime.audio().playing();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0].clip, music);
  EXPECT_TRUE(playing[0].loop);
  EXPECT_FLOAT_EQ(playing[0].volume, 0.5f);
  EXPECT_DOUBLE_EQ(playing[0].startTime, 0.125);
  EXPECT_TRUE(playing[1].oneShot);
  EXPECT_FLOAT_EQ(playing[1].volume, 0.25f);  // the source's volume times the one-shot's

  // A volume fade on the source reaches the host on the next frame, one-shots included.
  source.volume = 0.2f;
  // Just one frame, because the click lasts two and must still be listed for its new volume, 0.2 *
  // 0.5 = 0.1, to be seen.
  Frames(1);
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_FLOAT_EQ(playing[0].volume, 0.2f);
  EXPECT_FLOAT_EQ(playing[1].volume, 0.1f);
}

TEST_F(AudioTest, PlayCutsOffTheSourcesOwnSoundButNotItsOneShots) {
  AudioSource& source = MakeSource(music);
  source.Play();
  source.PlayOneShot(click);
  Frames(1);
  source.Play();
  const auto& playing = runtime.audio().playing();
  ASSERT_EQ(playing.size(), 2u);
  // The first music entry stood ahead of the click. Play removes it and appends a new one, so the
  // one-shot moves up to index 0; the start time of 0.125 rather than 0 proves the music entry is
  // the new one.
  EXPECT_TRUE(playing[0].oneShot);
  EXPECT_EQ(playing[1].clip, music);
  EXPECT_DOUBLE_EQ(playing[1].startTime, 0.125);
}

TEST_F(AudioTest, NonLoopingSoundEndsAfterItsLengthOfGameTime) {
  struct Case {
    float length;
    bool loop;
    float timeScale;
    int framesStillPlaying;  // frames of 1/8 s after which it still plays; one more and it has ended
  };
  // A frame adds 0.125 s times the scale: 0.5 s ends on frame 4 at full speed and on frame 8 at
  // half speed. The looping case runs 100 frames, 25 times its clip's length.
  const Case cases[] = {
      {0.5f, false, 1.0f, 3},
      {0.5f, false, 0.5f, 7},  // half speed: twice the frames
      {0.0f, false, 1.0f, -1},
      {0.5f, true, 1.0f, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "length " << c.length << " loop " << c.loop << " scale " << c.timeScale);
    // A fresh runtime for each case starts game time at zero and keeps one case's time scale out
    // of the next.
    Runtime rt;
    rt.mutableTime().timeScale = c.timeScale;
    AudioClip& clip = rt.audio().AddClip(Clip("thud", c.length));
    auto& source = rt.CreateGameObject("S").AddComponent<AudioSource>();
    source.clip = {"thud", &clip};
    source.loop = c.loop;
    source.playOnAwake = false;
    source.Play();
    int frames = 0;
    for (; frames < c.framesStillPlaying; ++frames) rt.Tick(0.125);
    // With -1 no frame has run and the state straight after Play is left unchecked; the
    // zero-length clip only has to be gone after the first frame.
    if (c.framesStillPlaying >= 0) {
      EXPECT_TRUE(source.isPlaying());
      EXPECT_EQ(rt.audio().playing().size(), 1u);
    }
    if (c.loop) continue;
    rt.Tick(0.125);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(rt.audio().playing().empty());
  }
}

TEST_F(AudioTest, OneShotKeepsTheSourcePlayingUntilItEnds) {
  AudioSource& source = MakeSource(music);
  // Play is never called, so isPlaying must count one-shots too: at 0.125 s the click is still
  // going, at 0.25 s it has ended.
  source.PlayOneShot(click);
  Frames(1);
  EXPECT_TRUE(source.isPlaying());
  Frames(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, PlayOnAwakePlaysOnEveryActivationAndSwitchingOffSilences) {
  GameObject& speaker = runtime.CreateGameObject("Speaker");
  // Switched off before the component is added, so that the clip and loop are set by the first
  // activation. playOnAwake is left at its default, which has to be on for this test.
  speaker.SetActive(false);
  auto& source = speaker.AddComponent<AudioSource>();
  source.clip = {"music", music};
  source.loop = true;
  EXPECT_TRUE(log->requests.empty());

  speaker.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  speaker.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(runtime.audio().playing().empty());
  source.Play();  // an inactive source plays nothing
  EXPECT_TRUE(runtime.audio().playing().empty());
  speaker.SetActive(true);
  // Disabling the component alone must silence it, with its object still active.
  source.SetEnabled(false);
  EXPECT_TRUE(runtime.audio().playing().empty());

  // Going silent by being switched off is not a request of the game's; only the two activations are.
  ASSERT_EQ(log->requests.size(), 2u);
  // The Play call on the inactive source left no entry, or it would stand between these two.
  EXPECT_EQ(log->requests[0].kind, Kind::Play);
  EXPECT_EQ(log->requests[1].kind, Kind::Play);
}

TEST_F(AudioTest, DestroyedSourceLeavesThePlayingList) {
  AudioSource& source = MakeSource(music, /*loop=*/true);
  source.Play();
  runtime.Destroy(source.gameObject());
  // Destroy takes effect at the end of a frame, so one has to run. The sound loops, so it cannot
  // have ended by itself.
  Frames(1);
  EXPECT_TRUE(runtime.audio().playing().empty());
}

TEST_F(AudioTest, SourceWithoutClipPlaysNothing) {
  auto& source = runtime.CreateGameObject("Mute").AddComponent<AudioSource>();
  source.Play();
  source.PlayOneShot(nullptr);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(log->requests.empty());
}

TEST_F(AudioTest, CatalogueFindsClipsByNameInTheRuntimesAssets) {
  EXPECT_EQ(runtime.audio().FindClip("music"), music);
  EXPECT_EQ(runtime.assets().Get<AudioClip>("click"), click);
  EXPECT_EQ(runtime.audio().FindClip("missing"), nullptr);
  // The clip is passed as a temporary, so the returned reference must be to the catalogue's own
  // entry, the one FindClip gives.
  AudioClip& tone = runtime.audio().AddClip(
      {.name = "tone", .length = 1.0f, .samples = {0, 0.5f, 0, -0.5f}, .sampleRate = 4, .synth = {}});
  EXPECT_EQ(runtime.audio().FindClip("tone")->samples.size(), 4u);
  EXPECT_EQ(&tone, runtime.audio().FindClip("tone"));
}

TEST_F(AudioTest, CopyKeepsTheSourceSettingsAndPlaysOnAwake) {
  AudioSource& original = MakeSource(music, /*loop=*/true, /*playOnAwake=*/true);
  original.volume = 0.3f;
  GameObject& copy = runtime.Instantiate(original.gameObject());
  auto* source = copy.GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip.get(), music);
  EXPECT_FLOAT_EQ(source->volume, 0.3f);
  EXPECT_TRUE(source->loop);
  // No frame has run since Instantiate: the copy has its clip and flags before it is activated
  // inside that call, so it plays at once.
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace gemshaft
