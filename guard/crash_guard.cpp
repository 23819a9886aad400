#include "guard/crash_guard.h"

namespace drelk {

void InstallCrashGuard() {}

}  // namespace drelk
