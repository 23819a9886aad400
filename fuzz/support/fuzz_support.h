#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What every fuzz target shares: the program started as for a user (offscreen,
// program folder in a fresh temporary folder, globals built, questions
// answered with their first button) and files to hand a reader that takes a
// path.
namespace drelk::fuzz {

// The folder the target's files go to; also $DRELK_HOME.
const std::string& WorkFolder();
// Writes bytes to WorkFolder()/relative (parents created) and returns the path.
std::string WriteWorkFile(std::string_view relative, std::string_view bytes);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace drelk::fuzz
