// libFuzzer target for the level loader: each input is the text of a scene file, read, staged and checked against
// the game's components, assets and prefabs of the data folder, as a host does at launch. Whatever the bytes, the
// loader must answer with messages (valid UTF-8, each naming its file) or with a staged scene, and never crash,
// hang or run out of stack. Built by the "fuzz" preset and run by scripts/fuzz-level.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "game/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/level/AssetFiles.h"
#include "platform/level/JsonText.h"
#include "platform/level/LevelLoader.h"
#include "platform/scene/SceneManager.h"

namespace {

gemshaft::Runtime* runtime = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* data = std::getenv("GEMSHAFT_DATA");
  runtime = new gemshaft::Runtime();  // lives as long as the process: libFuzzer never returns from its loop
  runtime->MakeCurrent();
  gemshaft::LevelLoader& loader = runtime->scenes().loader();
  loader.SetDataDirectory(data != nullptr ? data : GEMSHAFT_DEFAULT_DATA);
  gemshaft::RegisterGame(*runtime);
  for (const std::string& e : gemshaft::LoadAssetFiles(*runtime, loader.dataDirectory())) {
    std::fprintf(stderr, "level_fuzz: the data folder itself is broken: %s\n", e.c_str());
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);
  gemshaft::LevelLoader& loader = runtime->scenes().loader();
  gemshaft::LevelLoader::PendingLoad pending = loader.BeginText(text, "fuzz.json");
  // Read and stage only: building would run the game's components on whatever the input made of them.
  while (gemshaft::LevelLoader::StepsDone(*pending) < gemshaft::LevelLoader::kSteps - 1) {
    int before = gemshaft::LevelLoader::StepsDone(*pending);
    if (loader.Step(*pending) == before) break;
  }
  for (const std::string& e : gemshaft::LevelLoader::Errors(*pending)) {
    bool named = e.starts_with("fuzz.json") || e.starts_with(loader.dataDirectory());
    if (gemshaft::ValidUtf8(e) != e || !named) {
      std::fprintf(stderr, "level_fuzz: a message not valid UTF-8 or not naming its file: %s\n",
                   gemshaft::ValidUtf8(e).c_str());
      std::abort();
    }
  }
  return 0;
}
