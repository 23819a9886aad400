#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/modal_questions.h"
#include "tests/ui/random_walk/walk_rng.h"

namespace drelk::testing_support {

// Plays the person at every question of a walk: a message box gets one of its
// buttons at random, a file dialog or pop-up menu the answer the step planned
// (Cancel when it planned none), an input box one of the step's answers.
// What was asked and answered is kept for the step's description.
class WalkQuestions final : public ModalQuestions {
 public:
  WalkQuestions() : previous_(InstallQuestions(this)) {}
  ~WalkQuestions() override { InstallQuestions(previous_); }
  WalkQuestions(const WalkQuestions&) = delete;
  WalkQuestions& operator=(const WalkQuestions&) = delete;

  // A new step: its generator and nothing planned.
  void BeginStep(WalkRng* stepRng) {
    rng_ = stepRng;
    files.clear();
    popups.clear();
    texts.clear();
    log.clear();
    asked.clear();
    told.clear();
    messages = 0;
    saveQuestions = 0;
    textQuestions = 0;
    partLog_ = 0;
    partTold_ = 0;
  }

  // A new part of a compound step (a copy saved, then the board left; a
  // copy, then a paste elsewhere): its answers are judged from what was
  // asked since, not from what the parts before it were asked.
  void BeginPart() {
    partLog_ = log.size();
    partTold_ = told.size();
    saveQuestions = 0;
    textQuestions = 0;
  }
  // What was asked and answered since the part began.
  std::string PartLog() const { return log.substr(std::min(partLog_, log.size())); }
  bool PartAsked(const std::string& what) const { return PartLog().find(what) != std::string::npos; }
  // Whether leaving the board shown was given up since the part began: the
  // person cancelled, or the 是 to saving it did not save (the save failed,
  // the board lay beyond what its file keeps, or the person would not replace
  // a board not read whole), which keeps the board shown: leaving it would
  // lose the work. An error on a board beyond what its file keeps starts
  // "有", its end cut off.
  bool PartKeptTheBoard() const {
    const std::string asked = PartLog();
    const std::size_t replace = asked.find("这个电路板文件打开时没有完整读出");
    const std::size_t answer = replace == std::string::npos ? replace : asked.find(" → ", replace);
    return asked.find("→ 取消") != std::string::npos || asked.find("保存失败") != std::string::npos ||
           asked.find("错误|有") != std::string::npos ||
           (answer != std::string::npos && asked.compare(answer, std::string(" → 否").size(), " → 否") == 0);
  }
  std::vector<std::pair<std::string, std::string>> PartTold() const {
    return {told.begin() + static_cast<std::ptrdiff_t>(std::min(partTold_, told.size())), told.end()};
  }

  std::deque<std::vector<std::string>> files;
  std::deque<std::vector<std::string>> popups;
  // The answers an input box may get; an empty string stands for Cancel.
  std::vector<std::string> texts;
  std::string log;
  // Each input box of the step, whole: its prompt and what was typed ("" for
  // Cancel), for checks that need the exact answer a box got.
  struct Asked {
    std::string prompt;
    std::string typed;
  };
  std::vector<Asked> asked;
  // Each message of the step, whole: its caption and its text.
  std::vector<std::pair<std::string, std::string>> told;
  int messages = 0;
  // The questions whether to save a board before it is closed.
  int saveQuestions = 0;
  int textQuestions = 0;
  // Told when a save question is answered 是, before the program saves.
  std::function<void()> onSaveYes;

  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    ++messages;
    told.push_back({caption, text});
    if (text.find("是否保存文件") != std::string::npos) ++saveQuestions;
    const unsigned buttons = style & kMbButtonsMask;
    int answer = kIdOk;
    if (buttons == kMbOkCancel) answer = Chance(75) ? kIdOk : kIdCancel;
    if (buttons == kMbYesNo) answer = Chance(60) ? kIdYes : kIdNo;
    if (buttons == kMbYesNoCancel) {
      const int r = rng_ ? rng_->Below(10) : 0;
      answer = r < 5 ? kIdYes : r < 8 ? kIdNo : kIdCancel;
    }
    log += " [" + Short(caption + "|" + text) + " → " + Name(answer) + "]";
    if (answer == kIdYes && text.find("是否保存文件") != std::string::npos && onSaveYes) onSaveYes();
    return answer;
  }
  bool AskFiles(const FileDialogRequest& request, std::vector<std::string>& paths) override {
    paths.clear();
    if (!files.empty()) {
      paths = files.front();
      files.pop_front();
    }
    log += " [" + request.title + " → " + (paths.empty() ? std::string("取消") : Short(paths.front())) + "]";
    return !paths.empty();
  }
  bool ChoosePopupMenu(const std::vector<PopupMenuEntry>&, int, int, std::vector<std::string>& chosen) override {
    chosen.clear();
    if (!popups.empty()) {
      chosen = popups.front();
      popups.pop_front();
    }
    log += " [菜单 → " + (chosen.empty() ? std::string("(none)") : chosen.back()) + "]";
    return !chosen.empty();
  }
  bool AskText(const std::string& prompt, const std::string&, const std::string& initial,
               std::string& answer) override {
    answer = initial;
    // A person gives up after a few refusals.
    const bool cancel = texts.empty() || ++textQuestions > 3 || rng_ == nullptr;
    const std::string typed = cancel ? std::string() : texts[static_cast<std::size_t>(rng_->Below(static_cast<int>(texts.size())))];
    log += " [" + Short(prompt) + " → " + (typed.empty() ? std::string("取消") : typed) + "]";
    asked.push_back({prompt, typed});
    if (typed.empty()) return false;
    answer = typed;
    return true;
  }

 private:
  bool Chance(int percent) { return rng_ == nullptr || rng_->Chance(percent); }
  static std::string Name(int answer) {
    switch (answer) {
      case kIdYes: return "是";
      case kIdNo: return "否";
      case kIdCancel: return "取消";
      default: return "确定";
    }
  }
  // The first line of a text, cut (at a character boundary) to stay readable.
  static std::string Short(const std::string& text) {
    std::string line = text.substr(0, text.find('\r'));
    if (line.size() <= 90) return line;
    std::size_t cut = 90;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return line.substr(0, cut) + "…";
  }

  ModalQuestions* previous_;
  WalkRng* rng_ = nullptr;
  std::size_t partLog_ = 0;
  std::size_t partTold_ = 0;
};

}  // namespace drelk::testing_support
