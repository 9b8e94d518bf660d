// The build's scenes and switching between them. The build list maps build indices to scene files (0 is the
// boot scene). A load replaces the active scene at the end of a frame: every object of the old scene is
// destroyed except those marked to survive loads, then the new scene is built and initialised. A non-blocking
// load spreads reading, staging and building over three frames; a load that finds bad level data keeps the old
// scene and reports why. Reached as `runtime.scenes()`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/level/LevelLoader.h"
#include "platform/scene/SceneLoad.h"

namespace gemshaft {

class Runtime;

class SceneManager {
 public:
  explicit SceneManager(Runtime& runtime);

  LevelLoader& loader() { return loader_; }
  const LevelLoader& loader() const { return loader_; }

  // Scene files by build index, relative to the loader's data folder ("scenes/boot.json").
  void SetBuildList(std::vector<std::string> files) { buildList_ = std::move(files); }
  int sceneCount() const { return static_cast<int>(buildList_.size()); }
  // Build index of the active scene; -1 before any scene of the build list is loaded.
  int activeSceneIndex() const;

  // Replaces the active scene at the end of this frame. A later request replaces one not yet started.
  std::shared_ptr<const SceneLoad> LoadScene(int buildIndex);
  // Reads at the end of this frame, stages at the end of the next, replaces the scene at the end of the third.
  std::shared_ptr<const SceneLoad> LoadSceneAsync(int buildIndex);
  // Problems of the last load that failed, for a host to show before it exits.
  const std::vector<std::string>& loadErrors() const { return loadErrors_; }
  // A component refused the level as it started (Component::RefuseLevel): the problem joins the load errors (and
  // the errors of the load building that level), and from then on the runtime saves nothing.
  void Refuse(std::string problem);
  bool refused() const { return !refusals_.empty(); }

 private:
  friend class Runtime;

  std::shared_ptr<const SceneLoad> Request(int buildIndex, bool async);
  // Called by the runtime at the end of each frame, before the frame's destroys.
  void EndOfFrame();
  // Ends the load under way with a problem.
  void Finish(std::vector<std::string> errors);
  void Replace(int buildIndex);

  Runtime& runtime_;
  LevelLoader loader_;
  std::vector<std::string> buildList_;
  std::vector<std::string> loadErrors_;
  std::vector<std::string> refusals_;

  std::shared_ptr<SceneLoad> load_;  // the load under way
  LevelLoader::PendingLoad pending_;
  int pendingIndex_ = -1;
  bool async_ = false;
};

}  // namespace gemshaft
