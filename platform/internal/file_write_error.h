#pragma once

namespace drelk {

// For the platform's file writers: keeps why this thread's write just failed
// (0 when it worked), as LastFileWriteError gives it back.
void KeepFileWriteError(int error);

}  // namespace drelk
