#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/property_dialogs.h"

namespace drelk::testing_support {

// Plays the user of a property dialog: while it lives, every dialog shown runs
// the given action on the global parameter block (set editedTexts, accepted...)
// and records which dialog was shown.
class ScriptedDialogs final : public PropertyDialogs {
 public:
  explicit ScriptedDialogs(std::function<void(PropertyDialog)> action = {})
      : action_(std::move(action)), previous_(InstallPropertyDialogs(this)) {}
  ~ScriptedDialogs() override { InstallPropertyDialogs(previous_); }
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  void ShowModal(PropertyDialog which) override {
    shown.push_back(which);
    if (action_) action_(which);
  }

  std::vector<PropertyDialog> shown;

 private:
  std::function<void(PropertyDialog)> action_;
  PropertyDialogs* previous_;
};

}  // namespace drelk::testing_support
