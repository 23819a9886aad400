#pragma once

#include <cstdint>

namespace drelk {

// Whether a process that is still running may have written a file last
// changed at `changedAt` (seconds since the epoch): one runs under that
// number, has not ended (a process killed but not yet reaped by its parent
// has), and started before the change. When the system will not tell, it
// may have.
bool RunningProcessMayHaveWritten(std::int64_t pid, std::int64_t changedAt);

}  // namespace drelk
