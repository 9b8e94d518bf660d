#include "platform/scene/SceneManager.h"

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelLoader.h"

namespace gemshaft {

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime), loader_(runtime) {}

int SceneManager::activeSceneIndex() const {
  return runtime_.activeScene().buildIndex;
}

std::shared_ptr<const SceneLoad> SceneManager::LoadScene(int buildIndex) {
  return Request(buildIndex, false);
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  return Request(buildIndex, true);
}

std::shared_ptr<const SceneLoad> SceneManager::Request(int buildIndex, bool async) {
  if (load_) Finish({"replaced by a later scene load before it finished"});
  load_ = std::make_shared<SceneLoad>();
  std::shared_ptr<const SceneLoad> result = load_;
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    Finish({"no scene at build index " + std::to_string(buildIndex) + " (the build has " +
            std::to_string(sceneCount()) + ")"});
    return result;
  }
  pending_ = loader_.Begin(buildList_[static_cast<size_t>(buildIndex)]);
  pendingIndex_ = buildIndex;
  async_ = async;
  return result;
}

void SceneManager::EndOfFrame() {
  if (!load_) return;
  // Held here, so that a load asked for by a hook during the replacement cannot free this one under our feet.
  std::shared_ptr<SceneLoad> load = std::move(load_);
  LevelLoader::PendingLoad pending = std::move(pending_);
  int index = pendingIndex_;
  bool async = async_;
  int steps = LevelLoader::StepsDone(*pending);
  const size_t refusedBefore = refusals_.size();
  do {
    // The old scene goes just before the new one is built, once the new one is known to be good.
    if (steps == LevelLoader::kSteps - 1) Replace(index);
    steps = loader_.Step(*pending);
    load->progress_ = static_cast<float>(steps) / LevelLoader::kSteps;
  } while (!async && LevelLoader::Errors(*pending).empty() && steps < LevelLoader::kSteps);

  load->errors_ = LevelLoader::Errors(*pending);
  // Components of the new level that refused it as it was built: the level did not start.
  load->errors_.insert(load->errors_.end(), refusals_.begin() + static_cast<std::ptrdiff_t>(refusedBefore),
                       refusals_.end());
  if (load->errors_.empty() && steps < LevelLoader::kSteps) {
    if (!load_) {  // goes on next frame
      load_ = std::move(load);
      pending_ = std::move(pending);
      return;
    }
    load->errors_.push_back("replaced by a later scene load before it finished");
  }
  load->done_ = true;
  if (!load->errors_.empty()) loadErrors_ = load->errors_;
}

void SceneManager::Replace(int buildIndex) {
  Scene& scene = runtime_.activeScene();
  for (Transform* root : scene.roots) runtime_.Destroy(root->gameObject());
  runtime_.SweepDestroyed();
  const std::string& file = buildList_[static_cast<size_t>(buildIndex)];
  size_t slash = file.find_last_of('/');
  std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
  scene.name = name.substr(0, name.find_last_of('.'));
  scene.buildIndex = buildIndex;
}

void SceneManager::Refuse(std::string problem) {
  loadErrors_.push_back(problem);
  refusals_.push_back(std::move(problem));
}

void SceneManager::Finish(std::vector<std::string> errors) {
  load_->done_ = true;
  load_->errors_ = std::move(errors);
  loadErrors_ = load_->errors_;
  load_.reset();
  pending_.reset();
}

}  // namespace gemshaft
