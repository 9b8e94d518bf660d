/*
 * Loads a data folder's JSON files into the runtime's shared assets in two passes. All files are
 * parsed first, then materials, sprites, sounds and animation clips are read from each of them,
 * and animator controllers last. One error list runs through all steps, so a single call reports
 * as many problems as it can. Assets that passed stay added even when errors are returned.
 */
#include "platform/level/AssetFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Runtime.h"
#include "platform/level/Fields.h"
#include "platform/level/JsonText.h"
#include "platform/render/Material.h"
#include "platform/ui/Sprite.h"

namespace gemshaft {

namespace {

struct File {
  std::string path;
  Json json;
};

// Reads one kind's section of a file, if present. Each entry is parsed into a fresh asset, given
// its type's extra checks and added under its name, while ctx carries the file and place for the
// messages.
template <class T>
void ReadKind(const File& file, const char* kind, Runtime& runtime, std::vector<std::string>& errors) {
  auto it = file.json.find(kind);
  if (it == file.json.end()) return;
  LoadContext ctx(file.path, runtime.assets(), errors);
  auto at = ctx.Pointer(kind);
  if (!it->is_object()) {
    ctx.Expected("an object of assets by name", *it);
    return;
  }
  for (const auto& [name, value] : it->items()) {
    auto place = ctx.Pointer(name);
    auto field = ctx.Field("(" + std::string(ClassNameOf<T>()) + ")");
    auto asset = std::make_shared<T>();
    // The list is shared by all files, so growth since this point, not emptiness, tells whether
    // this asset failed.
    size_t before = errors.size();
    FieldCodec<T>::Parse(*asset, value, ctx);
    if constexpr (std::is_same_v<T, AudioClip>) asset->name = name;
    // An asset whose fields were refused holds defaults in their place: checking it would only report those.
    if constexpr (std::is_same_v<T, AnimationClip>) {
      if (errors.size() == before) {
        for (const std::string& problem : asset->Problems()) ctx.Error(problem);
      }
    }
    if constexpr (std::is_same_v<T, AnimatorController>) {
      if (errors.size() == before) {
        for (const std::string& problem : asset->Prepare(runtime.assets())) ctx.Error(problem);
      }
    }
    // A refused asset is left out, and the loop goes on to the next one.
    if (errors.size() == before) runtime.assets().Add(name, std::move(asset));
  }
}

}  // namespace

std::vector<std::string> LoadAssetFiles(Runtime& runtime, const std::string& dataDirectory) {
  namespace fs = std::filesystem;
  std::vector<std::string> paths = {dataDirectory + "/materials.json", dataDirectory + "/sprites.json",
                                    dataDirectory + "/sounds.json"};
  std::vector<std::string> animations;
  std::error_code ec;
  // With the error code passed, a missing animations folder gives an empty loop instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(dataDirectory + "/animations", ec)) {
    if (entry.path().extension() == ".json") animations.push_back(entry.path().string());
  }
  std::sort(animations.begin(), animations.end());  // the same order on every machine
  paths.insert(paths.end(), animations.begin(), animations.end());

  std::vector<std::string> errors;
  std::vector<File> files;
  for (const std::string& path : paths) {
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    File file{path, ParseJsonText(text.str(), problem)};
    if (file.json.is_discarded()) {
      errors.push_back(ValidUtf8(path + ": " + problem));
      continue;
    }
    if (!file.json.is_object()) {
      errors.push_back(path + ": not a JSON object of asset kinds");
      continue;
    }
    // An unknown kind is reported but the file is still kept, so problems in its known kinds show
    // up in the same run. The error does hold back the controllers.
    for (const auto& [kind, value] : file.json.items()) {
      if (kind != "materials" && kind != "sprites" && kind != "clips" && kind != "animations" &&
          kind != "controllers") {
        errors.push_back(path + ": /" + kind + ": unknown asset kind; kinds are materials, sprites, clips, " +
                         "animations, controllers");
      }
    }
    files.push_back(std::move(file));
  }
  for (const File& file : files) {
    ReadKind<Material>(file, "materials", runtime, errors);
    ReadKind<Sprite>(file, "sprites", runtime, errors);
    ReadKind<AudioClip>(file, "clips", runtime, errors);
    ReadKind<AnimationClip>(file, "animations", runtime, errors);
  }
  // Controllers name clips: with a clip refused, each controller naming it would only repeat the cause.
  if (!errors.empty()) return errors;
  // A second loop over the files, so a controller in the first file can name a clip from the last.
  for (const File& file : files) ReadKind<AnimatorController>(file, "controllers", runtime, errors);
  return errors;
}

}  // namespace gemshaft
