#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/form.h"
#include "tests/support/form_driver.h"

namespace drelk::testing_support {

// Plays the user of the forms that wait (modal windows, the pick list): while
// it lives, each such form runs the next queued script once it is shown. A
// form left open, or shown with no script queued, is then closed as the user
// would leave it (close box, or a click beside a pop-up).
class ScriptedForms final : public FormUser {
 public:
  using Script = std::function<void(FormDriver&)>;

  struct Shown {
    std::string name;
    std::string caption;
  };

  explicit ScriptedForms(std::deque<Script> scripts = {})
      : scripts_(std::move(scripts)), previous_(InstallFormUser(this)) {}
  ~ScriptedForms() override { InstallFormUser(previous_); }
  ScriptedForms(const ScriptedForms&) = delete;
  ScriptedForms& operator=(const ScriptedForms&) = delete;

  void Queue(Script script) { scripts_.push_back(std::move(script)); }
  // Drops the scripts no form took.
  void Clear() { scripts_.clear(); }

  void Play(Form& form) override {
    shown.push_back({form.name(), form.Caption()});
    if (scripts_.empty()) return;
    const Script script = std::move(scripts_.front());
    scripts_.pop_front();
    FormDriver driver(form);
    script(driver);
  }

  // Every waiting form shown, in order.
  std::vector<Shown> shown;

 private:
  std::deque<Script> scripts_;
  FormUser* previous_;
};

}  // namespace drelk::testing_support
