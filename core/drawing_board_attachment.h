#pragma once

#include <cstdint>

#include "platform/native_window.h"

// Ties the board core to the main window's drawing board.
namespace drelk {

extern std::int32_t gDrawingWindowAttached;
extern WindowHandle gMainWindowHandle;

// Subclasses the drawing board for the canvas input; the canvas input
// installs it (nullptr removes it) and gets back the previous one.
using DrawingWindowHook = void (*)(WindowHandle drawingWindow);
DrawingWindowHook InstallDrawingWindowHook(DrawingWindowHook hook);

// Once per process: keeps both handles, hooks the drawing board and loads
// the settings; false when already attached.
bool AttachDrawingWindow(WindowHandle mainWindow, WindowHandle drawingWindow);
// Settings, layer table and view defaults back to their loaded state; nothing
// before the attachment.
void LoadAllSettings();
// Makes the layer current and redraws what that changes. False for a layer
// outside 1..gLayerCount, one not in use, or the current one unless forced.
bool SetCurrentLayer(int layer, bool force);

}  // namespace drelk
