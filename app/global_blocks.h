#pragma once

#include <string>
#include <vector>

// The three blocks of global objects: built before anything else runs,
// released by the exit routine.
namespace drelk {

// One global of a block: `build` assigns a fresh object and runs its init
// routine, `release` goes through the object's own release operation. A text
// global that is only released at exit has no `build`.
struct GlobalEntry {
  const char* name;
  void (*build)();
  void (*release)();
};

const std::vector<GlobalEntry>& GlobalBlockOne();
const std::vector<GlobalEntry>& GlobalBlockTwo();
const std::vector<GlobalEntry>& GlobalBlockThree();

void InitGlobals();
void FreeGlobals();
void InitToolModuleGlobals();
void FreeToolModuleGlobals();
void InitDialogModuleGlobals();
void FreeDialogModuleGlobals();

// Blocks one, two and three, each in building order.
void InitAllGlobals();
// Releases block one, two and three, each in building order.
void ExitRoutine();

// "build <name>" and "release <name>" in the order they happened, for checks
// of the start-up and exit order.
std::vector<std::string>& GlobalBlockLog();

}  // namespace drelk
