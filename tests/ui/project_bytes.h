#pragma once
#include <string>

#include "platform/text_codec.h"

namespace drelk::testing_support {

// A project file's bytes as the program stores them (GB18030).
inline std::string ProjectBytes(const std::string& utf8) { return Utf8ToGb18030(utf8); }

}  // namespace drelk::testing_support
