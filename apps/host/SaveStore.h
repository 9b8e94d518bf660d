// Where the player's save is kept on this build's kind of machine: one SQLite file on desktops, the page's local
// storage in a browser. The build links one of the two; the host loop sees only these calls.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/PrefStore.h"

namespace gemshaft::host {

// The save used without --save; empty when there is no such place (no home folder).
std::string DefaultSaveLocation();

// Opens the save at `location` (a file path; in a browser, the storage key). A save that cannot be used is kept
// aside and a fresh one started (one that can be neither written nor kept aside is played on unsaved), with a
// line for the terminal in `notice` and a short one for the player in `screenLine`. Null, with the reason in both,
// when no save can be opened or read there at all.
std::unique_ptr<PrefStore> OpenSaveStore(const std::string& location, std::string* notice, std::string* screenLine);

}  // namespace gemshaft::host
