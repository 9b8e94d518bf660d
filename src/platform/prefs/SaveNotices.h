// What the player and the terminal are told when a save cannot be used as it stands: one wording for every kind
// of store (a file on desktops, the browser's storage), so a player reads the same line wherever they play.
#pragma once

#include <string>

namespace gemshaft::save_notice {

// The player's lines.
inline constexpr const char* kCannotSave = "The game cannot be saved here: progress will not be kept.";
inline constexpr const char* kUnreadableNewGame =
    "Your save could not be read: it was kept aside and a new game begins.";

// The terminal's line for a save that could not be read (`reason`) and was kept as `keptAs` for a fresh game.
inline std::string UnreadableKeptAside(const std::string& reason, const std::string& keptAs) {
  return "The save could not be read (" + reason + "); it was kept as " + keptAs + " and a new game begins.";
}

}  // namespace gemshaft::save_notice
