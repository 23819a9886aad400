#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// One QApplication for the whole test program; without a named platform the
// tests run offscreen, so no display is ever needed.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
