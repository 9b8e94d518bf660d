// A folder of this test process's own for the files the window tests write (saves, scripts, pictures, logs), so
// two test runs at once never read or remove each other's files. It is removed when the process ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gemshaft {

// The folder's path, ending in '/'. Made on the first call.
inline const std::string& ScratchDir() {
  struct Folder {
    std::string path;
    Folder() {
      std::string pattern = ::testing::TempDir() + "gemshaft-window-XXXXXX";
      if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch folder like " << pattern;
      path = pattern + "/";
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static Folder folder;
  return folder.path;
}

}  // namespace gemshaft
