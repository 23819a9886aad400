#pragma once

#include <functional>

// The main window's layer tab strip, seen from the board core: a layer switch
// asks for the tabs to be rebuilt; the main window installs what does it.
namespace drelk {

// Rebuilds the tabs through the installed function; nothing when none is.
void RebuildLayerTabs();
// Installs the function (an empty one removes it) and returns the previous one.
std::function<void()> InstallLayerTabsRebuilder(std::function<void()> rebuild);

}  // namespace drelk
