#pragma once

// Brings every thread the process creates after start-up under the guard.
namespace drelk {

struct ThreadStartContext;

// Once per process: every later thread starts inside the guard, with its own
// stores and alternate signal stack, and frees them when it ends.
void HookThreadCreation();

// Frees a guarded thread's stores and its start context.
void GuardedThreadCleanup(ThreadStartContext* context);

}  // namespace drelk
