// Level files into running objects and back. A scene file lists object trees; a prefab file
// (data/prefabs/<Name>.json) holds one tree that is loaded on first use and kept as an inactive template to copy.
// A file is read, then staged (components made and every field set, every reference checked, off the runtime),
// then built inside one activation batch: Awake/OnEnable run after the whole file is in, in document order.
// Every problem is reported as "file: /json/path (Component).field: what was expected"; a file with any problem
// leaves nothing behind.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/level/ComponentRegistry.h"
#include "platform/level/LoadContext.h"

namespace gemshaft {

class GameObject;
class Runtime;
struct Scene;

class LevelLoader {
 public:
  explicit LevelLoader(Runtime& runtime);
  ~LevelLoader();
  LevelLoader(const LevelLoader&) = delete;
  LevelLoader& operator=(const LevelLoader&) = delete;

  ComponentRegistry& components() { return components_; }
  const ComponentRegistry& components() const { return components_; }

  // Folder that scene paths and prefabs are found under (default "data").
  void SetDataDirectory(std::string directory) { dataDirectory_ = std::move(directory); }
  const std::string& dataDirectory() const { return dataDirectory_; }

  // Loads a scene into the active scene, beside what is there. `file` is relative to the data folder. Returns
  // the problems found; when there are any, nothing was added. A scene file may split its objects over area
  // files: {"objects": [...], "include": ["scenes/w/floor.json", "scenes/w/areas/"]} adds the file's own objects,
  // then those of each included file (a folder ending in "/": its .json files in name order); references and
  // paths reach across all of them.
  std::vector<std::string> LoadScene(const std::string& file);
  // The same from text; `file` only names it in messages.
  std::vector<std::string> LoadSceneText(std::string_view text, const std::string& file);

  // The template of a prefab, loading it on first use; null with the problems added to `errors`.
  GameObject* Prefab(const std::string& name, std::vector<std::string>& errors);

  // A scene file loaded a step at a time, for loads that must not block a frame.
  struct Pending;
  struct PendingDeleter {
    void operator()(Pending* pending) const;
  };
  using PendingLoad = std::unique_ptr<Pending, PendingDeleter>;
  PendingLoad Begin(const std::string& file);
  PendingLoad BeginText(std::string_view text, const std::string& file);  // `file` only names it in messages
  // Runs the next step: 1 reads and parses, 2 stages and checks, 3 builds (which initialises the new objects).
  // A step after a failed one does nothing. Returns the number of steps done so far.
  int Step(Pending& pending);
  static constexpr int kSteps = 3;
  static int StepsDone(const Pending& pending);
  static const std::vector<std::string>& Errors(const Pending& pending);

  // Level data of what is loaded, in the format of the files, loadable again.
  // With `withState`, each component also writes the run-time state it shows under "state" (for reading, not
  // for loading back).
  Json Dump(const Scene& scene, bool withState = false) const;      // {"objects": [...]}, without the prefab templates
  Json Dump(const GameObject& tree, bool withState = false) const;  // one object with its subtree

 private:
  struct Staged;

  // Reads and parses the area files the scene file includes.
  void ReadIncludes(Pending& pending);
  void Stage(Pending& pending);
  struct Instance;

  // Stages one object and its subtree. `prefabName` is set for the root of a prefab file; `instance` while the
  // objects of a prefab instance are staged, with `relative` the object's path inside the prefab.
  void StageObject(const Json& j, Staged& out, Pending& pending, const std::string& prefabName, Instance* instance,
                   const std::string& relative);
  static void StageProperties(const Json& j, Staged& out, LoadContext& ctx);
  // Stages an instance of a prefab; `outer` is the instance whose prefab places it, at `relative` in that prefab.
  void StageInstance(const Json& j, Staged& out, Pending& pending, Instance* outer, const std::string& relative);
  // The object a path reference names: inside the instances it was written in first, then in the scene.
  static Staged* Find(Pending& pending, const LoadContext::Reference& ref, std::string& ambiguous);
  void Resolve(Pending& pending);
  // The template of prefab `name`, loaded once. A problem with it is reported where `from`, the reference naming
  // it, was written (at the prefab's file when asked by name, `from` null), and null returned.
  GameObject* PrefabFor(const std::string& name, const LoadContext::Reference* from, LoadContext& ctx);
  void Build(Pending& pending);
  GameObject& BuildObject(Staged& staged, GameObject* parent);
  GameObject& PrefabHolder();
  Json DumpObject(const GameObject& object, bool withState) const;

  Runtime& runtime_;
  ComponentRegistry components_;
  std::string dataDirectory_ = "data";
  std::unordered_map<std::string, Ref<GameObject>> prefabs_;
  Ref<GameObject> holder_;            // inactive survivor under which the prefab templates sit
  std::vector<std::string> loading_;  // prefabs being loaded, outermost first: a repeat is a cycle
  std::vector<std::string> failed_;   // prefabs that failed during the current outermost load
};

}  // namespace gemshaft
