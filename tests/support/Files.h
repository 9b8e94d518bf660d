// Whole files as bytes, for tests that damage a file on disk and check what was kept of it.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace gemshaft::testing {

// The file's bytes; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the file's bytes (making it when it is not there).
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace gemshaft::testing
