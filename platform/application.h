#pragma once

#include <functional>

// The application object and its event loop.
namespace drelk {

// Creates the application object once. When no display can be opened it says
// so in one line on stderr and returns false. When an application object
// exists already (tests) it returns true and does nothing.
bool StartApplication(int& argc, char** argv);
// Runs the event loop until the last top-level window closes or QuitEventLoop
// is called; returns the loop's exit code.
int RunEventLoop();
// Ends the loop RunEventLoop runs; does nothing when none runs.
void QuitEventLoop();
// Hands a task from any thread to the user-interface thread, which runs it
// when it next handles events. Windows are touched on that thread only.
void RunOnEventLoop(std::function<void()> task);

// Installs the message-box implementation of the modal question seam.
void InstallInteractiveQuestions();
// True while that implementation answers the questions.
bool AreInteractiveQuestionsInstalled();

// False where windows are drawn into memory only (the offscreen platform, how
// the program runs without a display) or no application object exists: a
// window that waits for its user there would wait for ever.
bool WindowsReachTheScreen();

}  // namespace drelk
