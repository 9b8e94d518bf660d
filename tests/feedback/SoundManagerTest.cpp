// The three channels: one effect and one footstep at a time, both muted with sound effects off; music apart.
#include <set>

#include <gtest/gtest.h>

#include "feedback/SoundManager.h"
#include "feedback/SpriteFromAtlas.h"
#include "frame/Key.h"
#include "platform/audio/Audio.h"
#include "platform/core/Assets.h"
#include "platform/level/ComponentTypes.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {
namespace {

// Builds a sound manager with a small catalogue and three child audio sources, one each for
// effects, music and footsteps, then asks it to play and looks up what each source is playing.
// Lookups go by source pointer, so a sound on the wrong channel is noticed. The constructor stores
// the sound effects flag as 1 because an absent flag mutes effects and footsteps.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    runtime.MakeCurrent();
    runtime.prefs().SetInt(Key::isSoundEffectsOpen, 1);
    // The order matters: Of picks clips by position, so 0 is Coin, 1 Buy, 2 and 3 the rock steps,
    // and 4 Music. The stored pointers rely on a clip staying in place when further ones are
    // added.
    for (const char* name : {"Coin", "Buy", "Rock1", "Rock2", "Music"}) {
      clips.push_back(&runtime.audio().AddClip({name, 0.5f, {}, 0, {}}));
    }
    manager = &Build("Sound");
    Frame();
  }

  // Also used to make a second, competing manager. The catalogue goes on the object before the
  // manager, so it is already there when the manager is added.
  SoundManager& Build(const char* name) {
    GameObject& object = runtime.CreateGameObject(name);
    Sounds& sounds = object.AddComponent<Sounds>();
    sounds.getMoney = Of(0, 0.8f);
    sounds.buying = Of(1, 1.0f);
    sounds.footStepSoundsOnRock = {Of(2, 0.6f), Of(3, 0.6f)};
    sounds.backgroundMusic = Of(4, 0.3f);
    // Each call makes a new child. They share the name "Channel", so tests tell them apart by
    // pointer, and playOnAwake is off so that a channel stays silent until the manager uses it.
    auto source = [&] {
      AudioSource& s = runtime.CreateGameObject("Channel", &object.transform()).AddComponent<AudioSource>();
      s.playOnAwake = false;
      return Ref<AudioSource>(&s);
    };
    Ref<AudioSource> effects = source(), music = source(), footsteps = source();
    SoundManager& m = object.AddComponent<SoundManager>();
    m.effectsSource = effects;
    m.musicSource = music;
    m.footstepSource = footsteps;
    return m;
  }
  // The index is not checked and must be below the five clips added by the constructor.
  Sound Of(size_t clip, float volume) const { return {{clips[clip]->name, clips[clip]}, volume}; }
  void Frame() { runtime.Tick(1.0 / 60.0); }

  // What each channel plays now, by clip name ("" when silent).
  std::string On(const Ref<AudioSource>& source) {
    // Stops at the first sound of that source, so it cannot tell one sound from two on the same
    // channel; a test that cares has to count them.
    for (const PlayingSound& p : runtime.audio().playing()) {
      if (p.source.get() == source.get()) return p.clip->name;
    }
    return "";
  }

  Runtime runtime;
  std::vector<AudioClip*> clips;
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, FindsItsCatalogueAndSurvivesSceneLoads) {
  ASSERT_NE(manager->Sounds(), nullptr);
  EXPECT_EQ(manager->Sounds()->buying.clip.name, "Buy");
  EXPECT_EQ(SoundManager::Instance(), manager);
  runtime.scenes().SetBuildList({"scenes/none.json"});
  runtime.scenes().LoadScene(0);  // fails, but a good load would only clear the scene's own objects
  Frame();
  // A transform that is its own root has no parent, so no scene object can take the manager down
  // with it.
  EXPECT_EQ(&manager->transform().root(), &manager->transform());
}

// Both effects are asked for before a tick, so the second must replace the first on the shared
// source. The volume follows the sound as well: 1.0 from buying, not 0.8 from getMoney.
TEST_F(SoundManagerTest, TwoEffectsInOneFrameOnlyTheSecondIsHeardAndTheOtherChannelsPlayOn) {
  manager->PlayMusic();
  manager->PlayFootstepSound(manager->Sounds()->footStepSoundsOnRock[0]);
  manager->PlayEffect(manager->Sounds()->getMoney);
  manager->PlayEffect(manager->Sounds()->buying);
  Frame();
  EXPECT_EQ(On(manager->effectsSource), "Buy");
  EXPECT_EQ(manager->effectsSource->volume, 1.0f);
  EXPECT_EQ(On(manager->footstepSource), "Rock1");
  EXPECT_EQ(On(manager->musicSource), "Music");
  EXPECT_TRUE(manager->musicSource->loop);
  EXPECT_EQ(manager->musicSource->volume, 0.3f);
  int effects = 0;
  // Each match adds 1. Counting the whole list catches an effect layered on the same source, which
  // On would miss.
  for (const PlayingSound& p : runtime.audio().playing()) effects += p.source.get() == manager->effectsSource.get();
  EXPECT_EQ(effects, 1);
}

// A stored 0 and a missing key must both mute. The constructor wrote 1, so the second round has to
// delete the key rather than rely on it being absent.
TEST_F(SoundManagerTest, WithSoundEffectsOffNoEffectOrFootstepPlaysButMusicDoes) {
  for (int setting : {0, -1}) {  // -1: the key absent
    SCOPED_TRACE(setting);
    if (setting < 0) {
      runtime.prefs().DeleteKey(Key::isSoundEffectsOpen);
    } else {
      runtime.prefs().SetInt(Key::isSoundEffectsOpen, setting);
    }
    manager->PlayEffect(manager->Sounds()->buying);
    // With one entry in the list the random pick is certain, so silence can only come from the
    // flag.
    manager->PlayRandomSoundEffect({manager->Sounds()->getMoney});
    manager->PlayFootstepSound(manager->Sounds()->footStepSoundsOnRock[0]);
    manager->PlayRandomFootstepSound(manager->Sounds()->footStepSoundsOnRock);
    manager->PlayMusic();
    Frame();
    EXPECT_EQ(On(manager->effectsSource), "");
    EXPECT_EQ(On(manager->footstepSource), "");
    EXPECT_EQ(On(manager->musicSource), "Music");
  }
}

TEST_F(SoundManagerTest, RandomSoundsComeFromTheListAndAnEmptyListPlaysNothing) {
  manager->PlayRandomFootstepSound({});
  manager->PlayRandomSoundEffect({});
  Frame();
  EXPECT_EQ(On(manager->footstepSource), "");
  EXPECT_EQ(On(manager->effectsSource), "");
  std::set<std::string> heard;
  // With an even pick between two steps, 40 draws miss one of them with a chance of about 2 in
  // 10^12. Comparing whole sets also fails on a silent draw, which would add "".
  for (int i = 0; i < 40; ++i) {
    manager->PlayRandomFootstepSound(manager->Sounds()->footStepSoundsOnRock);
    Frame();
    heard.insert(On(manager->footstepSource));
  }
  EXPECT_EQ(heard, (std::set<std::string>{"Rock1", "Rock2"}));
}

TEST_F(SoundManagerTest, ASecondSoundManagerRemovesItsOwnObject) {
  // Held as a Ref because it turns false once the object is destroyed, whereas the reference
  // returned by Build must not be used after the tick.
  Ref<GameObject> second = Build("SecondSound").gameObject();
  Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundManager::Instance(), manager);
}

// The picker's fields are filled in before the first tick, which applies them. A Panel shaped
// sprite gives a Sliced image.
TEST_F(SoundManagerTest, SpriteFromAtlasSetsTheSpriteTypeAndScaleOfItsImage) {
  runtime.assets().Add("Gem", std::make_shared<Sprite>(Sprite{"Icons", {}, Vector4(0.0f), 100.0f, SpriteShape::Panel}));
  runtime.assets().Add("Other",
                       std::make_shared<Sprite>(Sprite{"Elsewhere", {}, Vector4(0.0f), 100.0f, SpriteShape::Panel}));
  GameObject& icon = runtime.CreateGameObject("Icon");
  Image& image = icon.AddComponent<Image>();
  SpriteFromAtlas& picker = icon.AddComponent<SpriteFromAtlas>();
  picker.atlas = "Icons";
  picker.spriteName = "Gem";
  picker.pixelsPerUnitMultiplier = 2.5f;
  Frame();
  EXPECT_EQ(image.sprite.get(), runtime.assets().Get<Sprite>("Gem"));
  EXPECT_EQ(image.type, ImageType::Sliced);
  EXPECT_EQ(image.pixelsPerUnitMultiplier, 2.5f);
  // Takes effect without a tick. The atlas must match too: "Other" belongs to "Elsewhere", so the
  // image is left without a sprite while the picker still keeps the requested name.
  picker.SetSprite("Other");  // of another atlas
  EXPECT_EQ(image.sprite.get(), nullptr);
  EXPECT_EQ(picker.spriteName, "Other");
}

}  // namespace
}  // namespace gemshaft
