#pragma once

#include <string>
#include <string_view>

namespace drelk {

// The text with every line end as CR LF: files that went through a tool or a
// checkout that converts line ends hold LF or CR alone, and are read alike.
std::string WithCrLfLineEnds(std::string_view text);

}  // namespace drelk
