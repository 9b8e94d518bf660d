// Browsers keep the save in the page's local storage: one item holds the whole save as text, so each commit
// replaces it in one step. A damaged item is copied to "<key>.damaged-<UTC time>" before a fresh save starts.
#include <emscripten.h>

#include <cstdlib>

#include "host/SaveStore.h"
#include "platform/prefs/SaveNotices.h"
#include "platform/prefs/TextPrefStore.h"

namespace gemshaft::host {
namespace {

// The bodies are JavaScript, kept as written.
// clang-format off

// Local storage can be switched off, full, or refused to a page opened from a file; every call says so by
// throwing, which must not escape into the game.
EM_JS(int, StorageUsable, (), {
  try {
    var probe = "gemshaft.probe";
    window.localStorage.setItem(probe, "1");
    window.localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    return 0;
  }
});

// The item's text in memory the caller frees, or null when there is none.
EM_JS(char*, StorageRead, (const char* key), {
  try {
    var text = window.localStorage.getItem(UTF8ToString(key));
    return text == null ? 0 : allocateUTF8(text);
  } catch (e) {
    return 0;
  }
});

EM_JS(int, StorageWrite, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
});

// Stores `text` under a new name beside `key` and returns that name (memory the caller frees), or null.
EM_JS(char*, StorageKeepAside, (const char* key, const char* text), {
  try {
    var base = UTF8ToString(key) + ".damaged-" +
               new Date().toISOString().split("-").join("").split(":").join("").slice(0, 15) + "Z";
    var name = base;
    for (var n = 2; window.localStorage.getItem(name) != null; ++n) name = base + "-" + n;
    window.localStorage.setItem(name, UTF8ToString(text));
    return allocateUTF8(name);
  } catch (e) {
    return 0;
  }
});

// clang-format on

std::optional<std::string> TakeString(char* text) {
  if (text == nullptr) return std::nullopt;
  std::string out(text);
  std::free(text);
  return out;
}

class LocalStorageSlot final : public TextPrefStore::Slot {
 public:
  explicit LocalStorageSlot(std::string key) : key_(std::move(key)) {}
  std::string Name() const override { return "the browser's storage (" + key_ + ")"; }
  std::optional<std::string> Read() override { return TakeString(StorageRead(key_.c_str())); }
  bool Write(std::string_view text) override { return StorageWrite(key_.c_str(), std::string(text).c_str()) != 0; }
  std::optional<std::string> KeepAside(std::string_view text) override {
    return TakeString(StorageKeepAside(key_.c_str(), std::string(text).c_str()));
  }

 private:
  std::string key_;
};

}  // namespace

std::string DefaultSaveLocation() {
  return "gemshaft.save";
}

std::unique_ptr<PrefStore> OpenSaveStore(const std::string& location, std::string* notice, std::string* screenLine) {
  if (StorageUsable() == 0) {
    *notice = "the browser keeps no storage for this page";
    *screenLine = save_notice::kCannotSave;
    return nullptr;
  }
  return TextPrefStore::Open(std::make_unique<LocalStorageSlot>(location), *notice, *screenLine);
}

}  // namespace gemshaft::host
