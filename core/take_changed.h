#pragma once

namespace drelk {

// Takes an edited value from a property dialog when it differs from the
// current one, and then notes that something changed.
template <typename T, typename U>
void TakeChanged(T& current, const U& edited, int& changed) {
  if (current != edited) {
    current = edited;
    changed = 1;
  }
}

}  // namespace drelk
