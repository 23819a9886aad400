#pragma once

#include <functional>

// The main window's component table, seen from the board core: a component
// edited on the board asks for the table to show it anew; the main window
// installs what does it.
namespace drelk {

// Refreshes the table through the installed function; nothing when none is.
void RefreshComponentTable();
// Installs the function (an empty one removes it) and returns the previous one.
std::function<void()> InstallComponentTableRefresher(std::function<void()> refresh);

}  // namespace drelk
