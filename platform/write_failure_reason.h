#pragma once

#include <string>

namespace drelk {

// Why writing a file failed, from the system's error number, in the words of
// the program's messages ("磁盘已满" for a full disk); "" for 0 (no reason
// known).
std::string WriteFailureReason(int error);

// What a message says of a file write that just failed: text, then on a line
// of its own the reason this thread's last file write failed
// (LastFileWriteError), when one is known.
std::string WithWriteFailureReason(const std::string& text);
// The same with the reason for the system's error number given.
std::string WithWriteFailureReason(const std::string& text, int error);

}  // namespace drelk
