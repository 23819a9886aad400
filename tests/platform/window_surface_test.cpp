/*
 * Checks that a window handle resolves to its widget, client box and back buffer only while the
 * widget lives, and that handle 0 stands for the screen.
 */
#include <gtest/gtest.h>

#include "platform/internal/window_surface.h"

namespace drelk {
namespace {

TEST(WindowSurface, HandlesNameLiveWidgetsOnly) {
  // Declared outside the inner scope so the handle can still be queried after the widget is
  // destroyed.
  WindowHandle handle = 0;
  {
    SurfaceWidget widget;
    widget.resize(120, 80);
    handle = widget.handle();
    EXPECT_TRUE(IsWindowHandle(handle));
    EXPECT_EQ(WidgetOfHandle(handle), &widget);
    WindowBox client;
    ASSERT_TRUE(GetClientBox(handle, client));
    EXPECT_EQ(client.right, 120);
    EXPECT_EQ(client.bottom, 80);
    ASSERT_NE(WindowBackBuffer(handle), nullptr);
    // The buffer may be wider than the client area.
    EXPECT_GE(WindowBackBuffer(handle)->width(), 120);
  }
  EXPECT_FALSE(IsWindowHandle(handle));
  EXPECT_EQ(WindowBackBuffer(handle), nullptr);
}

TEST(WindowSurface, TheScreenIsHandleZero) {
  WindowBox box;
  ASSERT_TRUE(GetWindowBox(0, box));
  EXPECT_EQ(box.right, ScreenWidth());
  EXPECT_GT(ScreenWidth(), 0);
}

}  // namespace
}  // namespace drelk
