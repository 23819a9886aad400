#include "platform/modal_questions.h"

#include "platform/keys_home.h"

namespace drelk {
namespace {

class FirstButtonAnswers final : public ModalQuestions {
 public:
  int MessageBox(const std::string&, const std::string&, unsigned style) override {
    switch (style & kMbButtonsMask) {
      case kMbYesNo:
      case kMbYesNoCancel:
        return kIdYes;
      default:
        return kIdOk;
    }
  }
};

FirstButtonAnswers gDefaultQuestions;
ModalQuestions* gInstalledQuestions = &gDefaultQuestions;

// Hands each question to the installed implementation as one modal turn, so
// that the keys go back to the board once the last one is answered. A pop-up
// menu is no turn: it leaves the keys where they were, and what is chosen
// from it takes its own turns.
class TurnTakingQuestions final : public ModalQuestions {
 public:
  int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
    const ModalTurn turn;
    return gInstalledQuestions->MessageBox(text, caption, style);
  }
  bool AskFiles(const FileDialogRequest& request, std::vector<std::string>& paths) override {
    const ModalTurn turn;
    return gInstalledQuestions->AskFiles(request, paths);
  }
  bool AskFolder(const std::string& title, const std::string& startFolder, std::string& folder) override {
    const ModalTurn turn;
    return gInstalledQuestions->AskFolder(title, startFolder, folder);
  }
  bool ChoosePopupMenu(const std::vector<PopupMenuEntry>& entries, int x, int y,
                       std::vector<std::string>& chosen) override {
    return gInstalledQuestions->ChoosePopupMenu(entries, x, y, chosen);
  }
  bool AskColour(std::uint32_t initial, std::uint32_t& chosen) override {
    const ModalTurn turn;
    return gInstalledQuestions->AskColour(initial, chosen);
  }
  bool AskText(const std::string& prompt, const std::string& title, const std::string& initial,
               std::string& answer) override {
    const ModalTurn turn;
    return gInstalledQuestions->AskText(prompt, title, initial, answer);
  }
};

TurnTakingQuestions gTurnTakingQuestions;

}  // namespace

ModalQuestions& Questions() { return gTurnTakingQuestions; }

bool IsInstalledQuestions(const ModalQuestions* questions) { return questions == gInstalledQuestions; }

ModalQuestions* InstallQuestions(ModalQuestions* questions) {
  ModalQuestions* previous = gInstalledQuestions;
  gInstalledQuestions = questions ? questions : &gDefaultQuestions;
  return previous;
}

}  // namespace drelk
