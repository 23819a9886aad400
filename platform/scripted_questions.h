#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/modal_questions.h"

namespace drelk {

// Answers questions from a queue and records every question asked. While
// installed (for its lifetime) it replaces the program's questions; a question
// with no queued answer gets its default button.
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

  // Answers of the file and folder dialogs and input boxes, in asking order;
  // an empty answer list (or an unqueued dialog) is a cancel.
  void QueueFiles(std::vector<std::string> paths) { files_.push_back(std::move(paths)); }
  void QueueFolder(std::string folder) { folders_.push_back(std::move(folder)); }
  // std::nullopt answers Cancel.
  void QueueText(std::optional<std::string> text) { texts_.push_back(std::move(text)); }
  // The entry chosen in the next pop-up menu, by its captions from the top;
  // an empty path (or an unqueued pop-up) dismisses it.
  void QueuePopupChoice(std::vector<std::string> path) { popupChoices_.push_back(std::move(path)); }
  // The answer of the next colour chooser; an unqueued one is a cancel.
  void QueueColour(std::uint32_t colour) { colours_.push_back(colour); }
  int colourQuestions() const { return colourQuestions_; }
  // The entries of each pop-up menu shown.
  const std::vector<std::vector<PopupMenuEntry>>& popupMenus() const { return popupMenus_; }
  const std::vector<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }
  const std::vector<std::string>& folderTitles() const { return folderTitles_; }
  // Prompt and title of each input box.
  const std::vector<Asked>& inputBoxes() const { return inputBoxes_; }

  bool AskFiles(const FileDialogRequest& request, std::vector<std::string>& paths) override {
    fileDialogs_.push_back(request);
    paths.clear();
    if (files_.empty()) return false;
    paths = std::move(files_.front());
    files_.pop_front();
    return !paths.empty();
  }

  bool AskFolder(const std::string& title, const std::string&, std::string& folder) override {
    folderTitles_.push_back(title);
    folder.clear();
    if (folders_.empty()) return false;
    folder = std::move(folders_.front());
    folders_.pop_front();
    return !folder.empty();
  }

  bool AskText(const std::string& prompt, const std::string& title, const std::string& initial,
               std::string& answer) override {
    inputBoxes_.push_back({prompt, title, 0});
    answer = initial;
    if (texts_.empty()) return false;
    std::optional<std::string> text = std::move(texts_.front());
    texts_.pop_front();
    if (!text) return false;
    answer = std::move(*text);
    return true;
  }

  bool AskColour(std::uint32_t initial, std::uint32_t& chosen) override {
    ++colourQuestions_;
    chosen = initial;
    if (colours_.empty()) return false;
    chosen = colours_.front();
    colours_.pop_front();
    return true;
  }

  bool ChoosePopupMenu(const std::vector<PopupMenuEntry>& entries, int, int,
                       std::vector<std::string>& chosen) override {
    popupMenus_.push_back(entries);
    chosen.clear();
    if (popupChoices_.empty()) return false;
    chosen = std::move(popupChoices_.front());
    popupChoices_.pop_front();
    return !chosen.empty();
  }

  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    asked_.push_back({text, caption, style});
    if (answers_.empty()) {
      // The default button, as Enter would answer.
      const unsigned buttons = style & kMbButtonsMask;
      const bool yesNo = buttons == kMbYesNo || buttons == kMbYesNoCancel;
      if ((style & kMbDefButton2) != 0 && buttons != kMbOk) return yesNo ? kIdNo : kIdCancel;
      return yesNo ? kIdYes : kIdOk;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

 private:
  ModalQuestions* previous_;
  std::deque<int> answers_;
  std::vector<Asked> asked_;
  std::deque<std::vector<std::string>> files_;
  std::deque<std::string> folders_;
  std::deque<std::optional<std::string>> texts_;
  std::vector<FileDialogRequest> fileDialogs_;
  std::deque<std::vector<std::string>> popupChoices_;
  std::vector<std::vector<PopupMenuEntry>> popupMenus_;
  std::vector<std::string> folderTitles_;
  std::vector<Asked> inputBoxes_;
  std::deque<std::uint32_t> colours_;
  int colourQuestions_ = 0;
};

}  // namespace drelk
