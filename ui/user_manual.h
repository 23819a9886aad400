#pragma once

#include <string>
#include <vector>

namespace drelk {

// The user manual where the Help menu opens it: program folder +
// "/Help/操作教程.html". The manual ships beside the program (the build's
// Help folder, or share/drelk/Help of an installation); when the program
// folder lacks it, or holds an older copy, the shipped one is copied there
// first. The path is returned whether or not a manual was found.
std::string UserManualPath();
// The same with the folders to look in for the shipped manual, in order.
std::string UserManualPath(const std::vector<std::string>& shippedHelpFolders);

}  // namespace drelk
