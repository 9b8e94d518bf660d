// Desktops keep the save in one SQLite file.
#include "host/SaveStore.h"
#include "platform/prefs/sqlite/SqlitePrefStore.h"

namespace gemshaft::host {

std::string DefaultSaveLocation() {
  return SqlitePrefStore::DefaultSavePath();
}

std::unique_ptr<PrefStore> OpenSaveStore(const std::string& location, std::string* notice, std::string* screenLine) {
  return SqlitePrefStore::Open(location, notice, screenLine);
}

}  // namespace gemshaft::host
