// Fuzzes the save reader: each input becomes a save file (and, when its first byte is odd, a save and its
// write-ahead log, split where its next two bytes say), opened as the game opens its save, then written once. Any
// crash, sanitizer report or hang is a finding; a save kept aside or restored is the expected outcome.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/prefs/sqlite/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "gemshaft-fuzz-XXXXXX").string();
    return std::string(mkdtemp(pattern.data()));
  }();
  return folder;
}

void Write(const std::string& file, const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = Folder() + "/run";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  const std::string path = folder + "/save.sqlite3";
  if (size >= 3 && (data[0] & 1) != 0) {
    const size_t split = 3 + std::min(size - 3, static_cast<size_t>(data[1] | data[2] << 8) * 16);
    Write(path, data + 3, split - 3);
    Write(path + "-wal", data + split, size - split);
  } else {
    Write(path, data, size);
  }
  std::string notice;
  auto store = gemshaft::SqlitePrefStore::Open(path, &notice);
  if (store != nullptr) {
    for (const auto& [key, value] : store->Values()) store->HasKey(key);
    store->SetInt("Fuzz", 1);
    store->Commit();
  }
  return 0;
}
