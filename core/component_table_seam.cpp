/*
 * Lets the board core trigger a table refresh through a replaceable function.
 */
#include "core/component_table_seam.h"

#include <utility>

namespace drelk {

namespace {
// Built on the first call, so it is ready whenever a caller installs a function.
std::function<void()>& Refresher() {
  static std::function<void()> refresh;
  return refresh;
}
}  // namespace

void RefreshComponentTable() {
  if (Refresher()) Refresher()();
}

std::function<void()> InstallComponentTableRefresher(std::function<void()> refresh) {
  return std::exchange(Refresher(), std::move(refresh));
}

}  // namespace drelk
