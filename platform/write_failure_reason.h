#pragma once

#include <string>

namespace drelk {

// Why writing a file failed, from the system's error number, in the words of
// the program's messages ("磁盘已满" for a full disk); "" for 0 (no reason
// known).
std::string WriteFailureReason(int error);

}  // namespace drelk
