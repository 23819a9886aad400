#pragma once
// The main window's placement state, kept beside the last project in
// System/最近打开.ini: section "窗口", key "位置", a decimal number.

namespace drelk {

inline constexpr const char* kWindowSection = "窗口";
inline constexpr const char* kWindowPlacementKey = "位置";

// The stored state; 0 when the key is missing or holds no number.
int ReadWindowPlacement();
// Creates the System folder first when it is missing.
void WriteWindowPlacement(int state);

}  // namespace drelk
