#pragma once

#include <string>

namespace drelk {

inline constexpr const char* kProjectExtension = "DIziz";
inline constexpr const char* kProjectTypeDescription = "DIziz 文档";
inline constexpr const char* kProjectTypeIconRelativePath = "System/RovADE.ico";

// Start-up: registers the project file type for programPath when the open
// command registered for ".DIziz" names another program (or none). true when
// it registered.
bool EnsureProjectTypeRegistered(const std::string& programPath);

}  // namespace drelk
