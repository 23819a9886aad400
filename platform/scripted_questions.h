#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/modal_questions.h"

namespace drelk {

// Answers questions from a queue and records every question asked. While
// installed (for its lifetime) it replaces the program's questions; a question
// with no queued answer gets the first button.
class ScriptedQuestions final : public ModalQuestions {
 public:
  struct Asked {
    std::string text;
    std::string caption;
    unsigned style = 0;
  };

  ScriptedQuestions() : previous_(InstallQuestions(this)) {}
  ~ScriptedQuestions() override { InstallQuestions(previous_); }
  ScriptedQuestions(const ScriptedQuestions&) = delete;
  ScriptedQuestions& operator=(const ScriptedQuestions&) = delete;

  void QueueAnswer(int answer) { answers_.push_back(answer); }
  const std::vector<Asked>& asked() const { return asked_; }

  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    asked_.push_back({text, caption, style});
    if (answers_.empty()) {
      const unsigned buttons = style & kMbButtonsMask;
      return buttons == kMbYesNo || buttons == kMbYesNoCancel ? kIdYes : kIdOk;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

 private:
  ModalQuestions* previous_;
  std::deque<int> answers_;
  std::vector<Asked> asked_;
};

}  // namespace drelk
