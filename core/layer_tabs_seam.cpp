/*
 * Holds one replaceable callback in a function-local static, so it is constructed on first use,
 * whichever function here runs first.
 */
#include "core/layer_tabs_seam.h"

#include <utility>

namespace drelk {

namespace {
std::function<void()>& Rebuilder() {
  static std::function<void()> rebuild;
  return rebuild;
}
}  // namespace

void RebuildLayerTabs() {
  if (Rebuilder()) Rebuilder()();
}

std::function<void()> InstallLayerTabsRebuilder(std::function<void()> rebuild) {
  return std::exchange(Rebuilder(), std::move(rebuild));
}

}  // namespace drelk
