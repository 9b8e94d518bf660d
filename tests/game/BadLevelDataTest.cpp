// The shipped level with one mistake at a time: each field of each component in the scene and prefab files and
// each field of each asset, given a value of the wrong kind, a number outside its field's range or beyond a float's,
// and each object given a bad name, position or key, must be refused with exactly one line that names the file,
// the place and the field, and nothing may crash or pass. A prefab placed many times is no exception: its mistake
// is one line at its place in the prefab file. The quick form tries each field of each component class once;
// with GEMSHAFT_EVERY_FIELD=1 (scripts/bad-level-data) it tries every field the level writes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Boot.h"
#include "game/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/level/AssetFiles.h"
#include "platform/level/ComponentTypes.h"
#include "platform/level/JsonText.h"
#include "platform/level/LevelLoader.h"
#include "platform/scene/SceneManager.h"

namespace gemshaft {
namespace {

namespace fs = std::filesystem;

std::string SourceData() {
  const char* source = std::getenv("GEMSHAFT_SOURCE_DIR");
  return std::string(source != nullptr ? source : ".") + "/data";
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// One mistake: the value written at `pointer` of `file`, and the start every message about it must have.
struct Mistake {
  std::string file;  // under the data folder
  std::string pointer;
  Json value;
  std::string place;  // "<data>/<file>: /objects/3/components/1 (Camera).fieldOfView"
  std::string kind;   // what the quick form tries once: "Camera.fieldOfView: wrong kind"
};

// Walks the level's files and lists, for every value a designer writes, the mistakes that no field of its kind
// may accept.
class Mistakes {
 public:
  Mistakes(const ComponentRegistry& components, std::string data) : components_(components), data_(std::move(data)) {}

  void Scene(const std::string& file, const Json& json) {
    file_ = file;
    if (auto it = json.find("objects"); it != json.end() && it->is_array()) Objects(*it, "/objects");
  }
  void Prefab(const std::string& file, const Json& json) {
    file_ = file;
    Object(json, "");
  }

  void Assets(const std::string& file, const Json& json) {
    file_ = file;
    static const std::map<std::string, std::string> kinds = {{"materials", "Material"},
                                                             {"clips", "AudioClip"},
                                                             {"animations", "AnimationClip"},
                                                             {"controllers", "AnimatorController"}};
    for (const auto& [kind, assets] : json.items()) {
      auto type = kinds.find(kind);
      if (type == kinds.end() || !assets.is_object()) continue;
      for (const auto& [name, asset] : assets.items()) {
        std::string at = "/" + EscapePointer(kind) + "/" + EscapePointer(name);
        if (!asset.is_object()) continue;
        for (const auto& [key, value] : asset.items()) {
          Value(value, at + "/" + EscapePointer(key), Place(at, type->second, key), type->second + "." + key, nullptr);
        }
      }
    }
  }

  std::vector<Mistake> list;

 private:
  std::string Place(const std::string& pointer, const std::string& type, const std::string& field) const {
    return data_ + "/" + file_ + ": " + pointer + " (" + type + ")." + field;
  }
  void Add(const std::string& pointer, Json value, const std::string& place, const std::string& kind) {
    list.push_back({file_, pointer, std::move(value), place, kind});
  }

  void Objects(const Json& objects, const std::string& at) {
    for (size_t i = 0; i < objects.size(); ++i) Object(objects[i], at + "/" + std::to_string(i));
  }

  void Object(const Json& object, const std::string& here) {
    if (!object.is_object()) return;
    std::string place = data_ + "/" + file_ + ": " + here;
    // A prefab's root is read apart (its name is the file's, an instance may replace its place).
    const std::string what = here.empty() ? "prefab root " : "object ";
    Add(here + "/position", "here", place + "/position: must be", what + "position");
    Add(here + "/name", "Left/Right", place + "/name: must be", what + "name");
    Add(here + "/layer", 32, place + "/layer: must be", what + "layer");
    Add(here + "/colour", "#ff0000", place + (here.empty() ? "/" : "") + ": unknown key \"colour\"", what + "key");
    if (auto it = object.find("components"); it != object.end() && it->is_array()) Components(*it, here);
    if (auto it = object.find("children"); it != object.end() && it->is_array()) Objects(*it, here + "/children");
  }

  void Components(const Json& components, const std::string& object) {
    for (size_t i = 0; i < components.size(); ++i) {
      const Json& c = components[i];
      std::string at = object + "/components/" + std::to_string(i);
      if (!c.is_object() || !c.contains("type") || !c.contains("fields")) continue;
      const std::string& type = c["type"].get_ref<const std::string&>();
      const ComponentType* found = components_.Find(type);
      if (found == nullptr) continue;  // the level check reports it on its own
      for (const auto& [key, value] : c["fields"].items()) {
        const FieldAccess<Component>* field = nullptr;
        for (const auto& f : found->fields()) {
          if (f->name() == key) field = f.get();
        }
        Value(value, at + "/fields/" + EscapePointer(key), Place(at, type, key), type + "." + key,
              field != nullptr ? &field->range() : nullptr);
      }
    }
  }

  // The mistakes for one value; elements of lists and fields of records are tried too, each reported at the
  // field that holds them. `range` is the field's own, for numbers directly in it or in its lists.
  void Value(const Json& v, const std::string& pointer, const std::string& place, const std::string& kind,
             const Range* range) {
    if (v.is_number()) {
      Add(pointer, "many", place, kind + ": text for a number");
      Add(pointer, 1e39, place, kind + ": beyond a float");
      if (range != nullptr && range->Bounded()) {
        double outside = range->min > -std::numeric_limits<double>::infinity()
                             ? (range->aboveMin ? range->min : range->min - 1)
                             : range->max + 1;
        Add(pointer, outside, place, kind + ": outside its range");
      }
    } else if (v.is_string()) {
      Add(pointer, 5, place, kind + ": number for a text");
    } else if (v.is_boolean()) {
      Add(pointer, "yes", place, kind + ": text for true or false");
    } else if (v.is_null()) {
      Add(pointer, 7, place, kind + ": number for a reference");
    } else if (v.is_array()) {
      Add(pointer, "none", place, kind + ": text for a list");
      if (!v.empty()) Value(v[0], pointer + "/0", place, kind + "[]", range);
    } else if (v.is_object()) {
      Add(pointer, 7, place, kind + ": number for a record");
      if (v.contains("prefab")) return;  // a reference to a prefab, not a record
      for (const auto& [key, sub] : v.items()) {
        Value(sub, pointer + "/" + EscapePointer(key), place, kind + "." + key, nullptr);
      }
    }
  }

  const ComponentRegistry& components_;
  std::string data_;
  std::string file_;
};

class BadLevelDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gemshaft-bad-level-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    data_ = root_ + "/data";
    fs::copy(SourceData(), data_, fs::copy_options::recursive);
    runtime_.MakeCurrent();
    runtime_.scenes().loader().SetDataDirectory(data_);
    RegisterGame(runtime_);
    ASSERT_EQ(LoadAssetFiles(runtime_, data_), std::vector<std::string>{});
    ASSERT_EQ(CheckScenes(), std::vector<std::string>{});
  }
  void TearDown() override { fs::remove_all(root_); }

  // What the game's check at launch reports for the scenes, read and staged as the host does.
  std::vector<std::string> CheckScenes() {
    std::vector<std::string> errors;
    LevelLoader& loader = runtime_.scenes().loader();
    for (const std::string& file : game::BuildScenes()) {
      LevelLoader::PendingLoad check = loader.Begin(file);
      loader.Step(*check);
      loader.Step(*check);
      const auto& found = LevelLoader::Errors(*check);
      errors.insert(errors.end(), found.begin(), found.end());
    }
    return errors;
  }

  // Every level file under the data folder with its parsed text, scene and prefab files apart from asset files.
  std::vector<std::pair<std::string, Json>> Files(bool scenes) const {
    std::vector<std::pair<std::string, Json>> files;
    for (const auto& entry : fs::recursive_directory_iterator(data_)) {
      if (entry.path().extension() != ".json") continue;
      std::string file = fs::relative(entry.path(), data_).string();
      if ((file.starts_with("scenes/") || file.starts_with("prefabs/")) != scenes) continue;
      std::string problem;
      files.emplace_back(file, ParseJsonText(ReadText(entry.path()), problem));
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return files;
  }

  // Writes each mistake into its file in turn, runs `check`, and puts the file back. Each must give exactly one
  // message, at its place.
  template <class Check>
  void Try(const std::vector<Mistake>& mistakes, Check check) {
    const bool every = std::getenv("GEMSHAFT_EVERY_FIELD") != nullptr;
    std::set<std::string> tried;
    size_t count = 0;
    for (const Mistake& m : mistakes) {
      if (!every && !tried.insert(m.kind).second) continue;
      fs::path path = data_ + "/" + m.file;
      const std::string original = ReadText(path);
      std::string problem;
      Json json = ParseJsonText(original, problem);
      json[Json::json_pointer(m.pointer)] = m.value;
      WriteText(path, json.dump(1));
      std::vector<std::string> errors = check();
      WriteText(path, original);
      ++count;
      SCOPED_TRACE(m.file + " " + m.pointer + " = " + m.value.dump());
      ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
      EXPECT_EQ(errors[0].rfind(m.place, 0), 0u) << errors[0];
      EXPECT_EQ(ValidUtf8(errors[0]), errors[0]);
    }
    std::printf("%zu mistakes tried, each refused with one line at its place\n", count);
  }

  Runtime runtime_;
  std::string root_;
  std::string data_;
};

TEST_F(BadLevelDataTest, EachMistakeInTheScenesAndPrefabsIsOneLineAtItsField) {
  Mistakes mistakes(runtime_.scenes().loader().components(), data_);
  for (const auto& [file, json] : Files(true)) {
    if (file.starts_with("prefabs/")) {
      mistakes.Prefab(file, json);
    } else {
      mistakes.Scene(file, json);
    }
  }
  ASSERT_FALSE(mistakes.list.empty());
  Try(mistakes.list, [&] { return CheckScenes(); });
}

TEST_F(BadLevelDataTest, EachMistakeInTheAssetFilesIsOneLineAtItsField) {
  Mistakes mistakes(runtime_.scenes().loader().components(), data_);
  for (const auto& [file, json] : Files(false)) mistakes.Assets(file, json);
  ASSERT_FALSE(mistakes.list.empty());
  Try(mistakes.list, [&] {
    Runtime fresh;
    fresh.MakeCurrent();
    std::vector<std::string> errors = LoadAssetFiles(fresh, data_);
    runtime_.MakeCurrent();
    return errors;
  });
}

}  // namespace
}  // namespace gemshaft
