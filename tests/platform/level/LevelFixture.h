// Components with one field of every kind level data carries, a runtime that knows them, and the fixture folder
// (tests/platform/level/data: scenes and prefabs) for the level and scene tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Runtime.h"
#include "platform/level/ComponentTypes.h"
#include "platform/level/LevelLoader.h"
#include "platform/scene/SceneManager.h"
#include "support/TestSupport.h"

namespace gemshaft::testing {

enum class Mood { Calm, Angry };

}  // namespace gemshaft::testing

namespace gemshaft {
ENUM_NAMES(testing::Mood, Calm, Angry);
}  // namespace gemshaft

namespace gemshaft::testing {

struct Material {
  static constexpr const char* kAssetKind = "material";
};

// Hooks seen by the level tests, in order ("Marker 7 Awake").
inline std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

class Marker : public Component {
 public:
  int id = 0;
  static void Fields(auto& f) { FIELD(id); }

 protected:
  void Awake() override { HookLog().push_back("Marker " + std::to_string(id) + " Awake"); }
  void OnDestroy() override { HookLog().push_back("Marker " + std::to_string(id) + " OnDestroy"); }
};

struct Row {
  int price = 0;
  Ref<GameObject> point;
  static void Fields(auto& f) {
    FIELD(price, kNonNegative);
    FIELD(point);
  }
};

class Gauge : public Component {
 public:
  int count = 0;
  float speed = 0.0f;
  bool on = false;
  std::string label;
  Mood mood = Mood::Calm;
  Vector2 size{0.0f};
  Vector3 offset{0.0f};
  Vector4 weights{0.0f};
  Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
  Color tint{1.0f};
  Ref<GameObject> target;
  Ref<Marker> marker;
  Asset<Material> material;
  std::vector<Ref<GameObject>> points;
  std::vector<Row> rows;
  bool sawMarkerAtAwake = false;  // run-time state: set when Awake found its marker reference already resolved

  static void Fields(auto& f) {
    FIELD(count);
    FIELD(speed, kNonNegative);
    FIELD(on);
    FIELD(label);
    FIELD(mood);
    FIELD(size, kPositive);
    FIELD(offset);
    FIELD(weights);
    FIELD(turn);
    FIELD(tint);
    FIELD(target);
    FIELD(marker);
    FIELD(material);
    FIELD(points);
    FIELD(rows);
  }

 protected:
  void Awake() override { sawMarkerAtAwake = static_cast<bool>(marker); }
};

// A family whose leaves differ only in what they do, as the three jewellery makers do: an instance of a prefab
// may make its lamp as the other colour.
class Lamp : public Component {
 public:
  COMPONENT_BASE(Lamp, Component);
  int watts = 0;
  static void Fields(auto& f) { FIELD(watts); }
};
class RedLamp final : public Lamp {};
class BlueLamp final : public Lamp {};

inline std::string FixtureDirectory() {
  return SourcePath("tests/platform/level/data");
}

// A runtime whose loader knows the test components, reads the fixture folder and has one material, "Gold".
inline void PrepareLevelRuntime(Runtime& runtime) {
  LevelLoader& loader = runtime.scenes().loader();
  loader.components().Register<Marker>();
  loader.components().Register<Gauge>();
  loader.components().Register<RedLamp>();
  loader.components().Register<BlueLamp>();
  loader.SetDataDirectory(FixtureDirectory());
  runtime.assets().Add("Gold", std::make_shared<Material>());
}

}  // namespace gemshaft::testing
