// The shared assets of a game's data folder: materials.json, sprites.json, sounds.json and every
// animations/*.json. Each file is one JSON object whose keys are asset kinds ("materials", "sprites", "clips",
// "animations", "controllers"), each holding assets by name written with their level-data fields:
//   {"materials": {"Floor": {"color": "#c8a06e", "pattern": "Noise"}}}
// Controllers are read after every other asset, so they can name clips of any file. Problems are reported as
// the level loader reports them ("data/sounds.json: /clips/Coin (AudioClip).length: must be a number, ...").
#pragma once

#include <string>
#include <vector>

namespace gemshaft {

class Runtime;

// Adds the assets found under `dataDirectory` to the runtime; returns every problem (empty when all is well).
// A file that is missing is not a problem: a game may have no sounds, say.
std::vector<std::string> LoadAssetFiles(Runtime& runtime, const std::string& dataDirectory);

}  // namespace gemshaft
